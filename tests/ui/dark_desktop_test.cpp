// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "window_checks.h"

#include <QStyle>
#include <QTest>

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
    {Window::Main, "M", QPalette::WindowText, QColor(0, 0, 255)},
    {Window::Main, "Метка1", QPalette::WindowText, QColor(255, 0, 0)},
    {Window::List, "Label3", QPalette::WindowText, QColor(0, 128, 0)},
    {Window::List, "Label4", QPalette::WindowText, QColor(192, 0, 0)},
    {Window::List, "Метка1", QPalette::WindowText, QColor(0, 0, 255)},
    {Window::About, "Текст2", QPalette::Text, QColor(0, 0, 255)},
    {Window::About, "Текст1", QPalette::Text, QColor(255, 0, 0)},
    {Window::About, "Метка2", QPalette::WindowText, QColor(0, 0, 255)},
    {Window::About, "Метка1", QPalette::WindowText, QColor(64, 0, 64)},
};

} // namespace

class DarkDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void surface_data();
    void surface();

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
          QPalette::ButtonText}) {
        QCOMPARE(window->palette().color(role), expected.color(role));
    }
    QVERIFY(window->palette().color(QPalette::Window).lightness() > 200);

    // Every named colour is kept, and is drawn on that surface.
    for (const NamedColour &named : NamedColours) {
        if (named.In != target)
            continue;
        QWidget *control = Find(window, QString::fromUtf8(named.Control));
        QVERIFY2(control, named.Control);
        QCOMPARE(control->palette().color(named.Role), named.Colour);
        const QPalette::ColorRole surface =
            named.Role == QPalette::Text ? QPalette::Base : QPalette::Window;
        QCOMPARE(control->palette().color(surface), expected.color(surface));
    }
}

QTEST_MAIN(DarkDesktopTest)
#include "dark_desktop_test.moc"
