#pragma once

#include <QWidget>

// The About window.
class Форма3 : public QWidget
{
public:
    explicit Форма3(QWidget *parent = nullptr);
};
