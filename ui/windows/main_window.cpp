// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "windows/main_window.h"

#include "desktop/fonts.h"
#include "lookup/resolve_query.h"
#include "widgets/fitting_label.h"
#include "widgets/picture_button.h"
#include "widgets/pictures.h"
#include "widgets/text_colour.h"
#include "widgets/twips.h"
#include "widgets/utf16_text.h"
#include "windows/form_window.h"
#include "windows/help_pair.h"
#include "windows/query_box.h"
#include "windows/window_switch.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <initializer_list>

namespace {

// Screen readers speak a change of the focused control's description, not a change elsewhere in
// the window; the focus stays where the query was asked from, in the text box or on the button,
// while the answer shows in its label. Both carry the last answer so.
void AnnounceAnswer(const QString &answer, std::initializer_list<QWidget *> askedFrom)
{
    const QString said = QStringLiteral("Ответ: ") + answer;
    for (QWidget *control : askedFrom)
        control->setAccessibleDescription(said);
}

} // namespace

Форма1::Форма1(QWidget *parent)
    : QWidget(parent)
    , Комманда5(new PictureButton(QStringLiteral("Скрыть "), u"bulb_unlit", this))
    , Комманда4(new PictureButton(QStringLiteral("Помощь"), u"bulb_lit", this))
    , Комманда3(new PictureButton(QStringLiteral("О программе"), u"app_icon_32", this))
    , Комманда1(new PictureButton(QStringLiteral("Список"), u"sign_arrow_right", this))
    , Комманда2(new QPushButton(QStringLiteral("Показать"), this))
    , T(new QueryBox(this))
    , Рамка1(new QGroupBox(QStringLiteral("Данные"), this))
    , M(new FittingLabel(Рамка1))
    , Изображение2(new QLabel(this))
    , Изображение1(new QLabel(this))
    , Метка1(new FittingLabel(this))
{
    PrepareForm(this,
                {.Name = QStringLiteral("Форма1"),
                 .Title = QStringLiteral("Nomerograf 2.0"),
                 .Icon = LoadIcon(
                     {QStringLiteral(":/app_icon_16.png"), QStringLiteral(":/app_icon_32.png")}),
                 .Frame = {.Left = 3615,
                           .Top = 3330,
                           .Width = 5550,
                           .Height = 4110,
                           .Buttons = TitleBar::MenuAndClose,
                           .OnTaskbar = true}});

    Комманда5->setObjectName(QStringLiteral("Комманда5"));
    Комманда5->setGeometry(TwipsRect(480, 3120, 1335, 855));
    Комманда5->hide();

    Комманда4->setObjectName(QStringLiteral("Комманда4"));
    Комманда4->setGeometry(TwipsRect(480, 3120, 1335, 855));

    Комманда3->setObjectName(QStringLiteral("Комманда3"));
    Комманда3->setGeometry(TwipsRect(2160, 3120, 1335, 855));

    Комманда1->setObjectName(QStringLiteral("Комманда1"));
    Комманда1->setGeometry(TwipsRect(3960, 3120, 1335, 855));

    Комманда2->setObjectName(QStringLiteral("Комманда2"));
    Комманда2->setGeometry(TwipsRect(3600, 960, 1695, 375));
    Комманда2->setDefault(true);

    // Enter clicks whichever button has the focus, as in a dialog; outside a dialog Qt leaves
    // this off unless asked.
    const QList<QPushButton *> buttons = {Комманда5, Комманда4, Комманда3, Комманда1, Комманда2};
    for (QPushButton *button : buttons)
        button->setAutoDefault(true);

    T->setObjectName(QStringLiteral("T"));
    T->setGeometry(TwipsRect(240, 960, 3135, 315));
    T->setAccessibleName(QStringLiteral("Код или название региона"));

    Рамка1->setObjectName(QStringLiteral("Рамка1"));
    Рамка1->setGeometry(TwipsRect(120, 1440, 5295, 1575));

    M->setObjectName(QStringLiteral("M"));
    M->setGeometry(TwipsRect(120, 480, 5055, 975));
    M->setAlignment(Qt::AlignCenter);
    SetTextColour(M, QPalette::WindowText, QColor(0, 0, 255));
    M->setFont(LayoutFont(MsSerif, 18.75, 500));
    M->setAccessibleName(QStringLiteral("Ответ"));

    Изображение2->setObjectName(QStringLiteral("Изображение2"));
    Изображение2->setGeometry(TwipsRect(3360, -240, 1920, 1140));
    ShowPicture(Изображение2, {QStringLiteral(":/minivan.gif"), QStringLiteral(":/minivan@2x.gif")},
                QStringLiteral("Фотография минивэна"));

    Изображение1->setObjectName(QStringLiteral("Изображение1"));
    Изображение1->setGeometry(TwipsRect(240, 0, 1875, 930));
    ShowPicture(Изображение1, {QStringLiteral(":/sedan.gif"), QStringLiteral(":/sedan@2x.gif")},
                QStringLiteral("Фотография серебристого седана сбоку"));

    Метка1->setObjectName(QStringLiteral("Метка1"));
    Метка1->setGeometry(TwipsRect(120, 240, 5055, 495));
    SetTextColour(Метка1, QPalette::WindowText, QColor(255, 0, 0));
    SetUpHelp(Метка1,
              QStringLiteral("Впишите в строку город область или номер где зарегистрирован этот "
                             "автомобиль а вам покажется обратная информация."),
              Комманда5);

    FinishForm(this, {T, Комманда2, Комманда1, Комманда3, Комманда4, Комманда5});

    connect(qApp, &QApplication::focusChanged, this, &Форма1::FocusChanged);
    connect(Комманда2, &QPushButton::clicked, this, &Форма1::Комманда2Click);
    connect(Комманда4, &QPushButton::clicked, this, &Форма1::Комманда4Click);
    connect(Комманда5, &QPushButton::clicked, this, &Форма1::Комманда5Click);
    connect(Комманда1, &QPushButton::clicked, this, &Форма1::Комманда1Click);
    connect(Комманда3, &QPushButton::clicked, this, &Форма1::Комманда3Click);
}

Форма1::~Форма1()
{
    // Tearing the window down moves the focus once more, after this object has stopped being a
    // Форма1; the handler must not see that.
    disconnect(qApp, &QApplication::focusChanged, this, &Форма1::FocusChanged);
}

void Форма1::keyPressEvent(QKeyEvent *event)
{
    // Reached only by an Enter no focused button took, so it belongs to the default button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        Комманда2->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Форма1::FocusChanged(QWidget *, QWidget *now)
{
    // As in a dialog: a focused button is the one Enter presses and is drawn as the default, so
    // "Показать" gives up its default look meanwhile and takes it back when the focus moves on
    // (Qt would otherwise draw two defaults, and drop the look for good once "Показать" itself
    // had the focus).
    auto *button = qobject_cast<QPushButton *>(now);
    const bool otherButton = button && button != Комманда2 && button->window() == this;
    if (!now || now->window() == this)
        Комманда2->setDefault(!otherButton);
}

void Форма1::Комманда2Click()
{
    if (const auto answer = lookup::ResolveQuery(ToUtf16(T->text()))) {
        M->setText(ToQString(*answer));
        T->setText(QString());
        AnnounceAnswer(ToQString(*answer), {T, Комманда2});
    }
}

void Форма1::Комманда4Click()
{
    Метка1->show();
    Комманда5->show();
    Изображение1->hide();
    Изображение2->hide();
    Комманда4->hide();
}

void Форма1::Комманда5Click()
{
    // "Помощь" takes back its place and, from a keyboard user, the focus, which would pass on to
    // the text box. ("Скрыть " gets it that way, being next after "Помощь".)
    Комманда4->show();
    HandFocusBack(Комманда5, Комманда4);
    Метка1->hide();
    Комманда5->hide();
    Изображение1->show();
    Изображение2->show();
}

void Форма1::Комманда1Click()
{
    SwitchWindow(this, Window::List);
}

void Форма1::Комманда3Click()
{
    SwitchWindow(this, Window::About);
}
