// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "desktop/window_accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface *WindowInterface(const QString &className, QObject *object)
{
    // The windows are plain widgets of their own classes, which Qt knows only by their base.
    if (className != u"QWidget" || !object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // Its name is its caption, as Qt gives every window.
    return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

} // namespace

void GiveWindowsTheirRole()
{
    QAccessible::installFactory(WindowInterface);
}
