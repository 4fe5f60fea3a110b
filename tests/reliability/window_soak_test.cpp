// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// A whole day of use in one run: thousands of switches through every way between the windows,
// with queries, selections and help in between, while nothing may pile up.

#include "control_names.h"
#include "window_driver.h"

#include "shell/application.h"
#include "shell/switch_window.h"
#include "windows/about_window.h"
#include "windows/list_window.h"
#include "windows/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;
using namespace window_checks;
using namespace window_driver;

namespace {

// Main → list → main → About → main.
constexpr int SwitchesPerCycle = 4;
constexpr int Switches = 10000;

// Typed in the main window in turn: codes and names with an answer, the reserve, a single
// digit, and texts without one.
constexpr std::u16string_view Queries[] = {u"77",      u"Москва", u"95", u"5",
                                           u"Москва ", u"",       u"00", u"Резерв МВД России"};

// Watches every window being shown: how many were on screen at that moment, at most.
class ShowWatch : public QObject
{
public:
    int shown = 0;
    int mostOnScreen = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            ++shown;
            mostOnScreen = std::max(mostOnScreen, int(OpenWindows<QWidget>().size()));
        }
        return false;
    }
};

} // namespace

class WindowSoakTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void switchingAllDayLeavesNothingBehind();

private:
    // The open window when it is the only one and a Form, else null.
    template<typename Form> static Form *OnlyOpen();
    // Clicks a named control of the open window and lets the program settle.
    static void Click(QWidget *window, const QString &name);

    void MainWindowCycle(QWidget *main, int cycle);
    void ListWindowCycle(QWidget *list, int cycle);
    static void AboutWindowCycle(QWidget *about);

    ShowWatch watch;
};

void WindowSoakTest::initTestCase()
{
    PrepareTestApplication();
    qApp->installEventFilter(&watch);
    DropRaiseNotices();
}

void WindowSoakTest::cleanupTestCase()
{
    qApp->removeEventFilter(&watch);
    DestroyAllWindows();
}

template<typename Form> Form *WindowSoakTest::OnlyOpen()
{
    const QList<QWidget *> open = OpenWindows<QWidget>();
    return open.size() == 1 ? dynamic_cast<Form *>(open.constFirst()) : nullptr;
}

void WindowSoakTest::Click(QWidget *window, const QString &name)
{
    auto *control = Find(window, name);
    QVERIFY2(control, qPrintable(name));
    ClickThroughWindow(control);
    Settle();
}

void WindowSoakTest::MainWindowCycle(QWidget *main, int cycle)
{
    auto *query = Find<QLineEdit>(main, main_window::Query);
    auto *answer = Find<QLabel>(main, main_window::Answer);
    QVERIFY(query && answer);
    // Every opening is a fresh window.
    QCOMPARE(answer->text(), QString());
    QCOMPARE(query->text(), QString());
    QVERIFY(Find(main, main_window::Help)->isVisible());

    const QString typed = ToQString(Queries[cycle % std::size(Queries)]);
    Type(main, typed);
    QCOMPARE(query->text(), typed);
    if (cycle % 2 == 0)
        KeyThroughWindow(main, Qt::Key_Return);
    else
        Click(main, main_window::Show);
    // An answer empties the box; a query without one stays where it was.
    QCOMPARE(query->text(), answer->text().isEmpty() ? typed : QString());

    Click(main, main_window::Help);
    // Left with the help shown every other time.
    if (cycle % 2 == 1)
        Click(main, main_window::Hide);
    QCOMPARE(Find(main, main_window::HelpText)->isVisible(), cycle % 2 == 0);
}

void WindowSoakTest::ListWindowCycle(QWidget *list, int cycle)
{
    auto *entries = Find<QListWidget>(list, list_window::Regions);
    QVERIFY(entries);
    QCOMPARE(entries->count(), 90);
    QCOMPARE(entries->selectedItems().count(), 0);

    QListWidgetItem *entry = entries->item(cycle % entries->count());
    entries->scrollToItem(entry);
    const QPoint at = entries->viewport()->mapTo(list, entries->visualItemRect(entry).center());
    QTest::mouseClick(list->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    Settle();
    QCOMPARE(Find<QLabel>(list, list_window::PickedName)->text(), entry->text());

    Click(list, list_window::Help);
    if (cycle % 2 == 1)
        Click(list, list_window::Hide);
    QCOMPARE(Find(list, list_window::HelpText)->isVisible(), cycle % 2 == 0);
}

void WindowSoakTest::AboutWindowCycle(QWidget *about)
{
    auto *homePage = Find<QLineEdit>(about, about_window::HomePage);
    QVERIFY(homePage);
    const QString initial = homePage->text();
    Click(about, about_window::HomePage);
    KeyThroughWindow(about, Qt::Key_End);
    Type(about, u"/изменено");
    QCOMPARE(homePage->text(), initial + u"/изменено"_s);
}

void WindowSoakTest::switchingAllDayLeavesNothingBehind()
{
    OpenWindow(Window::Main);
    Settle();
    const int shownAtStart = watch.shown;

    qsizetype widgetsAfterFirst = -1;
    qsizetype windowsAfterFirst = -1;
    int cycle = 0;
    for (; cycle * SwitchesPerCycle < Switches; ++cycle) {
        QWidget *main = OnlyOpen<Форма1>();
        QVERIFY(main);
        MainWindowCycle(main, cycle);
        QVERIFY(!QTest::currentTestFailed());
        Click(main, main_window::ToList);

        QWidget *list = OnlyOpen<Форма2>();
        QVERIFY(list);
        ListWindowCycle(list, cycle);
        QVERIFY(!QTest::currentTestFailed());
        Click(list, list_window::Back);

        main = OnlyOpen<Форма1>();
        QVERIFY(main);
        MainWindowCycle(main, cycle + 1);
        QVERIFY(!QTest::currentTestFailed());
        Click(main, main_window::ToAbout);

        QWidget *about = OnlyOpen<Форма3>();
        QVERIFY(about);
        AboutWindowCycle(about);
        QVERIFY(!QTest::currentTestFailed());
        Click(about, about_window::Ok);
        QVERIFY(OnlyOpen<Форма1>());

        const qsizetype widgets = QApplication::allWidgets().size();
        const qsizetype windows = QApplication::topLevelWidgets().size();
        if (cycle == 0) {
            widgetsAfterFirst = widgets;
            windowsAfterFirst = windows;
        }
        QCOMPARE(widgets, widgetsAfterFirst);
        QCOMPARE(windows, windowsAfterFirst);
    }

    const int switches = watch.shown - shownAtStart;
    qInfo("%d switches in %d cycles; after every cycle %lld live widgets in %lld top-level "
          "windows; at most %d window on screen whenever one was shown",
          switches, cycle, static_cast<long long>(widgetsAfterFirst),
          static_cast<long long>(windowsAfterFirst), watch.mostOnScreen);
    QCOMPARE(switches, Switches);
    QCOMPARE(watch.mostOnScreen, 1);
}

QTEST_MAIN(WindowSoakTest)
#include "window_soak_test.moc"
