// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// What the picture buttons along the bottom of the windows paint: the picture centred above the
// caption, the caption below it and inside the button.

#include "window_checks.h"

#include "widgets/picture_button.h"

#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

using namespace Qt::StringLiterals;
using namespace window_checks;

namespace {

// A picture that fills its whole square with a colour the style never uses, so that every
// pixel of it is seen and none of the face's.
QIcon SolidPicture()
{
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(PictureButton::PictureSide * scale, PictureButton::PictureSide * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(QColor(255, 0, 255));
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The style's room for the contents of a button, inside its frame.
QRect Contents(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

} // namespace

class PictureButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void paintsPictureAboveCaption_data();
    void paintsPictureAboveCaption();
};

void PictureButtonTest::initTestCase()
{
    PrepareTestApplication();
}

void PictureButtonTest::cleanup()
{
    DestroyAllWindows();
}

void PictureButtonTest::paintsPictureAboveCaption_data()
{
    QTest::addColumn<Window>("target");
    // The About window has only a plain button.
    QTest::newRow("main") << Window::Main;
    QTest::newRow("list") << Window::List;
}

void PictureButtonTest::paintsPictureAboveCaption()
{
    QFETCH(Window, target);
    QWidget *window = OpenOnScreen<QWidget>(target);
    QVERIFY(window);

    int seen = 0;
    // By the class itself: without a meta-object of its own, findChildren takes it for any
    // push button.
    for (QPushButton *pushButton : window->findChildren<QPushButton *>()) {
        auto *button = dynamic_cast<PictureButton *>(pushButton);
        if (!button || !button->isVisible())
            continue;
        ++seen;
        const QString caption = button->text();
        const qreal scale = button->devicePixelRatioF();
        button->setIcon(SolidPicture());
        const QImage whole = Rendered(button);
        button->setText(QString());
        const QImage pictureOnly = Rendered(button);
        button->setIcon(QIcon());
        const QImage face = Rendered(button);
        button->setText(caption);

        const QRectF picture = Difference(pictureOnly, face);
        const QRectF ink = Difference(whole, pictureOnly);
        const QRect contents = Contents(button);
        const QString where = button->objectName() + u": picture "_s + QDebug::toString(picture) +
            u", caption "_s + QDebug::toString(ink) + u" in "_s + QDebug::toString(contents);

        QVERIFY2(picture.size() == QSizeF(PictureButton::PictureSide, PictureButton::PictureSide),
                 qPrintable(where));
        // Centred to the pixel: half a pixel either way where the room's width is odd.
        QVERIFY2(qAbs(picture.center().x() - QRectF(contents).center().x()) <= 0.5,
                 qPrintable(where));
        QVERIFY2(!ink.isEmpty(), qPrintable(where));
        QVERIFY2(picture.bottom() <= ink.top(), qPrintable(where));
        QVERIFY2(DrawnInside(ink, contents, scale), qPrintable(where));
        // Nor on the frame's lines, which the contents may reach: clear of them by the style's
        // margin.
        QVERIFY2(DrawnInside(ink, ButtonCaptionRoom(button), scale),
                 qPrintable(where + u", frame's inside "_s +
                            QDebug::toString(InsideButtonFrame(button))));
        QVERIFY2(DrawnInside(picture, contents, scale), qPrintable(where));
    }
    QVERIFY(seen > 0);
}

QTEST_MAIN(PictureButtonTest)
#include "picture_button_test.moc"
