// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// How the main window bears a huge paste on a real display, in process: for each length, the
// time Ctrl+V takes until the window is drawn again, the time the next keys (one that moves the
// cursor, one that edits) take until they are drawn, and the processor time the window then uses
// over a few seconds of doing nothing. The text is "Москва " over and over, from the program's
// own clipboard. The same is measured for the yardstick, Qt's own line edit alone in a window.
// Prints figures, the targets, and a line for each of the program's figures that misses one; it
// is not a test.
//
// usage: paste_benchmark KEY_LIMIT_MS [LENGTH...]
//   (lengths by default: 65536 100000 300000 1000000 10000000)

#include "desktop/platform.h"
#include "plain_line_edit.h"
#include "shell/application.h"
#include "shell/switch_window.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <optional>
#include <utility>

namespace {

// A window at rest uses next to no processor time: no cursor blinks in a text that long.
constexpr double IdleLimitPercent = 1.0;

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

struct Figures
{
    qsizetype Kept = 0;
    double PasteMs = 0;
    double NextKeyMs = 0;
    double BackspaceMs = 0;
    double IdlePercent = 0;
};

// Pastes into the window's line edit named "T" and destroys the window; nothing when the window
// never showed.
std::optional<Figures> Measure(QWidget *window, qsizetype length)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        delete window;
        return std::nullopt;
    }
    auto *edit = window->findChild<QLineEdit *>(QStringLiteral("T"));
    QApplication::clipboard()->setText(
        QStringLiteral("Москва ").repeated(length / 7 + 1).left(length));
    edit->setFocus();
    QTest::qWait(200);

    Figures figures;
    figures.PasteMs =
        Timed(edit, [edit] { QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); });
    figures.Kept = edit->text().size();
    figures.NextKeyMs = Timed(edit, [edit] { QTest::keyClick(edit, Qt::Key_Left); });
    figures.BackspaceMs = Timed(edit, [edit] { QTest::keyClick(edit, Qt::Key_Backspace); });

    constexpr int idleMilliseconds = 3000;
    const double before = ProcessorSeconds();
    QTest::qWait(idleMilliseconds);
    figures.IdlePercent = (ProcessorSeconds() - before) / (idleMilliseconds / 1000.0) * 100;
    delete window;
    return figures;
}

void Print(const char *who, qsizetype length, const Figures &figures)
{
    std::printf("%-9s %9lld pasted, %9lld kept: paste %8.1f ms, next key %7.1f ms, Backspace "
                "%7.1f ms, idle %5.1f %% of a core\n",
                who, static_cast<long long>(length), static_cast<long long>(figures.Kept),
                figures.PasteMs, figures.NextKeyMs, figures.BackspaceMs, figures.IdlePercent);
    std::fflush(stdout);
}

// The program's figures that miss their targets, one line each.
QStringList Misses(qsizetype length, const Figures &figures, double keyLimitMs)
{
    QStringList misses;
    const std::pair<const char *, double> keys[] = {
        {"Ctrl+V", figures.PasteMs},
        {"the next key", figures.NextKeyMs},
        {"Backspace", figures.BackspaceMs},
    };
    for (const auto &[key, milliseconds] : keys) {
        if (milliseconds > keyLimitMs)
            misses.append(QStringLiteral("MISSES: %1 pasted: %2 drawn after %3 ms")
                              .arg(length)
                              .arg(QLatin1String(key))
                              .arg(milliseconds, 0, 'f', 1));
    }
    if (figures.IdlePercent > IdleLimitPercent)
        misses.append(QStringLiteral("MISSES: %1 pasted: idle at %2 %% of a core")
                          .arg(length)
                          .arg(figures.IdlePercent, 0, 'f', 1));
    return misses;
}

} // namespace

int main(int argc, char *argv[])
{
    PrepareTextEncoding();
    QApplication application(argc, argv);
    PrepareApplication(application);
    if (argc < 2) {
        std::fprintf(stderr, "usage: paste_benchmark KEY_LIMIT_MS [LENGTH...]\n");
        return 2;
    }
    const double keyLimitMs = QByteArray(argv[1]).toDouble();
    QList<qsizetype> lengths;
    for (int i = 2; i < argc; ++i)
        lengths.append(QByteArray(argv[i]).toLongLong());
    if (lengths.isEmpty())
        lengths = {65536, 100000, 300000, 1000000, 10000000};

    QStringList misses;
    for (const qsizetype length : lengths) {
        const std::optional<Figures> own = Measure(OpenWindow(Window::Main), length);
        const std::optional<Figures> plain = Measure(PlainLineEditWindow(), length);
        if (!own || !plain) {
            std::printf("the window never showed\n");
            return 0;
        }
        Print("program", length, *own);
        Print("QLineEdit", length, *plain);
        misses += Misses(length, *own, keyLimitMs);
    }
    std::printf("targets for the program: each key, Ctrl+V included, drawn within %.0f ms; idle "
                "under %.1f %% of a core\n",
                keyLimitMs, IdleLimitPercent);
    std::printf("%s\n",
                qPrintable(misses.isEmpty() ? QStringLiteral("every figure meets its target")
                                            : misses.join(u'\n')));
    return 0;
}
