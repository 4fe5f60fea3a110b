// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// The floor for the memory of any program with the program's kinds of control: the switching
// button-and-label window, whose windows also hold what the program's windows hold beside
// buttons and labels, and nothing more. One kind holds a text box and a frame around a label
// in a serif face, as the main window does; the other the same frame around a label in a bold
// face and a list of the ninety regions' names, as the list window does. Each click of the
// button destroys the window and opens one of the other kind. No picture, no fitting, no
// translation.

#include "button_label.h"
#include "lookup/region_table.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace {

enum class Kind { Main, List };

void Open(Kind kind);

void Switch(QWidget *window, Kind next)
{
    window->hide();
    window->deleteLater();
    Open(next);
}

void Open(Kind kind)
{
    auto *window = new QWidget;
    QPushButton *button = ShowButtonAndLabel(window);
    auto *frame = new QGroupBox(QStringLiteral("Данные"), window);
    frame->setGeometry(8, 104, 353, 86);
    auto *framed = new QLabel(QStringLiteral("Москва"), frame);
    framed->setGeometry(8, 24, 337, 41);
    if (kind == Kind::Main) {
        framed->setFont(QFont(QStringLiteral("Liberation Serif"), 18));
        auto *box = new QLineEdit(window);
        box->setGeometry(16, 64, 209, 25);
    } else {
        framed->setFont(QFont(QStringLiteral("Liberation Sans"), 18, QFont::Bold));
        auto *list = new QListWidget(window);
        list->setGeometry(8, 198, 353, 69);
        for (const lookup::RegionRow &row : lookup::RegionTable)
            list->addItem(QStringView(row.ListName).toString());
    }
    const Kind next = kind == Kind::Main ? Kind::List : Kind::Main;
    QObject::connect(button, &QPushButton::clicked, window,
                     [window, next] { Switch(window, next); });
    window->show();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Open(Kind::Main);
    return application.exec();
}
