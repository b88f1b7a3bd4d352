/*
 * Checks how CheckItunesThread finds a process by its path, sends it SIGKILL and reports through a
 * callback. Fake process tables supply the list and record the signals; constructing one is
 * enough, as no test hands it to the watcher. Some tests call a single check directly, others run
 * the thread's loop until closeThread ends it. The globals collect what the callback saw and are
 * reset before each test.
 */
#include "CheckItunesThread.h"
#include "FakeProcessTable.h"
#include "TestEnvironment.h"

#include <QMutex>
#include <QProcess>
#include <QTest>

#include <atomic>
#include <csignal>

namespace {
const QString kItunes = QString::fromLatin1(CheckItunesThread::kItunesPath);

std::atomic<int> g_rounds{0};
QMutex g_noticeMutex;
QList<int> g_noticeRounds;

// Stores the round in which the notice came. It may run on the watcher's thread, hence the lock.
void onClosed()
{
    QMutexLocker lock(&g_noticeMutex);
    g_noticeRounds << g_rounds.load();
}

QList<int> notices()
{
    QMutexLocker lock(&g_noticeMutex);
    return g_noticeRounds;
}

// A played process list whose SIGKILL also reaches a real process.
class KillingTable : public FakeProcessTable
{
public:
    // The base call keeps the record that signalsSent() returns, then the real signal goes out.
    // Only list a pid under kItunes if the test started that process itself.
    bool sendSignal(qint64 pid, int signalNumber) override
    {
        FakeProcessTable::sendSignal(pid, signalNumber);
        return ::kill(static_cast<pid_t>(pid), signalNumber) == 0;
    }
};

// iTunes comes back at once after each kill; the watcher is stopped after
// a given number of rounds.
class RestartingTable : public FakeProcessTable
{
public:
    RestartingTable(CheckItunesThread* watcher, int rounds) : m_watcher(watcher), m_rounds(rounds) {}

    QList<ProcessInfo> processes() override
    {
        // Counts before comparing: with 45 rounds, the 45th call asks for the stop but still
        // returns iTunes, so that round also sends a signal.
        if (++g_rounds >= m_rounds)
            m_watcher->closeThread(true);
        return {ProcessInfo{4242, "iTunes", kItunes}};
    }

private:
    CheckItunesThread* m_watcher;
    int m_rounds;
};
} // namespace

class TestItunesWatcher : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        g_rounds = 0;
        g_nItunesCheckCount = 0;
        QMutexLocker lock(&g_noticeMutex);
        g_noticeRounds.clear();
    }

    void endsTheProcessAtTheWatchedPath()
    {
        QProcess dummy;
        dummy.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        QVERIFY(dummy.waitForStarted(30000));

        KillingTable table;
        // Three near misses: a longer name, different letter case and an extra leading folder.
        // Only the exact path may be signalled.
        table.addProcess(900001, kItunes + QStringLiteral("Helper"));
        table.addProcess(900002, QStringLiteral("/applications/itunes.app/contents/macos/itunes"));
        table.addProcess(900003, QStringLiteral("/Library/Applications/iTunes.app/Contents/MacOS/iTunes"));
        table.addProcess(dummy.processId(), kItunes);

        CheckItunesThread watcher(&onClosed, nullptr);
        QVERIFY(watcher.CheckItunesSoftIsRunning());

        QCOMPARE(table.signalsSent(), (QList<QPair<qint64, int>>{{dummy.processId(), SIGKILL}}));
        QVERIFY(dummy.waitForFinished(30000));
        // Qt reports a process ended by a signal as CrashExit, which shows that the real kill
        // arrived.
        QCOMPARE(dummy.exitStatus(), QProcess::CrashExit);
        QCOMPARE(notices().size(), 1);

        QVERIFY(!watcher.CheckItunesSoftIsRunning());
        QCOMPARE(table.signalsSent().size(), 1);
    }

    void endsOneItunesPerCheck()
    {
        FakeProcessTable table;
        table.addProcess(500, kItunes);
        table.addProcess(600, kItunes);
        CheckItunesThread watcher(&onClosed, nullptr);
        QVERIFY(watcher.CheckItunesSoftIsRunning());
        // The first check stops at pid 500 and the second takes 600. Both return true, but only
        // one notice is given.
        QCOMPARE(table.signalsSent(), (QList<QPair<qint64, int>>{{500, SIGKILL}}));
        QVERIFY(watcher.CheckItunesSoftIsRunning());
        QCOMPARE(table.signalsSent(), (QList<QPair<qint64, int>>{{500, SIGKILL}, {600, SIGKILL}}));
        QCOMPARE(notices().size(), 1);
    }

    void tellsTheWindowAtMostOnceInTwentyRounds()
    {
        CheckItunesThread watcher(&onClosed, nullptr);
        // Needs the watcher's address, so it is built second, yet before start() so that the
        // loop's first round already sees it.
        RestartingTable table(&watcher, 45);
        watcher.start();
        QVERIFY(watcher.wait(120000));
        QCOMPARE(g_rounds.load(), 45);
        // A notice comes in round 1, then at 20 and 40. The next multiple, 60, lies beyond the 45
        // rounds, while every round still sends its signal.
        QCOMPARE(notices(), (QList<int>{1, 20, 40}));
        QCOMPARE(table.signalsSent().size(), 45);
    }

    void closingStopsTheLoop()
    {
        FakeProcessTable table;
        CheckItunesThread watcher(&onClosed, nullptr);
        watcher.start();
        // Lets the loop turn a few times first, so that closing meets a running loop and not one
        // yet to begin.
        QTRY_VERIFY_WITH_TIMEOUT(g_nItunesCheckCount > 2, 30000);
        watcher.closeThread(true);
        QVERIFY(watcher.wait(30000));
        QVERIFY(notices().isEmpty());
    }
};

TIDRA_TEST_MAIN(TestItunesWatcher)
#include "tst_ituneswatcher.moc"
