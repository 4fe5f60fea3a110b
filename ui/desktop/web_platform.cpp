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
#include <QInputMethodEvent>
#include <QString>
#include <QWidget>

#include <emscripten.h>
#include <emscripten/bind.h>

#include <cstdio>
#include <string>

namespace {

// Text the browser delivers as text rather than as key presses: what an input method commits
// on a desktop browser, and what the browser's own text editing would otherwise insert into the
// page. The toolkit's web platform of Qt 6.4 reads key presses only (and, on Android, its own
// hidden text field), so such text would never reach the text box with the keyboard focus.
void InsertText(const std::string &utf8)
{
    QObject *focus = QGuiApplication::focusObject();
    if (!focus || utf8.empty())
        return;
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromStdString(utf8));
    QCoreApplication::sendEvent(focus, &commit);
}

// The page's listener for that text. Key presses the toolkit takes are cancelled by it, so
// what arrives here as text was typed no other way. Qt's own hidden field on Android is left to
// Qt, which reads it there itself.
// clang-format off
EM_JS(void, ListenForPageText, (), {
    const android = navigator.platform.includes("Linux") && navigator.userAgent.includes("Android");
    const handledByQt = (target) => android && target instanceof HTMLInputElement;
    const clear = (target) => {
        if (target instanceof HTMLInputElement)
            target.value = "";
        else if (target instanceof HTMLCanvasElement)
            target.textContent = "";
    };
    document.addEventListener("beforeinput", (event) => {
        if (handledByQt(event.target) || event.isComposing || !event.data)
            return;
        if (event.inputType !== "insertText" && event.inputType !== "insertReplacementText")
            return;
        event.preventDefault();
        Module.nomerografInsertText(event.data);
    }, true);
    document.addEventListener("compositionend", (event) => {
        if (handledByQt(event.target))
            return;
        if (event.data)
            Module.nomerografInsertText(event.data);
        clear(event.target);
    }, true);
});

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

EMSCRIPTEN_BINDINGS(nomerograf_page_text)
{
    emscripten::function("nomerografInsertText", &InsertText);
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

    ListenForPageText();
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
