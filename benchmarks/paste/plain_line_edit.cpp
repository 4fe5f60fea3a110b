// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// The paste yardstick as a program, set up as the program is, to paste into from outside as into
// the program itself.

#include "plain_line_edit.h"
#include "desktop/platform.h"
#include "shell/application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    PrepareTextEncoding();
    QApplication application(argc, argv);
    PrepareApplication(application);
    QWidget *window = PlainLineEditWindow();
    window->show();
    const int status = application.exec();
    delete window;
    return status;
}
