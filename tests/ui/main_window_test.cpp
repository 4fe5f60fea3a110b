// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "control_names.h"
#include "window_checks.h"

#include "lookup/region_table.h"
#include "lookup/resolve_query.h"
#include "shell/application.h"
#include "shell/switch_window.h"
#include "widgets/fitting_label.h"
#include "widgets/text_fit.h"
#include "windows/main_window.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;
using namespace window_checks;

namespace {

// Opens the main window, drives it with synthetic clicks and key presses, and checks what it
// shows, where its controls stand, where the focus goes and what a screen reader is told. Qt Test
// runs init() before and cleanup() after every data row, so a test starts from a newly opened
// window, and all tests reach it through m_window. Functions ending in _data supply the rows that
// the function of the same name fetches. Tests about answers go through Ask(), while those that
// depend on the focus activate the window first.
const QString HelpText = QStringLiteral("Впишите в строку город область или номер где "
                                        "зарегистрирован этот автомобиль а вам покажется "
                                        "обратная информация.");

} // namespace

// Qt Test finds the private slots through the meta-object. It treats initTestCase, init, cleanup
// and the _data suffix as special names, so renaming one of these silently changes what runs.
// QVERIFY and QCOMPARE return from the function they stand in when they fail. Inside a helper such
// as Ask() they would therefore not stop the calling test.
class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typicalRequestByEnter();
    void query_data();
    void query();
    void everyAnswerShowsWhole_data();
    void everyAnswerShowsWhole();
    void helpTextShowsWhole();
    void help_data();
    void help();
    void helpByKeyboardKeepsTheFocusOnAButton_data();
    void helpByKeyboardKeepsTheFocusOnAButton();
    void controlGeometry_data();
    void controlGeometry();
    void creationOrderAndKinds();
    void texts_data();
    void texts();
    void coloursAndFonts();
    void pictures();
    void focusAndTabOrder();
    void keyOnFocusedButton_data();
    void keyOnFocusedButton();
    void defaultLookFollowsTheFocus();
    void accessibility();
    void answerIsAnnounced_data();
    void answerIsAnnounced();
    void pasteIsCutToTheRoomLeft_data();
    void pasteIsCutToTheRoomLeft();
    void toolkitTextsAreRussian();
    void applicationIdentity();

private:
    QLineEdit *Input() const { return Find<QLineEdit>(m_window, main_window::Query); }
    // The control is looked up as a QLabel and then narrowed with dynamic_cast, which gives null
    // for a label of any other class. The tests need the derived type for fullFont(), the font
    // before any stepping down.
    FittingLabel *Answer() const
    {
        return dynamic_cast<FittingLabel *>(Find<QLabel>(m_window, main_window::Answer));
    }
    void Ask(const QString &query);

    // Set by init() and reset by cleanup(), so it is valid only while a test function runs. The
    // test doesn't delete the window itself: DestroyAllWindows() does.
    Форма1 *m_window = nullptr;
};

void MainWindowTest::initTestCase()
{
    PrepareTestApplication();
}

// If the window can't be opened the check fails here, and Qt Test then skips the test function, so
// no test body has to check m_window again.
void MainWindowTest::init()
{
    m_window = OpenOnScreen<Форма1>(Window::Main);
    QVERIFY(m_window);
}

// Runs after failed rows too, so a window left in an odd state can't reach the next row. The
// pointer is cleared because its window is gone by then.
void MainWindowTest::cleanup()
{
    DestroyAllWindows();
    m_window = nullptr;
}

// Replaces whatever the box holds, then clicks the button. The click is delivered straight to the
// button, so callers need neither an active window nor a particular focus.
void MainWindowTest::Ask(const QString &query)
{
    Input()->setText(query);
    QTest::mouseClick(Find<QPushButton>(m_window, main_window::Show), Qt::LeftButton);
}

// The whole path as a user takes it: no control is focused by hand, so the keys reach the box only
// if the window opens with the focus there. An answered query also empties the box, ready for the
// next one.
void MainWindowTest::typicalRequestByEnter()
{
    QVERIFY(Activate(m_window));
    QCOMPARE(QApplication::focusWidget(), Input());

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("77"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(Answer()->text(), QStringLiteral("Москва"));
    QCOMPARE(Input()->text(), QString());
}

// Rows cover both directions, code to name and name to code, and then input that must be refused.
// Names match exactly: a trailing space or a small first letter is enough to get no answer.
void MainWindowTest::query_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("shown"); // null: the query has no answer

    QTest::newRow("code") << u"77"_s << u"Москва"_s;
    QTest::newRow("name") << u"Москва"_s << u"77"_s;
    QTest::newRow("code of an oddly spelt row") << u"58"_s << u"Пенезнская область"_s;
    QTest::newRow("reserve code") << u"95"_s << ToQString(lookup::ReserveAnswer);
    QTest::newRow("code 99") << u"99"_s << ToQString(lookup::NinetyNineAnswer);
    // The table is indexed from zero, so the answer for the digit 7 is element 6.
    QTest::newRow("single digit") << u"7"_s << ToQString(lookup::SingleDigitAnswers[6]);
    QTest::newRow("name with a trailing space") << u"Москва "_s << QString();
    QTest::newRow("empty box") << QString() << QString();
    QTest::newRow("lower-case name") << u"москва"_s << QString();
    QTest::newRow("three digits") << u"777"_s << QString();
}

void MainWindowTest::query()
{
    QFETCH(QString, query);
    QFETCH(QString, shown);

    // Asking 01 first puts a known answer in the label. Without it, a refused query that wrongly
    // cleared the label would look the same as one that left it alone.
    const QString earlier = ToQString(lookup::RowByNumber(1).Name);
    Ask(QStringLiteral("01"));
    QCOMPARE(Answer()->text(), earlier);

    Ask(query);
    // Null, not merely empty, marks a row without an answer. Such a query must leave both the
    // earlier answer and the typed text in place, so the user can correct it. For the empty-box
    // row the comparison still holds, since a null QString equals an empty one.
    if (shown.isNull()) {
        QCOMPARE(Answer()->text(), earlier);
        QCOMPARE(Input()->text(), query);
    } else {
        QCOMPARE(Answer()->text(), shown);
        QCOMPARE(Input()->text(), QString());
    }
}

// Gives 198 rows: 99 two-digit codes, 9 single digits and 90 names.
void MainWindowTest::everyAnswerShowsWhole_data()
{
    QTest::addColumn<QString>("query");
    for (int number = 1; number <= 99; ++number) {
        // Pads to two digits, so 7 becomes "07". The single digit "7" is a different query with an
        // answer of its own, which is why the digits get a separate loop.
        const QString code = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
        QTest::addRow("code %s", qPrintable(code)) << code;
    }
    for (int digit = 1; digit <= 9; ++digit)
        QTest::addRow("digit %d", digit) << QString::number(digit);
    // The query is the row's TypedName, the spelling the lookup accepts as input; Name, used in
    // query(), is the spelling shown as an answer.
    for (int number = 1; number <= 90; ++number) {
        QTest::addRow("name of row %d", number) << ToQString(lookup::RowByNumber(number).TypedName);
    }
}

// The expected text comes from ResolveQuery() itself, so this test doesn't judge the lookup. It
// checks that the window shows the resolver's result unchanged, uncut and in as large a type as
// fits.
void MainWindowTest::everyAnswerShowsWhole()
{
    QFETCH(QString, query);
    const auto expected = lookup::ResolveQuery(ToUtf16(query));
    QVERIFY(expected);

    Ask(query);
    FittingLabel *answer = Answer();
    QCOMPARE(answer->text(), ToQString(*expected));
    QVERIFY2(ShowsWhole(answer), qPrintable(answer->text()));

    // Never larger than designed, and not stepped down further than needed.
    const qreal full = answer->fullFont().pointSizeF();
    const qreal used = answer->font().pointSizeF();
    QVERIFY(used <= full);
    // An answer at full size has nothing larger to be compared with. For a reduced one, a font two
    // steps larger must be cut off. The size is capped at the designed one: with 18.75 points
    // designed and 18.75 less one step in use, the trial font is 18.75 and not a step beyond it.
    if (used < full) {
        QFont larger = answer->font();
        larger.setPointSizeF(qMin(full, used + 2 * FitPointStep));
        // The fit goes by the glyphs' outlines, the check by their hinted pixels, each with a
        // fringe: two pixels less on every side leave room for both.
        QVERIFY2(CutInEitherWay(answer, larger, 2), qPrintable(answer->text()));
    }
}

void MainWindowTest::helpTextShowsWhole()
{
    QTest::mouseClick(Find<QPushButton>(m_window, main_window::Help), Qt::LeftButton);
    auto *help = Find<QLabel>(m_window, main_window::HelpText);
    QVERIFY(help->isVisible());
    // The two names differ: HelpText is the expected wording written out in this test, while
    // main_window::HelpText is the object name the label is found by.
    QCOMPARE(help->text(), HelpText);
    QVERIFY(ShowsWhole(help));
}

// A row is the sequence of buttons to click from a new window. The last one shows the help, hides
// it and shows it again, so a Hide that worked but left Help unusable would be caught.
void MainWindowTest::help_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("shown");

    QTest::newRow("at opening") << QStringList() << false;
    QTest::newRow("after Помощь") << QStringList {main_window::Help} << true;
    QTest::newRow("after Помощь, Скрыть")
        << QStringList {main_window::Help, main_window::Hide} << false;
    QTest::newRow("shown a second time")
        << QStringList {main_window::Help, main_window::Hide, main_window::Help} << true;
}

void MainWindowTest::help()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, shown);

    for (const QString &name : clicks)
        QTest::mouseClick(Find<QPushButton>(m_window, name), Qt::LeftButton);

    // The help text with its Hide button and the two pictures with the Help button are opposites:
    // one group is visible exactly when the other isn't. isVisible() also takes the parents into
    // account, so the window itself has to be on screen for this to mean anything.
    QCOMPARE(Find(m_window, main_window::HelpText)->isVisible(), shown);
    QCOMPARE(Find(m_window, main_window::Hide)->isVisible(), shown);
    QCOMPARE(Find(m_window, main_window::Sedan)->isVisible(), !shown);
    QCOMPARE(Find(m_window, main_window::Minivan)->isVisible(), !shown);
    QCOMPARE(Find(m_window, main_window::Help)->isVisible(), !shown);
}

void MainWindowTest::helpByKeyboardKeepsTheFocusOnAButton_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Space") << QKeyCombination(Qt::Key_Space);
    QTest::newRow("Return") << QKeyCombination(Qt::Key_Return);
    // Joining a modifier and a key with | already yields a QKeyCombination. The plain keys above
    // need wrapping so that the value streamed matches the column's type.
    QTest::newRow("keypad Enter") << (Qt::KeypadModifier | Qt::Key_Enter);
}

// The pressed button hides and the other takes its place, and the focus with it: the next
// press of the same key undoes the first.
void MainWindowTest::helpByKeyboardKeepsTheFocusOnAButton()
{
    QFETCH(QKeyCombination, key);

    QVERIFY(Activate(m_window));
    auto *help = Find<QPushButton>(m_window, main_window::Help);
    auto *hide = Find<QPushButton>(m_window, main_window::Hide);
    help->setFocus();
    // Three presses: the first shows the help and moves the focus to Hide, the second hides it and
    // moves the focus back to Help, the third shows it again. The key is sent to whatever has the
    // focus, not to a named button, so a focus that strayed makes the next step fail.
    for (const bool shown : {true, false, true}) {
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        QCOMPARE(Find(m_window, main_window::HelpText)->isVisible(), shown);
        QCOMPARE(QApplication::focusWidget(), shown ? hide : help);
    }
    // Had the focus slipped into the text box, a Space would have been typed there. The empty
    // answer likewise shows that no press ended up asking a query.
    QCOMPARE(Input()->text(), QString());
    QCOMPARE(Answer()->text(), QString());
}

// Hide and Help have the same rectangle on purpose, as only one of them is visible at a time.
// Moving one means moving the other, or the button would jump when the help is toggled.
void MainWindowTest::controlGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // in pixels, relative to the parent

    QTest::newRow("Комманда5") << main_window::Hide << QRect(32, 208, 89, 57);
    QTest::newRow("Комманда4") << main_window::Help << QRect(32, 208, 89, 57);
    QTest::newRow("Комманда3") << main_window::ToAbout << QRect(144, 208, 89, 57);
    QTest::newRow("Комманда1") << main_window::ToList << QRect(264, 208, 89, 57);
    QTest::newRow("Комманда2") << main_window::Show << QRect(240, 64, 113, 25);
    QTest::newRow("T") << main_window::Query << QRect(16, 64, 209, 21);
    QTest::newRow("Рамка1") << main_window::Frame << QRect(8, 96, 353, 105);
    // Relative to the frame, not the window: with the frame at (8, 96), this label begins at (16,
    // 128) in the window.
    QTest::newRow("M inside the frame") << main_window::Answer << QRect(8, 32, 337, 65);
    // The box starts 16 pixels above the window's top edge, so of its 76 rows the lower 60 can be
    // seen.
    QTest::newRow("Изображение2 cut off at the top")
        << main_window::Minivan << QRect(224, -16, 128, 76);
    QTest::newRow("Изображение1") << main_window::Sedan << QRect(16, 0, 125, 62);
    QTest::newRow("Метка1") << main_window::HelpText << QRect(8, 16, 337, 33);
}

void MainWindowTest::controlGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QCOMPARE(Find(m_window, name)->geometry(), geometry);
}

void MainWindowTest::creationOrderAndKinds()
{
    // The answer label is missing from this list because the frame is its parent; that is checked
    // separately below.
    const QStringList expected = {main_window::Hide,    main_window::Help,    main_window::ToAbout,
                                  main_window::ToList,  main_window::Show,    main_window::Query,
                                  main_window::Frame,   main_window::Minivan, main_window::Sedan,
                                  main_window::HelpText};
    QCOMPARE(ChildNames(m_window), expected);

    // The loop runs over const char * because QVERIFY2 takes its message in that form. The typed
    // Find checks the kind of control along with its name.
    for (const char *name : {main_window::Hide, main_window::Help, main_window::ToAbout,
                             main_window::ToList, main_window::Show})
        QVERIFY2(Find<QPushButton>(m_window, QString::fromUtf8(name)), name);
    QVERIFY(Input());
    QVERIFY(Find<QGroupBox>(m_window, main_window::Frame));
    QCOMPARE(Answer()->parentWidget(), Find(m_window, main_window::Frame));
    for (const char *name : {main_window::Minivan, main_window::Sedan, main_window::HelpText})
        QVERIFY2(Find<QLabel>(m_window, QString::fromUtf8(name)), name);
}

// These are the texts at opening, so the query box and the answer label are expected to be empty.
void MainWindowTest::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("Комманда5 ends with a space") << main_window::Hide << u"Скрыть "_s;
    QTest::newRow("Комманда4") << main_window::Help << u"Помощь"_s;
    QTest::newRow("Комманда3") << main_window::ToAbout << u"О программе"_s;
    QTest::newRow("Комманда1") << main_window::ToList << u"Список"_s;
    QTest::newRow("Комманда2") << main_window::Show << u"Показать"_s;
    QTest::newRow("T") << main_window::Query << QString();
    QTest::newRow("Рамка1") << main_window::Frame << u"Данные"_s;
    QTest::newRow("M") << main_window::Answer << QString();
    QTest::newRow("Метка1") << main_window::HelpText << HelpText;
}

void MainWindowTest::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    QWidget *control = Find(m_window, name);
    QVERIFY(control);
    const QString actual = ShownText(control);
    QCOMPARE(actual, text);
    // No access keys: nothing is underlined and Alt+letter does nothing.
    QVERIFY(!actual.contains(u'&'));
}

void MainWindowTest::coloursAndFonts()
{
    FittingLabel *answer = Answer();
    QCOMPARE(answer->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(answer->alignment(), Qt::AlignCenter);
    // Measured on fullFont(), because font() may already be stepped down to fit an answer.
    QCOMPARE(answer->fullFont().pointSizeF(), 18.75);
    QCOMPARE(answer->fullFont().weight(), QFont::Weight(500));
    QVERIFY(!answer->fullFont().italic());
    // Whatever face the machine resolves must be a serif one that writes Cyrillic.
    const QFontInfo resolved(answer->fullFont());
    // "Serif" alone isn't enough: a family called "Something Sans Serif" contains it too, so names
    // with "Sans" are turned away.
    QVERIFY2(resolved.family().contains(u"Serif"_s) && !resolved.family().contains(u"Sans"_s),
             qPrintable(resolved.family()));
    QVERIFY(QFontDatabase::writingSystems(resolved.family()).contains(QFontDatabase::Cyrillic));

    auto *help = Find<QLabel>(m_window, main_window::HelpText);
    QCOMPARE(help->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(help->alignment(), Qt::AlignCenter);

    QVERIFY(Find<QPushButton>(m_window, main_window::Show)->isDefault());
    // Room for any query and a whole pasted page; what a longer paste brings is in the
    // bad-input test.
    QVERIFY(Input()->maxLength() >= 65536);
}

void MainWindowTest::pictures()
{
    // QPixmap::size() counts device pixels, so these figures hold on a screen of scale 1. They
    // equal the sizes of the two picture boxes in controlGeometry_data(), so the pictures are
    // neither cropped nor padded by their labels.
    QCOMPARE(Find<QLabel>(m_window, main_window::Minivan)->pixmap().size(), QSize(128, 76));
    QCOMPARE(Find<QLabel>(m_window, main_window::Sedan)->pixmap().size(), QSize(125, 62));
    for (const char *name :
         {main_window::Hide, main_window::Help, main_window::ToAbout, main_window::ToList}) {
        const QIcon picture = Find<QPushButton>(m_window, QString::fromUtf8(name))->icon();
        // With its twin for doubled screens.
        QVERIFY2(picture.availableSizes().contains(QSize(32, 32)), name);
        QVERIFY2(picture.availableSizes().contains(QSize(64, 64)), name);
        QVERIFY2(!picture.pixmap(32, 32).isNull(), name);
    }
    QVERIFY(Find<QPushButton>(m_window, main_window::Show)->icon().isNull());
}

void MainWindowTest::focusAndTabOrder()
{
    QVERIFY(Activate(m_window));
    QCOMPARE(QApplication::focusWidget(), Input());

    // Five steps make a full round and end in the text box again. Hide is left out because Tab
    // passes over hidden widgets.
    QCOMPARE(TabThrough(5),
             (QStringList {main_window::Show, main_window::ToList, main_window::ToAbout,
                           main_window::Help, main_window::Query}));

    QTest::mouseClick(Find<QPushButton>(m_window, main_window::Help), Qt::LeftButton);
    // The click may have moved the focus, so it is put back in the box to start the second round
    // from the same place. Hide must now stand exactly where Help stood.
    Input()->setFocus();
    QCOMPARE(TabThrough(5),
             (QStringList {main_window::Show, main_window::ToList, main_window::ToAbout,
                           main_window::Hide, main_window::Query}));
}

// A row names the control that has the focus, the key pressed there, and the one button that must
// report a click. Most keys are tried both in the text box, where Enter works through the default
// button, and on a button that has the focus itself.
void MainWindowTest::keyOnFocusedButton_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("clicked"); // empty: no button

    const auto keypadEnter = Qt::KeypadModifier | Qt::Key_Enter;
    QTest::newRow("Return in the text box")
        << main_window::Query << QKeyCombination(Qt::Key_Return) << main_window::Show;
    QTest::newRow("keypad Enter in the text box")
        << main_window::Query << keypadEnter << main_window::Show;
    // Enter with a modifier is not Enter: in the text box it presses nothing.
    QTest::newRow("Ctrl+Return in the text box")
        << main_window::Query << (Qt::ControlModifier | Qt::Key_Return) << QString();
    QTest::newRow("Shift+Return in the text box")
        << main_window::Query << (Qt::ShiftModifier | Qt::Key_Return) << QString();
    QTest::newRow("Alt+Return in the text box")
        << main_window::Query << (Qt::AltModifier | Qt::Key_Return) << QString();
    QTest::newRow("Ctrl+keypad Enter in the text box")
        << main_window::Query << (Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Enter)
        << QString();
    QTest::newRow("Return on Помощь")
        << main_window::Help << QKeyCombination(Qt::Key_Return) << main_window::Help;
    QTest::newRow("keypad Enter on Помощь")
        << main_window::Help << keypadEnter << main_window::Help;
    QTest::newRow("Space on Помощь")
        << main_window::Help << QKeyCombination(Qt::Key_Space) << main_window::Help;
    QTest::newRow("Return on Список")
        << main_window::ToList << QKeyCombination(Qt::Key_Return) << main_window::ToList;
    QTest::newRow("Return on О программе")
        << main_window::ToAbout << QKeyCombination(Qt::Key_Return) << main_window::ToAbout;
    QTest::newRow("Return on Показать")
        << main_window::Show << QKeyCombination(Qt::Key_Return) << main_window::Show;
    QTest::newRow("Space on Показать")
        << main_window::Show << QKeyCombination(Qt::Key_Space) << main_window::Show;
    // A focused button takes Enter with a modifier as it takes Enter, as in a dialog; the
    // default button never takes it from another.
    QTest::newRow("Ctrl+Return on Помощь")
        << main_window::Help << (Qt::ControlModifier | Qt::Key_Return) << main_window::Help;
    QTest::newRow("Shift+Return on Список")
        << main_window::ToList << (Qt::ShiftModifier | Qt::Key_Return) << main_window::ToList;
    QTest::newRow("Alt+Return on Показать")
        << main_window::Show << (Qt::AltModifier | Qt::Key_Return) << main_window::Show;
}

void MainWindowTest::keyOnFocusedButton()
{
    QFETCH(QString, focus);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, clicked);

    QVERIFY(Activate(m_window));
    // The query 77 has an answer, so a press of Показать would empty the box. Text still there at
    // the end therefore shows that nothing was asked.
    Input()->setText(u"77"_s);

    // All five buttons are watched, the hidden one included, so a click on the wrong button fails
    // the row as surely as a missing one. The spies are held by pointer because a QSignalSpy,
    // being a QObject, can't be copied.
    std::map<QString, std::unique_ptr<QSignalSpy>> spies;
    for (const char *name : {main_window::Hide, main_window::Help, main_window::ToAbout,
                             main_window::ToList, main_window::Show}) {
        spies[QString::fromUtf8(name)] = std::make_unique<QSignalSpy>(
            Find<QPushButton>(m_window, QString::fromUtf8(name)), &QPushButton::clicked);
    }

    QWidget *target = Find(m_window, focus);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, key.key(), key.keyboardModifiers());

    // An empty clicked matches none of the names, so in those rows every count must be 0.
    for (const auto &[name, spy] : spies)
        QCOMPARE(spy->count(), name == clicked ? 1 : 0);
    if (clicked.isEmpty())
        QCOMPARE(Input()->text(), u"77"_s);
}

void MainWindowTest::defaultLookFollowsTheFocus()
{
    QVERIFY(Activate(m_window));

    // Collects every button flagged as default instead of stopping at the first, so two at once,
    // or none, fail the comparison as well.
    const auto drawnAsDefault = [this] {
        QStringList names;
        for (const char *name : {main_window::Hide, main_window::Help, main_window::ToAbout,
                                 main_window::ToList, main_window::Show}) {
            if (Find<QPushButton>(m_window, QString::fromUtf8(name))->isDefault())
                names.append(QString::fromUtf8(name));
        }
        return names;
    };
    QCOMPARE(drawnAsDefault(), QStringList {main_window::Show});
    // Around the tab order and back into the text box: one default look at every step.
    const QStringList expected = {main_window::Show, main_window::ToList, main_window::ToAbout,
                                  main_window::Help, main_window::Show};
    // Traced from the text box: the first four Tabs focus Показать, Список, О программе and
    // Помощь, and each becomes the default in turn. The fifth returns to the box, which can't be a
    // default button, so the flag goes back to Показать.
    for (const QString &name : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(drawnAsDefault(), QStringList {name});
    }
    QCOMPARE(QApplication::focusWidget(), Input());
}

void MainWindowTest::accessibility()
{

    // Read as it is written, but for the trailing space of "Скрыть ".
    for (const char *name : {main_window::Hide, main_window::Help, main_window::ToAbout,
                             main_window::ToList, main_window::Show}) {
        QCOMPARE(AccessibleRole(Find(m_window, QString::fromUtf8(name))), QAccessible::Button);
        QCOMPARE(AccessibleName(Find(m_window, QString::fromUtf8(name))),
                 Find<QPushButton>(m_window, QString::fromUtf8(name))->text().trimmed());
    }
    QCOMPARE(AccessibleRole(Input()), QAccessible::EditableText);
    // Only the presence of a name is required here; its wording is left open, as it is for the two
    // pictures below.
    QVERIFY(!AccessibleName(Input()).isEmpty());
    QCOMPARE(AccessibleName(Find(m_window, main_window::Frame)), u"Данные"_s);

    // The answer label has a name of its own, empty or not, and what it shows as description.
    QCOMPARE(AccessibleRole(Answer()), QAccessible::StaticText);
    // The name stays the same before and after a query and only the description follows the
    // answer, so the label can be recognised even while it is empty.
    QCOMPARE(AccessibleName(Answer()), u"Ответ"_s);
    QCOMPARE(AccessibleDescription(Answer()), QString());
    Ask(u"77"_s);
    QCOMPARE(AccessibleName(Answer()), u"Ответ"_s);
    QCOMPARE(AccessibleDescription(Answer()), u"Москва"_s);

    for (const char *name : {main_window::Sedan, main_window::Minivan}) {
        QCOMPARE(AccessibleRole(Find(m_window, QString::fromUtf8(name))), QAccessible::Graphic);
        QVERIFY2(!AccessibleName(Find(m_window, QString::fromUtf8(name))).isEmpty(), name);
    }
    // With equal names a listener couldn't tell the two pictures apart.
    QVERIFY(AccessibleName(Find(m_window, main_window::Sedan)) !=
            AccessibleName(Find(m_window, main_window::Minivan)));
}

void MainWindowTest::answerIsAnnounced_data()
{
    QTest::addColumn<QStringList>("queries");
    QTest::addColumn<bool>("byButton"); // Space on a focused "Показать", else Enter in T
    QTest::addColumn<QString>("said");  // the focused control's description afterwards

    QTest::newRow("Enter in T") << QStringList {u"77"_s} << false << u"Ответ: Москва"_s;
    QTest::newRow("Space on Показать") << QStringList {u"Москва"_s} << true << u"Ответ: 77"_s;
    QTest::newRow("a second answer")
        << QStringList {u"77"_s, u"01"_s} << false << u"Ответ: Адыгея"_s;
    // A refused query leaves the previous announcement standing, just as the label keeps the
    // previous answer.
    QTest::newRow("then no answer")
        << QStringList {u"77"_s, u"Москва "_s} << false << u"Ответ: Москва"_s;
    // With no earlier answer there is nothing to keep, so the description stays empty instead of
    // holding the bare prefix "Ответ: ".
    QTest::newRow("no answer at all") << QStringList {u"Москва "_s} << false << QString();
}

void MainWindowTest::answerIsAnnounced()
{
    QFETCH(QStringList, queries);
    QFETCH(bool, byButton);
    QFETCH(QString, said);

    QVERIFY(Activate(m_window));
    for (const QString &query : queries) {
        // Every round starts from the text box, whichever control the previous one ended on.
        Input()->setFocus();
        Input()->setText(query);
        if (byButton) {
            Find<QPushButton>(m_window, main_window::Show)->setFocus();
            QTest::keyClick(Find<QPushButton>(m_window, main_window::Show), Qt::Key_Space);
        } else {
            QTest::keyClick(Input(), Qt::Key_Return);
        }
    }
    // A screen reader speaks a new description of the control with the focus, and the focus
    // stays where the query was asked from; the display test listens for the event itself.
    QWidget *focused = QApplication::focusWidget();
    // The cast gives both branches a common type: a QPushButton pointer and a QLineEdit pointer
    // can't be mixed in a conditional expression otherwise.
    QCOMPARE(focused,
             byButton ? static_cast<QWidget *>(Find<QPushButton>(m_window, main_window::Show))
                      : Input());
    QCOMPARE(AccessibleDescription(focused), said);
}

void MainWindowTest::pasteIsCutToTheRoomLeft_data()
{
    // Either a key sequence in text form, which is parsed when the row runs, or the word "menu"
    // for the box's context menu.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("overSelection");
    QTest::addColumn<bool>("fits");
    // An emoji, two UTF-16 units, whose first lies on the last unit there is room for.
    QTest::addColumn<bool>("emojiAtTheCut");

    QTest::newRow("Ctrl+V") << u"Ctrl+V"_s << QString() << false << false << false;
    QTest::newRow("Shift+Insert") << u"Shift+Insert"_s << QString() << false << false << false;
    QTest::newRow("menu") << u"menu"_s << QString() << false << false << false;
    QTest::newRow("Ctrl+V after typed text") << u"Ctrl+V"_s << u"77"_s << false << false << false;
    QTest::newRow("Ctrl+V over a selection") << u"Ctrl+V"_s << u"77"_s << true << false << false;
    QTest::newRow("menu over a selection") << u"menu"_s << u"77"_s << true << false << false;
    QTest::newRow("Ctrl+V, fitting") << u"Ctrl+V"_s << u"77"_s << false << true << false;
    QTest::newRow("menu, fitting") << u"menu"_s << u"77"_s << false << true << false;
    QTest::newRow("Ctrl+V, an emoji at the cut")
        << u"Ctrl+V"_s << QString() << false << false << true;
    QTest::newRow("Ctrl+V over a selection, an emoji at the cut")
        << u"Ctrl+V"_s << u"77"_s << true << false << true;
    QTest::newRow("menu after typed text, an emoji at the cut")
        << u"menu"_s << u"77"_s << false << false << true;
}

// Builds a text longer than the box can take (or, in the fitting rows, a short one), pastes it in
// the given way, and compares the box with the part that had room. It ends by undoing the paste.
void MainWindowTest::pasteIsCutToTheRoomLeft()
{
    QFETCH(QString, way);
    QFETCH(QString, before);
    QFETCH(bool, overSelection);
    QFETCH(bool, fits);
    QFETCH(bool, emojiAtTheCut);

    QVERIFY(Activate(m_window));
    QLineEdit *input = Input();
    // Selected text is about to be replaced, so it takes up no room. With a limit of 65536 and
    // "77" in the box, 65534 units are left, or the full 65536 if the 77 is selected.
    const int room = input->maxLength() - (overSelection ? 0 : int(before.size()));
    // "Москва " is 7 units long. Two repeats beyond the rounded-down quotient make the text
    // overrun by 8 to 14 units: for a room of 65534 that is 9364 repeats, or 65548 units.
    QString pasted = fits ? u" Москва"_s : u"Москва "_s.repeated(room / 7 + 2);
    if (emojiAtTheCut)
        pasted = pasted.left(room - 1) + u"🚗"_s + pasted;
    QGuiApplication::clipboard()->setText(pasted);
    // Typed as keys and not set with setText(), which would clear the box's undo history and
    // replace its contents without any editing step.
    QTest::keyClicks(input, before);
    if (overSelection)
        input->selectAll();

    if (way == u"menu") {
        // The event is sent directly to the box, and the menu is already the active popup when
        // sendEvent() returns, so the test can go on to find it and trigger the entry itself.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(4, 4),
                                  input->mapToGlobal(QPoint(4, 4)));
        QCoreApplication::sendEvent(input, &request);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // A failed check returns at once; a menu left open would grab the next test's input
        // and take the whole program down instead of failing this row.
        const auto closeMenu = qScopeGuard([menu = QPointer<QMenu>(menu)] {
            // The menu may have been deleted by the time the guard runs. QPointer turns null in
            // that case, so close() is never called on a dead object.
            if (menu)
                menu->close();
        });
        // Kept in a local list so that begin() and end() belong to the same container while it is
        // searched.
        const QList<QAction *> actions = menu->actions();
        const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction *action) {
            // The label may contain an access-key mark, and Qt can append the shortcut after a
            // tab, so the mark is removed and only the beginning is compared.
            return action->text().remove(u'&').startsWith(u"Вставить");
        });
        QVERIFY(paste != actions.end());
        (*paste)->trigger();
    } else {
        QTest::keySequence(input, QKeySequence(way));
    }

    // The emoji goes whole or not at all: half of it would be drawn as a replacement mark.
    const QString kept =
        (overSelection ? QString() : before) + pasted.left(emojiAtTheCut ? room - 1 : room);
    // Half of a surrogate pair left at the end would make the text invalid UTF-16. In the emoji
    // rows the box therefore ends one unit short of its limit.
    QVERIFY(input->text().isValidUtf16());
    // Lengths come before contents, so a wrong cut is reported as two numbers before two texts of
    // tens of thousands of characters are compared.
    QCOMPARE(input->text().size(), kept.size());
    QCOMPARE(input->text(), kept);
    QCOMPARE(input->cursorPosition(), kept.size());
    // One undo takes the paste back, as after Qt's own.
    input->undo();
    // In the rows with a selection, the same single undo must also bring back the 77 that the
    // paste replaced.
    QCOMPARE(input->text(), before);
}

void MainWindowTest::toolkitTextsAreRussian()
{
    // createStandardContextMenu() hands the menu over to the caller, hence the unique_ptr. The
    // check for entries matters because the loop would pass on an empty menu without testing
    // anything.
    std::unique_ptr<QMenu> menu(Input()->createStandardContextMenu());
    QVERIFY(!menu->actions().isEmpty());
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString text = action->text();
        // One Cyrillic letter is enough, since an entry may also carry a shortcut in Latin letters
        // such as "Ctrl+V".
        const bool cyrillic = std::any_of(
            text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
        QVERIFY2(cyrillic, qPrintable(text));
    }
}

void MainWindowTest::applicationIdentity()
{
    QCOMPARE(QApplication::applicationName(), u"Nomerograf"_s);
    // The expected version comes from a macro, so this check follows the build's value and needs
    // no editing when the number changes.
    QCOMPARE(QApplication::applicationVersion(), QString::fromUtf8(NOMEROGRAF_DISPLAY_VERSION));
    // The installed menu entry is org.example.nomerograf.desktop.
    QCOMPARE(QGuiApplication::desktopFileName(), u"org.example.nomerograf"_s);
}

// Creates the application object and runs the slots. The generated moc file has to be included
// below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
