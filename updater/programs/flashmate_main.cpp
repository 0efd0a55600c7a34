// FlashMate: writes the firmware carried at the end of its own file.
#include "updater/dialog/flashmate_app.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    CFlashMateApp theApp(kFullBuild);
    FlashMateEnvironment env;
    env.programPath = QCoreApplication::applicationFilePath();
    return theApp.InitInstance(QCoreApplication::arguments(), env);
}
