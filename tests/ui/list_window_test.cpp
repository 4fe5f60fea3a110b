// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "control_names.h"
#include "window_checks.h"

#include "lookup/region_table.h"
#include "shell/application.h"
#include "shell/switch_window.h"
#include "widgets/fitting_label.h"
#include "windows/list_window.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace window_checks;

namespace {

// The label's complete text, which texts() compares character for character, so a change of
// spelling or spacing has to be made here and in the window alike. The three pieces are joined
// into one string; the spaces at the ends of the first two keep their words apart.
const QString HelpText = QStringLiteral("Выбирайте город или область из спиская, а внизу будет "
                                        "показан код где зарегистрирован этот автомобиль. "
                                        "(Зорвельд)");

// How a test reaches an entry of the list.
enum class Pick { ByIndex, ByMouse };

} // namespace

// Lets a Pick travel through a data table: addColumn<Pick>() and QFETCH hold their values as Qt
// metatypes. The macro has to stand at global scope, so it comes after the unnamed namespace is
// closed.
Q_DECLARE_METATYPE(Pick)

class ListWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these three by their names. initTestCase() runs once before the tests; init()
    // and cleanup() run around every test, and for a test with a data table around every row, so
    // each row starts with a newly opened window and nothing picked.
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test runs the slots in the order of their declaration. A slot whose name ends in _data is
    // not a test: it fills the table for the slot named without the ending, so the two names must
    // be changed together.
    void creationOrderAndKinds();
    void controlGeometry_data();
    void controlGeometry();
    void texts_data();
    void texts();
    void coloursAndFonts();
    void pictures();
    void loadFillsTheListInRowOrder();
    void selection_data();
    void selection();
    void everyEntryShowsWhole_data();
    void everyEntryShowsWhole();
    void entriesLaidOutAsByQt_data();
    void entriesLaidOutAsByQt();
    void keyboardSelection_data();
    void keyboardSelection();
    void deselectingEmptiesOnlyTheName();
    void keysAfterADeselection_data();
    void keysAfterADeselection();
    void help_data();
    void help();
    void helpTextShowsWhole();
    void helpByKeyboardKeepsTheFocusOnAButton_data();
    void helpByKeyboardKeepsTheFocusOnAButton();
    void focusAndTabOrder();
    void listTakesTheFocusWithNoEntry();
    void noDefaultButton();
    void accessibility();
    void onlyTheFocusedControlIsFocused_data();
    void onlyTheFocusedControlIsFocused();
    void codeIsSpokenWithTheEntry_data();
    void codeIsSpokenWithTheEntry();

private:
    // Looks the list up at each call instead of keeping a pointer, since the window it belongs to
    // is replaced between one row and the next.
    QListWidget *List() const { return Find<QListWidget>(m_window, list_window::Regions); }
    void Select(int position, Pick pick);

    // The window under test, valid only from init() to cleanup(). The class does not delete it;
    // DestroyAllWindows() ends its life.
    Форма2 *m_window = nullptr;
};

void ListWindowTest::initTestCase()
{
    PrepareTestApplication();
}

void ListWindowTest::init()
{
    m_window = OpenOnScreen<Форма2>(Window::List);
    // A check that fails in init() makes Qt Test skip the test itself, so the tests may use
    // m_window without testing it for null.
    QVERIFY(m_window);
}

void ListWindowTest::cleanup()
{
    // Runs after a failed test too, so no window is left over for the next one. noDefaultButton()
    // relies on this when it expects m_window to be the only window of its kind.
    DestroyAllWindows();
    m_window = nullptr;
}

// Picks an entry by one of two routes that should end alike. ByIndex sets the current row, which
// selects it too in a list of single selection; ByMouse sends a real click and so also passes
// through the list's mouse handling. The position must be that of an existing entry, from 0 to
// count - 1.
void ListWindowTest::Select(int position, Pick pick)
{
    QListWidget *list = List();
    switch (pick) {
    case Pick::ByIndex:
        list->setCurrentRow(position);
        break;
    case Pick::ByMouse: {
        QListWidgetItem *entry = list->item(position);
        // The list is only 69 pixels high, so most entries start out of sight. Scrolling has to
        // come before the rectangle is asked for: visualItemRect() answers for the present scroll
        // position, and a click on a point outside the viewport would miss the entry.
        list->scrollToItem(entry);
        // An item view takes its mouse events through its viewport, and visualItemRect() is given
        // in the viewport's coordinates, so the click goes there and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(entry).center());
        break;
    }
    }
}

void ListWindowTest::creationOrderAndKinds()
{
    // Whole lists are compared, so a control too many fails as surely as one missing or out of
    // order. The two labels inside the frame are absent here because they are children of the
    // frame, checked further down.
    const QStringList expected = {list_window::Hide,  list_window::Help,    list_window::Back,
                                  list_window::Frame, list_window::Regions, list_window::HelpText};
    QCOMPARE(ChildNames(m_window), expected);

    for (const char *name : {list_window::Hide, list_window::Help, list_window::Back})
        QVERIFY2(Find<QPushButton>(m_window, QString::fromUtf8(name)), name);
    QVERIFY(Find<QGroupBox>(m_window, list_window::Frame));
    QVERIFY(List());
    // Any QLabel would satisfy Find(); the cast gives null, and the check fails, unless the label
    // is really a FittingLabel. Later tests use the result of the same cast without checking it.
    QVERIFY(dynamic_cast<FittingLabel *>(Find<QLabel>(m_window, list_window::HelpText)));

    // The two labels are the frame's own controls, in this order.
    QCOMPARE(ChildNames(Find(m_window, list_window::Frame)),
             (QStringList {list_window::PickedName, list_window::PickedCode}));
    QVERIFY(dynamic_cast<FittingLabel *>(Find<QLabel>(m_window, list_window::PickedName)));
    QVERIFY(dynamic_cast<FittingLabel *>(Find<QLabel>(m_window, list_window::PickedCode)));
}

void ListWindowTest::controlGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // in pixels, relative to the parent

    // The two labels are measured from the frame's corner, not the window's. Label4 at (72, 64) in
    // a frame at (8, 112) therefore lies at (80, 176) in the window. help() repeats the rectangles
    // of the two help buttons, so a move has to be made there as well.
    QTest::newRow("Комманда3") << list_window::Hide << QRect(144, 232, 89, 57);
    QTest::newRow("Комманда2") << list_window::Help << QRect(24, 232, 89, 57);
    QTest::newRow("Комманда1") << list_window::Back << QRect(264, 232, 89, 57);
    QTest::newRow("Рамка1") << list_window::Frame << QRect(8, 112, 361, 113);
    QTest::newRow("Label3 inside the frame") << list_window::PickedName << QRect(8, 16, 345, 41);
    QTest::newRow("Label4 inside the frame") << list_window::PickedCode << QRect(72, 64, 209, 41);
    QTest::newRow("List1") << list_window::Regions << QRect(8, 40, 361, 69);
    QTest::newRow("Метка1") << list_window::HelpText << QRect(8, 8, 353, 33);
}

void ListWindowTest::controlGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QCOMPARE(Find(m_window, name)->geometry(), geometry);
}

void ListWindowTest::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("Комманда3 ends with a space") << list_window::Hide << u"Скрыть "_s;
    QTest::newRow("Комманда2") << list_window::Help << u"Помощь"_s;
    QTest::newRow("Комманда1") << list_window::Back << u"Обратно"_s;
    QTest::newRow("Рамка1") << list_window::Frame << u"Данные"_s;
    // Qt compares a null QString as equal to an empty one, so these rows ask only that the label
    // shows no text.
    QTest::newRow("Label3 empty") << list_window::PickedName << QString();
    QTest::newRow("Label4 empty") << list_window::PickedCode << QString();
    QTest::newRow("Метка1") << list_window::HelpText << HelpText;
}

void ListWindowTest::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    QWidget *control = Find(m_window, name);
    QVERIFY(control);
    // Once this holds, the expected text and the shown one are the same, which is why the check
    // for '&' below may look at the expected text.
    QCOMPARE(ShownText(control), text);
    // No access keys: nothing is underlined and Alt+letter does nothing.
    QVERIFY(!text.contains(u'&'));
}

void ListWindowTest::coloursAndFonts()
{
    struct Expected
    {
        const char *Name;
        QColor Colour;
        QString Kind; // what the resolved face's name must say
        qreal PointSize;
    };
    const Expected labels[] = {
        {list_window::PickedName, QColor(0, 128, 0), u"Sans"_s, 18},
        {list_window::PickedCode, QColor(192, 0, 0), u"Serif"_s, 30},
    };
    for (const Expected &expected : labels) {
        auto *label =
            dynamic_cast<FittingLabel *>(Find<QLabel>(m_window, QString::fromUtf8(expected.Name)));
        QCOMPARE(label->palette().color(QPalette::WindowText), expected.Colour);
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        // The size is read from fullFont(), not font(): the label may draw with a smaller font to
        // make its text fit, as everyEntryShowsWhole() allows, and then font() would give the
        // reduced size.
        QCOMPARE(label->fullFont().pointSizeF(), expected.PointSize);
        QCOMPARE(label->fullFont().weight(), QFont::Bold);
        QVERIFY(!label->fullFont().italic());
        // A QFont tells only what was asked for; QFontInfo tells which face the system found for
        // it. The checks on the family thus depend on the fonts installed where the test runs.
        const QFontInfo resolved(label->fullFont());
        QVERIFY2(resolved.family().contains(expected.Kind), qPrintable(resolved.family()));
        // A family name with "Sans Serif" in it contains "Serif" too and would pass the check
        // above, so a serif face must also be free of "Sans".
        if (expected.Kind == u"Serif"_s)
            QVERIFY2(!resolved.family().contains(u"Sans"_s), qPrintable(resolved.family()));
        // The regions' names are Russian. If the face had no Cyrillic, Qt would draw the letters
        // with some other face, and the family checked above would say nothing about what is seen.
        QVERIFY(QFontDatabase::writingSystems(resolved.family()).contains(QFontDatabase::Cyrillic));
    }

    auto *help = dynamic_cast<FittingLabel *>(Find<QLabel>(m_window, list_window::HelpText));
    QCOMPARE(help->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(help->alignment(), Qt::AlignCenter);
    // The help text has no font of its own: it has to equal the window's, whatever that is.
    QCOMPARE(help->fullFont(), m_window->font());
}

void ListWindowTest::pictures()
{
    for (const char *name : {list_window::Hide, list_window::Help, list_window::Back}) {
        const QIcon picture = Find<QPushButton>(m_window, QString::fromUtf8(name))->icon();
        // With its twin for doubled screens.
        QVERIFY2(picture.availableSizes().contains(QSize(32, 32)), name);
        // On a screen with a pixel ratio of 2, a picture of 32 by 32 covers 64 by 64 device
        // pixels, so the icon must hold both sizes.
        QVERIFY2(picture.availableSizes().contains(QSize(64, 64)), name);
        QVERIFY2(!picture.pixmap(32, 32).isNull(), name);
        // The frowning face stays recognisable while its button is disabled.
        QVERIFY2(!picture.pixmap(QSize(32, 32), QIcon::Disabled).isNull(), name);
    }
}

void ListWindowTest::loadFillsTheListInRowOrder()
{
    QListWidget *list = List();
    // The cast gives both sides the same type, as QCOMPARE requires. With the counts equal, the
    // loop below goes through the whole table and leaves no entry of the list unchecked.
    QCOMPARE(list->count(), int(lookup::RegionTable.size()));
    // This compares the list with the table, so a spelling changed in both at once would pass. The
    // three names written out below are the guard against that.
    for (int position = 0; position < list->count(); ++position)
        QCOMPARE(list->item(position)->text(), ToQString(lookup::RowAtPosition(position).ListName));

    // The list's own spellings, not the names the main window answers with.
    QCOMPARE(list->item(11)->text(), u"Марийская республика"_s);
    QCOMPARE(list->item(87)->text(), u"Эвенкийский АО"_s);
    QCOMPARE(list->item(89)->text(), u"Резерв МВД России"_s);

    // A row of the list serves everywhere as a position in the lookup table. Sorting would move
    // the entries and pair names with the codes of other regions.
    QVERIFY(!list->isSortingEnabled());
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(Find<QLabel>(m_window, list_window::PickedName)->text(), QString());
    QCOMPARE(Find<QLabel>(m_window, list_window::PickedCode)->text(), QString());
}

void ListWindowTest::selection_data()
{
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");

    // Each case is added twice, once for each way of picking, which makes ten rows. Positions
    // count from 0, so Москва at 76 has the code 77 and the first entry 01; the last entry, 89,
    // has a range of codes instead of a single one.
    for (const auto &[pick, how] :
         {std::pair {Pick::ByIndex, "by index"}, std::pair {Pick::ByMouse, "by mouse"}}) {
        QTest::addRow("Москва %s", how) << pick << 76 << u"Москва"_s << u"77"_s;
        QTest::addRow("Саратовская область %s", how)
            << pick << 63 << u"Саратовская область"_s << u"64"_s;
        // The main window answers 58 with a misspelt name; the list keeps the right one.
        QTest::addRow("Пензенская область %s", how)
            << pick << 57 << u"Пензенская область"_s << u"58"_s;
        QTest::addRow("first entry %s", how) << pick << 0 << u"Адыгея"_s << u"01"_s;
        QTest::addRow("last entry, the reserve range %s", how)
            << pick << 89 << u"Резерв МВД России"_s << u"90-99"_s;
    }
}

void ListWindowTest::selection()
{
    QFETCH(Pick, pick);
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, code);

    // A selection made before replaces nothing that shows.
    Select(position == 0 ? 1 : 0, pick);
    // The pick above took a different entry, 1 when this one is 0 and otherwise 0, so this is a
    // true change of selection. The checks then show that the labels follow a change and are not
    // merely filled once.
    Select(position, pick);

    // The current entry and the selected one are separate things in Qt's lists, so both are
    // checked; keysAfterADeselection() has a case where they differ.
    QCOMPARE(List()->currentRow(), position);
    QCOMPARE(List()->selectedItems().count(), 1);
    QCOMPARE(Find<QLabel>(m_window, list_window::PickedName)->text(), name);
    QCOMPARE(Find<QLabel>(m_window, list_window::PickedCode)->text(), code);
}

void ListWindowTest::everyEntryShowsWhole_data()
{
    QTest::addColumn<int>("position");
    // The rows come from the lookup table and not from the window's list: Qt Test calls a _data
    // slot before init(), when m_window is still null.
    for (int position = 0; position < int(lookup::RegionTable.size()); ++position) {
        const lookup::RegionRow &row = lookup::RowAtPosition(position);
        // The code and the name together tag the row, as in "77 Москва", so a failure tells at
        // once which region does not fit.
        QTest::addRow("%s %s", qPrintable(ToQString(row.CodeLabel)),
                      qPrintable(ToQString(row.ListName)))
            << position;
    }
}

void ListWindowTest::everyEntryShowsWhole()
{
    QFETCH(int, position);
    const lookup::RegionRow &row = lookup::RowAtPosition(position);

    Select(position, Pick::ByIndex);
    for (const char *name : {list_window::PickedName, list_window::PickedCode}) {
        auto *label = dynamic_cast<FittingLabel *>(Find<QLabel>(m_window, QString::fromUtf8(name)));
        QVERIFY2(ShowsWhole(label), name);
        // A long name may be drawn smaller than the full size, but a short one must not be
        // enlarged to fill the label.
        QVERIFY2(label->font().pointSizeF() <= label->fullFont().pointSizeF(), name);
    }
    // Showing whole is not enough by itself: a text cut short would fit as well. The labels must
    // hold the table's complete name and code.
    QCOMPARE(Find<QLabel>(m_window, list_window::PickedName)->text(), ToQString(row.ListName));
    QCOMPARE(Find<QLabel>(m_window, list_window::PickedCode)->text(), ToQString(row.CodeLabel));
}

void ListWindowTest::entriesLaidOutAsByQt_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<QString>("added"); // an entry put after the regions, if any
    for (const QString &family : {u"DejaVu Sans"_s, u"Liberation Sans"_s}) {
        // Longer names than the list is wide only past the desktops' 16 pt.
        for (const int size : {8, 16, 24})
            QTest::addRow("%s, %d pt", qPrintable(family), size) << family << size << QString();
        // A short entry with a letter the face lacks, which another face draws: the widest
        // is still the longest name.
        QTest::addRow("%s, 24 pt, a letter the face lacks", qPrintable(family))
            << family << 24 << u"漢"_s;
    }
}

// The entries, all given the size of the widest, lie where Qt's own list measuring each would
// put them, and the list scrolls as far across: as far as its longest name at any size.
void ListWindowTest::entriesLaidOutAsByQt()
{
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(QString, added);
    // Without this, Qt would quietly put another face in place of a missing one and the row would
    // test something other than its tag says. The skip ends only the present row.
    if (QFontDatabase::styles(family).isEmpty())
        QSKIP(qPrintable(family + u" is not installed"_s));
    QListWidget *list = List();
    list->setFont(QFont(family, pointSize));
    if (!added.isEmpty())
        list->addItem(added);
    // The reference list, a plain QListWidget. It lives on the stack although it has a parent: it
    // is destroyed when the function returns, and so leaves the window's children before cleanup()
    // destroys the window.
    QListWidget stock(m_window);
    // The font, the geometry and the entries are taken from the tested list, the added entry
    // included, so that a difference in the results can come only from the way the entries are
    // laid out.
    stock.setFont(list->font());
    stock.setGeometry(list->geometry());
    for (int row = 0; row < list->count(); ++row)
        stock.addItem(list->item(row)->text());
    // A child made after its parent has been shown stays hidden until it is shown itself.
    stock.show();
    // Item views put their layout off until the event loop runs. Both are laid out now, as
    // otherwise the scroll bars and the rectangles read below could still be those from before the
    // font and the entries changed.
    list->doItemsLayout();
    stock.doItemsLayout();

    // The maximum is how far the contents reach past the viewport, and 0 when they fit. With both
    // lists of the same size, equal maxima mean contents equally wide here and equally high in the
    // next check.
    QCOMPARE(list->horizontalScrollBar()->maximum(), stock.horizontalScrollBar()->maximum());
    QCOMPARE(list->verticalScrollBar()->maximum(), stock.verticalScrollBar()->maximum());
    for (int row = 0; row < list->count(); ++row)
        QCOMPARE(list->visualItemRect(list->item(row)), stock.visualItemRect(stock.item(row)));
}

void ListWindowTest::keyboardSelection_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("position"); // -1: anywhere past the first entry

    using Keys = QList<int>;
    // With no current entry there is nothing to move from, so the first key only arrives at the
    // first entry: Down gives 0 here, but 1 after Home.
    QTest::newRow("Down before any pick") << Keys {Qt::Key_Down} << QString() << 0;
    QTest::newRow("Up before any pick") << Keys {Qt::Key_Up} << QString() << 0;
    QTest::newRow("Page Down before any pick") << Keys {Qt::Key_PageDown} << QString() << 0;
    QTest::newRow("first letter before any pick") << Keys {} << u"А"_s << 0;
    // End goes first to bring the list away from the first entry; otherwise Home would have
    // nothing to do and the row would prove little.
    QTest::newRow("Home") << Keys {Qt::Key_End, Qt::Key_Home} << QString() << 0;
    QTest::newRow("End, the reserve range") << Keys {Qt::Key_End} << QString() << 89;
    QTest::newRow("Home, Down") << Keys {Qt::Key_Home, Qt::Key_Down} << QString() << 1;
    QTest::newRow("End, Up") << Keys {Qt::Key_End, Qt::Key_Up} << QString() << 88;
    // How far a page goes depends on the height of an entry and so on the font, which is why these
    // rows name no exact position.
    QTest::newRow("Home, Page Down") << Keys {Qt::Key_Home, Qt::Key_PageDown} << QString() << -1;
    QTest::newRow("End, Page Up, Page Up")
        << Keys {Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageUp} << QString() << -1;
    // Letters typed in quick succession add up to one search text. "П" alone stops at 24, the
    // first name with that letter, while "Пенз" goes on to 57, Пензенская область.
    QTest::newRow("first letter") << Keys {} << u"П"_s << 24;
    QTest::newRow("first letters") << Keys {} << u"Пенз"_s << 57;
    QTest::newRow("first letter after Home") << Keys {Qt::Key_Home} << u"М"_s << 11;
    // The search starts from the current entry and goes round past the end, so from the last entry
    // "А" finds the first one again.
    QTest::newRow("first letter past the end") << Keys {Qt::Key_End} << u"А"_s << 0;
}

void ListWindowTest::keyboardSelection()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, typed);
    QFETCH(int, position);

    // A widget has the keyboard focus only in an active window, so this comes before the focus is
    // checked. The list is expected to have it already, without a click or setFocus().
    QVERIFY(Activate(m_window));
    QListWidget *list = List();
    QCOMPARE(QApplication::focusWidget(), list);
    for (int key : keys)
        QTest::keyClick(list, Qt::Key(key));
    // Typed as an X keyboard sends Cyrillic letters: the key code is the letter's capital.
    for (const QChar letter : typed) {
        // Qt's key code for a letter is the Unicode value of its capital, while the text keeps the
        // letter as typed: "е" goes out as the key 0x0415 with the text U+0435. sendKeyEvent()
        // takes the two separately, whereas keyClick() with a key code would leave no say over the
        // text.
        const auto key = Qt::Key(letter.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, list, key, QString(letter), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, list, key, QString(letter), Qt::NoModifier);
    }

    const int selected = list->currentRow();
    if (position >= 0)
        QCOMPARE(selected, position);
    else
        QVERIFY(selected > 0 && selected < 89);
    // The pointers are compared, so this asks for exactly one selected entry and that it is the
    // current one.
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem *> {list->item(selected)});
    QCOMPARE(Find<QLabel>(m_window, list_window::PickedName)->text(),
             ToQString(lookup::RowAtPosition(selected).ListName));
    QCOMPARE(Find<QLabel>(m_window, list_window::PickedCode)->text(),
             ToQString(lookup::RowAtPosition(selected).CodeLabel));
}

void ListWindowTest::deselectingEmptiesOnlyTheName()
{
    QListWidget *list = List();
    Select(76, Pick::ByMouse);
    // In a list of single selection, a click with Ctrl on the selected entry takes the selection
    // away. Select() has already scrolled the entry into view, so its rectangle can be used as it
    // is.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(76)).center());

    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(Find<QLabel>(m_window, list_window::PickedName)->text(), QString());
    // The name is emptied but the code stays: with nothing selected, the second label still shows
    // the code of the last pick.
    QCOMPARE(Find<QLabel>(m_window, list_window::PickedCode)->text(), u"77"_s);
}

void ListWindowTest::keysAfterADeselection_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("position"); // -1: further down, -2: further up

    // From "Калужская область", position 39.
    QTest::newRow("Ctrl+click, Down") << true << int(Qt::Key_Down) << 40;
    QTest::newRow("Ctrl+click, Up") << true << int(Qt::Key_Up) << 38;
    QTest::newRow("Ctrl+click, End") << true << int(Qt::Key_End) << 89;
    QTest::newRow("Ctrl+click, Page Down") << true << int(Qt::Key_PageDown) << -1;
    QTest::newRow("Ctrl+click, Page Up") << true << int(Qt::Key_PageUp) << -2;
    QTest::newRow("Ctrl+click, Home") << true << int(Qt::Key_Home) << 0;
    QTest::newRow("Ctrl+Space, Down") << false << int(Qt::Key_Down) << 40;
    QTest::newRow("Ctrl+Space, Up") << false << int(Qt::Key_Up) << 38;
    QTest::newRow("Ctrl+Space, End") << false << int(Qt::Key_End) << 89;
    QTest::newRow("Ctrl+Space, Page Down") << false << int(Qt::Key_PageDown) << -1;
}

void ListWindowTest::keysAfterADeselection()
{
    QFETCH(bool, byMouse);
    QFETCH(int, key);
    QFETCH(int, position);

    // The positions in the data table are counted from this one, 40 and 38 being its neighbours,
    // so they have to change with it. It lies far enough from both ends for a page in either
    // direction.
    constexpr int picked = 39;
    QVERIFY(Activate(m_window));
    QListWidget *list = List();
    Select(picked, Pick::ByMouse);
    if (byMouse)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(picked)).center());
    else
        QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(list->selectedItems().isEmpty());
    // Only the selection is gone; the entry is still the current one. This is what the next key
    // starts from, and why Down leads to 40 and not back to the first entry.
    QCOMPARE(list->currentRow(), picked);

    QTest::keyClick(list, Qt::Key(key));
    const int selected = list->currentRow();
    // A page must go further than an arrow key would: past 40 on the way down, before 38 on the
    // way up.
    if (position == -1)
        QVERIFY(selected > picked + 1);
    else if (position == -2)
        QVERIFY(selected < picked - 1);
    else
        QCOMPARE(selected, position);
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem *> {list->item(selected)});
    // The code label kept its old text through the deselection, so this shows that it follows
    // again once a key selects an entry.
    QCOMPARE(Find<QLabel>(m_window, list_window::PickedCode)->text(),
             ToQString(lookup::RowAtPosition(selected).CodeLabel));
}

void ListWindowTest::help_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("shown");

    QTest::newRow("at opening") << QStringList() << false;
    QTest::newRow("after Помощь") << QStringList {list_window::Help} << true;
    QTest::newRow("after Помощь, Скрыть")
        << QStringList {list_window::Help, list_window::Hide} << false;
    QTest::newRow("shown a second time")
        << QStringList {list_window::Help, list_window::Hide, list_window::Help} << true;
    // A disabled button takes no click.
    QTest::newRow("Скрыть while hidden") << QStringList {list_window::Hide} << false;
    QTest::newRow("Помощь while shown")
        << QStringList {list_window::Help, list_window::Help} << true;
}

void ListWindowTest::help()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, shown);

    // An entry is picked first so that the labels and the selection hold something that the help
    // buttons could disturb.
    Select(76, Pick::ByIndex);
    for (const QString &name : clicks)
        QTest::mouseClick(Find<QPushButton>(m_window, name), Qt::LeftButton);

    // isVisible() is true only when every parent is visible as well, so the check needs the window
    // on the screen, as init() leaves it. Only the state after the last click is checked; the
    // steps between have rows of their own.
    QCOMPARE(Find(m_window, list_window::HelpText)->isVisible(), shown);
    QCOMPARE(Find<QPushButton>(m_window, list_window::Hide)->isEnabled(), shown);
    QCOMPARE(Find<QPushButton>(m_window, list_window::Help)->isEnabled(), !shown);
    // Nothing else changes: both help buttons stay where they are, the rest stays as it was.
    for (const char *name :
         {list_window::Hide, list_window::Help, list_window::Back, list_window::Frame,
          list_window::PickedName, list_window::PickedCode, list_window::Regions})
        QVERIFY2(Find(m_window, QString::fromUtf8(name))->isVisible(), name);
    QCOMPARE(Find<QPushButton>(m_window, list_window::Hide)->geometry(), QRect(144, 232, 89, 57));
    QCOMPARE(Find<QPushButton>(m_window, list_window::Help)->geometry(), QRect(24, 232, 89, 57));
    QVERIFY(Find<QPushButton>(m_window, list_window::Back)->isEnabled());
    QCOMPARE(List()->selectedItems(), QList<QListWidgetItem *> {List()->item(76)});
    QCOMPARE(Find<QLabel>(m_window, list_window::PickedName)->text(), u"Москва"_s);
    QCOMPARE(Find<QLabel>(m_window, list_window::PickedCode)->text(), u"77"_s);
}

void ListWindowTest::helpTextShowsWhole()
{
    // The text is hidden when the window opens, so it is called up first and measured as the user
    // sees it.
    QTest::mouseClick(Find<QPushButton>(m_window, list_window::Help), Qt::LeftButton);
    auto *help = dynamic_cast<FittingLabel *>(Find<QLabel>(m_window, list_window::HelpText));
    QVERIFY(help->isVisible());
    QVERIFY(ShowsWhole(help));
}

void ListWindowTest::helpByKeyboardKeepsTheFocusOnAButton_data()
{
    // How the focused button is pressed: a key, or a screen reader's press action, which
    // leaves the focus where it is.
    QTest::addColumn<QKeyCombination>("key"); // none for the press action
    QTest::newRow("Space") << QKeyCombination(Qt::Key_Space);
    QTest::newRow("Return") << QKeyCombination(Qt::Key_Return);
    QTest::newRow("keypad Enter") << (Qt::KeypadModifier | Qt::Key_Enter);
    // Key_unknown is a mark and is never sent as a key; the test takes it as the sign to use the
    // press action instead.
    QTest::newRow("accessible press") << QKeyCombination(Qt::Key_unknown);
}

// The pressed button is disabled and the other enabled, and the focus passes to it, as the
// main window's buttons hand it on: the next press of the same key undoes the first.
void ListWindowTest::helpByKeyboardKeepsTheFocusOnAButton()
{
    QFETCH(QKeyCombination, key);

    QVERIFY(Activate(m_window));
    auto *help = Find<QPushButton>(m_window, list_window::Help);
    auto *hide = Find<QPushButton>(m_window, list_window::Hide);
    // The list has the focus when the window opens, so it is moved to the button that is to be
    // pressed first.
    help->setFocus();
    for (const bool shown : {true, false, true}) {
        // Asked for anew at each turn, because the focus has moved: the first press lands on
        // "Помощь" and shows the text, the second on "Скрыть " and hides it, the third on "Помощь"
        // again.
        QWidget *focused = QApplication::focusWidget();
        if (key.key() == Qt::Key_unknown)
            QAccessible::queryAccessibleInterface(focused)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        else
            QTest::keyClick(focused, key.key(), key.keyboardModifiers());
        // (The press action clicks as a button animates a click, a moment later.)
        QTRY_COMPARE(Find(m_window, list_window::HelpText)->isVisible(), shown);
        QCOMPARE(help->isEnabled(), !shown);
        QCOMPARE(QApplication::focusWidget(), shown ? hide : help);
    }
}

void ListWindowTest::focusAndTabOrder()
{
    QVERIFY(Activate(m_window));
    QCOMPARE(QApplication::focusWidget(), List());

    // The disabled "Скрыть " is skipped, and so is "Помощь" once disabled in its turn.
    QCOMPARE(TabThrough(3),
             (QStringList {list_window::Back, list_window::Help, list_window::Regions}));

    // Showing the help swaps which of the two buttons is enabled. The focus then goes back to the
    // list so that the second round of tabs starts from the same place as the first.
    QTest::mouseClick(Find<QPushButton>(m_window, list_window::Help), Qt::LeftButton);
    List()->setFocus();
    QCOMPARE(TabThrough(3),
             (QStringList {list_window::Back, list_window::Hide, list_window::Regions}));
}

void ListWindowTest::listTakesTheFocusWithNoEntry()
{
    // Nothing is picked at the opening, so no entry is current for a screen reader to speak as
    // the chosen one; the list itself has the focus, also when it comes back to it.
    QVERIFY(Activate(m_window));
    // No tabs is the state at the opening; three tabs go once round the window, as
    // focusAndTabOrder() shows, and end in the list again.
    for (int tabs : {0, 3}) {
        TabThrough(tabs);
        QCOMPARE(QApplication::focusWidget(), List());
        QVERIFY(!List()->currentIndex().isValid());
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(List());
        QVERIFY(list->state().focused);
        // Each entry is asked in turn, since the list's own state would not reveal an entry that
        // claims the focus or the selection beside it.
        for (int row = 0; row < list->childCount(); ++row) {
            QVERIFY2(!list->child(row)->state().focused, qPrintable(List()->item(row)->text()));
            QVERIFY(!list->child(row)->state().selected);
        }
    }
}

void ListWindowTest::noDefaultButton()
{
    for (const char *name : {list_window::Hide, list_window::Help, list_window::Back})
        QVERIFY2(!Find<QPushButton>(m_window, QString::fromUtf8(name))->isDefault(), name);

    // Enter in the list presses nothing.
    QVERIFY(Activate(m_window));
    QTest::keyClick(List(), Qt::Key_Return);
    // A window closed with deleteLater() exists until its deferred deletion is handled. Handling
    // it now makes sure that a window closed by Enter is really gone, so that the comparison below
    // would notice.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(OpenWindows<Форма2>(), QList<Форма2 *> {m_window});
    QVERIFY(!Find(m_window, list_window::HelpText)->isVisible());

    // A button with the focus takes Enter as it takes Space.
    Find<QPushButton>(m_window, list_window::Help)->setFocus();
    QTest::keyClick(Find<QPushButton>(m_window, list_window::Help), Qt::Key_Return);
    QVERIFY(Find(m_window, list_window::HelpText)->isVisible());
}

void ListWindowTest::accessibility()
{
    // Read as they are written, but for the trailing space of "Скрыть ".
    for (const char *name : {list_window::Hide, list_window::Help, list_window::Back}) {
        QCOMPARE(AccessibleRole(Find(m_window, QString::fromUtf8(name))), QAccessible::Button);
        QCOMPARE(AccessibleName(Find(m_window, QString::fromUtf8(name))),
                 Find<QPushButton>(m_window, QString::fromUtf8(name))->text().trimmed());
    }
    QCOMPARE(AccessibleName(Find(m_window, list_window::Frame)), u"Данные"_s);

    // Qt keeps the interface in a cache of its own, so it must not be deleted here.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(List());
    QCOMPARE(list->role(), QAccessible::List);
    QVERIFY(!list->text(QAccessible::Name).isEmpty());
    // The children are the entries alone, in the order of the rows, so a child's index can serve
    // as a position: 76 is Москва, 89 the last of the 90.
    QCOMPARE(list->childCount(), 90);
    QCOMPARE(list->child(76)->role(), QAccessible::ListItem);
    QCOMPARE(list->child(76)->text(QAccessible::Name), u"Москва"_s);
    QCOMPARE(list->child(89)->text(QAccessible::Name), u"Резерв МВД России"_s);

    // The labels are named for what they show, empty or not, and tell it as their description.
    const std::pair<const char *, QString> labels[] = {
        {list_window::PickedName, u"Выбранный регион"_s},
        {list_window::PickedCode, u"Код выбранного региона"_s}};
    for (const auto &[name, label] : labels) {
        QCOMPARE(AccessibleName(Find(m_window, QString::fromUtf8(name))), label);
        QCOMPARE(AccessibleDescription(Find(m_window, QString::fromUtf8(name))), QString());
    }
    // From here on the same labels are read with an entry picked: the description changes to the
    // text shown, while the name, checked again at the end, stays the same.
    Select(76, Pick::ByIndex);
    QVERIFY(list->child(76)->state().selected);
    for (const auto &[name, text] :
         {std::pair<const char *, QString> {list_window::PickedName, u"Москва"_s},
          {list_window::PickedCode, u"77"_s}}) {
        QCOMPARE(AccessibleRole(Find(m_window, QString::fromUtf8(name))), QAccessible::StaticText);
        QCOMPARE(AccessibleDescription(Find(m_window, QString::fromUtf8(name))), text);
    }
    QCOMPARE(AccessibleName(Find(m_window, list_window::PickedName)), u"Выбранный регион"_s);
}

void ListWindowTest::onlyTheFocusedControlIsFocused_data()
{
    QTest::addColumn<int>("tabs"); // from the list: 1 reaches "Обратно", 3 comes back
    QTest::addColumn<QString>("focused");

    QTest::newRow("the list") << 0 << list_window::Regions;
    QTest::newRow("Обратно") << 1 << list_window::Back;
    QTest::newRow("Помощь") << 2 << list_window::Help;
    QTest::newRow("back in the list") << 3 << list_window::Regions;
}

void ListWindowTest::onlyTheFocusedControlIsFocused()
{
    QFETCH(int, tabs);
    QFETCH(QString, focused);

    QVERIFY(Activate(m_window));
    // The entry is picked before the tabs, so that in each row there is a current entry which
    // could wrongly claim the focus.
    Select(40, Pick::ByMouse);
    TabThrough(tabs);
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);

    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(List());
    // Gathers every entry that claims the focus, so the comparison finds one too many as well as
    // the wrong one. With the focus in the list only entry 40 may claim it, and with the focus on
    // a button none.
    QStringList claiming;
    for (int row = 0; row < list->childCount(); ++row) {
        if (list->child(row)->state().focused)
            claiming.append(list->child(row)->text(QAccessible::Name));
    }
    const bool inList = focused == list_window::Regions;
    QCOMPARE(claiming, inList ? QStringList {List()->item(40)->text()} : QStringList());
    QAccessibleInterface *control = QAccessible::queryAccessibleInterface(Find(m_window, focused));
    QVERIFY(control);
    QVERIFY(control->state().focused);
    // The entry stays picked, and the keys go on from it once the list has the focus again.
    QCOMPARE(List()->selectedItems(), QList<QListWidgetItem *> {List()->item(40)});
    if (inList) {
        // Down leads to 41 only if entry 40 is still the current one after the way round through
        // the buttons.
        QTest::keyClick(List(), Qt::Key_Down);
        QCOMPARE(List()->currentRow(), 41);
    }
}

void ListWindowTest::codeIsSpokenWithTheEntry_data()
{
    QTest::addColumn<int>("clicked"); // the entry clicked first, or -1 for none
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said"); // the focused entry's description

    using Keys = QList<int>;
    QTest::newRow("Down, the first entry")
        << -1 << Keys {Qt::Key_Down} << u"Адыгея"_s << u"Код: 01"_s;
    QTest::newRow("End, the reserve range")
        << -1 << Keys {Qt::Key_End} << u"Резерв МВД России"_s << u"Код: 90-99"_s;
    QTest::newRow("click") << 76 << Keys {} << u"Москва"_s << u"Код: 77"_s;
    // From 76, Up goes to position 75, whose code is 76: the code said must be that of the entry
    // reached, not of the one clicked.
    QTest::newRow("click, then Up")
        << 76 << Keys {Qt::Key_Up} << u"Ярославская область"_s << u"Код: 76"_s;
}

void ListWindowTest::codeIsSpokenWithTheEntry()
{
    QFETCH(int, clicked);
    QFETCH(QList<int>, keys);
    QFETCH(QString, name);
    QFETCH(QString, said);

    QVERIFY(Activate(m_window));
    // For -1 nothing is clicked, and the keys start from a list without a current entry.
    if (clicked >= 0)
        Select(clicked, Pick::ByMouse);
    for (int key : keys)
        QTest::keyClick(List(), Qt::Key(key));

    // A screen reader speaks the focused entry's name and description; the display test
    // listens for them on the accessibility bus.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(List());
    // Name and description are joined into one string for each focused entry, as in "Москва / Код:
    // 77". Comparing the whole list then also proves that exactly one entry has the focus.
    QStringList focused;
    for (int row = 0; row < list->childCount(); ++row) {
        if (list->child(row)->state().focused)
            focused.append(list->child(row)->text(QAccessible::Name) + u" / "_s +
                           list->child(row)->text(QAccessible::Description));
    }
    QCOMPARE(focused, QStringList {name + u" / "_s + said});
    // The code said is the one shown.
    QCOMPARE(u"Код: "_s + Find<QLabel>(m_window, list_window::PickedCode)->text(), said);
}

// Supplies main(), which creates the application object and runs the slots of the class. The
// include after it brings in the code moc makes for a class declared in a .cpp file, and has to
// follow the class declaration.
QTEST_MAIN(ListWindowTest)
#include "list_window_test.moc"
