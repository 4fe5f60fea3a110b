// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "control_names.h"
#include "window_checks.h"

#include "identity.h"
#include "shell/application.h"
#include "shell/switch_window.h"
#include "widgets/fitting_label.h"
#include "windows/about_window.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace window_checks;

// Checks the About window against fixed expectations: its controls and their order, geometry,
// texts, colours, fonts, picture, focus, keys and accessibility. Qt Test opens a fresh window in
// init() before a test function, or before each row of a data-driven one, and cleanup() destroys
// what is open afterwards, so edits and closed windows don't carry over. The functions ending in
// _data fill their tables before init() runs for that test, so they can't use m_window. Controls
// are looked up by the object names in about_window, and the tests share no other state than
// m_window.
class AboutWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void creationOrderAndKinds();
    void controlGeometry_data();
    void controlGeometry();
    void texts_data();
    void texts();
    void everyTextShowsWhole_data();
    void everyTextShowsWhole();
    void coloursAndFonts();
    void picture();
    void focusAndTabOrder();
    void keyOnOk_data();
    void keyOnOk();
    void enterInAnAddressPressesNothing();
    void addressesEditableAndCopyable();
    void accessibility();

private:
    // Looked up anew at each call, so it needs m_window to point at a live window.
    QPushButton *Ok() const { return Find<QPushButton>(m_window, about_window::Ok); }

    // Not an owner: set by init() and nulled by cleanup(). In keyOnOk the window dies during the
    // test, and this pointer is stale from then until cleanup().
    Форма3 *m_window = nullptr;
};

void AboutWindowTest::initTestCase()
{
    PrepareTestApplication();
}

// If the window doesn't open, the failed check makes Qt Test skip the test body, so the tests may
// use m_window without checking it.
void AboutWindowTest::init()
{
    m_window = OpenOnScreen<Форма3>(Window::About);
    QVERIFY(m_window);
}

// Takes no window as argument, since after keyOnOk the open window is the main one and m_window no
// longer points at anything alive.
void AboutWindowTest::cleanup()
{
    DestroyAllWindows();
    m_window = nullptr;
}

void AboutWindowTest::creationOrderAndKinds()
{
    // Compared as a whole list, so a missing, extra or reordered child fails. It is not the tab
    // order: Email comes before HomePage here and after it in focusAndTabOrder.
    const QStringList expected = {about_window::Email,       about_window::HomePage,
                                  about_window::Ok,          about_window::Minivan,
                                  about_window::Version,     about_window::Author,
                                  about_window::ProgramName, about_window::Purpose};
    QCOMPARE(ChildNames(m_window), expected);

    QVERIFY(Find<QLineEdit>(m_window, about_window::Email));
    QVERIFY(Find<QLineEdit>(m_window, about_window::HomePage));
    QVERIFY(Ok());
    QVERIFY(Ok()->icon().isNull());
    // Each ControlName converts to its UTF-8 C string here, which serves both for the lookup and
    // as the failure message.
    for (const char *name : {about_window::Minivan, about_window::Version, about_window::Author,
                             about_window::ProgramName, about_window::Purpose})
        QVERIFY2(Find<QLabel>(m_window, QString::fromUtf8(name)), name);
}

void AboutWindowTest::controlGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // in pixels

    // Rectangles are x, y, width, height within the parent. HomePage covers rows 80 to 104 and
    // Email rows 112 to 132, so the home page stands above the e-mail address although it is
    // created later.
    QTest::newRow("Текст2") << about_window::Email << QRect(144, 112, 193, 21);
    QTest::newRow("Текст1") << about_window::HomePage << QRect(144, 80, 193, 25);
    QTest::newRow("Комманда1") << about_window::Ok << QRect(112, 208, 145, 25);
    QTest::newRow("Изображение1") << about_window::Minivan << QRect(8, 72, 128, 76);
    QTest::newRow("Метка4") << about_window::Version << QRect(80, 32, 137, 25);
    QTest::newRow("Метка3") << about_window::Author << QRect(152, 136, 161, 17);
    QTest::newRow("Метка2") << about_window::ProgramName << QRect(72, 0, 169, 33);
    QTest::newRow("Метка1") << about_window::Purpose << QRect(56, 160, 217, 41);
}

void AboutWindowTest::controlGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QCOMPARE(Find(m_window, name)->geometry(), geometry);
}

void AboutWindowTest::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("Текст2, the e-mail address") << about_window::Email << ToQString(AuthorEmail);
    QTest::newRow("Текст1, the home page") << about_window::HomePage << ToQString(AuthorHomepage);
    // Escapes show which alphabet is meant: Latin "OK" looks the same but would not compare equal.
    QTest::newRow("Комманда1, Cyrillic letters") << about_window::Ok << u"\u041e\u041a"_s;
    QTest::newRow("Метка4") << about_window::Version << u"Version 2.0"_s;
    QTest::newRow("Метка3") << about_window::Author << u"Автор: Зорвельд"_s;
    QTest::newRow("Метка2") << about_window::ProgramName << u"Nomerograf"_s;
    QTest::newRow("Метка1") << about_window::Purpose
                            << u"Позволяет определить по номеру автомобиля город или область, "
                               "где он зарегистрирован."_s;
}

void AboutWindowTest::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    QWidget *control = Find(m_window, name);
    QVERIFY(control);
    QCOMPARE(ShownText(control), text);
    // No access keys: nothing is underlined and Alt+letter does nothing.
    QVERIFY(!text.contains(u'&'));
}

void AboutWindowTest::everyTextShowsWhole_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {about_window::Version, about_window::Author, about_window::ProgramName,
                             about_window::Purpose})
        QTest::newRow(name) << QString::fromUtf8(name);
}

void AboutWindowTest::everyTextShowsWhole()
{
    QFETCH(QString, name);
    // The cast gives null for a plain QLabel as well as for a missing one, so the next check also
    // proves the label's type.
    auto *label = dynamic_cast<FittingLabel *>(Find<QLabel>(m_window, name));
    QVERIFY(label);
    QVERIFY(ShowsWhole(label));
    // Fitting may shrink the font but not enlarge it: a label whose full font is 15 points may be
    // shown at 15 or 12, not at 16.
    QVERIFY(label->font().pointSizeF() <= label->fullFont().pointSizeF());
}

void AboutWindowTest::coloursAndFonts()
{
    const auto label = [this](const char *name) {
        return dynamic_cast<FittingLabel *>(Find<QLabel>(m_window, QString::fromUtf8(name)));
    };
    const auto colour = [](QWidget *control, QPalette::ColorRole role) {
        return control->palette().color(role);
    };

    // A line edit draws its text in the Text role and a label in WindowText, hence the different
    // roles below.
    QCOMPARE(colour(Find<QLineEdit>(m_window, about_window::Email), QPalette::Text),
             QColor(0, 0, 255));
    QCOMPARE(colour(Find<QLineEdit>(m_window, about_window::HomePage), QPalette::Text),
             QColor(255, 0, 0));
    QCOMPARE(colour(label(about_window::ProgramName), QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(colour(label(about_window::Purpose), QPalette::WindowText), QColor(64, 0, 64));

    // Tests the left bit alone and leaves vertical alignment free, while Purpose must match
    // AlignCenter exactly, in both directions.
    for (const char *name :
         {about_window::Version, about_window::Author, about_window::ProgramName})
        QVERIFY2(label(name)->alignment() & Qt::AlignLeft, name);
    QCOMPARE(label(about_window::Purpose)->alignment(), Qt::AlignCenter);

    // The full font is checked, not font(), because the font in use may have been reduced to fit.
    const QFont version = label(about_window::Version)->fullFont();
    QCOMPARE(version.pointSizeF(), 15);
    QCOMPARE(version.weight(), QFont::Normal);
    QVERIFY(!version.italic());
    // QFontInfo names the family really found on the system, not the one asked for. A family
    // called "Sans Serif" contains both words, so the second condition is needed to reject it.
    const QString versionFace = QFontInfo(version).family();
    QVERIFY2(versionFace.contains(u"Serif"_s) && !versionFace.contains(u"Sans"_s),
             qPrintable(versionFace));

    const QFont name = label(about_window::ProgramName)->fullFont();
    QCOMPARE(name.pointSizeF(), 18);
    QCOMPARE(name.weight(), QFont::Bold);
    QVERIFY2(QFontInfo(name).family().contains(u"Sans"_s), qPrintable(QFontInfo(name).family()));

    for (const char *name : {about_window::Author, about_window::Purpose})
        QCOMPARE(label(name)->fullFont(), m_window->font());
}

// Both images are converted to one pixel format before the comparison, since QImages of different
// formats may compare unequal even when they show the same picture.
void AboutWindowTest::picture()
{
    const auto *photograph = Find<QLabel>(m_window, about_window::Minivan);
    QCOMPARE(photograph->pixmap().size(), QSize(128, 76));
    // The same photograph as the main window's.
    QCOMPARE(photograph->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             QImage(u":/minivan.gif"_s).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void AboutWindowTest::focusAndTabOrder()
{
    // Without an active window the application has no focus widget to compare.
    QVERIFY(Activate(m_window));
    QCOMPARE(QApplication::focusWidget(), Ok());

    // Starting from Ok, the third Tab comes back to Ok, so these three controls make up the whole
    // loop.
    QCOMPARE(TabThrough(3),
             (QStringList {about_window::HomePage, about_window::Email, about_window::Ok}));
}

void AboutWindowTest::keyOnOk_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void AboutWindowTest::keyOnOk()
{
    QFETCH(int, key);

    QVERIFY(Activate(m_window));
    // A QPointer becomes null when its object is destroyed, which a plain pointer such as m_window
    // can't show.
    QPointer<Форма3> about = m_window;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    // Windows released with deleteLater() wait for an event loop that the test doesn't return to,
    // so their deletion is carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(about.isNull());
    QCOMPARE(OpenWindows<QWidget>().count(), 1);
    QCOMPARE(OpenWindows<QWidget>().constFirst()->objectName(), main_window::Form);
}

void AboutWindowTest::enterInAnAddressPressesNothing()
{
    QVERIFY(Activate(m_window));
    for (const char *name : {about_window::HomePage, about_window::Email}) {
        Find<QLineEdit>(m_window, QString::fromUtf8(name))->setFocus();
        // The same key closes the window in keyOnOk; here the focus is in an address and the very
        // same window must remain.
        QTest::keyClick(Find<QLineEdit>(m_window, QString::fromUtf8(name)), Qt::Key_Return);
        // Carries out any pending deletion first, so a window on its way out isn't counted as
        // still open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(OpenWindows<Форма3>(), QList<Форма3 *> {m_window});
    }
    QVERIFY(!Ok()->isDefault());
}

void AboutWindowTest::addressesEditableAndCopyable()
{
    QVERIFY(Activate(m_window));
    for (const char *name : {about_window::HomePage, about_window::Email}) {
        QLineEdit *address = Find<QLineEdit>(m_window, QString::fromUtf8(name));
        QVERIFY2(!address->isReadOnly(), name);
        QVERIFY2(address->isEnabled(), name);
        const QString original = address->text();

        address->setFocus();
        QTest::keyClick(address, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(address, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), original);

        // End drops the selection left by Ctrl+A. Without it the typed "x" would replace the
        // address instead of being added to it.
        QTest::keyClick(address, Qt::Key_End);
        QTest::keyClicks(address, u"x"_s);
        QCOMPARE(address->text(), original + u"x"_s);
    }
}

void AboutWindowTest::accessibility()
{
    QCOMPARE(AccessibleRole(Ok()), QAccessible::Button);
    QCOMPARE(AccessibleName(Ok()), u"ОК"_s);
    for (const char *name : {about_window::HomePage, about_window::Email}) {
        QCOMPARE(AccessibleRole(Find<QLineEdit>(m_window, QString::fromUtf8(name))),
                 QAccessible::EditableText);
        QVERIFY2(!AccessibleName(Find<QLineEdit>(m_window, QString::fromUtf8(name))).isEmpty(),
                 name);
        // The value is what a screen reader reads out as the content of the box, apart from its
        // name.
        QCOMPARE(QAccessible::queryAccessibleInterface(
                     Find<QLineEdit>(m_window, QString::fromUtf8(name)))
                     ->text(QAccessible::Value),
                 Find<QLineEdit>(m_window, QString::fromUtf8(name))->text());
    }
    // The two boxes must be told apart by name alone, without sight of their place in the window.
    QVERIFY(AccessibleName(Find<QLineEdit>(m_window, about_window::HomePage)) !=
            AccessibleName(Find<QLineEdit>(m_window, about_window::Email)));
    // The picture is held by a QLabel like the texts, yet has to be announced as a graphic with a
    // name of its own.
    QCOMPARE(AccessibleRole(Find(m_window, about_window::Minivan)), QAccessible::Graphic);
    QVERIFY(!AccessibleName(Find(m_window, about_window::Minivan)).isEmpty());
    for (const char *name : {about_window::Version, about_window::Author, about_window::ProgramName,
                             about_window::Purpose}) {
        QCOMPARE(AccessibleRole(Find(m_window, QString::fromUtf8(name))), QAccessible::StaticText);
        QCOMPARE(AccessibleName(Find(m_window, QString::fromUtf8(name))),
                 Find<QLabel>(m_window, QString::fromUtf8(name))->text());
    }
}

// Supplies main() with a QApplication and runs the private slots. The .moc file is included after
// it because a Q_OBJECT class declared in a .cpp needs its generated code in the same file.
QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
