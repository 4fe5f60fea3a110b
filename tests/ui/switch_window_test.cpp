#include "window_checks.h"

#include "about_window.h"
#include "application.h"
#include "build_settings.h"
#include "list_window.h"
#include "main_window.h"
#include "switch_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace window_checks;

namespace {

// One press of a window-switching button: the window it is on and the button's name.
struct Step
{
    QString Window;
    QString Button;
};

const Step ToList {u"Форма1"_s, u"Комманда1"_s};
const Step ToAbout {u"Форма1"_s, u"Комманда3"_s};
const Step Back {u"Форма2"_s, u"Комманда1"_s};
const Step Ok {u"Форма3"_s, u"Комманда1"_s};

} // namespace

Q_DECLARE_METATYPE(Window)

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
    void inputForALeftWindowIsDropped();
    void comingBackGivesAFreshMainWindow_data();
    void comingBackGivesAFreshMainWindow();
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
    QPointer<QWidget> target;

    constexpr int stillRunning = 42;
    const int status = RunLoopWith([&] {
        target = SwitchWindow(current, to);
        // Queued behind the old window's destruction, so it sees whether that ended the loop.
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(stillRunning); }, Qt::QueuedConnection);
    });
    QCOMPARE(status, stillRunning);
    QVERIFY(current.isNull());
    QVERIFY(target);
    QVERIFY(target->isVisible());
    QVERIFY(!target->parentWidget());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(),
                           [](const QWidget *widget) { return widget->isVisible(); }),
             1);
}

void SwitchWindowTest::inputForALeftWindowIsDropped()
{
    QPointer<QWidget> main = OpenWindow(Window::Main);
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QPointer<QPushButton> toList = Find<QPushButton>(main, u"Комманда1"_s);
    QPointer<QPushButton> toAbout = Find<QPushButton>(main, u"Комманда3"_s);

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
    Find<QLineEdit>(main, u"T"_s)->setText(u"77"_s);
    Find<QPushButton>(main, u"Комманда2"_s)->click();
    Find<QPushButton>(main, u"Комманда4"_s)->click();
    Find<QLineEdit>(main, u"T"_s)->setText(u"Москва "_s);

    QWidget *other = SwitchWindow(main, via);
    main = SwitchWindow(other, Window::Main);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QTest::qWaitForWindowExposed(main));

    QCOMPARE(Find<QLabel>(main, u"M"_s)->text(), QString());
    QCOMPARE(Find<QLineEdit>(main, u"T"_s)->text(), QString());
    QVERIFY(!Find(main, u"Метка1"_s)->isVisible());
    QVERIFY(!Find(main, u"Комманда5"_s)->isVisible());
    QVERIFY(Find(main, u"Комманда4"_s)->isVisible());
    QVERIFY(Find(main, u"Изображение1"_s)->isVisible());
    QVERIFY(Find(main, u"Изображение2"_s)->isVisible());
    QCOMPARE(OpenWindows<Форма1>().count(), 1);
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
        if (auto *list = Find<QListWidget>(window, u"List1"_s)) {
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
    Find<QListWidget>(window, u"List1"_s)->setCurrentRow(76);
    QTest::mouseClick(Find<QPushButton>(window, u"Комманда2"_s), Qt::LeftButton);
    QCOMPARE(Find<QLabel>(window, u"Label4"_s)->text(), u"77"_s);

    window = Press(window, Back);
    QVERIFY(window);
    window = Press(window, ToList);
    QVERIFY(window);

    QVERIFY(Find<QListWidget>(window, u"List1"_s)->selectedItems().isEmpty());
    QCOMPARE(Find<QLabel>(window, u"Label3"_s)->text(), QString());
    QCOMPARE(Find<QLabel>(window, u"Label4"_s)->text(), QString());
    QVERIFY(!Find(window, u"Метка1"_s)->isVisible());
    QVERIFY(Find(window, u"Комманда2"_s)->isEnabled());
    QVERIFY(!Find(window, u"Комманда3"_s)->isEnabled());
}

void SwitchWindowTest::addressEditsAreLostOnLeaving()
{
    QWidget *window = OpenWindow(Window::Main);
    window = Press(window, ToAbout);
    QVERIFY(window);
    for (const QString &name : {u"Текст1"_s, u"Текст2"_s}) {
        QLineEdit *address = Find<QLineEdit>(window, name);
        address->selectAll();
        QTest::keyClicks(address, u"someone@else"_s);
        QCOMPARE(address->text(), u"someone@else"_s);
    }

    window = Press(window, Ok);
    QVERIFY(window);
    window = Press(window, ToAbout);
    QVERIFY(window);

    QCOMPARE(Find<QLineEdit>(window, u"Текст1"_s)->text(), ToQString(AuthorHomepage));
    QCOMPARE(Find<QLineEdit>(window, u"Текст2"_s)->text(), ToQString(AuthorEmail));
}

QTEST_MAIN(SwitchWindowTest)
#include "switch_window_test.moc"
