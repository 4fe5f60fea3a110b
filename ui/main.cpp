#include "application.h"
#include "switch_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    PrepareApplication(application);
    OpenWindow(Window::Main);
    return application.exec();
}
