// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "control_names.h"
#include "window_checks.h"

#include "identity.h"
#include "shell/application.h"
#include "shell/switch_window.h"
#include "windows/about_window.h"
#include "windows/list_window.h"
#include "windows/main_window.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <typeinfo>

using namespace Qt::StringLiterals;
using namespace window_checks;

namespace {

// One press of a window-switching button: the window it is on and the button's name.
struct Step
{
    QString Window;
    QString Button;
};

const Step ToList {main_window::Form, main_window::ToList};
const Step ToAbout {main_window::Form, main_window::ToAbout};
const Step Back {list_window::Form, list_window::Back};
const Step Ok {about_window::Form, about_window::Ok};

} // namespace

Q_DECLARE_METATYPE(Window)

namespace {

// Controls by the names a screen reader reads, each with what it tells beyond its name.
using Descriptions = QMap<QString, QString>;

} // namespace

class SwitchWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void closingEndsTheProgram_data();
    void closingEndsTheProgram();
    void switchingKeepsTheProgramRunning_data();
    void switchingKeepsTheProgramRunning();
    void targetIsBuiltAloneOnceTheCurrentIsGone_data();
    void targetIsBuiltAloneOnceTheCurrentIsGone();
    void inputForALeftWindowIsDropped();
    void secondClickAfterASwitch_data();
    void secondClickAfterASwitch();
    void doubleClickSelectsAWord_data();
    void doubleClickSelectsAWord();
    void doubleClickOnHelpIsTwoClicks();
    void comingBackGivesAFreshMainWindow_data();
    void comingBackGivesAFreshMainWindow();
    void screenReadersSeeAFrame_data();
    void screenReadersSeeAFrame();
    void eachTextIsHeardOnce_data();
    void eachTextIsHeardOnce();
    void helpIsSpokenWithTheFocus_data();
    void helpIsSpokenWithTheFocus();
    void helpHiddenByAScreenReaderLeavesTheFocus_data();
    void helpHiddenByAScreenReaderLeavesTheFocus();
    void everySwitchLeavesOneFreshWindow_data();
    void everySwitchLeavesOneFreshWindow();
    void listSelectionAndHelpAreLostOnLeaving();
    void addressEditsAreLostOnLeaving();

private:
    // Runs the event loop with first queued in it, and returns the loop's exit status; a
    // program that never ends is stopped with status -1 after a generous wait.
    static int RunLoopWith(const std::function<void()> &first);
    // Presses the step's button and lets the switch finish. Fails unless the window it was on
    // is gone with every one of its controls and exactly one other window is open.
    QWidget *Press(QWidget *window, const Step &step);
};

void SwitchWindowTest::initTestCase()
{
    PrepareTestApplication();
}

void SwitchWindowTest::cleanup()
{
    DestroyAllWindows();
}

int SwitchWindowTest::RunLoopWith(const std::function<void()> &first)
{
    QTimer stuck;
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    stuck.start(10000);
    QMetaObject::invokeMethod(qApp, first, Qt::QueuedConnection);
    return QCoreApplication::exec();
}

QWidget *SwitchWindowTest::Press(QWidget *window, const Step &step)
{
    if (window->objectName() != step.Window) {
        QTest::qFail(qPrintable(u"on %1, not %2"_s.arg(window->objectName(), step.Window)),
                     __FILE__, __LINE__);
        return nullptr;
    }
    QList<QPointer<QObject>> leaving {window};
    for (QObject *control : window->findChildren<QObject *>())
        leaving.append(control);

    QTest::mouseClick(Find<QPushButton>(window, step.Button), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (const QPointer<QObject> &control : leaving) {
        if (control) {
            QTest::qFail(qPrintable(u"%1 outlived its window"_s.arg(control->objectName())),
                         __FILE__, __LINE__);
            return nullptr;
        }
    }
    const QList<QWidget *> open = OpenWindows<QWidget>();
    if (open.count() != 1) {
        QTest::qFail(qPrintable(u"%1 windows open"_s.arg(open.count())), __FILE__, __LINE__);
        return nullptr;
    }
    if (!QTest::qWaitForWindowExposed(open.constFirst()))
        return nullptr;
    return open.constFirst();
}

void SwitchWindowTest::closingEndsTheProgram_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<bool>("byWindowManager");

    QTest::newRow("main window, close button") << Window::Main << false;
    QTest::newRow("main window, window manager") << Window::Main << true;
    QTest::newRow("list window, close button") << Window::List << false;
    QTest::newRow("list window, window manager") << Window::List << true;
    QTest::newRow("About window, window manager") << Window::About << true;
}

void SwitchWindowTest::closingEndsTheProgram()
{
    QFETCH(Window, window);
    QFETCH(bool, byWindowManager);

    QPointer<QWidget> open = OpenWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(open));

    const int status = RunLoopWith([open, byWindowManager] {
        if (byWindowManager)
            open->windowHandle()->close();
        else
            open->close();
    });
    QCOMPARE(status, 0);
    QVERIFY(open.isNull());
}

void SwitchWindowTest::switchingKeepsTheProgramRunning_data()
{
    QTest::addColumn<Window>("from");
    QTest::addColumn<Window>("to");

    QTest::newRow("main to list") << Window::Main << Window::List;
    QTest::newRow("main to About") << Window::Main << Window::About;
    QTest::newRow("list to main") << Window::List << Window::Main;
    QTest::newRow("About to main") << Window::About << Window::Main;
}

void SwitchWindowTest::switchingKeepsTheProgramRunning()
{
    QFETCH(Window, from);
    QFETCH(Window, to);

    QPointer<QWidget> current = OpenWindow(from);
    QVERIFY(QTest::qWaitForWindowExposed(current));

    constexpr int stillRunning = 42;
    const int status = RunLoopWith([&] {
        SwitchWindow(current, to);
        // Queued behind the old window's destruction, so it sees whether that ended the loop.
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(stillRunning); }, Qt::QueuedConnection);
    });
    QCOMPARE(status, stillRunning);
    QVERIFY(current.isNull());
    const QList<QWidget *> open = OpenWindows<QWidget>();
    QCOMPARE(open.count(), 1);
    QVERIFY(!open.constFirst()->parentWidget());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(),
                           [](const QWidget *widget) { return widget->isVisible(); }),
             1);
}

namespace {

// Notes which other top-level widgets exist while each window is being built: from the moment
// its first control is added to it, in its constructor.
class ConstructionProbe : public QObject
{
public:
    ConstructionProbe() { qApp->installEventFilter(this); }

    // For each window built, in order: its class and the classes of the others there were.
    QStringList Built;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ChildAdded || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        // A window destroyed since may have left its address to the next one.
        if (!window->isWindow() || window->isVisible() || Seen.contains(window))
            return false;
        Seen.append(window);
        QStringList line {QString::fromUtf8(typeid(*window).name())};
        for (const QWidget *other : QApplication::topLevelWidgets()) {
            if (other != window)
                line.append(QString::fromUtf8(typeid(*other).name()));
        }
        Built.append(line.join(u" beside "_s));
        return false;
    }

private:
    QList<QPointer<QWidget>> Seen;
};

} // namespace

void SwitchWindowTest::targetIsBuiltAloneOnceTheCurrentIsGone_data()
{
    QTest::addColumn<Window>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target");

    QTest::newRow("main to list") << Window::Main << main_window::ToList
                                  << QString::fromUtf8(typeid(Форма2).name());
    QTest::newRow("main to About")
        << Window::Main << main_window::ToAbout << QString::fromUtf8(typeid(Форма3).name());
    QTest::newRow("list to main") << Window::List << list_window::Back
                                  << QString::fromUtf8(typeid(Форма1).name());
    QTest::newRow("About to main")
        << Window::About << about_window::Ok << QString::fromUtf8(typeid(Форма1).name());
}

void SwitchWindowTest::targetIsBuiltAloneOnceTheCurrentIsGone()
{
    QFETCH(Window, from);
    QFETCH(QString, button);
    QFETCH(QString, target);

    QPointer<QWidget> current = OpenWindow(from);
    QVERIFY(QTest::qWaitForWindowExposed(current));
    ConstructionProbe probe;

    // Clicked as the user clicks, from the event loop, which then runs on until the switch is
    // done; the program is not to end on the way.
    constexpr int stillRunning = 42;
    const int status = RunLoopWith([&] {
        QTest::mouseClick(Find<QPushButton>(current, button), Qt::LeftButton);
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(stillRunning); }, Qt::QueuedConnection);
    });
    QCOMPARE(status, stillRunning);
    QVERIFY(current.isNull());
    QCOMPARE(probe.Built, QStringList {target});
}

void SwitchWindowTest::inputForALeftWindowIsDropped()
{
    QPointer<QWidget> main = OpenWindow(Window::Main);
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QPointer<QPushButton> toList = Find<QPushButton>(main, main_window::ToList);
    QPointer<QPushButton> toAbout = Find<QPushButton>(main, main_window::ToAbout);

    // A fast double-click: the second click reaches the button after its window has gone.
    QTest::mouseDClick(toList, Qt::LeftButton);
    QTest::mouseClick(toList, Qt::LeftButton);
    QTest::keyClick(toAbout, Qt::Key_Space);
    // And input already queued for the window when it goes must not outlive it.
    QueueClicks(toAbout, 1);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(main.isNull());
    QVERIFY(toList.isNull());
    QVERIFY(toAbout.isNull());
    QCoreApplication::processEvents();

    QCOMPARE(OpenWindows<Форма2>().count(), 1);
    QCOMPARE(OpenWindows<Форма3>().count(), 0);
    QCOMPARE(OpenWindows<Форма1>().count(), 0);
}

namespace {

// A press or a release of the left button as the window system gives it: to the window under
// a point of the screen, at a time of its clock.
void SendMouse(QWidget *window, QEvent::Type type, QPoint spot, ulong time)
{
    const QPointF local = window->mapFromGlobal(QPointF(spot));
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, local, local, QPointF(spot), Qt::LeftButton, held, Qt::NoModifier);
    event.setTimestamp(time);
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

// The one window left open, as the shell names it.
Window OpenNow()
{
    if (!OpenWindows<Форма2>().isEmpty())
        return Window::List;
    return OpenWindows<Форма3>().isEmpty() ? Window::Main : Window::About;
}

} // namespace

void SwitchWindowTest::secondClickAfterASwitch_data()
{
    QTest::addColumn<Window>("from");
    QTest::addColumn<QString>("button");
    // Time from the first press to the second, in double-click intervals, and how far the
    // pointer has moved by then, in double-click distances.
    QTest::addColumn<double>("intervals");
    QTest::addColumn<double>("distances");
    QTest::addColumn<Window>("open");

    QTest::newRow("double-click on Список")
        << Window::Main << main_window::ToList << 0.25 << 0.0 << Window::List;
    QTest::newRow("slow double-click on Список")
        << Window::Main << main_window::ToList << 0.95 << 1.0 << Window::List;
    QTest::newRow("double-click on Обратно")
        << Window::List << list_window::Back << 0.25 << 0.0 << Window::Main;
    QTest::newRow("click once the double-click time is over")
        << Window::Main << main_window::ToList << 1.05 << 0.0 << Window::Main;
    QTest::newRow("click farther than a double-click's reach")
        << Window::Main << main_window::ToList << 0.25 << 2.0 << Window::Main;
}

void SwitchWindowTest::secondClickAfterASwitch()
{
    QFETCH(Window, from);
    QFETCH(QString, button);
    QFETCH(double, intervals);
    QFETCH(double, distances);
    QFETCH(Window, open);

    const QStyleHints *hints = QGuiApplication::styleHints();
    QWidget *first = OpenWindow(from);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    const auto *pressed = Find<QPushButton>(first, button);
    const QPoint spot = pressed->mapToGlobal(pressed->rect().center());
    const QPoint moved = spot + QPoint(qRound(distances * hints->mouseDoubleClickDistance()), 0);
    const ulong start = 1000;
    const auto secondPress =
        start + static_cast<ulong>(intervals * hints->mouseDoubleClickInterval());

    SendMouse(first, QEvent::MouseButtonPress, spot, start);
    SendMouse(first, QEvent::MouseButtonRelease, spot, start + 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE_NE(OpenNow(), from);
    QWidget *second = OpenWindows<QWidget>().constFirst();
    QVERIFY(QTest::qWaitForWindowExposed(second));
    // The fixture's point: the new window has a button where the pointer is.
    QVERIFY(qobject_cast<QPushButton *>(second->childAt(second->mapFromGlobal(moved))));
    SendMouse(second, QEvent::MouseButtonPress, moved, secondPress);
    if (intervals < 1 && distances <= 1)
        SendMouse(second, QEvent::MouseButtonDblClick, moved, secondPress);
    SendMouse(second, QEvent::MouseButtonRelease, moved, secondPress + 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(OpenNow(), open);
    QCOMPARE(OpenWindows<QWidget>().count(), 1);

    // Whatever was dropped, the window now open takes the next click on its button once the
    // double-click time is over.
    QWidget *now = OpenWindows<QWidget>().constFirst();
    QVERIFY(QTest::qWaitForWindowExposed(now));
    const ulong next = secondPress + 2 * static_cast<ulong>(hints->mouseDoubleClickInterval());
    SendMouse(now, QEvent::MouseButtonPress, moved, next);
    SendMouse(now, QEvent::MouseButtonRelease, moved, next + 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE_NE(OpenNow(), open);
}

namespace {

// A double-click as the window system gives it, at a point of the screen: press, release, then
// the second press with the double-click that goes with it, and its release, well within the
// double-click time and on the same spot.
void SendDoubleClick(QWidget *window, QPoint spot)
{
    const ulong start = 1000;
    const auto second =
        start + static_cast<ulong>(QGuiApplication::styleHints()->mouseDoubleClickInterval() / 4);
    SendMouse(window, QEvent::MouseButtonPress, spot, start);
    SendMouse(window, QEvent::MouseButtonRelease, spot, start + 20);
    SendMouse(window, QEvent::MouseButtonPress, spot, second);
    SendMouse(window, QEvent::MouseButtonDblClick, spot, second);
    SendMouse(window, QEvent::MouseButtonRelease, spot, second + 20);
}

} // namespace

// The guard against the rest of a double-click landing in a new window leaves a double-click
// inside one window alone.
void SwitchWindowTest::doubleClickSelectsAWord_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("box");

    QTest::newRow("T") << Window::Main << main_window::Query;
    QTest::newRow("About, home page") << Window::About << about_window::HomePage;
    QTest::newRow("About, e-mail") << Window::About << about_window::Email;
}

void SwitchWindowTest::doubleClickSelectsAWord()
{
    QFETCH(Window, window);
    QFETCH(QString, box);

    QWidget *open = OpenOnScreen<QWidget>(window);
    QVERIFY(open);
    auto *edit = Find<QLineEdit>(open, box);
    edit->setText(u"Москва 77"_s);
    // On the first word, a few pixels into it.
    const QPoint spot = edit->mapToGlobal(QPoint(12, edit->height() / 2));
    SendDoubleClick(open, spot);

    QCOMPARE(edit->selectedText(), u"Москва"_s);
    QCOMPARE(OpenWindows<QWidget>(), QList<QWidget *> {open});
}

void SwitchWindowTest::doubleClickOnHelpIsTwoClicks()
{
    // "Помощь" gives its place to "Скрыть ", which takes the second click: help shown, then
    // hidden again.
    QWidget *main = OpenWindow(Window::Main);
    QVERIFY(QTest::qWaitForWindowExposed(main));
    auto *help = Find<QPushButton>(main, main_window::Help);
    auto *hide = Find<QPushButton>(main, main_window::Hide);
    QCOMPARE(hide->geometry(), help->geometry());
    const QSignalSpy shown(help, &QPushButton::clicked);
    const QSignalSpy hidden(hide, &QPushButton::clicked);

    SendDoubleClick(main, help->mapToGlobal(help->rect().center()));

    QCOMPARE(shown.count(), 1);
    QCOMPARE(hidden.count(), 1);
    QVERIFY(help->isVisible());
    QVERIFY(!hide->isVisible());
    QVERIFY(!Find(main, main_window::HelpText)->isVisible());
}

void SwitchWindowTest::comingBackGivesAFreshMainWindow_data()
{
    QTest::addColumn<Window>("via");
    QTest::newRow("through the list window") << Window::List;
    QTest::newRow("through the About window") << Window::About;
}

void SwitchWindowTest::comingBackGivesAFreshMainWindow()
{
    QFETCH(Window, via);

    QWidget *main = OpenWindow(Window::Main);
    Find<QLineEdit>(main, main_window::Query)->setText(u"77"_s);
    Find<QPushButton>(main, main_window::Show)->click();
    Find<QPushButton>(main, main_window::Help)->click();
    Find<QLineEdit>(main, main_window::Query)->setText(u"Москва "_s);

    SwitchWindow(main, via);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SwitchWindow(OpenWindows<QWidget>().constFirst(), Window::Main);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(OpenWindows<Форма1>().count(), 1);
    main = OpenWindows<Форма1>().constFirst();
    QVERIFY(QTest::qWaitForWindowExposed(main));

    QCOMPARE(Find<QLabel>(main, main_window::Answer)->text(), QString());
    QCOMPARE(Find<QLineEdit>(main, main_window::Query)->text(), QString());
    QVERIFY(!Find(main, main_window::HelpText)->isVisible());
    QVERIFY(!Find(main, main_window::Hide)->isVisible());
    QVERIFY(Find(main, main_window::Help)->isVisible());
    QVERIFY(Find(main, main_window::Sedan)->isVisible());
    QVERIFY(Find(main, main_window::Minivan)->isVisible());
    QCOMPARE(OpenWindows<Форма1>().count(), 1);
}

void SwitchWindowTest::screenReadersSeeAFrame_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("main") << Window::Main << u"Nomerograf 2.0"_s;
    QTest::newRow("list") << Window::List << u"Список"_s;
    QTest::newRow("About") << Window::About << u"О программе!"_s;
}

void SwitchWindowTest::screenReadersSeeAFrame()
{
    QFETCH(Window, window);
    QFETCH(QString, caption);

    QWidget *open = OpenWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(open));
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(open);
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), caption);

    // Nothing in it is read with a space at its end, "Скрыть " included.
    QStringList names;
    const std::function<void(QAccessibleInterface *)> collect = [&](QAccessibleInterface *node) {
        names.append(node->text(QAccessible::Name));
        for (int i = 0; i < node->childCount(); ++i)
            collect(node->child(i));
    };
    collect(frame);
    QVERIFY(names.size() > 5);
    for (const QString &name : names)
        QVERIFY2(!name.endsWith(u' '), qPrintable(name));
}

void SwitchWindowTest::eachTextIsHeardOnce_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("done"); // what the user did first: answer, help or pick
    // The controls, by the names a screen reader reads, that tell a description, and what it
    // is; every other one tells none, and an entry of the list tells its code.
    QTest::addColumn<Descriptions>("described");

    const QString answer = u"Ответ: Москва"_s;
    QTest::newRow("main") << Window::Main << QString() << Descriptions();
    QTest::newRow("main, answered") << Window::Main << u"answer"_s
                                    << Descriptions {{u"Код или название региона"_s, answer},
                                                     {u"Показать"_s, answer},
                                                     {u"Ответ"_s, u"Москва"_s}};
    QTest::newRow("main, help") << Window::Main << u"help"_s << Descriptions();
    QTest::newRow("list") << Window::List << QString() << Descriptions();
    QTest::newRow("list, picked") << Window::List << u"pick"_s
                                  << Descriptions {{u"Выбранный регион"_s, u"Москва"_s},
                                                   {u"Код выбранного региона"_s, u"77"_s}};
    QTest::newRow("list, help") << Window::List << u"help"_s << Descriptions();
    QTest::newRow("About") << Window::About << QString() << Descriptions();
}

// A screen reader speaks a control's name and then its description: a description that says
// again what the name says is heard twice.
void SwitchWindowTest::eachTextIsHeardOnce()
{
    QFETCH(Window, window);
    QFETCH(QString, done);
    QFETCH(Descriptions, described);

    QWidget *open = OpenOnScreen<QWidget>(window);
    QVERIFY(open);
    const auto press = [open](const char *name) {
        Find<QPushButton>(open, QString::fromUtf8(name))->click();
    };
    if (done == u"answer") {
        Find<QLineEdit>(open, main_window::Query)->setText(u"77"_s);
        press(main_window::Show);
    } else if (done == u"help") {
        press(window == Window::Main ? main_window::Help : list_window::Help);
    } else if (done == u"pick") {
        Find<QListWidget>(open, list_window::Regions)->setCurrentRow(76);
    }
    // "Скрыть ", which the focus moves to when the help shows, tells the help text.
    if (window != Window::About)
        described.insert(
            u"Скрыть"_s,
            Find<QLabel>(open,
                         window == Window::Main ? main_window::HelpText : list_window::HelpText)
                ->text());

    int heard = 0;
    const std::function<void(QAccessibleInterface *)> check = [&](QAccessibleInterface *node) {
        const QString name = node->text(QAccessible::Name);
        const QString description = node->text(QAccessible::Description);
        const QString where = name + u": "_s + description;
        if (node->role() == QAccessible::ListItem)
            QVERIFY2(description.startsWith(u"Код: "_s), qPrintable(where));
        else
            QVERIFY2(description == described.value(name), qPrintable(where));
        QVERIFY2(description.isEmpty() || description != name, qPrintable(where));
        ++heard;
        for (int i = 0; i < node->childCount(); ++i)
            check(node->child(i));
    };
    check(QAccessible::queryAccessibleInterface(open));
    QVERIFY(heard > 5);
}

void SwitchWindowTest::helpIsSpokenWithTheFocus_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("hide");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("main, a click")
        << Window::Main << main_window::Help << main_window::Hide << false;
    QTest::newRow("main, Space") << Window::Main << main_window::Help << main_window::Hide << true;
    QTest::newRow("list, a click")
        << Window::List << list_window::Help << list_window::Hide << false;
    QTest::newRow("list, Space") << Window::List << list_window::Help << list_window::Hide << true;
}

// A screen reader speaks the control the focus lands on after "Помощь": it tells the help text
// that has just appeared.
void SwitchWindowTest::helpIsSpokenWithTheFocus()
{
    QFETCH(Window, window);
    QFETCH(QString, help);
    QFETCH(QString, hide);
    QFETCH(bool, byKeyboard);

    QWidget *open = OpenOnScreen<QWidget>(window);
    QVERIFY(open);
    QWidget *focused = FocusAfterPressing(Find<QPushButton>(open, help), byKeyboard);
    QCOMPARE(focused, Find<QPushButton>(open, hide));
    QCOMPARE(AccessibleName(focused), u"Скрыть"_s);
    const QLabel *text =
        Find<QLabel>(open, window == Window::Main ? main_window::HelpText : list_window::HelpText);
    QVERIFY(text->isVisible());
    QCOMPARE(AccessibleDescription(focused), text->text());
}

void SwitchWindowTest::helpHiddenByAScreenReaderLeavesTheFocus_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("hide");
    QTest::addColumn<QString>("typedInto"); // where the user is busy meanwhile
    QTest::addColumn<QString>("keys");      // what the user types on there
    QTest::addColumn<QString>("afterKeys"); // what those keys bring
    QTest::newRow("main, typing a query") << Window::Main << main_window::Help << main_window::Hide
                                          << main_window::Query << u"77"_s << u"77"_s;
    QTest::newRow("list, picking a region")
        << Window::List << list_window::Help << list_window::Hide << list_window::Regions
        << QString() << QString();
}

// A screen reader's press on "Скрыть" while the user works in another control hides the help
// and leaves the focus there: the next keys still go where the user was typing.
void SwitchWindowTest::helpHiddenByAScreenReaderLeavesTheFocus()
{
    QFETCH(Window, window);
    QFETCH(QString, help);
    QFETCH(QString, hide);
    QFETCH(QString, typedInto);
    QFETCH(QString, keys);
    QFETCH(QString, afterKeys);

    QWidget *open = OpenOnScreen<QWidget>(window);
    QVERIFY(open);
    QVERIFY(Activate(open));
    const QLabel *helpText =
        Find<QLabel>(open, window == Window::Main ? main_window::HelpText : list_window::HelpText);
    QTest::mouseClick(Find<QPushButton>(open, help), Qt::LeftButton);
    QVERIFY(helpText->isVisible());
    QWidget *busy = Find(open, typedInto);
    busy->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), busy);

    // The press is shown as a button's is, for a moment, before it takes effect.
    QVERIFY(PressAccessibly(Find<QPushButton>(open, hide)));
    QTRY_VERIFY(!helpText->isVisible());
    QCOMPARE(QApplication::focusWidget(), busy);
    if (!keys.isEmpty()) {
        QTest::keyClicks(QApplication::focusWidget(), keys);
        QCOMPARE(ShownText(busy), afterKeys);
    }
}

void SwitchWindowTest::everySwitchLeavesOneFreshWindow_data()
{
    QTest::addColumn<QList<Step>>("steps");

    QTest::newRow("main, list") << QList<Step> {ToList};
    QTest::newRow("main, list, main, list") << QList<Step> {ToList, Back, ToList};
    QTest::newRow("main, About, main, list") << QList<Step> {ToAbout, Ok, ToList};
    QTest::newRow("main, list, main, About, main, list")
        << QList<Step> {ToList, Back, ToAbout, Ok, ToList};
}

void SwitchWindowTest::everySwitchLeavesOneFreshWindow()
{
    QFETCH(QList<Step>, steps);

    QWidget *window = OpenWindow(Window::Main);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (const Step &step : steps) {
        window = Press(window, step);
        if (!window)
            return;
        if (auto *list = Find<QListWidget>(window, list_window::Regions)) {
            // Filled once for every opening, never on top of an earlier filling.
            QCOMPARE(list->count(), 90);
            QVERIFY(list->selectedItems().isEmpty());
        }
    }
    QVERIFY(dynamic_cast<Форма2 *>(window));
}

void SwitchWindowTest::listSelectionAndHelpAreLostOnLeaving()
{
    QWidget *window = OpenWindow(Window::Main);
    window = Press(window, ToList);
    QVERIFY(window);
    Find<QListWidget>(window, list_window::Regions)->setCurrentRow(76);
    QTest::mouseClick(Find<QPushButton>(window, list_window::Help), Qt::LeftButton);
    QCOMPARE(Find<QLabel>(window, list_window::PickedCode)->text(), u"77"_s);

    window = Press(window, Back);
    QVERIFY(window);
    window = Press(window, ToList);
    QVERIFY(window);

    QVERIFY(Find<QListWidget>(window, list_window::Regions)->selectedItems().isEmpty());
    QCOMPARE(Find<QLabel>(window, list_window::PickedName)->text(), QString());
    QCOMPARE(Find<QLabel>(window, list_window::PickedCode)->text(), QString());
    QVERIFY(!Find(window, list_window::HelpText)->isVisible());
    QVERIFY(Find(window, list_window::Help)->isEnabled());
    QVERIFY(!Find(window, list_window::Hide)->isEnabled());
}

void SwitchWindowTest::addressEditsAreLostOnLeaving()
{
    QWidget *window = OpenWindow(Window::Main);
    window = Press(window, ToAbout);
    QVERIFY(window);
    for (const ControlName name : {about_window::HomePage, about_window::Email}) {
        QLineEdit *address = Find<QLineEdit>(window, name);
        address->selectAll();
        QTest::keyClicks(address, u"someone@else"_s);
        QCOMPARE(address->text(), u"someone@else"_s);
    }

    window = Press(window, Ok);
    QVERIFY(window);
    window = Press(window, ToAbout);
    QVERIFY(window);

    QCOMPARE(Find<QLineEdit>(window, about_window::HomePage)->text(), ToQString(AuthorHomepage));
    QCOMPARE(Find<QLineEdit>(window, about_window::Email)->text(), ToQString(AuthorEmail));
}

QTEST_MAIN(SwitchWindowTest)
#include "switch_window_test.moc"
