#pragma once

// Checks shared by the window tests.

#include "application.h"
#include "switch_window.h"
#include "utf16_text.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QTest>
#include <QTextLayout>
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

// What a screen reader is told a control is called, and what kind of control it is.
inline QString AccessibleName(QObject *control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

inline QAccessible::Role AccessibleRole(QObject *control)
{
    return QAccessible::queryAccessibleInterface(control)->role();
}

inline void DestroyAllWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *widget : QApplication::topLevelWidgets())
        delete widget;
}

// Lays the text out the way a label draws it, independently of how the label chose its font,
// and tells how far it reaches: the widest line and the total height.
inline QSizeF LaidOutSize(const QString &text, const QFont &font, qreal width, bool wrap,
                          const QPaintDevice *device)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal widest = 0;
    qreal height = 0;
    const qreal lineHeight = QFontMetricsF(font, device).height();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrap ? width : 1e6);
        widest = qMax(widest, line.naturalTextWidth());
        height += lineHeight;
    }
    layout.endLayout();
    return {widest, height};
}

// Whether the label's current text, in the font it actually uses, lies inside its rectangle.
// One pixel of slack covers the rounding between Qt's integer and fractional metrics.
inline bool ShowsWhole(const QLabel *label)
{
    const QSizeF room = label->contentsRect().size();
    const QSizeF needed =
        LaidOutSize(label->text(), label->font(), room.width(), label->wordWrap(), label);
    return needed.width() <= room.width() + 1 && needed.height() <= room.height() + 1;
}

} // namespace window_checks
