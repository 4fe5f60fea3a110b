// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "control_names.h"
#include "window_checks.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace window_checks;

// The car photographs at the screen's scale: run at scale 1, 1.5 and 2.
class PhotographsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PrepareTestApplication(); }
    void cleanup() { DestroyAllWindows(); }

    void photograph_data();
    void photograph();
};

void PhotographsTest::photograph_data()
{
    QTest::addColumn<Window>("target");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QSize>("natural");
    QTest::newRow("main window, minivan") << Window::Main << main_window::Minivan << QSize(128, 76);
    QTest::newRow("main window, sedan") << Window::Main << main_window::Sedan << QSize(125, 62);
    QTest::newRow("About window, minivan")
        << Window::About << about_window::Minivan << QSize(128, 76);
}

void PhotographsTest::photograph()
{
    QFETCH(Window, target);
    QFETCH(QString, box);
    QFETCH(QSize, natural);
    QWidget *window = OpenOnScreen<QWidget>(target);
    QVERIFY(window);
    const QPixmap photograph = Find<QLabel>(window, box)->pixmap();

    // Shown at its natural size, from as many pixels as the screen has there: the 2x rendition
    // on a doubled screen, not the 1x one enlarged.
    const qreal scale = window->devicePixelRatioF();
    QCOMPARE(photograph.devicePixelRatio(), scale);
    QCOMPARE(photograph.deviceIndependentSize().toSize(), natural);
    QCOMPARE(photograph.size(), (QSizeF(natural) * scale).toSize());

    // Cut out around the car: the corners show the window behind, and the middle is all car.
    const QImage image = photograph.toImage();
    for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
    // At scale 1 and 2 the renditions are shown as they are: one-bit transparency only.
    if (scale == 1 || scale == 2) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                QVERIFY2(alpha == 0 || alpha == 255,
                         qPrintable(u"alpha %1 at %2,%3"_s.arg(alpha).arg(x).arg(y)));
            }
        }
    } else {
        // Elsewhere the 2x rendition is scaled smoothly to the screen's pixels: the cut-out's
        // edge blends into the window behind rather than stepping.
        int blended = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                blended += alpha > 0 && alpha < 255;
            }
        }
        QVERIFY2(blended > 0, "a stepped edge");
    }
}

QTEST_MAIN(PhotographsTest)
#include "photographs_test.moc"
