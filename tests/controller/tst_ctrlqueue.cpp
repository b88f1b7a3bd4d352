/*
 * Runs CCtrlThread and CCtrlDevManager with scripted tasks and made-up device pointers. Posted
 * tasks write into a Journal that the worker thread fills while the test thread polls it with a
 * timeout, because posting returns before the task has run. Semaphores hold one task in the middle
 * of its run, so that stopping and deleting the worker can be checked at a known moment. The
 * device manager tests use no worker and call the manager directly.
 */
#include "CCtrlDevManager.h"
#include "CCtrlThread.h"
#include "CProcessTask.h"
#include "CTask.h"
#include "TestEnvironment.h"
#include "WindowFirst.h"

#include <QMutex>
#include <QSemaphore>
#include <QTest>

#include <atomic>

namespace {
// What the worker did, in order, from any thread.
struct Journal
{
    // Guards entries and threads. The deleted counter is atomic instead, since task destructors
    // raise it without taking this lock.
    QMutex mutex;
    QStringList entries;
    QList<QThread*> threads;
    std::atomic<int> deleted{0};

    // Both lists grow under one lock, so the same index in entries and threads belongs to the same
    // run.
    void add(const QString& entry)
    {
        QMutexLocker lock(&mutex);
        entries << entry;
        threads << QThread::currentThread();
    }
    // Hands out a copy, so callers can compare it while the worker goes on adding.
    QStringList snapshot()
    {
        QMutexLocker lock(&mutex);
        return entries;
    }
};

class RecordingProcess : public CProcessTask
{
public:
    RecordingProcess(Journal* journal, QString name, QSemaphore* started, QSemaphore* release)
        : m_journal(journal), m_name(std::move(name)), m_started(started), m_release(release)
    {
    }
    // Signals started before blocking on release, so a test that acquires started knows the task
    // is inside its run. The journal entry comes last and therefore means the run got past the
    // block. A null semaphore skips its step.
    void ProcessTask() override
    {
        if (m_started)
            m_started->release();
        if (m_release)
            m_release->acquire();
        m_journal->add(m_name);
    }

private:
    // Borrowed, like both semaphores. They must outlive the worker, which is why the tests declare
    // them ahead of it.
    Journal* m_journal;
    QString m_name;
    QSemaphore* m_started;
    QSemaphore* m_release;
};

// A task whose runnable part records its run; an unbound one records its
// not-started report instead.
class RecordingTask : public CTask
{
public:
    RecordingTask(Journal* journal, const QString& name, bool bound = true, QSemaphore* started = nullptr,
                  QSemaphore* release = nullptr)
        : m_journal(journal)
    {
        if (bound)
            SetProcessTask(new RecordingProcess(journal, name, started, release));
        else
            SetNotStartedReport([journal, name] { journal->add(name + " not started"); });
    }
    // Counts every destroyed task, whether it ran or was dropped from the queue.
    ~RecordingTask() override { ++m_journal->deleted; }

private:
    Journal* m_journal;
};

// A task that notes the nice value of the thread that runs it.
class NiceProcess : public CProcessTask
{
public:
    explicit NiceProcess(std::atomic<int>* nice) : m_nice(nice) {}
    void ProcessTask() override { m_nice->store(WindowFirst::NiceOfThisThread()); }

private:
    std::atomic<int>* m_nice;
};

class NiceTask : public CTask
{
public:
    explicit NiceTask(std::atomic<int>* nice) { SetProcessTask(new NiceProcess(nice)); }
};

// The number serves only as an identity to compare. Nothing may dereference the resulting pointer.
IBaseDevice* fakeDevice(quintptr address)
{
    return reinterpret_cast<IBaseDevice*>(address);
}
IPhoneScrubkit* fakeInterface(quintptr address)
{
    return reinterpret_cast<IPhoneScrubkit*>(address);
}

int g_connectCalls = 0;
int countConnect(IBaseDevice*, void*)
{
    ++g_connectCalls;
    return 0;
}
// Leaves the counter alone, so a count of 1 proves that countConnect was the one called.
int otherConnect(IBaseDevice*, void*)
{
    return 0;
}
} // namespace

class TestCtrlQueue : public QObject
{
    Q_OBJECT

private slots:
    void tasksRunInPostingOrderOnOneWorker()
    {
        Journal journal;
        CCtrlThread worker;
        worker.AddTaskToList(new RecordingTask(&journal, "A"));
        worker.AddTaskToList(new RecordingTask(&journal, "B"));
        worker.AddTaskToList(new RecordingTask(&journal, "C"));
        QTRY_COMPARE_WITH_TIMEOUT(journal.snapshot(), (QStringList{"A", "B", "C"}), 30000);
        // Waited for separately, because an entry is written during the run, before the task is
        // destroyed.
        QTRY_COMPARE_WITH_TIMEOUT(journal.deleted.load(), 3, 30000);
        QMutexLocker lock(&journal.mutex);
        QCOMPARE(journal.threads.at(0), static_cast<QThread*>(&worker));
        QCOMPARE(journal.threads.at(1), journal.threads.at(0));
        QCOMPARE(journal.threads.at(2), journal.threads.at(0));
        QVERIFY(journal.threads.at(0) != QThread::currentThread());
    }

    // Loads and device work run below the GUI thread, so a busy machine
    // runs the window first.
    void workerGivesWayToTheWindow()
    {
        const int gui = WindowFirst::NiceOfThisThread();
        // Lies outside the nice range of -20 to 19, so it can only mean that the task has not run
        // yet.
        std::atomic<int> nice{-100};
        CCtrlThread worker;
        worker.AddTaskToList(new NiceTask(&nice));
        QTRY_VERIFY_WITH_TIMEOUT(nice.load() != -100, 30000);
        // A higher nice value means lower priority. Equal values fail too.
        QVERIFY2(nice.load() > gui, qPrintable(QStringLiteral("worker %1, GUI %2").arg(nice.load()).arg(gui)));
    }

    void unboundTaskReportsInItsTurn()
    {
        Journal journal;
        CCtrlThread worker;
        worker.AddTaskToList(new RecordingTask(&journal, "A"));
        // With bound set to false the task has no runnable part, so its report must land between
        // the entries of A and C.
        worker.AddTaskToList(new RecordingTask(&journal, "B", false));
        worker.AddTaskToList(new RecordingTask(&journal, "C"));
        QTRY_COMPARE_WITH_TIMEOUT(journal.snapshot(), (QStringList{"A", "B not started", "C"}), 30000);
    }

    void endingWhileIdleReturnsAtOnce()
    {
        auto* worker = new CCtrlThread;
        // Nothing here calls start(), so this also shows that construction sets the thread going.
        QTRY_VERIFY_WITH_TIMEOUT(worker->isRunning(), 30000);
        delete worker; // must not hang
    }

    void endingWaitsForTheRunningTaskAndDropsTheQueue()
    {
        Journal journal;
        QSemaphore started;
        QSemaphore release;
        auto* worker = new CCtrlThread;
        worker->AddTaskToList(new RecordingTask(&journal, "long", true, &started, &release));
        worker->AddTaskToList(new RecordingTask(&journal, "queued"));
        // From here on "long" is blocked inside its run and "queued" is waiting behind it.
        QVERIFY(started.tryAcquire(1, 30000));

        worker->Stop();
        worker->AddTaskToList(new RecordingTask(&journal, "after the end"));
        // One of the three tasks is already gone while "long" is still blocked. The other two
        // follow by the time the worker is deleted.
        QCOMPARE(journal.deleted.load(), 1);
        // Deleting the worker blocks until "long" finishes, and only this thread can release it.
        // Deleting it here would deadlock.
        QThread* ender = QThread::create([worker] { delete worker; });
        ender->start();
        QVERIFY(!ender->wait(50)); // the running task holds the end
        release.release();
        QVERIFY(ender->wait(30000));
        delete ender;

        // The delete has returned, so both values are final: one task ran, yet all three were
        // destroyed.
        QCOMPARE(journal.snapshot(), QStringList{"long"});
        QCOMPARE(journal.deleted.load(), 3);
    }

    void repeatedArrivalReplacesTheEntry()
    {
        CCtrlDevManager manager;
        manager.AddDeviceToList(fakeDevice(0x10), nullptr);
        manager.AddDeviceToList(fakeDevice(0x20), fakeInterface(0x200));
        // Address 0x10 is listed already, so its entry keeps index 0 and gains interface 0x100.
        // 0x20 stays at index 1, and index 2 reads as an empty entry with null pointers.
        manager.AddDeviceToList(fakeDevice(0x10), fakeInterface(0x100));

        QCOMPARE(manager.GetDeviceFromList(0).pBaseDevice, fakeDevice(0x10));
        QCOMPARE(manager.GetDeviceFromList(0).pIDevice, fakeInterface(0x100));
        QCOMPARE(manager.GetDeviceFromList(1).pBaseDevice, fakeDevice(0x20));
        QCOMPARE(manager.GetDeviceFromList(2).pBaseDevice, static_cast<IBaseDevice*>(nullptr));

        // Removal closes the gap: 0x20 moves from index 1 to 0, and index 1 becomes empty.
        manager.RemoveDeviceFromList(fakeDevice(0x10));
        QCOMPARE(manager.GetDeviceFromList(0).pBaseDevice, fakeDevice(0x20));
        QCOMPARE(manager.GetDeviceFromList(1).pBaseDevice, static_cast<IBaseDevice*>(nullptr));
        QCOMPARE(manager.GetDeviceFromList(1).pIDevice, static_cast<IPhoneScrubkit*>(nullptr));
    }

    void removingAnUnlistedDeviceChangesNothing()
    {
        CCtrlDevManager manager;
        manager.AddDeviceToList(fakeDevice(0x10), fakeInterface(0x100));
        manager.RemoveDeviceFromList(fakeDevice(0x30));
        QCOMPARE(manager.GetDeviceFromList(0).pBaseDevice, fakeDevice(0x10));
        // A negative index gives the same empty entry as one past the end.
        QCOMPARE(manager.GetDeviceFromList(-1).pBaseDevice, static_cast<IBaseDevice*>(nullptr));
    }

    void firstViewCallbackStays()
    {
        CCtrlDevManager manager;
        int first = 0;
        int second = 0;
        manager.SetViewConnectCallback(&countConnect, &first);
        // The second registration must not displace the first.
        manager.SetViewConnectCallback(&otherConnect, &second);
        g_connectCalls = 0;
        // Code 1 lists the device and calls the view callback; code 2 below takes the device off
        // the list again.
        manager.OnDeviceNotify(1, fakeDevice(0x40));
        QCOMPARE(g_connectCalls, 1);
        QCOMPARE(manager.GetDeviceFromList(0).pBaseDevice, fakeDevice(0x40));
        manager.OnDeviceNotify(2, fakeDevice(0x40));
        QCOMPARE(manager.GetDeviceFromList(0).pBaseDevice, static_cast<IBaseDevice*>(nullptr));
    }
};

TIDRA_TEST_MAIN(TestCtrlQueue)
#include "tst_ctrlqueue.moc"
