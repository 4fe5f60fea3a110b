// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "widgets/fitting_label.h"

#include "widgets/text_fit.h"

FittingLabel::FittingLabel(QWidget *parent)
    : QLabel(parent)
    , FullFont(font())
{
    // Plain text only: a name is never taken for markup.
    setTextFormat(Qt::PlainText);
}

void FittingLabel::setText(const QString &text)
{
    QLabel::setText(text);
    // A label with a name of its own (an answer's) is read by that name, with what it shows as
    // its description; one without is read by its text, as Qt reads every label.
    if (!accessibleName().isEmpty())
        setAccessibleDescription(text);
    Fit();
}

void FittingLabel::setFont(const QFont &font)
{
    FullFont = font;
    Fit();
}

void FittingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    Fit();
}

void FittingLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    if (FitPending)
        Fit();
}

bool FittingLabel::Fits(const QFont &font, bool wrapped) const
{
    const QRect room = contentsRect();
    const int flags = static_cast<int>(alignment()) | (wrapped ? Qt::TextWordWrap : 0);
    // A word longer than the line overhangs it, so it counts as not fitting.
    return InkInside(InkRect(text(), font, room, flags, this), room);
}

void FittingLabel::Fit()
{
    // Each size tried loads a font of its own, so a label nobody can see yet (the help texts
    // hidden until asked for) is fitted when it is first shown, not while its window starts.
    FitPending = !isVisible();
    if (FitPending)
        return;

    // One line where it fits, else wrapped, at the largest size where either does.
    bool wrap = false;
    const QFont font = text().isEmpty()
        ? FullFont
        : LargestFittingFont(FullFont, [this, &wrap](const QFont &candidate) {
              for (const bool wrapped : {false, true}) {
                  if (Fits(candidate, wrapped)) {
                      wrap = wrapped;
                      return true;
                  }
              }
              return false;
          });
    setWordWrap(wrap);
    QLabel::setFont(font);
}
