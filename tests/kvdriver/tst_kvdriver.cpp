/*
 * Tests a simulated phone driver through its public interfaces, with KvDriverTesting as the remote
 * control that loads device profiles and plugs, locks or removes devices. A typical test plays a
 * JSON profile, plugs a device, obtains its interface, creates a task with a RecordingCallback,
 * runs it and compares the recorded reports as "notify:param1" strings. Arrivals and removals take
 * a separate path: they reach one ArrivalRecorder that stays registered across the tests, from a
 * driver thread, so tests wait for them with a timeout. That recorder keeps events of earlier
 * tests, which is why most checks filter by device pointer.
 */
#include "ArrivalRecorder.h"
#include "KvDriverTesting.h"
#include "RecordingCallback.h"
#include "TestEnvironment.h"
#include "kvdriver.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QtTest>

#include <sys/stat.h>

#include <atomic>
#include <memory>

namespace {
// Milliseconds, and an upper bound: the waits poll and return as soon as their condition holds, so
// the full time is spent only when a test is about to fail.
const int kWait = 20000;   // generous: the suite runs in parallel under sanitizers

// A device that stays away until a test plugs it and runs its operations
// in a few milliseconds.
QJsonObject fastDevice()
{
    // Later tests count on these numbers. Free space is 1000000 - 200000 - 300000 = 500000, and
    // four steps make an operation report at 25, 50, 75 and 100 percent.
    return QJsonObject{
        {"name", "Test Phone"}, {"productType", "iPhone12,1"}, {"deviceKey", "KEY-0001"},
        {"totalBytes", 1000000}, {"systemBytes", 200000}, {"usedBytes", 300000},
        {"arriveAfterMs", -1}, {"connectMs", 0}, {"restartMs", 20},
        {"backup", QJsonObject{{"durationMs", 40}, {"steps", 4}}},
        {"restore", QJsonObject{{"durationMs", 40}, {"steps", 4}}},
        {"eraseAll", QJsonObject{{"durationMs", 40}, {"steps", 4}}},
        {"fill", QJsonObject{{"durationMs", 40}, {"steps", 4}}}};
}

// Replaces whole top-level values and does not merge nested objects. A test that changes one
// setting inside "backup" must therefore repeat durationMs and steps, or they are gone from the
// profile. The object is taken by value, so the caller's stays as it was.
QJsonObject with(QJsonObject object, const QJsonObject& changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// Overwrites a file of the same name, so data rows can reuse one. The QFile is closed when the
// function returns, which puts the content on disk before the driver opens the path.
QString writeFile(const QString& name, const QByteArray& content)
{
    const QString path = TestEnvironment::rootDir() + "/" + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
    return path;
}

// "notify:param1" for every report.
QStringList sequence(const RecordingCallback& callback)
{
    // The recorder has already turned param1 into a signed number, so an error code reads as
    // "3:-7" and not as a huge unsigned value.
    QStringList result;
    for (const auto& report : callback.reports())
        result << QString("%1:%2").arg(report.notify).arg(report.param1);
    return result;
}

// Compares whole lines, not fragments, so the caller has to spell out the complete trace entry.
bool traceHas(const QString& line)
{
    for (const std::string& entry : KvDriverTesting::trace()) {
        if (QString::fromStdString(entry) == line)
            return true;
    }
    return false;
}
} // namespace

// Qt Test runs the private slots in order of declaration: initTestCase once, then init before each
// test and each of its data rows, and cleanupTestCase last. A slot ending in _data supplies the
// rows for the test of the same name.
class TestKvDriver : public QObject
{
    Q_OBJECT

private:
    ArrivalRecorder m_arrivals;
    IDeviceManager* m_manager = nullptr;
    // Raised before use, so the first file is profile1.json and each call of play writes a file of
    // its own.
    int m_profileNumber = 0;

    // Plays the given devices; fails the test when the profile is refused.
    void play(const QJsonArray& devices)
    {
        const QString path = writeFile(QString("profile%1.json").arg(++m_profileNumber),
                                       QJsonDocument(QJsonObject{{"devices", devices}}).toJson());
        // QVERIFY2 records the failure but returns from this helper only. A test that calls play
        // itself carries on after a refused profile, whereas a failure during init keeps the test
        // from running.
        QVERIFY2(KvDriverTesting::reset(path.toStdString()), KvDriverTesting::lastError().c_str());
    }

    // Plugs device index and waits for its arrival; its device interface.
    IPhoneScrubkit* plugged(int index = 0)
    {
        IBaseDevice* device = KvDriverTesting::device(index);
        // The device may have arrived before, so the wait is for one arrival more than now and not
        // merely for any. With one arrival on record, it ends when the count reaches 2.
        const int arrivals = m_arrivals.typesOf(device).count(1);
        KvDriverTesting::plug(index);
        // The result is null when the arrival does not come in time, so callers check it before
        // using the interface.
        if (!QTest::qWaitFor([&] { return m_arrivals.typesOf(device).count(1) > arrivals; }, kWait))
            return nullptr;
        IPhoneScrubkit* scrubkit = nullptr;
        GetiOSScrubkitDevice(&scrubkit, device);
        return scrubkit;
    }

    static qint64 freeSpace(IPhoneScrubkit* scrubkit)
    {
        IOS_DEVICE_INFO* info = nullptr;
        scrubkit->GetDeviceDetailInfo(&info);
        // -2 stands for "no information" and differs from the -1 that the fill test uses for "not
        // asked yet", so a failed comparison shows which of the two happened.
        return info ? info->llFreeSpace : -2;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(CreateDeviceManager(&m_manager), 0);
        QVERIFY(m_manager);
        // The test object travels along as the user pointer;
        // arrivalAndRemovalComeFromADriverThread expects to get the same pointer back.
        QCOMPARE(m_manager->SetDeviceConnectCallBack(&m_arrivals, this), 0);
    }

    void cleanupTestCase()
    {
        // No report may reach the recorder once the test object is gone.
        QCOMPARE(m_manager->SetDeviceConnectCallBack(nullptr, nullptr), 0);
    }

    // Gives each test one unplugged device to start from; tests that need another setup call play
    // again. The trace is cleared after the profile is loaded, so it starts with the test's own
    // calls. The arrival recorder is not cleared here.
    void init()
    {
        play(QJsonArray{fastDevice()});
        KvDriverTesting::clearTrace();
    }

    void demoDeviceIsARealisticReadyPhone()
    {
        QVERIFY(KvDriverTesting::reset(std::string()));
        QCOMPARE(KvDriverTesting::deviceCount(), 1);
        IBaseDevice* device = KvDriverTesting::device(0);
        // There is no call of plug here: this device arrives on its own. The comparison with the
        // complete list also relies on the device pointer having no events from earlier tests.
        QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.typesOf(device), QList<int>{1}, kWait);
        IPhoneScrubkit* scrubkit = nullptr;
        QCOMPARE(GetiOSScrubkitDevice(&scrubkit, device), 0);
        QVERIFY(scrubkit);
        IOS_DEVICE_INFO* info = nullptr;
        QCOMPARE(scrubkit->GetDeviceInfo(&info), 0);
        QCOMPARE(QByteArray(info->szProductType), QByteArray("iPhone12,1"));
        QVERIFY(qstrlen(info->szDeviceName) > 0);
        QCOMPARE(QByteArray(info->szActivationState), QByteArray("Activated"));
        QVERIFY(info->llFreeSpace > 0 && info->llFreeSpace < info->llTotalSpace / 2);
        QVERIFY(!scrubkit->needInputPassword());
        QVERIFY(!scrubkit->findMyiPhoneIsOpen());
        QVERIFY(!scrubkit->IsBackupEncrypted());
        RecordingCallback callback;
        scrubkit->Connect(&callback)->Run();
        // A trusted device answers Connect with a single report, the one that other tests write as
        // "14:0".
        QCOMPARE(callback.codes(), QList<qint64>{eNotifyFinished});
    }

    void arrivalAndRemovalComeFromADriverThread()
    {
        // Here the profile itself sets the timing: the device arrives at once and leaves 30 ms
        // later in profile time, without plug or unplug.
        play(QJsonArray{with(fastDevice(), {{"arriveAfterMs", 0}, {"removeAfterMs", 30}})});
        IBaseDevice* device = KvDriverTesting::device(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.typesOf(device), (QList<int>{1, 2}), kWait);
        // The recorder still holds events of devices from earlier tests, so the thread is checked
        // just for the device of this test.
        for (const auto& event : m_arrivals.events()) {
            if (event.device == device)
                QVERIFY(event.thread != QThread::currentThread());
        }
        QCOMPARE(m_arrivals.lastUser(), static_cast<void*>(this));
    }

    void twoDevicesPlugAndUnplugInAnyOrder_data()
    {
        // Counting starts at 1 because a 0 could not carry the sign that tells plugging from
        // unplugging.
        QTest::addColumn<QList<int>>("steps");   // +i plug device i, -i unplug it (1-based)
        QTest::newRow("first in, first out") << QList<int>{1, 2, -1, -2};
        QTest::newRow("first in, last out") << QList<int>{1, 2, -2, -1};
        QTest::newRow("second first") << QList<int>{2, 1, -1, -2};
        QTest::newRow("one at a time") << QList<int>{2, -2, 1, -1};
    }

    void twoDevicesPlugAndUnplugInAnyOrder()
    {
        QFETCH(QList<int>, steps);
        play(QJsonArray{fastDevice(), with(fastDevice(), {{"deviceKey", "KEY-0002"}})});
        IBaseDevice* devices[] = {KvDriverTesting::device(0), KvDriverTesting::device(1)};
        QVERIFY(devices[0] != devices[1]);
        // This test compares the recorder's whole list by position, across both devices, so events
        // left from earlier tests have to go first.
        m_arrivals.clear();
        QList<QPair<int, IBaseDevice*>> expected;
        for (int step : steps) {
            // Step -2, for example, gives index 1 and the expected event type 2, a removal of the
            // second device.
            const int index = qAbs(step) - 1;
            if (step > 0)
                KvDriverTesting::plug(index);
            else
                KvDriverTesting::unplug(index);
            expected << qMakePair(step > 0 ? 1 : 2, devices[index]);
            // Each step is seen through before the next one begins, so the event at position i
            // belongs to step i.
            QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.events().size(), expected.size(), kWait);
        }
        const auto events = m_arrivals.events();
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(events[i].type, expected[i].first);
            QCOMPARE(events[i].device, expected[i].second);
        }
    }

    void connectSendsExactlyOneReport_data()
    {
        // Each row connects several times to show what changes between attempts. With
        // trustAttempts 2 the first two connects report 21 and the later ones 14; an invalid
        // device reports its invalidCode each time.
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QStringList>("expected");   // one report per connect, in order
        QTest::newRow("trusted") << QJsonObject{} << QStringList{"14:0", "14:0"};
        QTest::newRow("trust for two attempts") << QJsonObject{{"trustAttempts", 2}}
                                                << QStringList{"21:0", "21:0", "14:0", "14:0"};
        QTest::newRow("invalid device") << QJsonObject{{"invalid", true}, {"invalidCode", -7}}
                                        << QStringList{"3:-7", "3:-7"};
    }

    void connectSendsExactlyOneReport()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QStringList, expected);
        play(QJsonArray{with(fastDevice(), changes)});
        IPhoneScrubkit* scrubkit = plugged();
        QVERIFY(scrubkit);
        for (const QString& report : expected) {
            RecordingCallback callback;
            // A fresh task is needed for each attempt, because a second Run returns -1 and adds no
            // report. The count after it proves that.
            ITask* task = scrubkit->Connect(&callback);
            QVERIFY(task);
            task->Run();
            QCOMPARE(sequence(callback), QStringList{report});
            QCOMPARE(task->Run(), -1);   // an operation runs once
            QCOMPARE(callback.count(), 1);
        }
    }

    void connectOfADeviceThatLeftFails()
    {
        IPhoneScrubkit* scrubkit = plugged();
        QVERIFY(scrubkit);
        RecordingCallback callback;
        // The task is created while the device is still there, and Run waits until the removal has
        // been reported. So the state at Run decides the outcome, not the state when the task was
        // made.
        ITask* task = scrubkit->Connect(&callback);
        KvDriverTesting::unplug(0);
        // Calling last() needs a list that is not empty; plugged has already seen the arrival, so
        // there is at least one entry.
        QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.typesOf(KvDriverTesting::device(0)).last(), 2, kWait);
        task->Run();
        QCOMPARE(sequence(callback), QStringList{"3:-4"});
    }

    void missingDeviceInterface()
    {
        play(QJsonArray{with(fastDevice(), {{"noScrubkit", true}})});
        KvDriverTesting::plug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.typesOf(KvDriverTesting::device(0)), QList<int>{1}, kWait);
        IPhoneScrubkit* scrubkit = nullptr;
        // The device arrives like any other, yet asking for its interface returns a nonzero code
        // and leaves the out pointer null. Callers must be ready for a device without an
        // interface.
        QVERIFY(GetiOSScrubkitDevice(&scrubkit, KvDriverTesting::device(0)) != 0);
        QVERIFY(!scrubkit);
        // The address of a local int is a device pointer that the driver did not hand out. It must
        // be refused in the same way as a device without an interface.
        int unknown = 0;
        QVERIFY(GetiOSScrubkitDevice(&scrubkit, reinterpret_cast<IBaseDevice*>(&unknown)) != 0);
        QVERIFY(!scrubkit);
    }

    void detailsAndQueries()
    {
        play(QJsonArray{with(fastDevice(), {{"name", "Émile's iPad"}, {"activationState", "Unactivated"},
                                            {"findMyiPhone", true}, {"backupPassword", "sesame"}})});
        IPhoneScrubkit* scrubkit = plugged();
        QVERIFY(scrubkit);
        IOS_DEVICE_INFO* info = nullptr;
        QCOMPARE(scrubkit->GetDeviceDetailInfo(&info), 0);
        // The field holds text in the local 8-bit encoding, so a name with an accent survives only
        // if it is decoded with fromLocal8Bit.
        QCOMPARE(QString::fromLocal8Bit(info->szDeviceName), QString("Émile's iPad"));
        QCOMPARE(QByteArray(info->szDeviceKey), QByteArray("KEY-0001"));
        QCOMPARE(QByteArray(info->szActivationState), QByteArray("Unactivated"));
        QCOMPARE(info->llTotalSpace, 1000000LL);
        QCOMPARE(info->llFreeSpace, 500000LL);
        QVERIFY(scrubkit->findMyiPhoneIsOpen());
        QVERIFY(scrubkit->IsBackupEncrypted());
        // DecryptBackup returns 0 for a wrong password and nonzero for success, the reverse of the
        // Get calls, where 0 means success. After the right password the backup no longer counts
        // as encrypted.
        QCOMPARE(scrubkit->DecryptBackup("wrong"), 0);
        QVERIFY(scrubkit->IsBackupEncrypted());
        QVERIFY(scrubkit->DecryptBackup("sesame") != 0);
        QVERIFY(!scrubkit->IsBackupEncrypted());
        // The password went through both the profile and the DecryptBackup calls, and it must show
        // up in no line of the trace, not even for the failed attempt.
        for (const std::string& line : KvDriverTesting::trace())
            QVERIFY2(line.find("sesame") == std::string::npos, line.c_str());
    }

    void longTextsAreCutToTheirField()
    {
        play(QJsonArray{with(fastDevice(), {{"name", QString(400, QChar('x'))}})});
        IPhoneScrubkit* scrubkit = plugged();
        QVERIFY(scrubkit);
        IOS_DEVICE_INFO* info = nullptr;
        scrubkit->GetDeviceInfo(&info);
        // qstrnlen stops at the size of the field, so the check itself stays inside it even if the
        // terminator were absent. The 400 characters come back as 259, and the product type read
        // next shows that another field kept its content.
        QCOMPARE(qstrnlen(info->szDeviceName, sizeof(info->szDeviceName)), uint(259));
        QCOMPARE(QByteArray(info->szProductType), QByteArray("iPhone12,1"));
    }

    void aNewListenerHearsOfConnectedDevices()
    {
        QVERIFY(plugged());
        ArrivalRecorder second;
        // The device is already connected when the second recorder registers, and the driver
        // reports its arrival to the newcomer. A listener that registers late therefore does not
        // miss devices.
        QCOMPARE(m_manager->SetDeviceConnectCallBack(&second, nullptr), 0);
        QTRY_COMPARE_WITH_TIMEOUT(second.typesOf(KvDriverTesting::device(0)), QList<int>{1}, kWait);
        // The local recorder has to be replaced before it goes out of scope, since the driver
        // keeps calling whichever listener is registered.
        QCOMPARE(m_manager->SetDeviceConnectCallBack(&m_arrivals, this), 0);
        KvDriverTesting::unplug(0);
        // Only the last event is compared, because registering m_arrivals again may bring a second
        // arrival for the same device, as it did for the other recorder.
        QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.typesOf(KvDriverTesting::device(0)).last(), 2, kWait);
        // Still the one arrival: the removal went to the current listener and not to the replaced
        // one.
        QCOMPARE(second.events().size(), 1);
    }

    void backupReportsAndWritesTheCache_data()
    {
        QTest::addColumn<QJsonObject>("failure");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("succeeds") << QJsonObject{}
                                  << QStringList{"73:25", "73:50", "73:75", "73:100", "25:0"};
        // A step at or beyond the failing percentage is replaced by the failure. With 60, the
        // steps 25 and 50 are reported and 75 becomes "29:-40"; with 0 there is no progress at
        // all, and with 100 the last step is lost although 75 was reported.
        QTest::newRow("fails at 60") << QJsonObject{{"percent", 60}, {"code", -40}}
                                     << QStringList{"73:25", "73:50", "29:-40"};
        QTest::newRow("fails at once") << QJsonObject{{"percent", 0}, {"code", 1003}}
                                       << QStringList{"29:1003"};
        QTest::newRow("fails at 100") << QJsonObject{{"percent", 100}, {"code", 5}}
                                      << QStringList{"73:25", "73:50", "73:75", "29:5"};
    }

    void backupReportsAndWritesTheCache()
    {
        QFETCH(QJsonObject, failure);
        QFETCH(QStringList, expected);
        QJsonObject backup{{"durationMs", 40}, {"steps", 4}};
        if (!failure.isEmpty())
            backup.insert("failure", failure);
        play(QJsonArray{with(fastDevice(), {{"backup", backup}})});
        IPhoneScrubkit* scrubkit = plugged();
        QVERIFY(scrubkit);
        IBackupDevData* backupData = nullptr;
        QCOMPARE(scrubkit->GetBackupDevData(&backupData), 0);
        RecordingCallback callback;
        backupData->BackupDevData(&callback)->Run();
        QCOMPARE(sequence(callback), expected);

        const QString folder = QDir::homePath() + "/Kelvaro_backup_cache/KEY-0001";
        QVERIFY(QFile::exists(folder + "/Manifest.json"));
        // Manifest.json is there even after a failure, so Snapshot.json is what marks a complete
        // backup. The rows share one device key and thus one folder, so a failing row also shows
        // that the snapshot of the earlier successful row is no longer there.
        QCOMPARE(QFile::exists(folder + "/Snapshot.json"), failure.isEmpty());
    }

    void restoreRestartsTheDevice_data()
    {
        QTest::addColumn<QJsonObject>("lock");
        QTest::addColumn<int>("lockedPolls");
        QTest::newRow("unlocked at once") << QJsonObject{} << 0;
        // The lock after a restart can be counted in polls: here three queries find the device
        // locked before it opens.
        QTest::newRow("locked for three polls") << QJsonObject{{"polls", 3}} << 3;
    }

    void restoreRestartsTheDevice()
    {
        QFETCH(QJsonObject, lock);
        QFETCH(int, lockedPolls);
        play(QJsonArray{with(fastDevice(), {{"lockAfterRestart", lock}, {"restartMs", 50}})});
        IPhoneScrubkit* scrubkit = plugged();
        QVERIFY(scrubkit);
        IBaseDevice* device = KvDriverTesting::device(0);
        IRestoreDevData* restore = nullptr;
        QCOMPARE(scrubkit->GetRestoreDevData(&restore), 0);
        RecordingCallback callback;
        restore->RestoreDevData(1, &callback)->Run();
        // Success is reported before the restart is over; the device leaves and returns
        // afterwards. A caller that wants to go on must wait for the new arrival.
        QCOMPARE(sequence(callback), (QStringList{"75:25", "75:50", "75:75", "75:100", "27:0"}));

        // The device leaves and comes back.
        QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.typesOf(device), (QList<int>{1, 2, 1}), kWait);
        IPhoneScrubkit* again = nullptr;
        GetiOSScrubkitDevice(&again, device);
        // The interface pointer is the same after the restart, so callers may go on using the one
        // they hold.
        QCOMPARE(again, scrubkit);
        // The count is used up by needInputPassword, not by Connect. Three rounds of both find the
        // device locked, and the next query finds it open.
        for (int poll = 0; poll < lockedPolls; ++poll) {
            RecordingCallback connect;
            scrubkit->Connect(&connect)->Run();
            QCOMPARE(sequence(connect), QStringList{"21:0"});
            QVERIFY(scrubkit->needInputPassword());
        }
        QVERIFY(!scrubkit->needInputPassword());
        RecordingCallback connect;
        scrubkit->Connect(&connect)->Run();
        QCOMPARE(sequence(connect), QStringList{"14:0"});
    }

    void lockAfterRestartForATime()
    {
        // 3 s in the tests' time scale: long enough to be seen locked.
        play(QJsonArray{with(fastDevice(), {{"lockAfterRestart", QJsonObject{{"ms", 3000000}}}})});
        IPhoneScrubkit* scrubkit = plugged();
        QVERIFY(scrubkit);
        IRestoreDevData* restore = nullptr;
        scrubkit->GetRestoreDevData(&restore);
        RecordingCallback callback;
        restore->RestoreDevData(0, &callback)->Run();
        QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.typesOf(KvDriverTesting::device(0)), (QList<int>{1, 2, 1}), kWait);
        // Asking twice shows that a lock with a duration does not wear off by being queried,
        // unlike one counted in polls. It ends when its time is up.
        QVERIFY(scrubkit->needInputPassword());
        QVERIFY(scrubkit->needInputPassword());
        QTRY_VERIFY_WITH_TIMEOUT(!scrubkit->needInputPassword(), kWait);
    }

    void restoreFailureKeepsTheDevice()
    {
        // The nested object is replaced as a whole, so the duration and steps are repeated beside
        // the failure. Failing at 50 leaves 25 as the one progress report.
        play(QJsonArray{with(fastDevice(), {{"restore", QJsonObject{{"durationMs", 40}, {"steps", 4},
                                                                    {"failure", QJsonObject{{"percent", 50}, {"code", 7}}}}}})});
        IPhoneScrubkit* scrubkit = plugged();
        QVERIFY(scrubkit);
        IRestoreDevData* restore = nullptr;
        scrubkit->GetRestoreDevData(&restore);
        RecordingCallback callback;
        restore->RestoreDevData(1, &callback)->Run();
        QCOMPARE(sequence(callback), (QStringList{"75:25", "28:7"}));
        // The test must show that no removal comes, and there is no event to wait for. So pending
        // device events are played out first, and then the list must still hold just the arrival.
        KvDriverTesting::waitForDeviceEvents();
        QCOMPARE(m_arrivals.typesOf(KvDriverTesting::device(0)), QList<int>{1});
    }

    void fillReportsBytesOfThePass_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<quint64>("total");
        // The pass fills the free 500000 bytes in four steps of 125000, and the final report
        // repeats the total as its param1.
        QTest::newRow("one pass") << QJsonObject{}
                                  << QStringList{"18:125000", "18:250000", "18:375000", "18:500000", "14:500000"}
                                  << quint64(500000);
        QTest::newRow("fails at 50") << QJsonObject{{"fill", QJsonObject{{"durationMs", 40}, {"steps", 4},
                                                                         {"failure", QJsonObject{{"percent", 50}, {"code", 9}}}}}}
                                     << QStringList{"18:125000", "3:9"} << quint64(500000);
        // System and used bytes add up to 1000000 here, so nothing is free. The total is then 1
        // and not 0, and the single step reports that one byte.
        QTest::newRow("full device") << QJsonObject{{"usedBytes", 800000}, {"fill", QJsonObject{{"steps", 1}}}}
                                     << QStringList{"18:1", "14:1"} << quint64(1);
    }

    void fillReportsBytesOfThePass()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QStringList, expected);
        QFETCH(quint64, total);
        play(QJsonArray{with(fastDevice(), changes)});
        IPhoneScrubkit* scrubkit = plugged();
        QVERIFY(scrubkit);
        const qint64 freeBefore = freeSpace(scrubkit);
        IFillData* fill = nullptr;
        QCOMPARE(scrubkit->GetFillData(&fill), 0);
        RecordingCallback callback;
        qint64 freeDuringPass = -1;
        // The answer function runs in the middle of the pass, at the first report, and queries the
        // same device from there. This is the moment at which the partly filled space can be seen.
        callback.setAnswer([&](int index, int) {
            if (index == 0)
                freeDuringPass = freeSpace(scrubkit);
            return 0;
        });
        fill->FillData(&callback)->Run();
        QCOMPARE(sequence(callback), expected);
        // The total comes along in param2 of each report, the closing or failing one included.
        for (const auto& report : callback.reports())
            QCOMPARE(report.param2, total);
        // The bytes written so far are taken from the free space until the pass ends.
        const qint64 firstDone = callback.reports().first().param1;
        // In the first row this is 500000 - 125000 = 375000. On the full device 0 - 1 would be
        // negative, and the maximum keeps the expected value at 0.
        QCOMPARE(freeDuringPass, qMax<qint64>(0, freeBefore - firstDone));
        // The space is given back whether the pass succeeded or failed, as the row that fails at
        // 50 shows.
        QCOMPARE(freeSpace(scrubkit), freeBefore);
    }

    void eraseAllPhasesEndWithTheirCodes_data()
    {
        QTest::addColumn<int>("failingPhase");
        QTest::addColumn<QStringList>("ends");   // last report of phase 1 to 4
        // Each phase has its own closing code, and the codes do not rise with the phase number. A
        // failing phase ends with 3 and the code from the profile instead, and the phases after it
        // still run normally.
        QTest::newRow("all succeed") << 0 << QStringList{"35:0", "33:0", "34:0", "36:0"};
        QTest::newRow("phase 1 fails") << 1 << QStringList{"3:11", "33:0", "34:0", "36:0"};
        QTest::newRow("phase 3 fails") << 3 << QStringList{"35:0", "33:0", "3:11", "36:0"};
    }

    void eraseAllPhasesEndWithTheirCodes()
    {
        QFETCH(int, failingPhase);
        QFETCH(QStringList, ends);
        QJsonObject erase{{"durationMs", 40}, {"steps", 4}};
        if (failingPhase)
            erase.insert("failure", QJsonObject{{"phase", failingPhase}, {"percent", 50}, {"code", 11}});
        play(QJsonArray{with(fastDevice(), {{"eraseAll", erase}})});
        IPhoneScrubkit* scrubkit = plugged();
        QVERIFY(scrubkit);
        IEraseAllData* eraseAll = nullptr;
        QCOMPARE(scrubkit->GetEraseAllData(&eraseAll), 0);
        // Pointers to the four step methods let one loop run the phases in order, each with a new
        // recorder.
        ITask* (IEraseAllData::*phases[])(CCallBack*) = {&IEraseAllData::EraseAllStep1, &IEraseAllData::EraseAllStep2,
                                                        &IEraseAllData::EraseAllStep3, &IEraseAllData::EraseAllStep4};
        for (int phase = 0; phase < 4; ++phase) {
            RecordingCallback callback;
            (eraseAll->*phases[phase])(&callback)->Run();
            QStringList progress{"18:25"};
            // The loop counts from 0 and failingPhase from 1, so a failingPhase of 0 matches no
            // phase. A failure at 50 percent leaves "18:25" as the only progress.
            if (phase + 1 != failingPhase)
                progress << "18:50" << "18:75" << "18:100";
            QCOMPARE(sequence(callback), progress << ends[phase]);
            // Without the used bytes, 1000000 - 200000 = 800000 are free. If phase 1 failed, the
            // 300000 used bytes are still there and the value stays 500000.
            if (phase == 0) {
                // The user's data is gone after the first phase, unless it failed.
                QCOMPARE(freeSpace(scrubkit), failingPhase == 1 ? 500000LL : 800000LL);
            }
        }
    }

    void cancelStopsTheOperation_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("cancelAt");
        for (const char* operation : {"backup", "restore", "erase", "fill"}) {
            // cancelAt is the index of the report that gets the cancelling answer, counted from 0,
            // so 2 means the third report.
            QTest::newRow(QByteArray(operation) + " at first report") << QString(operation) << 0;
            QTest::newRow(QByteArray(operation) + " at third report") << QString(operation) << 2;
        }
    }

    void cancelStopsTheOperation()
    {
        QFETCH(QString, operation);
        QFETCH(int, cancelAt);
        IPhoneScrubkit* scrubkit = plugged();
        QVERIFY(scrubkit);
        RecordingCallback callback;
        // Any report may stop the operation through its answer: -1 cancels and 0 lets it go on.
        callback.setAnswer([cancelAt](int index, int) { return index == cancelAt ? -1 : 0; });
        ITask* task = nullptr;
        if (operation == "backup") {
            IBackupDevData* op = nullptr;
            scrubkit->GetBackupDevData(&op);
            task = op->BackupDevData(&callback);
        } else if (operation == "restore") {
            IRestoreDevData* op = nullptr;
            scrubkit->GetRestoreDevData(&op);
            task = op->RestoreDevData(1, &callback);
        } else if (operation == "erase") {
            IEraseAllData* op = nullptr;
            scrubkit->GetEraseAllData(&op);
            task = op->EraseAllStep2(&callback);
        } else {
            IFillData* op = nullptr;
            scrubkit->GetFillData(&op);
            task = op->FillData(&callback);
        }
        task->Run();
        // A cancelled backup ends with one failure report saying so; the
        // other operations say nothing more.
        const int reports = operation == "backup" ? cancelAt + 2 : cancelAt + 1;
        // With cancelAt 2, three progress reports have been sent. The backup adds its failure
        // report and makes it 4, while the others stay at 3.
        QCOMPARE(callback.count(), reports);
        if (operation == "backup") {
            QCOMPARE(callback.reports().last().notify, int(eNotifyBackupFailed));
            QCOMPARE(callback.reports().last().param1, qint64(1003));
            for (int i = 0; i <= cancelAt; ++i)
                QCOMPARE(callback.codes().at(i), qint64(eNotifyBackupProgress));
        }
        // A stopped restore does not restart the device.
        KvDriverTesting::waitForDeviceEvents();
        QCOMPARE(m_arrivals.typesOf(KvDriverTesting::device(0)), QList<int>{1});
        // Counted again after the device events have played out, so a report that arrives late
        // would be noticed.
        QCOMPARE(callback.count(), reports);
    }

    void queriesAnswerWhileAnOperationRuns()
    {
        // Profile times run a thousand times faster in the tests, so this backup would take about
        // 60 s in 10000 steps of 6 ms. It is long enough to be still running during the queries,
        // yet reports often enough to be stopped quickly.
        play(QJsonArray{with(fastDevice(), {{"backup", QJsonObject{{"durationMs", 60000000}, {"steps", 10000}}}})});
        IPhoneScrubkit* scrubkit = plugged();
        QVERIFY(scrubkit);
        IBackupDevData* backup = nullptr;
        scrubkit->GetBackupDevData(&backup);
        // Atomic because the test thread sets it while the answer function reads it on the worker
        // thread.
        std::atomic<bool> stop{false};
        RecordingCallback callback;
        callback.setAnswer([&](int, int) { return stop ? -1 : 0; });
        ITask* task = backup->BackupDevData(&callback);
        // Run returns only when the operation has ended, so it needs a thread of its own while the
        // test thread asks its questions.
        std::unique_ptr<QThread> worker(QThread::create([task] { task->Run(); }));
        worker->start();
        QTRY_VERIFY_WITH_TIMEOUT(callback.count() > 0, kWait);

        IOS_DEVICE_INFO* info = nullptr;
        QCOMPARE(scrubkit->GetDeviceDetailInfo(&info), 0);
        QCOMPARE(info->llTotalSpace, 1000000LL);
        QVERIFY(!scrubkit->needInputPassword());
        QVERIFY(!scrubkit->findMyiPhoneIsOpen());
        QVERIFY(!scrubkit->IsBackupEncrypted());
        // This device has no backup password, and decrypting then succeeds with any text.
        QVERIFY(scrubkit->DecryptBackup("any") != 0);
        // Checked after the queries, this proves that they were answered during the backup and did
        // not wait for its end.
        QVERIFY(worker->isRunning());
        QVERIFY(!callback.codes().contains(eNotifyBackupDone));

        stop = true;
        // The flag takes effect at the next progress report, whose answer becomes -1. The backup
        // then ends like any cancelled one, with the failure code 1003.
        QVERIFY(worker->wait(kWait));
        // The reports come on a thread other than the test's, as Run was called on the worker.
        QVERIFY(callback.reports().last().thread != QThread::currentThread());
        QCOMPARE(callback.codes().last(), qint64(eNotifyBackupFailed));
        QCOMPARE(callback.reports().last().param1, qint64(1003));
    }

    void testsCanLockAndUnlock()
    {
        IPhoneScrubkit* scrubkit = plugged();
        QVERIFY(scrubkit);
        KvDriverTesting::lock(0);
        // A lock set by the test holds until unlock is called. Three queries in a row leave it in
        // place, unlike the lock counted in polls.
        for (int i = 0; i < 3; ++i)
            QVERIFY(scrubkit->needInputPassword());
        RecordingCallback locked;
        scrubkit->Connect(&locked)->Run();
        QCOMPARE(sequence(locked), QStringList{"21:0"});
        KvDriverTesting::unlock(0);
        QVERIFY(!scrubkit->needInputPassword());
        RecordingCallback unlocked;
        scrubkit->Connect(&unlocked)->Run();
        QCOMPARE(sequence(unlocked), QStringList{"14:0"});
    }

    void operationOfADeviceThatLeavesFails()
    {
        play(QJsonArray{with(fastDevice(), {{"backup", QJsonObject{{"durationMs", 60000000}, {"steps", 10000}}}})});
        IPhoneScrubkit* scrubkit = plugged();
        QVERIFY(scrubkit);
        IBackupDevData* backup = nullptr;
        scrubkit->GetBackupDevData(&backup);
        RecordingCallback callback;
        callback.setAnswer([](int index, int) {
            // The device is unplugged from inside the first report, while Run is still on the
            // stack, so the driver must accept this call during an operation.
            if (index == 0)
                KvDriverTesting::unplug(0);
            return 0;
        });
        backup->BackupDevData(&callback)->Run();
        // How many steps pass before the removal is noticed depends on timing, so only the last
        // report is compared. Its code -4 is the same one that Connect gives for a device that has
        // left.
        QCOMPARE(sequence(callback).last(), QString("29:-4"));
        QVERIFY(!callback.codes().contains(eNotifyBackupDone));
    }

    void traceNamesCallsAndReports()
    {
        IPhoneScrubkit* scrubkit = plugged();
        QVERIFY(scrubkit);
        RecordingCallback callback;
        scrubkit->Connect(&callback)->Run();
        QVERIFY(traceHas("AppleDevCallback 1 dev0"));
        QVERIFY(traceHas("GetiOSScrubkitDevice dev0 = device"));
        QVERIFY(traceHas("Connect dev0"));
        QVERIFY(traceHas("Run dev0 Connect"));
        // The entry lists the notify code, both parameters and, after the equals sign, the answer
        // of the callback. RecordingCallback answers 0 unless it is told otherwise.
        QVERIFY(traceHas("OnStateChange dev0 Connect 14 0 0 = 0"));
        KvDriverTesting::clearTrace();
        QVERIFY(KvDriverTesting::trace().empty());
    }

    void badProfileIsRefusedWithItsFault_data()
    {
        QTest::addColumn<QByteArray>("content");   // empty: no file at all
        QTest::addColumn<QString>("fault");
        // The fault texts are fragments looked for in the error message. Where a setting is at
        // fault, the fragment gives its path in the profile, with list positions counted from 0.
        QTest::newRow("missing file") << QByteArray() << "cannot be read";
        QTest::newRow("malformed JSON") << QByteArray("{\"devices\": [") << "malformed JSON";
        QTest::newRow("not an object") << QByteArray("[]") << "top level";
        QTest::newRow("no device list") << QByteArray("{}") << "devices: expected an array";
        QTest::newRow("wrong type") << QByteArray("{\"devices\": [{\"trustAttempts\": \"two\"}]}")
                                    << "devices[0].trustAttempts";
        QTest::newRow("unknown key") << QByteArray("{\"devices\": [{\"arive\": 5}]}") << "devices[0].arive: unknown key";
        // The value tried here is 0: an operation needs at least one step.
        QTest::newRow("negative steps") << QByteArray("{\"devices\": [{\"fill\": {\"steps\": 0}}]}")
                                        << "devices[0].fill.steps";
        // System and used bytes make 5 + 6 = 11, one more than the 10 bytes of the device.
        QTest::newRow("too much data") << QByteArray("{\"devices\": [{\"totalBytes\": 10, \"systemBytes\": 5, \"usedBytes\": 6}]}")
                                       << "exceed totalBytes";
        QTest::newRow("duplicate key") << QByteArray("{\"devices\": [{\"name\": \"a\", \"trustAttempts\": 1, \"name\": \"b\"}]}")
                                       << "devices[0].name: duplicate key";
        QTest::newRow("duplicate key, escaped") << QByteArray("{\"devices\": [], \"d\\u0065vices\": []}")
                                                << "devices: duplicate key";
        // The limit applies to the whole profile. Two phones ask for 1600000 records and fit; the
        // third brings the sum to 2400000, so the fault is reported at devices[2].
        const QByteArray phone = "{\"data\": {\"contacts\": {\"generate\": {\"count\": 800000}}}}";
        QTest::newRow("too many generated in the profile")
            << "{\"devices\": [" + phone + ", " + phone + ", " + phone + "]}"
            << "devices[2].data: more than 2000000 generated records in the profile";
    }

    void onlyARegularFileIsAProfile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fault");
        QTest::newRow("fifo") << "fifo" << "not a regular file";
        QTest::newRow("folder") << "folder" << "not a regular file";
        QTest::newRow("larger than a profile can be") << "large" << "larger than 16777216 bytes";
    }

    void onlyARegularFileIsAProfile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fault);
        const QString path = TestEnvironment::rootDir() + "/special-" + kind;
        if (kind == "fifo") {
            // Opening a named pipe for reading normally blocks until a writer appears, and here
            // none does. A driver that simply opened the path would hang the test.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else {
            // Valid JSON, padded with blanks beyond the limit.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"devices\": []}");
            // The 15 bytes of JSON come on top of exactly 16777216 blanks, so the file is 15 bytes
            // over the limit and its size is the only reason to refuse it.
            file.write(QByteArray(16 * 1024 * 1024, ' '));
        }
        // The expected warning must be announced before reset runs. Qt Test also fails the test if
        // the message does not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^kvdriver: device profile"));
        QVERIFY(!KvDriverTesting::reset(path.toStdString())); // returns at once
        const QString error = QString::fromStdString(KvDriverTesting::lastError());
        QVERIFY2(error.contains(path) && error.contains(fault), qPrintable(error));
        // A refused profile leaves no device at all, not even the one that init had loaded.
        QCOMPARE(KvDriverTesting::deviceCount(), 0);
    }

    void badProfileIsRefusedWithItsFault()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, fault);
        // Empty content selects a path that is not written at all, which tests the missing file.
        const QString path = content.isEmpty() ? TestEnvironment::rootDir() + "/absent.json"
                                               : writeFile("bad.json", content);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^kvdriver: device profile"));
        QVERIFY(!KvDriverTesting::reset(path.toStdString()));
        const QString error = QString::fromStdString(KvDriverTesting::lastError());
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY2(error.contains(fault), qPrintable(error));
        QCOMPARE(KvDriverTesting::deviceCount(), 0);
        QVERIFY(!KvDriverTesting::device(0));
        KvDriverTesting::plug(0);   // nothing to plug; nothing happens
    }

    void exampleProfilesAreValid_data()
    {
        QTest::addColumn<QString>("path");
        const QDir folder(qEnvironmentVariable("KVTEST_EXAMPLE_PROFILES"));
        const QStringList names = folder.entryList({"*.json"});
        // Without a profile there would be no rows to check, so an empty list counts as a failure.
        QVERIFY(!names.isEmpty());
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << folder.filePath(name);
    }

    void exampleProfilesAreValid()
    {
        QFETCH(QString, path);
        QVERIFY2(KvDriverTesting::reset(path.toStdString()), KvDriverTesting::lastError().c_str());
        // Being accepted is not enough for an example; it must also define at least one device.
        QVERIFY(KvDriverTesting::deviceCount() > 0);
    }

    void resetReportsTheOldDevicesRemoved()
    {
        IPhoneScrubkit* scrubkit = plugged();
        QVERIFY(scrubkit);
        // The pointer is taken before play, because device(0) refers to the new profile's device
        // afterwards.
        IBaseDevice* old = KvDriverTesting::device(0);
        play(QJsonArray{fastDevice()});
        QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.typesOf(old), (QList<int>{1, 2}), kWait);
        // The old interface stays valid; its device is gone.
        RecordingCallback callback;
        scrubkit->Connect(&callback)->Run();
        QCOMPARE(sequence(callback), QStringList{"3:-4"});
    }
};

TIDRA_TEST_MAIN(TestKvDriver)
#include "tst_kvdriver.moc"
