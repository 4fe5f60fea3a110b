// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "desktop/desktop_messages.h"
#include "desktop/platform.h"
#include "shell/application.h"
#include "shell/switch_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before Qt starts, which reads its locale from the environment once.
    PrepareTextEncoding();
    QtArguments arguments(argc, argv);
    WatchDesktopMessages();
    QApplication application(arguments.Count, arguments.Values.data());
    DesktopStarted();
    PrepareApplication(application);
    OpenWindow(Window::Main);
    return EndProgram(application.exec());
}
