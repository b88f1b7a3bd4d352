// A plain Qt hello-world: one empty window of the main window's size
// (1013 x 662), ended as soon as it has painted once. Links only QtWidgets,
// so it is the floor for tidradesk's start-up (bench_startup window).

#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    QWidget window;
    window.resize(1013, 662);
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
