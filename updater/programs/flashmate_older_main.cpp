// The older single-group build of FlashMate.
#include "updater/dialog/flashmate_app.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    CFlashMateApp theApp(kOlderBuild);
    FlashMateEnvironment env;
    // Qt can tell the program's path only once the application object exists, so this stays below
    // app.
    env.programPath = QCoreApplication::applicationFilePath();
    return theApp.InitInstance(QCoreApplication::arguments(), env);
}
