// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "control_names.h"
#include "window_checks.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolTip>

#include <map>

using namespace Qt::StringLiterals;
using namespace window_checks;

namespace {

// A desktop's dark palette: light text on dark windows, as dark themes give.
QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::ToolTipBase, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::ToolTipText, QColor(0xee, 0xee, 0xee));
    return dark;
}

// Each coloured text of the windows, by window, control and the role it is drawn in.
struct NamedColour
{
    Window In;
    const char *Control;
    QPalette::ColorRole Role;
    QColor Colour;
};

const NamedColour NamedColours[] = {
    {Window::Main, main_window::Answer, QPalette::WindowText, QColor(0, 0, 255)},
    {Window::Main, main_window::HelpText, QPalette::WindowText, QColor(255, 0, 0)},
    {Window::List, list_window::PickedName, QPalette::WindowText, QColor(0, 128, 0)},
    {Window::List, list_window::PickedCode, QPalette::WindowText, QColor(192, 0, 0)},
    {Window::List, list_window::HelpText, QPalette::WindowText, QColor(0, 0, 255)},
    {Window::About, about_window::Email, QPalette::Text, QColor(0, 0, 255)},
    {Window::About, about_window::HomePage, QPalette::Text, QColor(255, 0, 0)},
    {Window::About, about_window::ProgramName, QPalette::WindowText, QColor(0, 0, 255)},
    {Window::About, about_window::Purpose, QPalette::WindowText, QColor(64, 0, 64)},
};

// How far the caption of a picture button stands out from the face it is drawn on: the largest
// difference in grey between a pixel of the caption's strip, below the picture, and the colour
// most of that strip has.
int CaptionContrast(QWidget *button)
{
    const QImage image = Rendered(button).convertToFormat(QImage::Format_RGB32);
    const int scale = qRound(image.devicePixelRatio());
    const int top = (button->height() - button->fontMetrics().height() - 4) * scale;
    std::map<int, int> greys;
    for (int y = top; y < image.height() - 3 * scale; ++y) {
        for (int x = 3 * scale; x < image.width() - 3 * scale; ++x)
            ++greys[qGray(image.pixel(x, y))];
    }
    const auto face = std::max_element(greys.begin(), greys.end(), [](auto a, auto b) {
                          return a.second < b.second;
                      })->first;
    int contrast = 0;
    for (const auto &[grey, count] : greys)
        contrast = qMax(contrast, qAbs(grey - face));
    return contrast;
}

} // namespace

class DarkDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void surface_data();
    void surface();
    void popupsOpenedFromAWindow_data();
    void popupsOpenedFromAWindow();
    void disabledCaptionLooksDisabled_data();
    void disabledCaptionLooksDisabled();

private:
    QPalette m_desktopPalette;
};

void DarkDesktopTest::initTestCase()
{
    PrepareTestApplication();
    m_desktopPalette = QApplication::palette();
}

void DarkDesktopTest::cleanup()
{
    DestroyAllWindows();
    QApplication::setPalette(m_desktopPalette);
}

void DarkDesktopTest::surface_data()
{
    QTest::addColumn<Window>("target");
    QTest::addColumn<bool>("dark");
    for (const auto &[name, target] : EveryWindow) {
        QTest::addRow("%s window, light desktop", name) << target << false;
        QTest::addRow("%s window, dark desktop", name) << target << true;
    }
}

void DarkDesktopTest::surface()
{
    QFETCH(Window, target);
    QFETCH(bool, dark);
    if (dark)
        QApplication::setPalette(DarkPalette());
    const QPalette desktop = QApplication::palette();

    QWidget *window = OpenOnScreen<QWidget>(target);
    QVERIFY(window);

    // On a dark desktop the toolkit's standard light surface; on a light one the desktop's own.
    const QPalette expected = dark ? window->style()->standardPalette() : desktop;
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text, QPalette::Button,
          QPalette::ButtonText, QPalette::Highlight, QPalette::HighlightedText}) {
        // A window the user has left for another is drawn in the same colours.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            QCOMPARE(window->palette().color(group, role), expected.color(group, role));
    }
    QVERIFY(window->palette().color(QPalette::Window).lightness() > 200);

    // Every named colour is kept, and is drawn on that surface.
    for (const NamedColour &named : NamedColours) {
        if (named.In != target)
            continue;
        QWidget *control = Find(window, QString::fromUtf8(named.Control));
        QVERIFY2(control, named.Control);
        const QPalette::ColorRole surface =
            named.Role == QPalette::Text ? QPalette::Base : QPalette::Window;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            QCOMPARE(control->palette().color(group, named.Role), named.Colour);
            QCOMPARE(control->palette().color(group, surface), expected.color(group, surface));
        }
    }
}

void DarkDesktopTest::popupsOpenedFromAWindow_data()
{
    QTest::addColumn<Window>("target");
    QTest::addColumn<QString>("box");
    QTest::newRow("main window's query box") << Window::Main << main_window::Query;
    QTest::newRow("About window's address") << Window::About << about_window::HomePage;
}

void DarkDesktopTest::popupsOpenedFromAWindow()
{
    QFETCH(Window, target);
    QFETCH(QString, box);
    QApplication::setPalette(DarkPalette());
    QWidget *window = OpenOnScreen<QWidget>(target);
    QVERIFY(window);
    auto *edit = Find<QLineEdit>(window, box);
    QVERIFY(edit);
    const QPalette surface = window->palette();

    // The text box's context menu, and any submenu of it, on the window's own light surface
    // with its dark text.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(4, 4),
                              edit->mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(edit, &request);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QList<QMenu *> menus = menu->findChildren<QMenu *>();
    menus.prepend(menu);
    for (const QMenu *shown : menus) {
        for (const QPalette::ColorRole role :
             {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text}) {
            QCOMPARE(shown->palette().color(role), surface.color(role));
        }
    }
    menu->close();

    // A tooltip, pale with dark text as on a light desktop.
    QToolTip::showText(edit->mapToGlobal(QPoint(4, 4)), u"Подсказка"_s, edit);
    QWidget *tip = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowType() == Qt::ToolTip && widget->isVisible())
            tip = widget;
    }
    QVERIFY(tip);
    QVERIFY(tip->palette().color(QPalette::ToolTipBase).lightness() > 200);
    QVERIFY(tip->palette().color(QPalette::ToolTipText).lightness() < 100);
    QToolTip::hideText();
}

void DarkDesktopTest::disabledCaptionLooksDisabled_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light desktop") << false;
    QTest::newRow("dark desktop") << true;
}

// The list window's "Скрыть ", disabled while the help is hidden, beside the enabled "Помощь":
// its caption is drawn, and paler.
void DarkDesktopTest::disabledCaptionLooksDisabled()
{
    QFETCH(bool, dark);
    if (dark)
        QApplication::setPalette(DarkPalette());

    QWidget *window = OpenOnScreen<QWidget>(Window::List);
    QVERIFY(window);
    QWidget *disabled = Find(window, list_window::Hide);
    QWidget *enabled = Find(window, list_window::Help);
    QVERIFY(!disabled->isEnabled());
    QVERIFY(enabled->isEnabled());

    const int pale = CaptionContrast(disabled);
    const int plain = CaptionContrast(enabled);
    QVERIFY2(plain > 150, qPrintable(QString::number(plain)));
    QVERIFY2(pale > 20 && pale < plain * 2 / 3,
             qPrintable(u"%1 against %2"_s.arg(pale).arg(plain)));
}

QTEST_MAIN(DarkDesktopTest)
#include "dark_desktop_test.moc"
