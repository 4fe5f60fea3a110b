// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// What the picture buttons along the bottom of the windows paint: the picture centred above the
// caption, the caption below it and inside the button.

#include "control_names.h"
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

// The most saturated colour of the image inside area, on the hue-saturation-value scale (0 to
// 255): 0 for shades of grey alone.
int MostSaturated(const QImage &image, const QRectF &area)
{
    int most = 0;
    const qreal scale = image.devicePixelRatio();
    ForEachPixel(image.size(), [&](int x, int y) {
        if (area.contains(QPointF(x + 0.5, y + 0.5) / scale))
            most = qMax(most, QColor::fromRgba(image.pixel(x, y)).hsvSaturation());
    });
    return most;
}

// The lightness (0 to 255) of the darkest pixel of the image inside area.
int Darkest(const QImage &image, const QRectF &area)
{
    int darkest = 255;
    const qreal scale = image.devicePixelRatio();
    ForEachPixel(image.size(), [&](int x, int y) {
        if (area.contains(QPointF(x + 0.5, y + 0.5) / scale))
            darkest = qMin(darkest, QColor::fromRgba(image.pixel(x, y)).lightness());
    });
    return darkest;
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
    void captionCentredUnderPicture_data();
    void captionCentredUnderPicture();
    void disabledLooksDisabled_data();
    void disabledLooksDisabled();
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
    auto *control = Find<QPushButton>(window, button);
    control->show();

    const QImage asBuilt = Rendered(control);
    control->setIcon(LoadIcon({u":/%1.png"_s.arg(picture), u":/%1@2x.png"_s.arg(picture)}));
    QVERIFY(asBuilt == Rendered(control));
    // Not the face alone: the picture is there.
    control->setIcon(QIcon());
    QVERIFY(Difference(asBuilt, Rendered(control)).isValid());
}

void PictureButtonTest::captionCentredUnderPicture_data()
{
    QTest::addColumn<Window>("target");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("help"); // the button that shows this one, or none
    QTest::newRow("main: Скрыть") << Window::Main << main_window::Hide << main_window::Help;
    QTest::newRow("main: Помощь") << Window::Main << main_window::Help << QString();
    QTest::newRow("main: О программе") << Window::Main << main_window::ToAbout << QString();
    QTest::newRow("main: Список") << Window::Main << main_window::ToList << QString();
    QTest::newRow("list: Скрыть") << Window::List << list_window::Hide << list_window::Help;
    QTest::newRow("list: Помощь") << Window::List << list_window::Help << QString();
    QTest::newRow("list: Обратно") << Window::List << list_window::Back << QString();
}

// The caption stands in the middle of its button, under the picture, as the eye finds it: its
// ink's centre, whatever size the caption was fitted to, within a pixel of the button's centre.
void PictureButtonTest::captionCentredUnderPicture()
{
    QFETCH(Window, target);
    QFETCH(QString, button);
    QFETCH(QString, help);
    QWidget *window = OpenOnScreen<QWidget>(target);
    QVERIFY(window);
    if (!help.isEmpty())
        QTest::mouseClick(Find<QPushButton>(window, help), Qt::LeftButton);
    auto *picture = dynamic_cast<PictureButton *>(Find<QPushButton>(window, button));
    QVERIFY(picture);
    QVERIFY(picture->isVisible());

    const QString caption = picture->text();
    const QImage whole = Rendered(picture);
    picture->setText(QString());
    const QImage bare = Rendered(picture);
    picture->setText(caption);
    const QRectF ink = Difference(whole, bare);
    // "Скрыть " ends with a space, which is centred with its letters but draws no ink: they
    // stand half its width to the left.
    const QFontMetricsF metrics(picture->font(), picture);
    qsizetype letters = caption.size();
    while (letters > 0 && caption[letters - 1].isSpace())
        --letters;
    const qreal space =
        metrics.horizontalAdvance(caption) - metrics.horizontalAdvance(caption.first(letters));
    const qreal centre = QRectF(picture->rect()).center().x() - space / 2;
    const QString where = u"caption "_s + QDebug::toString(ink) + u" on "_s +
        QDebug::toString(picture->rect()) + u" at "_s +
        QString::number(picture->font().pointSizeF()) + u" pt, centre "_s + QString::number(centre);
    QVERIFY2(!ink.isEmpty(), qPrintable(where));
    QVERIFY2(qAbs(ink.center().x() - centre) <= 1, qPrintable(where));
}

void PictureButtonTest::disabledLooksDisabled_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("helpShown");
    QTest::newRow("Скрыть at the opening") << list_window::Hide << false;
    QTest::newRow("Помощь with the help shown") << list_window::Help << true;
}

// A button that cannot be pressed looks so: its picture drained of colour and its caption paler
// than when it can be.
void PictureButtonTest::disabledLooksDisabled()
{
    QFETCH(QString, button);
    QFETCH(bool, helpShown);
    QWidget *window = OpenOnScreen<QWidget>(Window::List);
    QVERIFY(window);
    if (helpShown)
        QTest::mouseClick(Find<QPushButton>(window, list_window::Help), Qt::LeftButton);
    auto *picture = dynamic_cast<PictureButton *>(Find<QPushButton>(window, button));
    QVERIFY(picture);
    QVERIFY(!picture->isEnabled());

    const QImage disabled = Rendered(picture);
    picture->setEnabled(true);
    const QImage enabled = Rendered(picture);
    // Where the caption and the picture lie, from what each adds to the bare face.
    const QString caption = picture->text();
    picture->setText(QString());
    const QImage pictureOnly = Rendered(picture);
    const QIcon icon = picture->icon();
    picture->setIcon(QIcon());
    const QImage face = Rendered(picture);
    picture->setIcon(icon);
    picture->setText(caption);
    picture->setEnabled(false);
    const QRectF captionInk = Difference(enabled, pictureOnly);
    const QRectF pictureInk = Difference(pictureOnly, face);
    QVERIFY(!captionInk.isEmpty());
    QVERIFY(!pictureInk.isEmpty());

    const int colourful = MostSaturated(enabled, pictureInk);
    const int drained = MostSaturated(disabled, pictureInk);
    QVERIFY2(
        drained <= colourful / 2,
        qPrintable(u"picture's saturation %1 disabled, %2 enabled"_s.arg(drained).arg(colourful)));
    const int dark = Darkest(enabled, captionInk);
    const int pale = Darkest(disabled, captionInk);
    QVERIFY2(pale >= dark + 64,
             qPrintable(u"caption's darkest %1 disabled, %2 enabled"_s.arg(pale).arg(dark)));
}

QTEST_MAIN(PictureButtonTest)
#include "picture_button_test.moc"
