// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// The Linux side of the platform: the choice between X11 and Wayland, the C library's locale and
// standard error. The window-manager hints are in x11_window_hints.cpp.

#include "desktop/platform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <langinfo.h>

namespace {

// Qt tries these in turn and takes the first that starts.
char X11ThenWayland[] = "xcb;wayland";

// The character type chosen where the locale's is not UTF-8; every glibc system has it.
constexpr char Utf8CharacterType[] = "C.UTF-8";

// The environment's locale categories besides LC_ALL, as glibc reads them.
constexpr const char *LocaleCategories[] = {
    "LC_CTYPE", "LC_NUMERIC", "LC_TIME",    "LC_COLLATE",   "LC_MONETARY",    "LC_MESSAGES",
    "LC_PAPER", "LC_NAME",    "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION",
};

bool InWaylandSession()
{
    return qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
        qgetenv("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland");
}

} // namespace

char *PreferredQtPlatforms()
{
    // XWayland announces itself through DISPLAY; without it, trying X11 first would only print
    // Qt's warnings that it cannot be reached.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && InWaylandSession() &&
        qEnvironmentVariableIsSet("DISPLAY"))
        return X11ThenWayland;
    return nullptr;
}

void PrepareTextEncoding()
{
    // Qt takes text to and from the system as UTF-8 whatever the locale, and Xlib, which writes
    // each window's ICCCM title, goes by the C library's character type: in the C or POSIX
    // locale it would label the UTF-8 bytes of a Cyrillic title as Latin-1, and every tool and
    // window manager that reads that title would show them so. Qt 6.8 switches the character
    // type to UTF-8 itself, with a warning on standard error; Qt 6.4 leaves it. Qt sets its
    // locale from the environment when it starts, so the environment is given a UTF-8
    // character type first, which both keep, and Qt finds nothing to warn about.
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ||
        !std::setlocale(LC_CTYPE, Utf8CharacterType))
        return;
    // LC_ALL would outweigh LC_CTYPE: it goes, and each category keeps its locale by name.
    if (const char *all = std::getenv("LC_ALL"); all && *all) {
        const std::string locale = all;
        for (const char *category : LocaleCategories)
            setenv(category, locale.c_str(), 1);
        unsetenv("LC_ALL");
    }
    setenv("LC_CTYPE", Utf8CharacterType, 1);
}

void PreparePlatform(QApplication &application)
{
    Q_UNUSED(application);
}

int EndProgram(int status)
{
    // On X11 Qt's teardown hands the clipboard's text on to the desktop's clipboard manager,
    // and is kept. On Wayland it only closes the connection, which the process's end closes
    // as well, and the program holds nothing else worth a teardown: its windows are gone.
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return status;
    std::fflush(nullptr);
    std::_Exit(status);
}

void ShowDesktopFailure(const char *line)
{
    std::fputs(line, stderr);
    std::fflush(stderr);
}
