#include "application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

void PrepareApplication(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("Nomerograf"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));

    // The interface is Russian whatever the user's locale, so the toolkit's built-in texts
    // (the text box's context menu first of all) must be too.
    auto *translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    // The shell ends the program when the open window is closed; Qt's own rule would miss
    // tool windows and would fire between two windows during a switch.
    QApplication::setQuitOnLastWindowClosed(false);
}
