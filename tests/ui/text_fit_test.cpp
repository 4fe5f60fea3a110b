// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "control_names.h"
#include "window_checks.h"

#include "lookup/region_table.h"
#include "lookup/resolve_query.h"
#include "widgets/fitting_label.h"
#include "widgets/picture_button.h"
#include "widgets/text_fit.h"
#include "windows/list_window.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace window_checks;

namespace {

// The windows' texts that are fixed when the window is built, by the kind of control.
enum class Kind { PictureCaption, ButtonCaption, FrameTitle, TextBox, Label };

struct TextControl
{
    QWidget *Control;
    Kind What;
    QString Text;
};

QList<TextControl> TextControls(const QWidget *window)
{
    QList<TextControl> found;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisible())
            continue;
        if (auto *picture = dynamic_cast<PictureButton *>(control))
            found.append({picture, Kind::PictureCaption, picture->text()});
        else if (auto *button = qobject_cast<QPushButton *>(control))
            found.append({button, Kind::ButtonCaption, button->text()});
        else if (auto *box = qobject_cast<QGroupBox *>(control))
            found.append({box, Kind::FrameTitle, box->title()});
        else if (auto *edit = qobject_cast<QLineEdit *>(control); edit && !edit->text().isEmpty())
            found.append({edit, Kind::TextBox, edit->text()});
        else if (auto *label = qobject_cast<QLabel *>(control); label && !label->text().isEmpty())
            found.append({label, Kind::Label, label->text()});
    }
    return found;
}

// The ink of the control's text as the control itself paints it: what changes when the text
// is there and when it is not (for a frame, when its title is drawn in a transparent colour,
// since a frame without a title draws its border elsewhere).
QRectF PaintedInk(const TextControl &text)
{
    const QImage with = Rendered(text.Control);
    QImage without;
    if (auto *button = qobject_cast<QPushButton *>(text.Control)) {
        button->setText(QString());
        without = Rendered(button);
        button->setText(text.Text);
    } else if (auto *edit = qobject_cast<QLineEdit *>(text.Control)) {
        edit->setText(QString());
        without = Rendered(edit);
        edit->setText(text.Text);
        edit->setCursorPosition(0);
    } else {
        const QPalette palette = text.Control->palette();
        QPalette invisible = palette;
        invisible.setColor(QPalette::WindowText, Qt::transparent);
        invisible.setColor(QPalette::Text, Qt::transparent);
        invisible.setColor(QPalette::ButtonText, Qt::transparent);
        text.Control->setPalette(invisible);
        without = Rendered(text.Control);
        text.Control->setPalette(palette);
    }
    return Difference(with, without);
}

// Where the control may draw its text without any of it being cut or lying on its frame: inside
// a button's frame as painted, clear of it by the style's margin; inside the frame and margins
// of a text box.
QRectF TextArea(QWidget *control)
{
    if (auto *button = qobject_cast<QPushButton *>(control))
        return ButtonCaptionRoom(button);
    if (qobject_cast<const QLineEdit *>(control)) {
        // Inside the frame, and clear of the box's own margin on either side: a text too long
        // for the box runs on to the frame, where it is cut.
        const int frame = control->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        return control->rect().adjusted(frame + 2, frame, -frame - 2, -frame);
    }
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->contentsRect();
    return control->rect();
}

// The ink of the text drawn alone on one line, as a caption or a text box draws it, with nothing
// to clip it.
QSizeF UnclippedInk(const TextControl &text)
{
    return DrawnInk(text.Text, text.Control->font(), QRect(0, 0, 2000, 500),
                    Qt::AlignLeft | Qt::AlignTop, text.Control->devicePixelRatioF())
        .size();
}

// Empty when the control shows its text whole in the font it has now, inside its text area
// made smaller by margin on every side; otherwise what is wrong.
QString WhyNotWhole(const TextControl &text, int margin = 0)
{
    if (text.What == Kind::Label) {
        auto *label = static_cast<QLabel *>(text.Control);
        if (ShowsWhole(label))
            return {};
        const QRectF ink =
            DrawnInk(label->text(), label->font(), label->contentsRect(),
                     LabelFlags(label, label->wordWrap()), label->devicePixelRatioF());
        return u"cut: ink %1,%2 %3x%4 in %5x%6 at %7 pt"_s.arg(ink.x())
            .arg(ink.y())
            .arg(ink.width())
            .arg(ink.height())
            .arg(label->contentsRect().width())
            .arg(label->contentsRect().height())
            .arg(label->font().pointSizeF());
    }

    const QRectF ink = PaintedInk(text);
    if (ink.isEmpty())
        return u"nothing painted"_s;
    const QRectF area = TextArea(text.Control).adjusted(margin, margin, -margin, -margin);
    if (!DrawnInside(ink, area, text.Control->devicePixelRatioF()))
        return u"ink %1,%2 %3x%4 outside %5,%6 %7x%8"_s.arg(ink.x())
            .arg(ink.y())
            .arg(ink.width())
            .arg(ink.height())
            .arg(area.x())
            .arg(area.y())
            .arg(area.width())
            .arg(area.height());
    // Clipped or scrolled text paints less than the whole text would.
    const QSizeF whole = UnclippedInk(text);
    if (ink.width() < whole.width() - 2 || ink.height() < whole.height() - 2)
        return u"painted %1x%2 of %3x%4"_s.arg(ink.width())
            .arg(ink.height())
            .arg(whole.width())
            .arg(whole.height());

    if (text.What == Kind::PictureCaption) {
        // The caption goes below the picture, never over it.
        auto *button = static_cast<PictureButton *>(text.Control);
        button->setText(QString());
        const QImage bare = Rendered(button);
        const QIcon picture = button->icon();
        button->setIcon(QIcon());
        const QRectF pictureInk = Difference(bare, Rendered(button));
        button->setIcon(picture);
        button->setText(text.Text);
        if (pictureInk.isEmpty() || ink.top() < pictureInk.bottom())
            return u"caption over the picture"_s;
    }
    return {};
}

// The size the control was designed with: a label's own font, or the window's for the rest.
qreal FullSize(const TextControl &text)
{
    if (auto *label = dynamic_cast<FittingLabel *>(text.Control))
        return label->fullFont().pointSizeF();
    return text.Control->parentWidget()->font().pointSizeF();
}

// Empty when the control uses its full size, or when half a point more would be cut. The fit
// judges the glyphs' unhinted outlines, with half a pixel of fringe; the pixels here show the
// hinted glyphs, which may lie up to a pixel off those outlines, with a screen pixel of fringe.
// So the proof gives the larger size two pixels less on every side, and a step of slack.
QString WhySteppedDown(const TextControl &text)
{
    const qreal full = FullSize(text);
    const QFont used = text.Control->font();
    if (used.pointSizeF() >= full)
        return {};
    QFont larger = used;
    larger.setPointSizeF(qMin(full, used.pointSizeF() + 2 * FitPointStep));
    if (auto *label = qobject_cast<QLabel *>(text.Control))
        return CutInEitherWay(label, larger, 2) ? QString() : u"fits a larger size"_s;
    text.Control->setFont(larger);
    const bool cut = !WhyNotWhole(text, 2).isEmpty();
    text.Control->setFont(used);
    return cut ? QString() : u"fits a larger size"_s;
}

// The ink of a text in the window's coordinates: a label's as it draws its text, any other
// control's as it paints it.
QRectF InkInWindow(const TextControl &text, const QWidget *window)
{
    QRectF ink;
    if (auto *label = qobject_cast<QLabel *>(text.Control)) {
        ink = DrawnInk(label->text(), label->font(), label->contentsRect(),
                       LabelFlags(label, label->wordWrap()), label->devicePixelRatioF());
    } else {
        ink = PaintedInk(text);
    }
    return ink.translated(text.Control->mapTo(window, QPoint(0, 0)));
}

// The lines a frame draws around what it holds, in the window's coordinates: the frame painted
// alone, without its title and what it holds, from each edge of what it paints inwards to the
// first pixel of its inside.
QList<QRectF> FrameLines(QGroupBox *box, const QWidget *window)
{
    const QPalette palette = box->palette();
    QPalette invisible = palette;
    invisible.setColor(QPalette::WindowText, Qt::transparent);
    box->setPalette(invisible);
    const qreal scale = box->devicePixelRatioF();
    QImage image(box->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    box->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    box->setPalette(palette);

    const QRectF painted = PixelBounds(
        image.size(), 1, [&image](int x, int y) { return qAlpha(image.pixel(x, y)) > 0; });
    if (painted.isEmpty())
        return {};
    const int left = int(painted.left()), top = int(painted.top());
    const int right = int(painted.right()) - 1, bottom = int(painted.bottom()) - 1;
    const int middleX = (left + right) / 2, middleY = (top + bottom) / 2;
    const QRgb inside = image.pixel(middleX, middleY);
    // How many pixels from the edge at (x, y), stepping by (dx, dy), before the inside begins.
    const auto depth = [&](int x, int y, int dx, int dy) {
        int steps = 0;
        while (x >= left && x <= right && y >= top && y <= bottom && image.pixel(x, y) != inside) {
            x += dx;
            y += dy;
            ++steps;
        }
        return steps;
    };
    const QRectF device[] = {
        QRectF(left, top, right + 1 - left, depth(middleX, top, 0, 1)),
        QRectF(left, bottom + 1 - depth(middleX, bottom, 0, -1), right + 1 - left,
               depth(middleX, bottom, 0, -1)),
        QRectF(left, top, depth(left, middleY, 1, 0), bottom + 1 - top),
        QRectF(right + 1 - depth(right, middleY, -1, 0), top, depth(right, middleY, -1, 0),
               bottom + 1 - top),
    };
    QList<QRectF> lines;
    const QPointF origin = box->mapTo(window, QPoint(0, 0));
    for (const QRectF &line : device) {
        lines.append(QRectF(line.topLeft() / scale, line.size() / scale).translated(origin));
    }
    return lines;
}

// Whether the ink crosses the rectangle by more than a screen pixel's antialiasing fringe.
bool Crosses(const QRectF &ink, const QRectF &other, qreal scale)
{
    const qreal fringe = 1 / scale;
    return !ink.isEmpty() && ink.adjusted(fringe, fringe, -fringe, -fringe).intersects(other);
}

bool Related(const QWidget *one, const QWidget *other)
{
    return one->isAncestorOf(other) || other->isAncestorOf(one);
}

// What a window draws that a text must keep clear of, in the window's coordinates: the other
// texts' ink, the frames' lines, and the faces of the controls that paint one (buttons, text
// boxes, the list, the pictures).
struct Scene
{
    QList<std::pair<QWidget *, QRectF>> Inks;
    QList<std::pair<QWidget *, QRectF>> Lines;
    QList<std::pair<QWidget *, QRectF>> Faces;
};

Scene SceneOf(QWidget *window)
{
    Scene scene;
    for (const TextControl &text : TextControls(window))
        scene.Inks.append({text.Control, InkInWindow(text, window)});
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisible())
            continue;
        auto *label = qobject_cast<QLabel *>(control);
        if (auto *box = qobject_cast<QGroupBox *>(control)) {
            for (const QRectF &line : FrameLines(box, window))
                scene.Lines.append({box, line});
        } else if (!label || !label->pixmap().isNull()) {
            scene.Faces.append(
                {control, QRectF(control->mapTo(window, QPoint(0, 0)), control->size())});
        }
    }
    return scene;
}

// What the control's ink crosses in the scene, as "CONTROL over ..." phrases. A frame's title
// is its own: it may sit on its frame's line, as styles draw it.
QStringList Crossings(const Scene &scene, const QWidget *control, const QRectF &ink, qreal scale)
{
    QStringList found;
    for (const auto &[other, otherInk] : scene.Inks) {
        if (other != control && Crosses(ink, otherInk, scale))
            found.append(control->objectName() + u" over the text of "_s + other->objectName());
    }
    for (const auto &[box, line] : scene.Lines) {
        if (box != control && Crosses(ink, line, scale))
            found.append(control->objectName() + u" over the line of "_s + box->objectName());
    }
    for (const auto &[other, face] : scene.Faces) {
        if (other != control && !Related(control, other) && Crosses(ink, face, scale))
            found.append(control->objectName() + u" over "_s + other->objectName());
    }
    found.removeDuplicates();
    return found;
}

// Empty when no text of the window crosses what the window draws besides it; otherwise what
// crosses what.
QString WhatCrosses(QWidget *window)
{
    const Scene scene = SceneOf(window);
    QStringList found;
    for (const auto &[control, ink] : scene.Inks)
        found += Crossings(scene, control, ink, window->devicePixelRatioF());
    return found.join(u"; "_s);
}

// Checks every text of the window, and tells each one drawn smaller than designed.
void CheckEveryText(QWidget *window)
{
    const QList<TextControl> texts = TextControls(window);
    QVERIFY(!texts.isEmpty());
    for (const TextControl &text : texts) {
        const QString name = window->objectName() + u'.' + text.Control->objectName();
        const QString notWhole = WhyNotWhole(text);
        QVERIFY2(notWhole.isEmpty(), qPrintable(name + u": "_s + notWhole));
        const QString stepped = WhySteppedDown(text);
        QVERIFY2(stepped.isEmpty(), qPrintable(name + u": "_s + stepped));
        if (text.Control->font().pointSizeF() < FullSize(text)) {
            qInfo("stepped down: %s \"%s\" %.2f pt -> %.2f pt", qPrintable(name),
                  qPrintable(text.Text), FullSize(text), text.Control->font().pointSizeF());
        }
    }
    const QString crossing = WhatCrosses(window);
    QVERIFY2(crossing.isEmpty(), qPrintable(window->objectName() + u": "_s + crossing));
}

// With the help shown: every answer the main window gives, or every region the list window
// shows, each clear of every other text, face and frame line, the frame's own title too.
void CheckShownTextsApart(QWidget *window)
{
    QStringList shown;
    QList<QLabel *> changing; // the labels that show them
    auto *list = Find<QListWidget>(window, list_window::Regions);
    if (list) {
        changing = {Find<QLabel>(window, list_window::PickedName),
                    Find<QLabel>(window, list_window::PickedCode)};
        for (const lookup::RegionRow &row : lookup::RegionTable)
            shown.append(ToQString(row.ListName));
    } else {
        changing = {Find<QLabel>(window, main_window::Answer)};
        for (int code = 0; code <= 99; ++code) {
            const QString query = u"%1"_s.arg(code, 2, 10, QChar(u'0'));
            if (const auto found = lookup::ResolveQuery(ToUtf16(query)))
                shown.append(ToQString(*found));
        }
    }
    QVERIFY(!shown.isEmpty());
    const QString everything = WhatCrosses(window);
    QVERIFY2(everything.isEmpty(), qPrintable(everything));

    // Only those labels change: each time they are checked anew against the rest.
    const Scene scene = SceneOf(window);
    for (int index = 0; index < shown.size(); ++index) {
        if (list)
            list->setCurrentRow(index);
        else
            static_cast<FittingLabel *>(changing.first())->setText(shown[index]);
        Scene now = scene;
        now.Inks.removeIf([&](const auto &ink) { return changing.contains(ink.first); });
        for (QLabel *label : changing)
            now.Inks.append({label, InkInWindow({label, Kind::Label, label->text()}, window)});
        QStringList crossings;
        for (const auto &[control, ink] : now.Inks) {
            if (changing.contains(control))
                crossings += Crossings(now, control, ink, window->devicePixelRatioF());
        }
        crossings.removeDuplicates();
        QVERIFY2(crossings.isEmpty(), qPrintable(shown[index] + u": "_s + crossings.join(u"; "_s)));
    }
}

} // namespace

class TextFitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void fixedTexts_data();
    void fixedTexts();
    void typedTextShowsWhole_data();
    void typedTextShowsWhole();
    void largerFontNeverDrawsSmaller_data();
    void largerFontNeverDrawsSmaller();
    void shownTextsKeepApart_data();
    void shownTextsKeepApart();
    void codeKeepsItsNamedSize_data();
    void codeKeepsItsNamedSize();
    void desktopFont();
    void frameTitleAsLargeAsTheLineAllows_data();
    void frameTitleAsLargeAsTheLineAllows();
    void standInFaces_data();
    void standInFaces();
    void inkIsWhereTheTextIsDrawn_data();
    void inkIsWhereTheTextIsDrawn();
    void inkSurelyBelowHoldsAndSettles_data();
    void inkSurelyBelowHoldsAndSettles();
    void largestFittingFont_data();
    void largestFittingFont();

private:
    QFont m_desktopFont;
};

void TextFitTest::initTestCase()
{
    PrepareTestApplication();
    m_desktopFont = QApplication::font();
}

void TextFitTest::cleanup()
{
    DestroyAllWindows();
    QApplication::setFont(m_desktopFont);
}

void TextFitTest::fixedTexts_data()
{
    QTest::addColumn<Window>("target");
    QTest::addColumn<int>("pointSize");
    for (const auto &[name, target] : EveryWindow) {
        for (int size = 8; size <= 16; ++size)
            QTest::addRow("%s window, %d pt", name, size) << target << size;
    }
}

void TextFitTest::fixedTexts()
{
    QFETCH(Window, target);
    QFETCH(int, pointSize);
    QApplication::setFont(QFont(u"DejaVu Sans"_s, pointSize));

    QWidget *window = OpenOnScreen<QWidget>(target);
    QVERIFY(window);
    CheckEveryText(window);
}

void TextFitTest::typedTextShowsWhole_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("reachesBoth"); // as high and as low as any letter: no larger size fits
    // Tails below the line, a breve and a diaeresis above it, alone and together.
    const std::pair<QString, bool> texts[] = {
        {u"Йрудщцу"_s, true}, {u"ДЩЦ"_s, false}, {u"й"_s, false}, {u"Ёё"_s, false}};
    for (const auto &[typed, reachesBoth] : texts) {
        for (int size = 8; size <= 16; ++size)
            QTest::addRow("%s, %d pt", qPrintable(typed), size) << typed << size << reachesBoth;
    }
}

void TextFitTest::typedTextShowsWhole()
{
    QFETCH(QString, typed);
    QFETCH(int, pointSize);
    QFETCH(bool, reachesBoth);
    QApplication::setFont(QFont(u"DejaVu Sans"_s, pointSize));

    QWidget *window = OpenOnScreen<QWidget>(Window::Main);
    QVERIFY(window);
    auto *box = Find<QLineEdit>(window, main_window::Query);
    // Typed as an X keyboard sends Cyrillic letters: the key code is the letter's capital.
    for (const QChar letter : typed) {
        const auto key = Qt::Key(letter.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, box, key, QString(letter), Qt::NoModifier);
    }
    QCOMPARE(box->text(), typed);
    const TextControl text {box, Kind::TextBox, typed};
    const QString notWhole = WhyNotWhole(text);
    QVERIFY2(notWhole.isEmpty(), qPrintable(notWhole));
    // Nor does any of it touch the frame: a breve or a tail on the frame's line reads as cut.
    const QRectF ink = PaintedInk(text);
    const QRectF inside = TextArea(box);
    QVERIFY2(ink.top() >= inside.top() && ink.bottom() <= inside.bottom(),
             qPrintable(u"ink from %1 to %2, inside from %3 to %4"_s.arg(ink.top())
                            .arg(ink.bottom())
                            .arg(inside.top())
                            .arg(inside.bottom())));
    if (reachesBoth) {
        const QString stepped = WhySteppedDown(text);
        QVERIFY2(stepped.isEmpty(), qPrintable(stepped));
    }
}

void TextFitTest::largerFontNeverDrawsSmaller_data()
{
    QTest::addColumn<Window>("target");
    for (const auto &[name, target] : EveryWindow)
        QTest::addRow("%s window", name) << target;
}

void TextFitTest::largerFontNeverDrawsSmaller()
{
    // Whoever raises the interface font to read better gets no text smaller than before: each
    // text, the help texts shown too, in a size at least that of the next smaller font.
    QFETCH(Window, target);
    QMap<QString, std::pair<int, qreal>> before; // by control: the interface size, the size used
    for (int size = 8; size <= 16; ++size) {
        QApplication::setFont(QFont(u"DejaVu Sans"_s, size));
        QWidget *window = OpenOnScreen<QWidget>(target);
        QVERIFY(window);
        if (target != Window::About) {
            const QString help = target == Window::Main ? main_window::Help : list_window::Help;
            QTest::mouseClick(Find<QPushButton>(window, help), Qt::LeftButton);
            QVERIFY(
                Find(window, target == Window::Main ? main_window::HelpText : list_window::HelpText)
                    ->isVisible());
        }
        for (const TextControl &text : TextControls(window)) {
            const QString name = text.Control->objectName();
            const qreal used = text.Control->font().pointSizeF();
            if (before.contains(name)) {
                const auto [smaller, usedThen] = before[name];
                QVERIFY2(used >= usedThen,
                         qPrintable(u"%1: %2 pt at %3 pt, %4 pt at %5 pt"_s.arg(name)
                                        .arg(used)
                                        .arg(size)
                                        .arg(usedThen)
                                        .arg(smaller)));
            }
            before[name] = {size, used};
        }
        DestroyAllWindows();
    }
}

void TextFitTest::shownTextsKeepApart_data()
{
    QTest::addColumn<Window>("target");
    QTest::addColumn<int>("pointSize");
    for (const auto &[name, target] : {EveryWindow[0], EveryWindow[1]}) {
        for (int size = 8; size <= 16; ++size)
            QTest::addRow("%s window, %d pt", name, size) << target << size;
    }
}

void TextFitTest::shownTextsKeepApart()
{
    QFETCH(Window, target);
    QFETCH(int, pointSize);
    QApplication::setFont(QFont(u"DejaVu Sans"_s, pointSize));

    QWidget *window = OpenOnScreen<QWidget>(target);
    QVERIFY(window);
    const QString help = target == Window::Main ? main_window::Help : list_window::Help;
    QTest::mouseClick(Find<QPushButton>(window, help), Qt::LeftButton);
    CheckShownTextsApart(window);
}

void TextFitTest::codeKeepsItsNamedSize_data()
{
    QTest::addColumn<int>("position");
    for (const int position : {0, 10, 76, 87, 89}) {
        QTest::addRow("%s", qPrintable(ToQString(lookup::RowAtPosition(position).CodeLabel)))
            << position;
    }
}

void TextFitTest::codeKeepsItsNamedSize()
{
    QFETCH(int, position);
    auto *window = OpenOnScreen<Форма2>(Window::List);
    QVERIFY(window);
    Find<QListWidget>(window, list_window::Regions)->setCurrentRow(position);

    // Digits have no descenders: they fit the label's 41 pixels at the full 30 pt, though the
    // font's line is 45 pixels high.
    auto *code = dynamic_cast<FittingLabel *>(Find<QLabel>(window, list_window::PickedCode));
    QCOMPARE(code->text(), ToQString(lookup::RowAtPosition(position).CodeLabel));
    QCOMPARE(code->font().pointSizeF(), 30.0);
    QVERIFY(ShowsWhole(code));
}

void TextFitTest::desktopFont()
{
    // The font, style and scale the platform gives, as a user of this desktop sees the windows;
    // each help text shown, the longest texts the labels take, and a typed query.
    for (const auto &[name, target] : EveryWindow) {
        QWidget *window = OpenOnScreen<QWidget>(target);
        QVERIFY(window);
        if (target == Window::Main) {
            QTest::mouseClick(Find<QPushButton>(window, main_window::Help), Qt::LeftButton);
            static_cast<FittingLabel *>(Find<QLabel>(window, main_window::Answer))
                ->setText(ToQString(lookup::RowByNumber(85).Name));
            // Letters as tall and as deep as any the user types.
            Find<QLineEdit>(window, main_window::Query)->setText(u"Йрудщцу"_s);
        } else if (target == Window::List) {
            QTest::mouseClick(Find<QPushButton>(window, list_window::Help), Qt::LeftButton);
            Find<QListWidget>(window, list_window::Regions)->setCurrentRow(89);
        }
        CheckEveryText(window);
        if (target != Window::About)
            CheckShownTextsApart(window);
        DestroyAllWindows();
    }
}

void TextFitTest::frameTitleAsLargeAsTheLineAllows_data()
{
    QTest::addColumn<Window>("target");
    QTest::addColumn<int>("pointSize");
    for (const auto &[name, target] : {EveryWindow[0], EveryWindow[1]}) {
        for (int size = 8; size <= 20; ++size)
            QTest::addRow("%s window, %d pt", name, size) << target << size;
    }
}

// A frame's title is drawn as large as it can be while its line, which the style moves down as
// the title grows, stays clear above the tallest letter its labels can show: a quarter point
// more would bring the line down onto that letter. Line and letters as painted, within a
// pixel's fringe either way, where hinting puts them a pixel off the outlines the fit judges.
void TextFitTest::frameTitleAsLargeAsTheLineAllows()
{
    QFETCH(Window, target);
    QFETCH(int, pointSize);
    QApplication::setFont(QFont(u"DejaVu Sans"_s, pointSize));
    QWidget *window = OpenOnScreen<QWidget>(target);
    QVERIFY(window);
    auto *box =
        Find<QGroupBox>(window, target == Window::Main ? main_window::Frame : list_window::Frame);
    QVERIFY(box);

    // The labels in the frame show regions' names and codes: any Russian letter, Ё and Й the
    // tallest, and the digits.
    const QString letters = u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                            u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя0123456789-"_s;
    // By dynamic_cast: the program's widgets have no meta-object of their own (no moc, whose
    // generated folders would put the source's path into the program's bytes), so findChildren
    // cannot tell a fitting label from any other.
    QList<const FittingLabel *> labels;
    for (const QLabel *child : box->findChildren<QLabel *>())
        if (const auto *label = dynamic_cast<const FittingLabel *>(child))
            labels.append(label);
    QVERIFY(!labels.isEmpty());
    qreal tallest = window->height();
    for (const FittingLabel *label : labels) {
        const QRectF ink = DrawnInk(letters, label->fullFont(), label->contentsRect(),
                                    LabelFlags(label, false), label->devicePixelRatioF());
        tallest = qMin(tallest, ink.top() + label->mapTo(window, QPoint(0, 0)).y());
    }
    const qreal fringe = 1 / box->devicePixelRatioF();
    const auto lineBottom = [&] { return FrameLines(box, window).first().bottom(); };

    const QFont used = box->font();
    const QString where =
        u"title at %1 pt of %2, line down to %3, tallest letter from %4"_s.arg(used.pointSizeF())
            .arg(pointSize)
            .arg(lineBottom())
            .arg(tallest);
    QVERIFY2(lineBottom() <= tallest + fringe, qPrintable(where));
    if (used.pointSizeF() >= pointSize)
        return;
    QFont larger = used;
    larger.setPointSizeF(used.pointSizeF() + FitPointStep);
    box->setFont(larger);
    const qreal largerBottom = lineBottom();
    box->setFont(used);
    QVERIFY2(largerBottom > tallest - fringe,
             qPrintable(where + u"; a quarter point more, line down to %1"_s.arg(largerBottom)));
}

void TextFitTest::standInFaces_data()
{
    QTest::addColumn<Window>("target");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("asked");        // the classic face the layout names
    QTest::addColumn<QStringList>("standIns"); // in the order they are preferred
    const QStringList serif = {u"Liberation Serif"_s, u"DejaVu Serif"_s};
    const QStringList sans = {u"Liberation Sans"_s, u"DejaVu Sans"_s};
    QTest::newRow("main: answer") << Window::Main << main_window::Answer << u"MS Serif"_s << serif;
    QTest::newRow("list: region") << Window::List << list_window::PickedName << u"MS Sans Serif"_s
                                  << sans;
    QTest::newRow("list: code") << Window::List << list_window::PickedCode << u"MS Serif"_s
                                << serif;
    QTest::newRow("About: Version 2.0")
        << Window::About << about_window::Version << u"MS Serif"_s << serif;
    QTest::newRow("About: Nomerograf")
        << Window::About << about_window::ProgramName << u"MS Sans Serif"_s << sans;
}

// Where the machine lacks the classic face a label asks for and has both stand-ins, the one
// preferred draws it: the face read back from what the label's font resolves to.
void TextFitTest::standInFaces()
{
    QFETCH(Window, target);
    QFETCH(QString, label);
    QFETCH(QString, asked);
    QFETCH(QStringList, standIns);
    if (!QFontDatabase::styles(asked).isEmpty())
        QSKIP("the classic face itself is installed");
    for (const QString &face : standIns) {
        if (QFontDatabase::styles(face).isEmpty())
            QSKIP(qPrintable(face + u" is not installed"_s));
    }

    QWidget *window = OpenOnScreen<QWidget>(target);
    QVERIFY(window);
    const QFont font = Find<QLabel>(window, label)->font();
    // Where several foundries make the family, Qt names the one it took after it: "Liberation
    // Serif [1ASC]".
    const auto family = [](const QString &named) { return named.section(u" ["_s, 0, 0); };
    QCOMPARE(family(QFontInfo(font).family()), standIns.first());
    QCOMPARE(family(QRawFont::fromFont(font, QFontDatabase::Cyrillic).familyName()),
             standIns.first());
}

void TextFitTest::inkIsWhereTheTextIsDrawn_data()
{
    QTest::addColumn<int>("flags");
    QTest::newRow("centred") << int(Qt::AlignCenter);
    QTest::newRow("right and bottom") << int(Qt::AlignRight | Qt::AlignBottom);
    QTest::newRow("wrapped, centred") << int(Qt::AlignCenter | Qt::TextWordWrap);
}

// What the fit judges a text by is where the painter draws it: also for one text in one font
// asked of rooms that share a corner but differ in size, one after the other, as the labels of
// a window are fitted.
void TextFitTest::inkIsWhereTheTextIsDrawn()
{
    QFETCH(int, flags);
    QFont font(u"DejaVu Sans"_s);
    font.setPointSizeF(12);
    const QString text = u"Республика Северная Осетия — Алания"_s;
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    for (const QSize size : {QSize(180, 40), QSize(420, 40), QSize(180, 120), QSize(420, 120)}) {
        const QRect room(QPoint(10, 10), size);
        const QRectF judged = InkRect(text, font, room, flags, &device);
        const QRectF drawn = DrawnInk(text, font, room, flags);
        const QString where = u"in %1: judged %2, drawn %3"_s.arg(
            QDebug::toString(room), QDebug::toString(judged), QDebug::toString(drawn));
        QVERIFY2(qAbs(judged.center().x() - drawn.center().x()) <= 1, qPrintable(where));
        QVERIFY2(qAbs(judged.center().y() - drawn.center().y()) <= 1, qPrintable(where));
    }
}

void TextFitTest::inkSurelyBelowHoldsAndSettles_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("weight");
    QTest::addColumn<qreal>("pointSize");
    for (const QString &family :
         {u"DejaVu Sans"_s, u"DejaVu Serif"_s, u"Liberation Sans"_s, u"Liberation Serif"_s}) {
        for (const int weight : {400, 700}) {
            for (const qreal size : {8.0, 12.0, 18.0, 18.75, 30.0, 40.0})
                QTest::addRow("%s %s, %g pt", qPrintable(family),
                              weight == 700 ? "bold" : "regular", size)
                    << family << weight << size;
        }
    }
}

// What a frame's labels are first judged by, their face's extent and their letters' boxes
// without laying the text out, never puts the ink below a line it reaches over (else a frame's
// line could come down onto a letter), and settles it for a line a few pixels above the ink, as
// the frames have it, without the layout.
void TextFitTest::inkSurelyBelowHoldsAndSettles()
{
    QFETCH(QString, family);
    QFETCH(int, weight);
    QFETCH(qreal, pointSize);
    if (QFontDatabase::styles(family).isEmpty())
        QSKIP(qPrintable(family + u" is not installed"_s));
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    const QString letters = u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                            u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя0123456789-"_s;
    QLabel device;
    // A room lower than the line of the larger sizes, as the list window's code label is.
    const QRect room(10, 10, 345, 41);
    for (const int flags : {int(Qt::AlignTop), int(Qt::AlignVCenter), int(Qt::AlignBottom)}) {
        const qreal ink = InkRect(letters, font, room, flags, &device).top();
        const QString where = u"aligned %1, ink from %2"_s.arg(flags).arg(ink);
        QVERIFY2(!InkSurelyBelow(letters, font, room, flags, &device, ink + 0.01),
                 qPrintable(where));
        // Its slack: a pixel each for the line's rounding and the boxes' rounding out, and its
        // margin of two. Settling matters for the frames' labels, all centred; with the Windows
        // font engine (as Wine runs it) a line set at the bottom lies further from the face's
        // extent than that, and the layout answers there, as it did before.
#ifdef Q_OS_WIN
        if (flags == Qt::AlignBottom)
            continue;
#endif
        QVERIFY2(InkSurelyBelow(letters, font, room, flags, &device, ink - 4), qPrintable(where));
    }
    // A letter the face lacks is drawn in another face, whose extent it does not know.
    QVERIFY(!InkSurelyBelow(u"Москва 漢"_s, font, room, Qt::AlignVCenter, &device, -1000));
}

void TextFitTest::largestFittingFont_data()
{
    QTest::addColumn<qreal>("full");
    QTest::addColumn<qreal>("largestFitting"); // the largest size a text fits in, in points
    QTest::addColumn<qreal>("chosen");

    QTest::newRow("full size fits") << 10.0 << 12.0 << 10.0;
    QTest::newRow("one step smaller") << 10.0 << 9.8 << 9.75;
    QTest::newRow("several steps smaller") << 10.0 << 7.3 << 7.25;
    QTest::newRow("on a step") << 10.0 << 7.5 << 7.5;
    QTest::newRow("a fractional full size") << 18.75 << 12.6 << 12.5;
    QTest::newRow("the smallest size") << 10.0 << 5.0 << 5.0;
    QTest::newRow("nothing fits") << 10.0 << 3.0 << 5.0;
}

// A text is never made smaller than it needs to be: a step too far is a size smaller than the
// room allows, on every control that is fitted.
void TextFitTest::largestFittingFont()
{
    QFETCH(qreal, full);
    QFETCH(qreal, largestFitting);
    QFETCH(qreal, chosen);

    QFont font(u"DejaVu Sans"_s);
    font.setPointSizeF(full);
    const QFont fitted = LargestFittingFont(font, [largestFitting](const QFont &tried) {
        return tried.pointSizeF() <= largestFitting;
    });
    QCOMPARE(fitted.pointSizeF(), chosen);
    QCOMPARE(fitted.family(), font.family());
}

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
