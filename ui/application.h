#pragma once

class QApplication;

// Everything the program sets up before its first window: its name and version, Qt's own
// Russian texts (context menus and the like), and the rule that only the shell ends the
// program.
void PrepareApplication(QApplication &application);
