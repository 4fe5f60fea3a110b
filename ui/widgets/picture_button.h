// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPushButton>

class QStyleOptionButton;

// A push button that shows its 32x32 picture centred above its caption, in the style of the
// large toolbar-like buttons along the bottom of the windows.
class PictureButton : public QPushButton
{
public:
    // picture names the embedded 32x32 picture, NAME.png, whose twin for doubled screens is
    // NAME@2x.png.
    PictureButton(const QString &caption, QStringView picture, QWidget *parent = nullptr);

    static constexpr int PictureSide = 32;

    // Gives the caption the largest size of its font that keeps it whole below the picture.
    // Call it once the button has its geometry.
    void FitCaption();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Whether the caption, drawn in font, lies whole inside the button below its picture.
    bool CaptionFits(const QFont &font) const;

    // Picture and caption stacked and centred in the button's contents; the room is what the
    // caption's ink may fill, from just below the picture to the bottom of the contents.
    struct Stack
    {
        QRect Picture;
        QRect Caption;
        QRect CaptionRoom;
    };
    Stack Arrange(const QStyleOptionButton &option, const QFontMetrics &metrics) const;
};
