/*
 * Walks through the program's windows by clicking their buttons, and checks that each switch
 * destroys the window it leaves, child objects included, and leaves exactly one other open. A walk
 * is a list of Step values; Press carries out one and hands back the window now open, which the
 * next step starts from. Two further tests change something in a window, leave it and return,
 * expecting the starting state again.
 */
#include "window_checks.h"

#include "about_window.h"
#include "application.h"
#include "build_settings.h"
#include "list_window.h"
#include "main_window.h"
#include "switch_window.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace window_checks;

namespace {

// One press of a window-switching button: the window it is on and the button's name.
struct Step
{
    QString Window;
    QString Button;
};

// Each step fits one window, so a walk has to chain: Back comes after ToList, Ok after ToAbout.
const Step ToList {u"Форма1"_s, u"Комманда1"_s};
const Step ToAbout {u"Форма1"_s, u"Комманда3"_s};
const Step Back {u"Форма2"_s, u"Комманда1"_s};
const Step Ok {u"Форма3"_s, u"Комманда1"_s};

} // namespace

class WindowTransitionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void everySwitchLeavesOneFreshWindow_data();
    void everySwitchLeavesOneFreshWindow();
    void listSelectionAndHelpAreLostOnLeaving();
    void addressEditsAreLostOnLeaving();

private:
    // Presses the step's button and lets the switch finish. Fails unless the window it was on
    // is gone with every one of its controls and exactly one other window is open.
    QWidget *Press(QWidget *window, const Step &step);
};

void WindowTransitionsTest::initTestCase()
{
    PrepareTestApplication();
}

// Qt Test runs this after each data row too, so a window left by one row is not counted in the
// next.
void WindowTransitionsTest::cleanup()
{
    DestroyAllWindows();
}

// On success the window passed in no longer exists, so the caller must go on with the returned
// one.
QWidget *WindowTransitionsTest::Press(QWidget *window, const Step &step)
{
    // All three windows have a Комманда1, so a step out of order would otherwise press another
    // window's button.
    if (window->objectName() != step.Window) {
        QTest::qFail(qPrintable(u"on %1, not %2"_s.arg(window->objectName(), step.Window)),
                     __FILE__, __LINE__);
        return nullptr;
    }
    // Taken before the click: a QPointer turns null when its object is destroyed, while the plain
    // window pointer would dangle.
    QList<QPointer<QObject>> leaving {window};
    for (QObject *control : window->findChildren<QObject *>())
        leaving.append(control);

    QTest::mouseClick(Find<QPushButton>(window, step.Button), Qt::LeftButton);
    // deleteLater() only posts an event, which this delivers now, for all receivers, so that the
    // check below sees the objects gone.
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

void WindowTransitionsTest::everySwitchLeavesOneFreshWindow_data()
{
    QTest::addColumn<QList<Step>>("steps");

    // Each row must end with ToList, since the test finally expects the list window.
    QTest::newRow("main, list") << QList<Step> {ToList};
    QTest::newRow("main, list, main, list") << QList<Step> {ToList, Back, ToList};
    QTest::newRow("main, About, main, list") << QList<Step> {ToAbout, Ok, ToList};
    QTest::newRow("main, list, main, About, main, list")
        << QList<Step> {ToList, Back, ToAbout, Ok, ToList};
}

void WindowTransitionsTest::everySwitchLeavesOneFreshWindow()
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

void WindowTransitionsTest::listSelectionAndHelpAreLostOnLeaving()
{
    QWidget *window = OpenWindow(Window::Main);
    window = Press(window, ToList);
    QVERIFY(window);
    Find<QListWidget>(window, u"List1"_s)->setCurrentRow(76);
    QTest::mouseClick(Find<QPushButton>(window, u"Комманда2"_s), Qt::LeftButton);
    // Shows that there is something to lose; otherwise the empty labels checked later would prove
    // nothing. Rows count from 0, so row 76 gives 77.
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

void WindowTransitionsTest::addressEditsAreLostOnLeaving()
{
    QWidget *window = OpenWindow(Window::Main);
    window = Press(window, ToAbout);
    QVERIFY(window);
    for (const QString &name : {u"Текст1"_s, u"Текст2"_s}) {
        QLineEdit *address = Find<QLineEdit>(window, name);
        // With the old address selected, the typed text replaces it instead of joining it.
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

QTEST_MAIN(WindowTransitionsTest)
#include "window_transitions_test.moc"
