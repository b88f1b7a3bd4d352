/*
 * Prepares the program and runs it: Run calls the other steps in a fixed order and then hands
 * control to the event loop. The steps leave their results in globals (g_bIsCurrent4k, gSkin and
 * MainView::s_iSetLevel), which are set before the main window is constructed.
 */
#include "AppStartup.h"

#include "AppPaths.h"
#include "CSkin.h"
#include "FontSubstitution.h"
#include "LevelFile.h"
#include "MainView.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFile>
#include <QScreen>
#include <QTranslator>

// The product is taken in 64 bits so that it cannot overflow. Ratio 2 on a 1440 x 900 desktop
// gives 2880, so true; ratio 1 on 1920 x 1080, or a product of exactly 2500, gives false.
bool AppStartup::Is4kScreen(int pixelRatio, int desktopWidth, int desktopHeight)
{
    return qint64(pixelRatio) * qMax(desktopWidth, desktopHeight) > 2500;
}

void AppStartup::DetectScreen()
{
    QDesktopWidget* desktop = QApplication::desktop();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!desktop || !screen)
        return;
    // The cast drops the fraction, so a ratio of 1.5 counts as 1.
    const int ratio = int(screen->devicePixelRatio());
    g_bIsCurrent4k = Is4kScreen(ratio, desktop->width(), desktop->height());
}

void AppStartup::LoadTranslators(QTranslator* mainTranslator, QApplication* app)
{
    if (!app || !mainTranslator)
        return;
    const QString dir = AppPaths::executableDir();
    const QString qtTexts = dir + QStringLiteral("/qt_zh_CN.qm");
    if (!QFile::exists(qtTexts))
        return;
    // The application owns this translator; mainTranslator stays the caller's and must live as
    // long as its texts are needed.
    auto* qtTranslator = new QTranslator(app);
    qtTranslator->load(qtTexts);
    app->installTranslator(qtTranslator);
    // Installed last, so it is asked first.
    mainTranslator->load(dir + QStringLiteral("/Chinese.qm"));
    app->installTranslator(mainTranslator);
}

void AppStartup::ConfigureSkin()
{
    gSkin.SetFontName(QStringLiteral("Avenir"));
    gSkin.SetImagePath(QStringLiteral(":/Resources/"));
    gSkin.SetImagePathEx(QStringLiteral(":/Resources_2k/"));
    gSkin.SetBackupPath(AppPaths::homeDir() + QStringLiteral("/Library/Application Support/kelvaro/backup/"));
    gSkin.SetTempFilePath(AppPaths::homeDir() + QStringLiteral("/Library/Application Support/kelvaro/temp/"));
}

// A 1000 x 700 window in a 1440 x 900 area lands at (220, 100); a window larger than the area gets
// negative coordinates.
QPoint AppStartup::CentredPosition(const QRect& available, const QSize& size)
{
    return QPoint((available.width() - size.width()) / 2, (available.height() - size.height()) / 2);
}

int AppStartup::Run(int& argc, char** argv, QObject* windowWatcher)
{
    FontSubstitution::prepare();
    QApplication app(argc, argv);
    FontSubstitution::install();
    DetectScreen();

    QTranslator translator;
    LoadTranslators(&translator, &app);
    ConfigureSkin();
    // The saved security level applies from the start, whichever page reads it.
    MainView::s_iSetLevel = LevelFile::StartupLevel(MainView::s_iSetLevel);

    // Constructed after the translators and the skin, because widgets read their texts and image
    // paths while they are built.
    MainView window(nullptr);
    if (QApplication::desktop() && QGuiApplication::primaryScreen())
        window.move(CentredPosition(QGuiApplication::primaryScreen()->availableGeometry(), window.size()));
    if (windowWatcher)
        window.installEventFilter(windowWatcher);
    window.show();
    return app.exec();
}
