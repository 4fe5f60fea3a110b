#include "application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

void PrepareApplication(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("Nomerograf"));
    QApplication::setApplicationVersion(QStringLiteral(NOMEROGRAF_DISPLAY_VERSION));
    // Lets the desktop match the running windows to the installed menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral(NOMEROGRAF_APP_ID));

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
