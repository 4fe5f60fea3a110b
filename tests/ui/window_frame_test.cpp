// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// The outer shape of the three windows: caption, fixed place and size, title-bar buttons, place
// on or off the taskbar and window icon.

#include "window_checks.h"

using namespace Qt::StringLiterals;
using namespace window_checks;

class WindowFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void frame_data();
    void frame();
};

void WindowFrameTest::initTestCase()
{
    PrepareTestApplication();
}

void WindowFrameTest::cleanup()
{
    DestroyAllWindows();
}

void WindowFrameTest::frame_data()
{
    QTest::addColumn<Window>("target");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QRect>("geometry"); // of the client area, in pixels
    // A tool window is the one Qt keeps off the taskbar.
    QTest::addColumn<Qt::WindowType>("type");
    // Title-bar hints the window must have, and ones it must not. (Qt itself adds the window menu
    // to a tool window with a close button; the X11 hints the list window sets leave it out.)
    QTest::addColumn<Qt::WindowFlags>("present");
    QTest::addColumn<Qt::WindowFlags>("absent");
    QTest::addColumn<bool>("icon"); // of 16 and 32 pixels

    const Qt::WindowFlags minMax = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    QTest::newRow("main") << Window::Main << u"Nomerograf 2.0"_s << QRect(241, 222, 370, 274)
                          << Qt::Window << (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
                          << minMax << true;
    QTest::newRow("list") << Window::List << u"Список"_s << QRect(224, 205, 377, 297) << Qt::Tool
                          << Qt::WindowFlags(Qt::WindowCloseButtonHint) << minMax << true;
    // A caption and nothing else on its title bar.
    QTest::newRow("About") << Window::About << u"О программе!"_s << QRect(207, 222, 347, 248)
                           << Qt::Window << Qt::WindowFlags()
                           << (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | minMax |
                               Qt::WindowContextHelpButtonHint)
                           << false;
}

void WindowFrameTest::frame()
{
    QFETCH(Window, target);
    QFETCH(QString, title);
    QFETCH(QRect, geometry);
    QFETCH(Qt::WindowType, type);
    QFETCH(Qt::WindowFlags, present);
    QFETCH(Qt::WindowFlags, absent);
    QFETCH(bool, icon);

    QWidget *window = OpenOnScreen<QWidget>(target);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(window->geometry(), geometry);
    QCOMPARE(window->minimumSize(), geometry.size());
    QCOMPARE(window->maximumSize(), geometry.size());
    QVERIFY(!window->parentWidget());

    const Qt::WindowFlags flags = window->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, type);
    QVERIFY(flags & Qt::WindowTitleHint);
    QCOMPARE(flags & present, present);
    QCOMPARE(flags & absent, Qt::WindowFlags());

    const QIcon windowIcon = window->windowIcon();
    if (!icon) {
        QVERIFY(windowIcon.isNull());
        return;
    }
    for (const int side : {16, 32}) {
        QVERIFY(windowIcon.availableSizes().contains(QSize(side, side)));
        QVERIFY(!windowIcon.pixmap(side, side).isNull());
    }
}

QTEST_MAIN(WindowFrameTest)
#include "window_frame_test.moc"
