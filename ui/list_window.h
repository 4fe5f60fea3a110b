#pragma once

#include <QWidget>

// The region list window.
class Форма2 : public QWidget
{
public:
    explicit Форма2(QWidget *parent = nullptr);

    // The load step, run by the shell once the window is built and before it is shown.
    void Форма2Load();
};
