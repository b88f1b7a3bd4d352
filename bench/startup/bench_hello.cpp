// A plain Qt hello-world: one empty window of the main window's size
// (1013 x 662), ended as soon as it has painted once. Links only QtWidgets,
// so it is the floor for tidradesk's start-up (bench_startup window).

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdlib>

namespace {
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, [] { std::_Exit(0); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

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
