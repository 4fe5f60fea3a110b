// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// The browser side of the platform (WebAssembly): the page is the desktop, the toolkit draws
// the title bars, and standard error goes to the browser's console. The page around the
// program (packaging/web/) shows what the program cannot: that it has ended.

#include "desktop/platform.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <emscripten.h>
#include <emscripten/bind.h>

#include <cstdio>

namespace {

// clang-format off
// The program has ended: its last window was closed. The page says so, and offers to start it
// again; the toolkit's event loop never returns in the browser, so nothing else would.
EM_JS(void, TellPageProgramEnded, (), {
    window.dispatchEvent(new CustomEvent("nomerograf-ended"));
});

// The page's scale changes while the program runs: a zoom, a pinch on a page laid out wider
// than the phone, the window moved to a screen of another density. The toolkit takes the new
// scale for whatever it paints next but paints again only what has changed, and the rest of the
// window would stay drawn at the old scale, garbled; so every window is painted whole again.
EM_JS(void, WatchPageScale, (), {
    const repaint = () => Module.nomerografRepaintWindows();
    window.addEventListener("resize", repaint);
    if (window.visualViewport)
        window.visualViewport.addEventListener("resize", repaint);
    const watchDensity = () => {
        matchMedia("(resolution: " + window.devicePixelRatio + "dppx)").addEventListener(
            "change", () => { repaint(); watchDensity(); }, { once: true });
    };
    watchDensity();
});
// clang-format on

// Where the window's frame lies wholly on the page, moved the least from where it is; one
// larger than the page keeps its title bar, with its close button, in view.
QPoint OnPage(const QWindow *window)
{
    const QRect page = window->screen() ? window->screen()->availableGeometry() : QRect();
    const QRect frame = window->frameGeometry();
    if (page.isEmpty() || page.contains(frame))
        return window->position();
    const int dx = qMax(page.left() - frame.left(), qMin(0, page.right() - frame.right()));
    const int dy = qMax(page.top() - frame.top(), qMin(0, page.bottom() - frame.bottom()));
    return window->position() + QPoint(dx, dy);
}

void RepaintWindows()
{
    // After the toolkit's own handling of the change, which may come later in the same turn.
    QMetaObject::invokeMethod(
        qApp,
        [] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (!window->isVisible() || !window->windowHandle())
                    continue;
                // The window's surface takes a new scale's size only when the window's own size
                // changes: it is changed and given back, on the page.
                QWindow *handle = window->windowHandle();
                const QVariant painted = window->property("nomerografPaintedScale");
                if (painted.isValid() && painted.toReal() != handle->devicePixelRatio()) {
                    const QRect place(OnPage(handle), handle->geometry().size());
                    handle->setGeometry(place.adjusted(0, 0, 0, 1));
                    handle->setGeometry(place);
                }
                window->setProperty("nomerografPaintedScale", handle->devicePixelRatio());
                window->update();
            }
        },
        Qt::QueuedConnection);
}

// The page changes size while the program runs: a phone turned, a zoom, the browser's toolbar
// coming or going. A shown window whose frame then leaves the page is moved back onto it.
class KeepOnPage : public QObject
{
public:
    explicit KeepOnPage(QWindow *window)
        : QObject(window)
        , Window(window)
    {
        connect(window, &QWindow::screenChanged, this, &KeepOnPage::Follow);
        Follow(window->screen());
    }

private:
    void Follow(QScreen *screen)
    {
        disconnect(Watched);
        if (screen)
            Watched = connect(screen, &QScreen::availableGeometryChanged, this, &KeepOnPage::Fit);
    }

    void Fit()
    {
        if (Window->isVisible())
            Window->setPosition(OnPage(Window));
    }

    QWindow *Window;
    QMetaObject::Connection Watched;
};

// Qt's accessibility layer for the page mirrors a widget as an element of the page when the
// widget is shown, inside its window's element; a widget shown before the toolkit has made that
// element is mirrored nowhere, and a screen reader would miss it. Once a window is on the page,
// each of its shown widgets is told shown again, and so placed.
class MirrorShownWindows : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && window && window->isWindow()) {
            const QPointer<QWidget> shown(window);
            QMetaObject::invokeMethod(
                this,
                [shown] {
                    if (!shown)
                        return;
                    for (QWidget *widget : shown->findChildren<QWidget *>()) {
                        if (!widget->isVisible())
                            continue;
                        QAccessibleEvent again(widget, QAccessible::ObjectShow);
                        QAccessible::updateAccessibility(&again);
                    }
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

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

EMSCRIPTEN_BINDINGS(nomerograf_page_scale)
{
    emscripten::function("nomerografRepaintWindows", &RepaintWindows);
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

    application.installEventFilter(new PageTold(&application));
    application.installEventFilter(new MirrorShownWindows(&application));
    WatchPageScale();
}

void SetDesktopWindowHints(QWidget *window, TitleBar buttons, bool onTaskbar)
{
    // Qt draws the title bar from the window's flags, and the page has no taskbar.
    Q_UNUSED(buttons);
    Q_UNUSED(onTaskbar);
    // Where a frame has no icon, the web platform puts the toolkit's own logo; a clear picture
    // leaves the place empty, as the frame has it.
    if (window->windowIcon().isNull()) {
        QPixmap clear(16, 16);
        clear.fill(Qt::transparent);
        window->setWindowIcon(QIcon(clear));
    }
    // The native window made now has its frame, so the window is kept inside a page narrower
    // than its place at its first showing, and on the page whenever that changes.
    window->winId();
    new KeepOnPage(window->windowHandle());
    window->setProperty("nomerografPaintedScale", window->windowHandle()->devicePixelRatio());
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

bool MinimisingCanLoseAnyWindow()
{
    return false;
}

bool SaysDesktopLost(const QString &)
{
    // The page is the desktop: no connection to it can break.
    return false;
}

const char *MissingPluginLine(const QString &)
{
    // Qt's plugin for the browser is linked into the program.
    return nullptr;
}
