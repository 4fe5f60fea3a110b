/*
 * Starts Qt, prepares it and opens the first window; arguments precedes application so as to
 * outlive it.
 */
#include "application.h"
#include "switch_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QtArguments arguments(argc, argv);
    QApplication application(arguments.Count, arguments.Values.data());
    PrepareApplication(application);
    OpenWindow(Window::Main);
    return application.exec();
}
