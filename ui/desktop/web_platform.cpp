// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// The browser side of the platform (WebAssembly): the page is the desktop, the toolkit draws
// the title bars, and standard error goes to the browser's console. The page around the
// program (packaging/web/) shows what the program cannot: that it has ended.

#include "desktop/platform.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QString>
#include <QWidget>

#include <emscripten.h>

#include <cstdio>

namespace {

// clang-format off
// The program has ended: its last window was closed. The page says so, and offers to start it
// again; the toolkit's event loop never returns in the browser, so nothing else would.
EM_JS(void, TellPageProgramEnded, (), {
    window.dispatchEvent(new CustomEvent("nomerograf-ended"));
});
// clang-format on

// The shell ends the program by asking the application to quit; in the browser that asks
// nothing of anyone, so the request itself is what the page is told of.
class PageTold : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::Quit)
            TellPageProgramEnded();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

char *PreferredQtPlatforms()
{
    // The browser has one.
    return nullptr;
}

void PrepareTextEncoding()
{
    // Qt talks to the browser in UTF-16 throughout: the C library's idea of text reaches no
    // text the user sees.
}

void PreparePlatform(QApplication &application)
{
    // The web platform brings only DejaVu Sans (and Mono) and Vera: the faces the layouts'
    // fonts stand in with on Linux come with the program, embedded.
    const QDir faces(QStringLiteral(":/fonts"));
    for (const QString &file : faces.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(faces.filePath(file));

    application.installEventFilter(new PageTold(&application));
}

void SetDesktopWindowHints(QWidget *window, TitleBar buttons, bool onTaskbar)
{
    // Qt draws the title bar from the window's flags, and the page has no taskbar.
    Q_UNUSED(buttons);
    Q_UNUSED(onTaskbar);
    // The native window made now has its frame, so the window is kept inside a page narrower
    // than its place at its first showing.
    window->winId();
}

void ShowDesktopFailure(const char *line)
{
    std::fputs(line, stderr);
    std::fflush(stderr);
}
