// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// What a careless or hostile user can throw at the windows through their own controls: huge
// pastes, texts no keyboard layout produces, and clicks and keys faster than a switch.

#include "control_names.h"
#include "window_driver.h"

#include "lookup/resolve_query.h"
#include "shell/application.h"
#include "shell/switch_window.h"
#include "widgets/steady_cursor.h"
#include "windows/about_window.h"
#include "windows/list_window.h"
#include "windows/main_window.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <initializer_list>

using namespace Qt::StringLiterals;
using namespace window_checks;
using namespace window_driver;

Q_DECLARE_METATYPE(Window)

namespace {

// A text made of exactly these UTF-16 code units, NULs and lone surrogates included.
QString Units(std::initializer_list<char16_t> units)
{
    return QStringView(units.begin(), qsizetype(units.size())).toString();
}

// Region names and codes over and over, as a careless paste of a whole document would bring
// them, cut to exactly bytes of UTF-8.
QString PastedDocument(qsizetype bytes)
{
    const QString line = u"Москва 77; Саратовская область 64; Резерв МВД России 90-99; "_s;
    const qsizetype lineBytes = line.toUtf8().size();
    QString text = line.repeated(bytes / lineBytes);
    text += QString(bytes - text.toUtf8().size(), u'7');
    return text;
}

// Counts the events of one type an object receives, for as long as the counter lives.
class EventCounter : public QObject
{
public:
    EventCounter(QObject *watched, QEvent::Type type, int *count)
        : m_type(type)
        , m_count(count)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++*m_count;
        return false;
    }

private:
    QEvent::Type m_type;
    int *m_count;
};

QString WindowName(Window window)
{
    switch (window) {
    case Window::Main:
        return main_window::Form;
    case Window::List:
        return list_window::Form;
    case Window::About:
        return about_window::Form;
    }
    return {};
}

// The ways input can follow a click that leaves its window.
enum class Delivery {
    OneByOne,      // each event handled before the next arrives, all for the window left
    Queued,        // all queued before the first is handled, all for the window left
    ToWhatIsThere, // each goes to the window on screen by then: under the pointer, or open
};

// The buttons that switch windows: where each is, where it leads, and where Enter pressed at
// once in the window it opened leads in turn ("ОК" has the focus in the About window, the list
// has it in the list window, the empty T in the main window).
struct SwitchingButton
{
    const char *Caption;
    Window From;
    ControlName Name;
    Window To;
    Window AfterEnter;
};
constexpr SwitchingButton SwitchingButtons[] = {
    {"Список", Window::Main, main_window::ToList, Window::List, Window::List},
    {"О программе", Window::Main, main_window::ToAbout, Window::About, Window::Main},
    {"Обратно", Window::List, list_window::Back, Window::Main, Window::Main},
    {"ОК", Window::About, about_window::Ok, Window::Main, Window::Main},
};

} // namespace

Q_DECLARE_METATYPE(Delivery)

class BadInputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void hugePasteIsLeftAlone_data();
    void hugePasteIsLeftAlone();
    void longTextKeepsTheCursorStill_data();
    void longTextKeepsTheCursorStill();
    void oddTextsAreAnsweredOrLeftAlone_data();
    void oddTextsAreAnsweredOrLeftAlone();
    void fastClicksOnASwitchingButton_data();
    void fastClicksOnASwitchingButton();
    void enterRightAfterASwitchingClick_data();
    void enterRightAfterASwitchingClick();

private:
    // Asks the main window for query through its controls: a click into T, everything in it
    // selected, the query typed over it and Enter.
    static void Ask(QWidget *main, const QString &query);
};

void BadInputTest::initTestCase()
{
    PrepareTestApplication();
    DropRaiseNotices();
}

void BadInputTest::cleanup()
{
    DestroyAllWindows();
}

void BadInputTest::Ask(QWidget *main, const QString &query)
{
    ClickThroughWindow(Find(main, main_window::Query));
    KeyThroughWindow(main, Qt::Key_A, QString(), Qt::ControlModifier);
    Type(main, query);
    KeyThroughWindow(main, Qt::Key_Return);
}

void BadInputTest::hugePasteIsLeftAlone_data()
{
    QTest::addColumn<QString>("document");
    const QString moscow = u"Москва "_s;
    QTest::newRow("a page that fits") << moscow.repeated(65536 / 7 + 1).left(65536);
    QTest::newRow("1 MiB of names and codes") << PastedDocument(qsizetype(1) << 20);
    QTest::newRow("10 MiB of names and codes") << PastedDocument(qsizetype(10) << 20);
    QTest::newRow("Москва, a million characters")
        << moscow.repeated(1'000'000 / 7 + 1).left(1'000'000);
    QTest::newRow("Москва, ten million characters")
        << moscow.repeated(10'000'000 / 7 + 1).left(10'000'000);
}

void BadInputTest::hugePasteIsLeftAlone()
{
    QFETCH(QString, document);
    QWidget *main = OpenOnScreen<QWidget>(Window::Main);
    QVERIFY(main);
    auto *query = Find<QLineEdit>(main, main_window::Query);
    auto *answer = Find<QLabel>(main, main_window::Answer);
    Ask(main, u"77"_s);
    const QString earlier = answer->text();
    QVERIFY(!earlier.isEmpty());
    // Room for a whole page; a longer paste is cut to the room there is, as Qt cuts it.
    QVERIFY(query->maxLength() >= 65536);
    const QString kept = document.left(query->maxLength());

    QGuiApplication::clipboard()->setText(document);
    QElapsedTimer timer;
    timer.start();
    KeyThroughWindow(main, Qt::Key_V, QString(), Qt::ControlModifier);
    Settle();
    const qint64 pasteTook = timer.elapsed();
    QCOMPARE(query->text(), kept);

    // With nothing happening, the long text is not drawn again: its cursor no longer blinks.
    int paints = 0;
    const EventCounter counter(query, QEvent::Paint, &paints);
    QTest::qWait(1200);
    QCOMPARE(paints, 0);

    timer.restart();
    ClickThroughWindow(Find(main, main_window::Show));
    Settle();
    const qint64 pressTook = timer.elapsed();
    qInfo("%lld characters pasted into T in %lld ms; pressing Показать took %lld ms",
          static_cast<long long>(document.size()), static_cast<long long>(pasteTook),
          static_cast<long long>(pressTook));

    // No answer, and nothing changed.
    QCOMPARE(answer->text(), earlier);
    QCOMPARE(query->text(), kept);
    // And the window goes on answering, its cursor blinking again.
    Ask(main, u"Москва"_s);
    QCOMPARE(answer->text(), u"77"_s);
    QCOMPARE(query->text(), QString());
    QCOMPARE(OpenWindows<QWidget>(), QList<QWidget *> {main});
    paints = 0;
    QTest::qWait(1200);
    QVERIFY(paints > 0);
}

void BadInputTest::longTextKeepsTheCursorStill_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("box");
    // Where the focus goes afterwards: back out of the long text by Ctrl+A and a key, or into
    // the window's other text box.
    QTest::addColumn<QString>("then");

    QTest::newRow("T") << Window::Main << main_window::Query << u"typed over"_s;
    QTest::newRow("About, home page") << Window::About << about_window::HomePage << u"typed over"_s;
    QTest::newRow("About, e-mail") << Window::About << about_window::Email << u"typed over"_s;
    QTest::newRow("About, home page, then into the e-mail box")
        << Window::About << about_window::HomePage << about_window::Email;
}

void BadInputTest::longTextKeepsTheCursorStill()
{
    QFETCH(Window, window);
    QFETCH(QString, box);
    QFETCH(QString, then);

    QWidget *open = OpenOnScreen<QWidget>(window);
    QVERIFY(open);
    auto *input = Find<QLineEdit>(open, box);
    ClickThroughWindow(input);
    QGuiApplication::clipboard()->setText(PastedDocument(qsizetype(1) << 20));
    KeyThroughWindow(open, Qt::Key_V, QString(), Qt::ControlModifier);
    Settle();
    QVERIFY(input->text().size() > LongestBlinkingText);

    // With nothing happening, the long text is not drawn again: its cursor does not blink.
    int paints = 0;
    {
        const EventCounter counter(input, QEvent::Paint, &paints);
        QTest::qWait(1200);
    }
    QCOMPARE(paints, 0);

    // A short text with the focus blinks again, in this box or the next.
    QLineEdit *next = input;
    if (then == u"typed over") {
        KeyThroughWindow(open, Qt::Key_A, QString(), Qt::ControlModifier);
        Type(open, u"77");
    } else {
        next = Find<QLineEdit>(open, then);
        ClickThroughWindow(next);
    }
    QVERIFY(next->hasFocus());
    QVERIFY(next->text().size() <= LongestBlinkingText);
    const EventCounter counter(next, QEvent::Paint, &paints);
    QTest::qWait(1200);
    QVERIFY(paints > 0);
}

void BadInputTest::oddTextsAreAnsweredOrLeftAlone_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted");

    const std::pair<const char *, QString> texts[] = {
        {"NUL alone", Units({0})},
        {"NUL inside a code", Units({u'7', 0, u'7'})},
        {"NUL after a code", Units({u'7', u'7', 0})},
        {"NUL after a name", u"Москва"_s + QChar(0)},
        {"lone high surrogate", Units({0xD83D})},
        {"lone low surrogate", Units({0xDE97})},
        {"lone surrogate after a code", Units({u'7', u'7', 0xD83D})},
        {"surrogate pair swapped", Units({0xDE97, 0xD83D})},
        {"combining mark on a digit", Units({u'7', 0x0301, u'7'})},
        {"combining marks alone", Units({0x0301, 0x0308, 0x20DD})},
        {"combining mark after a name", u"Москва"_s + QChar(0x0308)},
        {"right-to-left mark before a code", Units({0x200F, u'7', u'7'})},
        {"right-to-left override before a name", QChar(0x202E) + u"Москва"_s},
        {"left-to-right embedding around a code", Units({0x202A, u'7', u'7', 0x202C})},
        {"byte order mark before a code", Units({0xFEFF, u'7', u'7'})},
        {"emoji", u"🚗"_s},
        {"emoji after a code", u"77🚗"_s},
        {"flag", u"🇷🇺"_s},
        {"family joined by zero-width joiners", u"👨‍👩‍👧"_s},
        {"emoji with skin tone after a name", u"Москва👍🏽"_s},
    };
    for (const auto &[name, text] : texts) {
        QTest::addRow("%s, pasted", name) << text << true;
        QTest::addRow("%s, typed", name) << text << false;
    }
}

void BadInputTest::oddTextsAreAnsweredOrLeftAlone()
{
    QFETCH(QString, text);
    QFETCH(bool, pasted);

    QWidget *main = OpenOnScreen<QWidget>(Window::Main);
    QVERIFY(main);
    auto *query = Find<QLineEdit>(main, main_window::Query);
    auto *answer = Find<QLabel>(main, main_window::Answer);
    Ask(main, u"Москва"_s);
    const QString earlier = answer->text();

    if (pasted) {
        QGuiApplication::clipboard()->setText(text);
        KeyThroughWindow(main, Qt::Key_V, QString(), Qt::ControlModifier);
    } else {
        Type(main, text);
    }
    // The text box may refuse some of it (a keyboard's NUL, say); what it holds is the query.
    const QString entered = query->text();
    ClickThroughWindow(Find(main, main_window::Show));
    Settle();
    // Drawing the odd text is where a text engine would trip.
    QVERIFY(!main->grab().isNull());

    if (const auto expected = lookup::ResolveQuery(ToUtf16(entered))) {
        QCOMPARE(answer->text(), ToQString(*expected));
        QCOMPARE(query->text(), QString());
    } else {
        QCOMPARE(answer->text(), earlier);
        QCOMPARE(query->text(), entered);
    }
    QCOMPARE(OpenWindows<QWidget>(), QList<QWidget *> {main});
}

void BadInputTest::fastClicksOnASwitchingButton_data()
{
    QTest::addColumn<Window>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<Window>("to");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<Delivery>("delivery");

    const std::pair<const char *, Delivery> deliveries[] = {
        {"one by one", Delivery::OneByOne},
        {"queued", Delivery::Queued},
        {"where the pointer is", Delivery::ToWhatIsThere},
    };
    for (const SwitchingButton &each : SwitchingButtons) {
        for (const auto &[how, delivery] : deliveries) {
            QTest::addRow("%s, double-click, %s", each.Caption, how)
                << each.From << each.Name << each.To << 2 << delivery;
            QTest::addRow("%s, triple-click, %s", each.Caption, how)
                << each.From << each.Name << each.To << 3 << delivery;
        }
    }
}

void BadInputTest::fastClicksOnASwitchingButton()
{
    QFETCH(Window, from);
    QFETCH(QString, button);
    QFETCH(Window, to);
    QFETCH(int, clicks);
    QFETCH(Delivery, delivery);

    QPointer<QWidget> left = OpenOnScreen<QWidget>(from);
    QVERIFY(left);
    auto *pressed = Find<QPushButton>(left, button);
    QVERIFY(pressed);
    int clicked = 0;
    connect(pressed, &QPushButton::clicked, [&clicked] { ++clicked; });

    switch (delivery) {
    case Delivery::OneByOne:
        ClickThroughWindow(pressed, clicks);
        break;
    case Delivery::Queued:
        QueueClicks(pressed, clicks);
        break;
    case Delivery::ToWhatIsThere: {
        const QPoint spot = pressed->mapToGlobal(pressed->rect().center());
        for (int click = 0; click < clicks; ++click) {
            QWidget *under = QApplication::topLevelAt(spot);
            if (!under || !under->isVisible())
                break;
            QTest::mouseClick(under->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              under->mapFromGlobal(spot));
        }
        break;
    }
    }
    Settle();

    QVERIFY(left.isNull());
    QCOMPARE(OpenWindows<QWidget>().size(), 1);
    // A click still reaching another window is that window's own, ordinary click; the window
    // left must have taken exactly the first.
    if (delivery != Delivery::ToWhatIsThere) {
        QCOMPARE(OpenWindows<QWidget>().constFirst()->objectName(), WindowName(to));
        QCOMPARE(clicked, 1);
    }
}

void BadInputTest::enterRightAfterASwitchingClick_data()
{
    QTest::addColumn<Window>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<Delivery>("delivery");
    QTest::addColumn<Window>("expected");

    for (const SwitchingButton &each : SwitchingButtons) {
        QTest::addRow("%s, Enter for the window left", each.Caption)
            << each.From << each.Name << Delivery::OneByOne << each.To;
        QTest::addRow("%s, Enter queued for the window left", each.Caption)
            << each.From << each.Name << Delivery::Queued << each.To;
        QTest::addRow("%s, Enter for the window opened", each.Caption)
            << each.From << each.Name << Delivery::ToWhatIsThere << each.AfterEnter;
    }
}

void BadInputTest::enterRightAfterASwitchingClick()
{
    QFETCH(Window, from);
    QFETCH(QString, button);
    QFETCH(Delivery, delivery);
    QFETCH(Window, expected);

    QPointer<QWidget> left = OpenOnScreen<QWidget>(from);
    QVERIFY(left);
    auto *pressed = Find<QPushButton>(left, button);
    QVERIFY(pressed);

    switch (delivery) {
    case Delivery::OneByOne:
        ClickThroughWindow(pressed);
        if (left)
            KeyThroughWindow(left, Qt::Key_Return);
        break;
    case Delivery::Queued:
        QueueClicks(pressed, 1);
        // The click gives the button the focus, so this Enter is for the button itself.
        QCoreApplication::postEvent(
            pressed, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s));
        QCoreApplication::postEvent(
            pressed, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, u"\r"_s));
        break;
    case Delivery::ToWhatIsThere:
        ClickThroughWindow(pressed);
        Settle();
        QCOMPARE(OpenWindows<QWidget>().size(), 1);
        KeyThroughWindow(OpenWindows<QWidget>().constFirst(), Qt::Key_Return);
        break;
    }
    Settle();

    QVERIFY(left.isNull());
    QCOMPARE(OpenWindows<QWidget>().size(), 1);
    QCOMPARE(OpenWindows<QWidget>().constFirst()->objectName(), WindowName(expected));
}

QTEST_MAIN(BadInputTest)
#include "bad_input_test.moc"
