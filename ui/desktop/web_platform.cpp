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

// The page's field for that text. The toolkit's canvas is no field a browser edits, so text
// that is not typed as key presses (an input method's, Chromium's own insertion) reaches no
// element there. While a text box has the focus this hidden field has the browser's: it hands
// such text to the text box, and passes its key presses and clipboard events to the toolkit's
// own handlers of the canvas's (emscripten's records of them), which cancel what they take.
// On Android the toolkit keeps a field of its own for the on-screen keyboard, and reads it
// itself.
// clang-format off
EM_JS(void, MakePageTextField, (), {
    const canvas = Module.qtContainerElements && Module.qtContainerElements[0];
    if (!canvas || (navigator.platform.includes("Linux") && navigator.userAgent.includes("Android")))
        return;
    const field = document.createElement("input");
    field.type = "text";
    field.autocomplete = "off";
    field.spellcheck = false;
    field.setAttribute("autocapitalize", "off");
    field.setAttribute("aria-hidden", "true");
    field.tabIndex = -1;
    field.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;" +
        "border:0;padding:0;pointer-events:none";
    for (const handler of JSEvents.eventHandlers) {
        if (handler.target === canvas && handler.eventTypeString.startsWith("key"))
            field.addEventListener(handler.eventTypeString, handler.eventListenerFunc, handler.useCapture);
    }
    // Chromium's clipboard events reach the toolkit through the document; the others' only
    // through the canvas.
    if (!window.chrome) {
        field.addEventListener("cut", Module.qtClipboardCutTo, true);
        field.addEventListener("copy", Module.qtClipboardCopyTo, true);
        field.addEventListener("paste", Module.qtClipboardPasteTo, true);
    }
    field.addEventListener("beforeinput", (event) => {
        if (event.isComposing || !event.data)
            return;
        if (event.inputType === "insertText" || event.inputType === "insertReplacementText") {
            event.preventDefault();
            Module.nomerografInsertText(event.data);
        }
    });
    field.addEventListener("compositionend", (event) => {
        if (event.data)
            Module.nomerografInsertText(event.data);
        field.value = "";
    });
    document.body.appendChild(field);
    Module.nomerografTextField = { field, canvas };
});

EM_JS(void, FocusPageTextField, (bool wanted), {
    if (!Module.nomerografTextField)
        return;
    const { field, canvas } = Module.nomerografTextField;
    // After the pointer's own events, whose default action gives the canvas the focus.
    setTimeout(() => {
        if (wanted)
            field.focus({preventScroll: true});
        else if (document.activeElement === field)
            canvas.focus({preventScroll: true});
    }, 0);
});
// The program has ended: its last window was closed. The page says so, and offers to start it
// again; the toolkit's event loop never returns in the browser, so nothing else would.
EM_JS(void, TellPageProgramEnded, (), {
    window.dispatchEvent(new CustomEvent("nomerograf-ended"));
});
// clang-format on

void FollowFocus(QObject *focus)
{
    const auto *widget = qobject_cast<QWidget *>(focus);
    FocusPageTextField(widget && widget->testAttribute(Qt::WA_InputMethodEnabled));
}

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

    MakePageTextField();
    QObject::connect(&application, &QGuiApplication::focusObjectChanged, &application,
                     &FollowFocus);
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

int EndProgram(int status)
{
    return status;
}

void ShowDesktopFailure(const char *line)
{
    std::fputs(line, stderr);
    std::fflush(stderr);
}
