// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// What the picture buttons along the bottom of the windows paint: the picture centred above the
// caption, the caption below it and inside the button.

#include "window_checks.h"

#include "widgets/picture_button.h"
#include "widgets/pictures.h"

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
    void paintsEveryRendition_data();
    void paintsEveryRendition();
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

void PictureButtonTest::paintsEveryRendition_data()
{
    QTest::addColumn<Window>("target");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("picture");
    QTest::newRow("main, help") << Window::Main << u"Комманда4"_s << u"bulb_lit"_s;
    QTest::newRow("main, hide help") << Window::Main << u"Комманда5"_s << u"bulb_unlit"_s;
    QTest::newRow("main, About") << Window::Main << u"Комманда3"_s << u"app_icon_32"_s;
    QTest::newRow("main, list") << Window::Main << u"Комманда1"_s << u"sign_arrow_right"_s;
    QTest::newRow("list, hide help (disabled)")
        << Window::List << u"Комманда3"_s << u"face_frowning"_s;
    QTest::newRow("list, help") << Window::List << u"Комманда2"_s << u"face_smiling"_s;
    QTest::newRow("list, back") << Window::List << u"Комманда1"_s << u"sign_arrow_left"_s;
}

// A button decodes its picture only when it is drawn, and the larger rendition only where the
// screen wants its pixels; drawn, it must look as with every rendition decoded at once, on
// either scale, enabled or not, and once shown after having been hidden.
void PictureButtonTest::paintsEveryRendition()
{
    QFETCH(Window, target);
    QFETCH(QString, button);
    QFETCH(QString, picture);
    QWidget *window = OpenOnScreen<QWidget>(target);
    QVERIFY(window);
    auto *control = Find<PictureButton>(window, button);
    control->show();

    const QImage asBuilt = Rendered(control);
    control->setIcon(LoadIcon({u":/%1.png"_s.arg(picture), u":/%1@2x.png"_s.arg(picture)}));
    QVERIFY(asBuilt == Rendered(control));
    // Not the face alone: the picture is there.
    control->setIcon(QIcon());
    QVERIFY(Difference(asBuilt, Rendered(control)).isValid());
}

QTEST_MAIN(PictureButtonTest)
#include "picture_button_test.moc"
