#pragma once

#include <QPushButton>

// A push button that shows its 32x32 picture centred above its caption, in the style of the
// large toolbar-like buttons along the bottom of the windows.
class PictureButton : public QPushButton
{
public:
    PictureButton(const QString &caption, const QIcon &picture, QWidget *parent = nullptr);

    static constexpr int PictureSide = 32;

    // A button picture from its 32x32 file and its 64x64 twin for doubled screens.
    static QIcon Picture(const QString &normalFile, const QString &doubledFile);

protected:
    void paintEvent(QPaintEvent *event) override;
};
