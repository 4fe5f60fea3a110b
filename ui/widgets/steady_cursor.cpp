// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "widgets/steady_cursor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>

namespace {

// How many boxes want the cursor still, and the desktop's flash time to give back when none
// does. Only the box with the focus blinks, so one at most holds it; counted all the same, so
// that no order of focus and text changes gives the flash time back while a long text has the
// focus.
struct StillCursor
{
    int Holders = 0;
    int DesktopPeriod = 0;
};

StillCursor &Still()
{
    static StillCursor still;
    return still;
}

class BlinkRule : public QObject
{
public:
    explicit BlinkRule(QLineEdit *box)
        : QObject(box)
        , Box(box)
    {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &BlinkRule::TextChanged);
    }

    ~BlinkRule() override { Hold(false); }

    BlinkRule(const BlinkRule &) = delete;
    BlinkRule &operator=(const BlinkRule &) = delete;

protected:
    // Seen before the box starts or stops blinking for the focus, so that it starts with the
    // flash time it is to have. The box may be half destroyed by a focus-out: it is not read then.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            Hold(Long(Box->text()));
        else if (event->type() == QEvent::FocusOut)
            Hold(false);
        return QObject::eventFilter(watched, event);
    }

private:
    static bool Long(const QString &text) { return text.size() > LongestBlinkingText; }

    void TextChanged(const QString &text) { Hold(Box->hasFocus() && Long(text)); }

    void Hold(bool still)
    {
        if (still == Holding)
            return;
        Holding = still;
        StillCursor &shared = Still();
        QStyleHints *hints = QGuiApplication::styleHints();
        if (still && shared.Holders++ == 0) {
            shared.DesktopPeriod = hints->cursorFlashTime();
            hints->setCursorFlashTime(0);
        } else if (!still && --shared.Holders == 0) {
            hints->setCursorFlashTime(shared.DesktopPeriod);
        }
    }

    QLineEdit *Box;
    bool Holding = false;
};

} // namespace

void StopBlinkingWhenLong(QLineEdit *box)
{
    new BlinkRule(box);
}
