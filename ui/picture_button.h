#pragma once

#include <QPushButton>

// A push button that shows its 32x32 picture centred above its caption, in the style of the
// large toolbar-like buttons along the bottom of the windows.
class PictureButton : public QPushButton
{
public:
    PictureButton(const QString &caption, const QIcon &picture, QWidget *parent = nullptr);

    static constexpr int PictureSide = 32;

protected:
    void paintEvent(QPaintEvent *event) override;
};
