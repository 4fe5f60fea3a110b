// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "shell/application.h"

#include "desktop/platform.h"
#include "desktop/window_accessibility.h"
#include "identity.h"
#include "shell/switch_window.h"
#include "widgets/pictures.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

char PlatformOption[] = "-platform";

} // namespace

QtArguments::QtArguments(int argc, char *argv[])
{
    Values.push_back(argc > 0 ? argv[0] : nullptr);
    if (char *platforms = Values.front() ? PreferredQtPlatforms() : nullptr) {
        Values.push_back(PlatformOption);
        Values.push_back(platforms);
    }
    Count = Values.front() ? static_cast<int>(Values.size()) : 0;
    // As in main's own argv, the list ends with a null pointer.
    Values.push_back(nullptr);
}

void PrepareApplication(QApplication &application)
{
    PreparePlatform(application);

    QApplication::setApplicationName(QString::fromUtf16(AppName));
    QApplication::setApplicationVersion(QString::fromUtf16(DisplayVersion));
    // Lets the desktop match the running windows to the installed menu entry and its icon.
    QApplication::setDesktopFileName(QString::fromUtf16(AppId));

    // The interface is Russian whatever the user's locale, so the toolkit's built-in texts
    // (the text box's context menu first of all) must be too.
    auto *translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    // The shell ends the program when the open window is closed; Qt's own rule would miss
    // tool windows and would fire between two windows during a switch.
    QApplication::setQuitOnLastWindowClosed(false);

    GiveWindowsTheirRole();
    DropGesturesAcrossSwitches(application);
}
