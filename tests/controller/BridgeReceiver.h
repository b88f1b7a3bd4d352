/*
 * Turns signals of different signatures into one list of uniform records, so a test can connect a
 * slot and later compare order, arguments and thread.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVariant>

// Records each bridge signal it receives: the slot's name, its arguments and
// the thread it ran on.
class BridgeReceiver : public QObject
{
    Q_OBJECT

public:
    struct Call
    {
        QString slot;
        QVariantList arguments;
        QThread* thread = nullptr;
    };

    QList<Call> calls;

public slots:
    void slotNone() { record("none", {}); }
    void slotDevice(qulonglong device) { record("device", {device}); }
    void slotState(int state, void* device) { record("state", {state, QVariant::fromValue(device)}); }
    void slotTwo(int a, int b) { record("two", {a, b}); }
    void slotScan(QString name, qint64 size, void* view) { record("scan", {name, size, QVariant::fromValue(view)}); }
    void slotClear(int flag, int code, void* item) { record("clear", {flag, code, QVariant::fromValue(item)}); }

private:
    // Runs on the thread that executes the slot, so currentThread() shows whether a report from
    // another thread was handed over to the receiver's own thread.
    void record(const QString& slot, const QVariantList& arguments)
    {
        calls.append({slot, arguments, QThread::currentThread()});
    }
};
