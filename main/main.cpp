/*
 * Brings the application up in a fixed order: font preparation first, then the application object,
 * then screen, texts, skin and security level, so that the main window is built with them in
 * place.
 */
#include "AppStartup.h"
#include "FontSubstitution.h"
#include "LevelFile.h"
#include "MainView.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QScreen>
#include <QTranslator>

int main(int argc, char** argv)
{
    FontSubstitution::prepare();
    QApplication app(argc, argv);
    FontSubstitution::install();
    AppStartup::DetectScreen();

    // QApplication doesn't own an installed translator, so it lives here until main returns.
    QTranslator translator;
    AppStartup::LoadTranslators(&translator, &app);
    AppStartup::ConfigureSkin();
    // The saved security level applies from the start, whichever page reads it.
    MainView::s_iSetLevel = LevelFile::StartupLevel(MainView::s_iSetLevel);

    MainView window(nullptr);
    if (QApplication::desktop() && QGuiApplication::primaryScreen())
        window.move(AppStartup::CentredPosition(QGuiApplication::primaryScreen()->availableGeometry(), window.size()));
    window.show();
    return app.exec();
}
