#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QApplication;
class QObject;
class QTranslator;

// The steps main() takes before the main window exists.
class AppStartup
{
public:
    AppStartup() = delete;

    // A screen counts as 4K when the pixel ratio times the larger desktop
    // side exceeds 2500.
    static bool Is4kScreen(int pixelRatio, int desktopWidth, int desktopHeight);
    // Sets g_bIsCurrent4k from the primary desktop.
    static void DetectScreen();
    // Installs "qt_zh_CN.qm" and then "Chinese.qm" from beside the
    // executable; nothing at all when the first is missing.
    static void LoadTranslators(QTranslator* mainTranslator, QApplication* app);
    // Font, image folders and the backup and temporary folders of gSkin.
    static void ConfigureSkin();
    // Top-left corner that centres a window of `size` in `available`
    // (the available area's own offset is not added).
    static QPoint CentredPosition(const QRect& available, const QSize& size);
    // The program: the application with the steps above, the saved security
    // level and the main window, centred and shown; returns the event loop's
    // result. `windowWatcher`, when given, filters the window's events from
    // before it shows.
    static int Run(int& argc, char** argv, QObject* windowWatcher = nullptr);
};
