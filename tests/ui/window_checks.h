// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

// Checks shared by the window tests.

#include "shell/application.h"
#include "shell/switch_window.h"
#include "widgets/utf16_text.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include <string_view>

namespace window_checks {

// Sets the application up as the program's main() does, before any window opens.
inline void PrepareTestApplication()
{
    PrepareApplication(*qApp);
}

// A window opened by the shell as the program opens it, once it is on screen; null when it is
// not of the expected class or never shows.
template<typename Form> Form *OpenOnScreen(Window target)
{
    auto *form = dynamic_cast<Form *>(OpenWindow(target));
    return form && QTest::qWaitForWindowExposed(form) ? form : nullptr;
}

// The program's three windows, each by the name the tests' rows give it.
inline const QList<std::pair<const char *, Window>> EveryWindow = {
    {"main", Window::Main}, {"list", Window::List}, {"About", Window::About}};

// Makes the window the active one, as a click on it would; false if it never becomes active.
inline bool Activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The control of a window by its object name, or null.
template<typename Control = QWidget> Control *Find(const QWidget *window, const QString &name)
{
    return window->findChild<Control *>(name);
}

// The open top-level windows of the given class, not counting ones already on their way out.
template<typename Form> QList<Form *> OpenWindows()
{
    QList<Form *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *form = dynamic_cast<Form *>(widget); form && form->isVisible())
            found.append(form);
    }
    return found;
}

// The text a control shows: a button's caption, a text box's contents, a frame's title, a
// label's text; empty for any other control.
inline QString ShownText(const QWidget *control)
{
    if (auto *button = qobject_cast<const QPushButton *>(control))
        return button->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *frame = qobject_cast<const QGroupBox *>(control))
        return frame->title();
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    return {};
}

// The names of a widget's named child controls, in the order they were created.
inline QStringList ChildNames(const QWidget *parent)
{
    QStringList names;
    for (QObject *child : parent->children()) {
        if (child->isWidgetType() && !child->objectName().isEmpty())
            names.append(child->objectName());
    }
    return names;
}

// Presses Tab the given number of times and tells where the focus went each time.
inline QStringList TabThrough(int steps)
{
    QStringList visited;
    for (int step = 0; step < steps; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    return visited;
}

// Presses the button, with Space once it has the focus or with a click, and returns the control
// the focus is on afterwards.
inline QWidget *FocusAfterPressing(QPushButton *button, bool byKeyboard)
{
    if (byKeyboard) {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    return QApplication::focusWidget();
}

// What a screen reader is told a control is called, and what kind of control it is.
inline QString AccessibleName(QObject *control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

inline QAccessible::Role AccessibleRole(QObject *control)
{
    return QAccessible::queryAccessibleInterface(control)->role();
}

// What a screen reader is told about a control beyond its name.
inline QString AccessibleDescription(QObject *control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
}

// Presses a control as a screen reader does, through its accessible press action, which
// leaves the keyboard focus where it was; false when the control offers no such action.
inline bool PressAccessibly(QObject *control)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    QAccessibleActionInterface *actions = accessible ? accessible->actionInterface() : nullptr;
    const QString press = QAccessibleActionInterface::pressAction();
    if (!actions || !actions->actionNames().contains(press))
        return false;
    actions->doAction(press);
    return true;
}

// Queues clicks times a press and a release for a control, all before the first is handled,
// as when the program is busy while the user goes on clicking.
inline void QueueClicks(QWidget *control, int clicks)
{
    const QPoint centre = control->rect().center();
    const QPoint global = control->mapToGlobal(centre);
    for (int click = 0; click < clicks; ++click) {
        QCoreApplication::postEvent(control,
                                    new QMouseEvent(QEvent::MouseButtonPress, centre, global,
                                                    Qt::LeftButton, Qt::LeftButton,
                                                    Qt::NoModifier));
        QCoreApplication::postEvent(control,
                                    new QMouseEvent(QEvent::MouseButtonRelease, centre, global,
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
}

inline void DestroyAllWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A menu or a tooltip is a window of its own with a parent, which takes it along.
    QList<QWidget *> parentless;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->parentWidget())
            parentless.append(widget);
    }
    qDeleteAll(parentless);
}

// Calls visit(x, y) for every pixel of an image of the given size, row by row.
template<typename Visit> void ForEachPixel(QSize size, Visit visit)
{
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            visit(x, y);
    }
}

// The bounding box, in logical pixels at the given scale, of the device pixels of an image of
// the given size for which is(x, y) holds; empty when it holds for none.
template<typename Predicate> QRectF PixelBounds(QSize size, qreal scale, Predicate is)
{
    int left = size.width(), top = size.height(), right = -1, bottom = -1;
    ForEachPixel(size, [&](int x, int y) {
        if (is(x, y)) {
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    });
    if (right < 0)
        return {};
    return QRectF(left / scale, top / scale, (right + 1 - left) / scale,
                  (bottom + 1 - top) / scale);
}

// Where the ink of a text lands when the painter draws it with drawText(room, flags, text),
// found from the pixels of an image with room to spare on every side, at the given scale. It is
// drawn unclipped: drawText clips a text that overflows its room to that room, and a text too
// long for its label would seem to lie whole inside it. Empty when nothing visible is drawn.
// Only pixels of at least a fifth of full coverage count as ink: the faint antialiasing fringe
// beyond a glyph's outline is not something a clip would visibly cut.
inline QRectF DrawnInk(const QString &text, const QFont &font, const QRect &room, int flags,
                       qreal scale = 1)
{
    const QFontMetrics metrics(font);
    const int spare = 2 * metrics.height() + 8;
    const int wide = spare + metrics.horizontalAdvance(text);
    const QRect canvas = room.adjusted(-wide, -spare, wide, spare);
    QImage image(canvas.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.translate(-canvas.topLeft());
    painter.drawText(room, flags | Qt::TextDontClip, text);
    painter.end();

    const QRectF ink = PixelBounds(
        image.size(), scale, [&image](int x, int y) { return qAlpha(image.pixel(x, y)) >= 51; });
    return ink.isEmpty() ? ink : ink.translated(canvas.topLeft());
}

// Whether every visible pixel of the drawn text lies inside bounds, but for the antialiasing
// fringe of a glyph's edge: one pixel of the screen at the given scale.
inline bool DrawnInside(const QRectF &ink, const QRectF &bounds, qreal scale = 1)
{
    const qreal fringe = 1 / scale;
    return ink.isEmpty() || bounds.adjusted(-fringe, -fringe, fringe, fringe).contains(ink);
}

// The control painted alone on a transparent image, at its own scale.
inline QImage Rendered(QWidget *control)
{
    const qreal scale = control->devicePixelRatioF();
    QImage image(control->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    control->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Where two renderings of a control differ, in the control's logical coordinates. As for
// DrawnInk, a pixel counts where it changes by at least a fifth of the strongest change, so that a
// disabled caption's pale ink counts as fully as a black one.
inline QRectF Difference(const QImage &one, const QImage &other)
{
    const auto change = [](QRgb a, QRgb b) {
        return qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                    qMax(qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))));
    };
    int strongest = 0;
    ForEachPixel(one.size(), [&](int x, int y) {
        strongest = qMax(strongest, change(one.pixel(x, y), other.pixel(x, y)));
    });
    const int threshold = qMax(8, strongest / 5);
    return PixelBounds(one.size(), one.devicePixelRatio(), [&](int x, int y) {
        return change(one.pixel(x, y), other.pixel(x, y)) >= threshold;
    });
}

// The inside of a button's frame as the style paints it, in the button's logical coordinates:
// its bare face (no caption, no picture) from each edge inwards, along the middle of each side,
// to the first pixel near the face's colour at its middle, which a gradient changes little and
// the frame's lines much. The contents rectangle the style gives may reach the lines (Fusion's
// does), so a caption is measured against this.
inline QRectF InsideButtonFrame(QPushButton *button)
{
    const QString caption = button->text();
    const QIcon picture = button->icon();
    button->setText(QString());
    button->setIcon(QIcon());
    const QImage face = Rendered(button);
    button->setIcon(picture);
    button->setText(caption);

    const int width = face.width(), height = face.height();
    const QRgb middle = face.pixel(width / 2, height / 2);
    const auto isFace = [&](int x, int y) {
        const QRgb pixel = face.pixel(x, y);
        return qMax(qMax(qAbs(qRed(pixel) - qRed(middle)), qAbs(qGreen(pixel) - qGreen(middle))),
                    qAbs(qBlue(pixel) - qBlue(middle))) < 32;
    };
    // How many pixels from the edge at (x, y), stepping by (dx, dy), before the face begins.
    const auto depth = [&](int x, int y, int dx, int dy) {
        int steps = 0;
        while (x >= 0 && x < width && y >= 0 && y < height && !isFace(x, y)) {
            x += dx;
            y += dy;
            ++steps;
        }
        return steps;
    };
    const int top = depth(width / 2, 0, 0, 1), bottom = depth(width / 2, height - 1, 0, -1);
    const int left = depth(0, height / 2, 1, 0), right = depth(width - 1, height / 2, -1, 0);
    const qreal scale = face.devicePixelRatio();
    return QRectF(left / scale, top / scale, (width - left - right) / scale,
                  (height - top - bottom) / scale);
}

// The room a button's caption may fill: inside its frame, clear of it by the style's margin
// between a button's label and its frame (half of it on each side, as the style sizes a button
// around its label).
inline QRectF ButtonCaptionRoom(QPushButton *button)
{
    const qreal margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin) / 2.0;
    return InsideButtonFrame(button).adjusted(margin, margin, -margin, -margin);
}

// How a label draws its text: where, and with which flags.
inline int LabelFlags(const QLabel *label, bool wrapped)
{
    return static_cast<int>(label->alignment()) | (wrapped ? Qt::TextWordWrap : 0);
}

// Whether the label's current text, in the font it actually uses, is drawn wholly inside its
// rectangle.
inline bool ShowsWhole(const QLabel *label)
{
    const QRect room = label->contentsRect();
    const qreal scale = label->devicePixelRatioF();
    return DrawnInside(
        DrawnInk(label->text(), label->font(), room, LabelFlags(label, label->wordWrap()), scale),
        room, scale);
}

// Whether the label's text would be cut in font, on one line and wrapped alike, even were its
// rectangle margin pixels smaller on every side: the proof that a smaller font was needed.
inline bool CutInEitherWay(const QLabel *label, const QFont &font, int margin = 0)
{
    const QRect room = label->contentsRect();
    const QRect bounds = room.adjusted(margin, margin, -margin, -margin);
    for (const bool wrapped : {false, true}) {
        if (DrawnInside(DrawnInk(label->text(), font, room, LabelFlags(label, wrapped),
                                 label->devicePixelRatioF()),
                        bounds, label->devicePixelRatioF()))
            return false;
    }
    return true;
}

} // namespace window_checks
