// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// Keys a user presses by habit from other programs do nothing here: no window has a cancel
// button, a help page or a close shortcut, and the program ends only when a window is closed.

#include "window_checks.h"

#include <QPointer>
#include <QSignalSpy>

using namespace window_checks;

class StrayKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void changeNothing_data();
    void changeNothing();
};

void StrayKeysTest::initTestCase()
{
    PrepareTestApplication();
    // A steady text cursor, so that two pictures of the same window differ only if it changed.
    QApplication::setCursorFlashTime(0);
}

void StrayKeysTest::cleanup()
{
    DestroyAllWindows();
}

void StrayKeysTest::changeNothing_data()
{
    QTest::addColumn<Window>("target");
    QTest::addColumn<QKeyCombination>("key");
    const QList<std::pair<const char *, QKeyCombination>> keys = {
        {"Escape", Qt::Key_Escape},
        {"F1", Qt::Key_F1},
        {"F10", Qt::Key_F10},
        {"Ctrl+W", Qt::ControlModifier | Qt::Key_W},
        {"Ctrl+Q", Qt::ControlModifier | Qt::Key_Q},
    };
    for (const auto &[window, target] : EveryWindow) {
        for (const auto &[name, key] : keys)
            QTest::addRow("%s %s", window, name) << target << key;
    }
}

// Sent with the focus on each control that can take it in turn.
void StrayKeysTest::changeNothing()
{
    QFETCH(Window, target);
    QFETCH(QKeyCombination, key);
    QPointer<QWidget> window = OpenOnScreen<QWidget>(target);
    QVERIFY(window);
    QVERIFY(Activate(window));
    const QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);

    QList<QWidget *> controls;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus))
            controls.append(control);
    }
    QVERIFY(!controls.isEmpty());

    for (QWidget *control : controls) {
        control->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), control);
        const QImage before = window->grab().toImage();

        QTest::keyClick(control, key.key(), key.keyboardModifiers());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QString where = control->objectName();
        QVERIFY2(window && window->isVisible(), qPrintable(where));
        QVERIFY2(OpenWindows<QWidget>() == QList<QWidget *> {window.data()}, qPrintable(where));
        QVERIFY2(lastWindowClosed.isEmpty(), qPrintable(where));
        QVERIFY2(QApplication::focusWidget() == control, qPrintable(where));
        QVERIFY2(window->grab().toImage() == before, qPrintable(where));
    }
}

QTEST_MAIN(StrayKeysTest)
#include "stray_keys_test.moc"
