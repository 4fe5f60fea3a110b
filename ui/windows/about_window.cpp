// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "windows/about_window.h"

#include "desktop/fonts.h"
#include "identity.h"
#include "widgets/fitting_label.h"
#include "widgets/pictures.h"
#include "widgets/steady_cursor.h"
#include "widgets/text_colour.h"
#include "widgets/twips.h"
#include "widgets/utf16_text.h"
#include "windows/form_window.h"
#include "windows/window_switch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Форма3::Форма3(QWidget *parent)
    : QWidget(parent)
    , Текст2(new QLineEdit(ToQString(AuthorEmail), this))
    , Текст1(new QLineEdit(ToQString(AuthorHomepage), this))
    , Комманда1(new QPushButton(QStringLiteral("ОК"), this))
    , Изображение1(new QLabel(this))
    , Метка4(new FittingLabel(this))
    , Метка3(new FittingLabel(this))
    , Метка2(new FittingLabel(this))
    , Метка1(new FittingLabel(this))
{
    PrepareForm(this,
                {.Name = QStringLiteral("Форма3"),
                 .Title = QStringLiteral("О программе!"),
                 .Frame = {.Left = 3105,
                           .Top = 3330,
                           .Width = 5205,
                           .Height = 3720,
                           .Buttons = TitleBar::CaptionOnly,
                           .OnTaskbar = true}});

    Текст2->setObjectName(QStringLiteral("Текст2"));
    Текст2->setGeometry(TwipsRect(2160, 1680, 2895, 315));
    SetTextColour(Текст2, QPalette::Text, QColor(0, 0, 255));
    Текст2->setAccessibleName(QStringLiteral("Электронная почта автора"));
    // Opened at the start of the address, not scrolled to its end.
    Текст2->setCursorPosition(0);

    Текст1->setObjectName(QStringLiteral("Текст1"));
    Текст1->setGeometry(TwipsRect(2160, 1200, 2895, 375));
    SetTextColour(Текст1, QPalette::Text, QColor(255, 0, 0));
    Текст1->setAccessibleName(QStringLiteral("Домашняя страница автора"));
    Текст1->setCursorPosition(0);

    // Either address can be typed over with a paste as long as a text box takes.
    for (QLineEdit *address : {Текст2, Текст1})
        StopBlinkingWhenLong(address);

    Комманда1->setObjectName(QStringLiteral("Комманда1"));
    Комманда1->setGeometry(TwipsRect(1680, 3120, 2175, 375));
    // Not the window's default button: Enter and Space press it only while it has the focus.
    Комманда1->setAutoDefault(true);

    Изображение1->setObjectName(QStringLiteral("Изображение1"));
    Изображение1->setGeometry(TwipsRect(120, 1080, 1920, 1140));
    ShowPicture(Изображение1, {QStringLiteral(":/minivan.gif"), QStringLiteral(":/minivan@2x.gif")},
                QStringLiteral("Фотография минивэна"));

    Метка4->setObjectName(QStringLiteral("Метка4"));
    Метка4->setGeometry(TwipsRect(1200, 480, 2055, 375));
    Метка4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Метка4->setFont(LayoutFont(MsSerif, 15, 400));
    Метка4->setText(QStringLiteral("Version 2.0"));

    Метка3->setObjectName(QStringLiteral("Метка3"));
    Метка3->setGeometry(TwipsRect(2280, 2040, 2415, 255));
    Метка3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Метка3->setText(QStringLiteral("Автор: Зорвельд"));

    Метка2->setObjectName(QStringLiteral("Метка2"));
    Метка2->setGeometry(TwipsRect(1080, 0, 2535, 495));
    Метка2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColour(Метка2, QPalette::WindowText, QColor(0, 0, 255));
    Метка2->setFont(LayoutFont(MsSansSerif, 18, 700));
    Метка2->setText(QStringLiteral("Nomerograf"));

    Метка1->setObjectName(QStringLiteral("Метка1"));
    Метка1->setGeometry(TwipsRect(840, 2400, 3255, 615));
    Метка1->setAlignment(Qt::AlignCenter);
    SetTextColour(Метка1, QPalette::WindowText, QColor(64, 0, 64));
    Метка1->setText(QStringLiteral("Позволяет определить по номеру автомобиля город или "
                                   "область, где он зарегистрирован."));

    FinishForm(this, {Комманда1, Текст1, Текст2});

    connect(Комманда1, &QPushButton::clicked, this, &Форма3::Комманда1Click);
}

void Форма3::Комманда1Click()
{
    // Nothing follows the switch, so nothing here relies on this window outliving it.
    SwitchWindow(this, Window::Main);
}
