// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QLabel>

// A label that always shows its whole text inside its fixed rectangle, whatever font the
// machine resolves: a text too long for one line wraps at word boundaries, and one whose ink
// still would be cut is drawn in a font stepped down just far enough (see text_fit.h).
//
// setText and setFont hide QLabel's versions on purpose: every text and font given through a
// FittingLabel pointer is fitted, and the text of a label with an accessible name of its own is
// its accessible description.
class FittingLabel : public QLabel
{
public:
    explicit FittingLabel(QWidget *parent = nullptr);

    void setText(const QString &text);
    // The largest font the label uses; smaller sizes of it are taken only when needed.
    void setFont(const QFont &font);
    QFont fullFont() const { return FullFont; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Fit();
    bool Fits(const QFont &font, bool wrapped) const;

    QFont FullFont;
    bool FitPending = false;
};
