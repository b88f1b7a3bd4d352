#include "CGlobalData.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

CGlobalData* CGlobalData::GetInstance()
{
    static CGlobalData instance;
    return &instance;
}

void CGlobalData::Update(std::function<void(CGlobalData&)> change)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        change(*GetInstance());
        return;
    }
    // Posted to the GUI thread's queue, so it runs before any queued signal
    // the caller emits afterwards.
    QMetaObject::invokeMethod(app, [change]() { change(*GetInstance()); }, Qt::QueuedConnection);
}
