#include "AppStartup.h"
#include "FontSubstitution.h"
#include "MainView.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QScreen>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FontSubstitution::install();
    AppStartup::DetectScreen();

    QTranslator translator;
    AppStartup::LoadTranslators(&translator, &app);
    AppStartup::ConfigureSkin();

    MainView window(nullptr);
    if (QApplication::desktop() && QGuiApplication::primaryScreen())
        window.move(AppStartup::CentredPosition(QGuiApplication::primaryScreen()->availableGeometry(), window.size()));
    window.show();
    return app.exec();
}
