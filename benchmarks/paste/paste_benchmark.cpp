// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// How the main window bears a huge paste on a real display, in process: for each length, the
// time Ctrl+V takes until the window is drawn again, the time the next keys (one that moves the
// cursor, one that edits) take until they are drawn, and the processor time the window then uses
// over a few seconds of doing nothing. The text is "Москва " over and over, from the program's
// own clipboard. Prints figures; it is not a test.
//
// usage: paste_benchmark [LENGTH...]   (default: 65536 100000 300000 1000000 10000000)

#include "shell/application.h"
#include "shell/switch_window.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

double ProcessorSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Milliseconds the step takes with the line edit drawn again after it.
template<typename Step> double Timed(QLineEdit *edit, Step step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    edit->repaint();
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

void Measure(qsizetype length)
{
    QWidget *window = OpenWindow(Window::Main);
    if (!QTest::qWaitForWindowExposed(window)) {
        std::printf("the window never showed\n");
        return;
    }
    auto *edit = window->findChild<QLineEdit *>(QStringLiteral("T"));
    QApplication::clipboard()->setText(
        QStringLiteral("Москва ").repeated(length / 7 + 1).left(length));
    edit->setFocus();
    QTest::qWait(200);

    const double paste =
        Timed(edit, [edit] { QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); });
    const qsizetype kept = edit->text().size();
    const double nextKey = Timed(edit, [edit] { QTest::keyClick(edit, Qt::Key_Left); });
    const double typed = Timed(edit, [edit] { QTest::keyClick(edit, Qt::Key_Backspace); });

    constexpr int idleMilliseconds = 3000;
    const double before = ProcessorSeconds();
    QTest::qWait(idleMilliseconds);
    const double idle = (ProcessorSeconds() - before) / (idleMilliseconds / 1000.0) * 100;

    std::printf("%9lld pasted, %9lld kept: paste %8.1f ms, next key %7.1f ms, Backspace %7.1f ms, "
                "idle %5.1f %% of a core\n",
                static_cast<long long>(length), static_cast<long long>(kept), paste, nextKey, typed,
                idle);
    std::fflush(stdout);
    delete window;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    PrepareApplication(application);
    QList<qsizetype> lengths;
    for (int i = 1; i < argc; ++i)
        lengths.append(QByteArray(argv[i]).toLongLong());
    if (lengths.isEmpty())
        lengths = {65536, 100000, 300000, 1000000, 10000000};
    for (const qsizetype length : lengths)
        Measure(length);
    return 0;
}
