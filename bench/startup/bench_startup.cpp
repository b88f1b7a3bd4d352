// Start-up to the first painted window, as a whole process, to be timed from
// outside against a Qt hello-world of the same size:
//
//   bench_startup window   tidradesk's start-up (main) up to its first frame
//   bench_startup hello    a QApplication showing one empty 1013 x 662 window
//
// Each ends as soon as its window has painted once, without tearing down
// (a shut-down is not part of a start-up). Time them side by side,
// for example with /usr/bin/time -f %e or hyperfine, on the same platform
// (QT_QPA_PLATFORM=offscreen unless a display is wanted).

#include "AppStartup.h"
#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    const bool hello = argc > 1 && QByteArray(argv[1]) == "hello";
    if (argc < 2 || (!hello && QByteArray(argv[1]) != "window")) {
        std::fprintf(stderr, "usage: bench_startup window|hello\n");
        return 2;
    }
    FirstPaint firstPaint;
    if (!hello)
        return AppStartup::Run(argc, argv, &firstPaint);

    QApplication app(argc, argv);
    QWidget window;
    window.resize(1013, 662);
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
