/*
 * Drives the controller singleton against a scripted driver and checks what comes out at the
 * CTaskCallback signals. A profile with three phones is loaded once; a typical test then plugs a
 * phone, connects a BridgeReceiver to the signal of interest, posts tasks and waits for the
 * reports, while the driver's trace shows which calls reached a device. Tasks run on a worker, so
 * results are awaited, and drain() marks the point where everything posted earlier is done. The
 * controller, the device list and CGlobalData outlive each test, so cleanup() empties the list
 * between them, but values stored in CGlobalData stay.
 */
#include "BridgeReceiver.h"
#include "CController.h"
#include "CCtrlDevManager.h"
#include "CGlobalData.h"
#include "CTaskCallback.h"
#include "KvDriverTesting.h"
#include "NullScrubkit.h"
#include "RecordingProcessRunner.h"
#include "TestEnvironment.h"
#include "ThreadForLockState.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {
// Upper limit in milliseconds for a wait. The QTRY macros go on as soon as their condition holds,
// so a large value costs time only when a test fails.
const int kWait = 30000;

// Builds one phone entry of the profile. The sizes leave 64 - 10 - 14 = 40 billion bytes free, the
// figure connectStoresTheModelName expects, and four steps per operation give progress reports at
// 25, 50, 75 and 100.
QJsonObject phone(const QString& name, const QString& key, const QJsonObject& extra = QJsonObject())
{
    QJsonObject device{{"name", name},
                       {"productType", "iPhone12,1"},
                       {"deviceKey", key},
                       {"totalBytes", 64000000000.0},
                       {"systemBytes", 10000000000.0},
                       {"usedBytes", 14000000000.0},
                       {"arriveAfterMs", -1},
                       {"connectMs", 0},
                       {"restartMs", 20},
                       {"backup", QJsonObject{{"durationMs", 40}, {"steps", 4}}},
                       {"restore", QJsonObject{{"durationMs", 40}, {"steps", 4}}},
                       {"eraseAll", QJsonObject{{"durationMs", 40}, {"steps", 4}}},
                       {"fill", QJsonObject{{"durationMs", 40}, {"steps", 4}}}};
    // Replaces whole top-level keys and does not merge nested objects, so an override of "fill"
    // has to repeat durationMs and steps beside its failure entry.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        device.insert(it.key(), it.value());
    return device;
}

// Converts a snapshot of the driver's trace, so tests can use the filter, join and contains of
// QStringList. Lines added later need a new call, which is why the waits call it inside their
// condition.
QStringList traceLines()
{
    QStringList lines;
    for (const std::string& line : KvDriverTesting::trace())
        lines << QString::fromStdString(line);
    return lines;
}

// Matches a whole trace line. For part of a line, filter traceLines() with a regular expression
// instead.
bool traceHas(const QString& line)
{
    return traceLines().contains(line);
}

// Gives the handle at a position of the controller's device list. Tests read null as "no device
// there", and positions shift when an earlier device leaves.
IBaseDevice* listed(int index)
{
    return CController::GetInstance()->GetDevManager()->GetDeviceFromList(index).pBaseDevice;
}

// "notify:param" of every recorded two-int report.
QStringList pairs(const BridgeReceiver& receiver)
{
    QStringList result;
    for (const BridgeReceiver::Call& call : receiver.calls) {
        // Reports from slots with fewer than two arguments are skipped, so a receiver may also be
        // connected to plain signals. Arguments 73 and 25 become "73:25".
        if (call.arguments.size() >= 2)
            result << QString("%1:%2").arg(call.arguments.at(0).toInt()).arg(call.arguments.at(1).toInt());
    }
    return result;
}
} // namespace

class TestController : public QObject
{
    Q_OBJECT

private:
    CController* controller() { return CController::GetInstance(); }

    // Waits for position 0 of the list, whichever phone that is. With one phone already listed it
    // returns without waiting for the new one, so a test that plugs a second phone has to wait for
    // listed(1) itself.
    void plug(int index)
    {
        KvDriverTesting::plug(index);
        QTRY_VERIFY_WITH_TIMEOUT(CController::GetInstance()->GetDevManager()->GetDeviceFromList(0).pBaseDevice, kWait);
    }

    // Waits until the worker has run everything posted before.
    void drain()
    {
        // A connect task serves as the marker: it queues behind the earlier tasks, so its report
        // means they have finished. A device must be listed, since PostConnectDevTask returns
        // false without one. The task also leaves a "Connect" line in the trace and reaches other
        // receivers of signalConnToDev.
        BridgeReceiver marker;
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), SIGNAL(signalConnToDev(int,void*)), &marker,
                                 SLOT(slotState(int,void*))));
        QVERIFY(controller()->PostConnectDevTask());
        QTRY_COMPARE_WITH_TIMEOUT(marker.calls.size(), 1, kWait);
    }

private slots:
    void initTestCase()
    {
        // The position in this array is the number given to plug(): 0 and 1 are ordinary phones, 2
        // is the failing one. Its fill breaks off at 50 percent with code 9. Its backup is set to
        // 60,000,000 ms, over 16 hours, so within kWait it can end by a cancel but not by
        // finishing.
        const QJsonObject profile{
            {"devices", QJsonArray{phone("First Phone", "KEY-FIRST"), phone("Second Phone", "KEY-SECOND"),
                                   phone("Failing Phone", "KEY-FAIL",
                                         QJsonObject{{"fill", QJsonObject{{"durationMs", 40}, {"steps", 4},
                                                                          {"failure", QJsonObject{{"percent", 50}, {"code", 9}}}}},
                                                     {"backup", QJsonObject{{"durationMs", 60000000}, {"steps", 1000}}}})}}};
        const QString path = TestEnvironment::rootDir() + "/profile.json";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(profile).toJson());
        file.close();
        // The driver needs its profile before the controller starts to listen below, and the file
        // has to be closed first so that its content is on disk.
        QVERIFY2(KvDriverTesting::reset(path.toStdString()), KvDriverTesting::lastError().c_str());

        // Both callbacks are set before listening starts, so the first arrival already finds them.
        controller()->SetViewConnectCallback(&CTaskCallback::OnConnect, this);
        controller()->SetViewDisconnectCallback(&CTaskCallback::OnDisconnect, this);
        controller()->StartControllerListen();
    }

    // Runs after every test and every data row, also after a failed one. It unplugs all phones,
    // plugged or not, and waits until the list is empty; a phone left over would be at position 0
    // in the next test and receive its tasks.
    void cleanup()
    {
        for (int i = 0; i < KvDriverTesting::deviceCount(); ++i)
            KvDriverTesting::unplug(i);
        QTRY_VERIFY_WITH_TIMEOUT(!listed(0), kWait);
    }

    void withoutDeviceNothingIsQueued()
    {
        // Seeds the shared store with recognisable values, so the checks below can tell what the
        // refused calls changed and what they left alone.
        CGlobalData* store = CGlobalData::GetInstance();
        store->m_obScanResultset.obLTempFiles = {ScanResultInfo()};
        store->m_obAddressBook.m_bIsLoaded = true;
        store->m_obDeviceDetailInfo.llTotalSpace = 1234;
        store->m_obDeviceDetailInfo.strDeviceKey = "kept";
        BridgeReceiver receiver;
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), SIGNAL(signalEraseSMSData()), &receiver, SLOT(slotNone())));
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), SIGNAL(signalBackupDevData(int,int)), &receiver,
                                 SLOT(slotTwo(int,int))));
        KvDriverTesting::clearTrace();

        // Each call is made with an empty device list. Those with a bool result answer false and
        // the scan and clear answer 0; the void ones can be judged only by the missing signals and
        // the empty trace.
        QVERIFY(!controller()->PostConnectDevTask());
        controller()->PostBackupDevDataTask();
        controller()->PostEraseSMSDataTask(eEraseTypePrivate, {1, 2});
        controller()->PostLoadSMSDataTask();
        QCOMPARE(controller()->PostOneKeyScanTask(eScanRequestAll, nullptr), 0);
        QCOMPARE(controller()->PostOneKeyClearTask(eScanApps), 0);
        QVERIFY(!controller()->TestDevLockState());
        QVERIFY(!controller()->TestDevFindMyiPhoneState());
        QVERIFY(!controller()->TestDevBackupEncryptionState());
        QVERIFY(!controller()->DecryptDevBackup("secret"));
        controller()->GetIOSDeviceDetailInfo();

        // Asking for details without a device leaves an empty name and a free space of -1, while
        // total space and key keep the seeded 1234 and "kept". The temp file list keeps its one
        // entry because the refused scan did not clear it.
        QCOMPARE(store->m_obDeviceDetailInfo.strDeviceName, QString());
        QCOMPARE(store->m_obDeviceDetailInfo.llFreeSpace, qint64(-1));
        QCOMPARE(store->m_obDeviceDetailInfo.llTotalSpace, qint64(1234));
        QCOMPARE(store->m_obDeviceDetailInfo.strDeviceKey, QStringLiteral("kept"));
        QCOMPARE(store->m_obScanResultset.obLTempFiles.size(), 1);
        QVERIFY(store->m_obAddressBook.m_bIsLoaded);
        // An empty trace means that none of the calls above got as far as the driver.
        QVERIFY(traceLines().isEmpty());

        // Had anything been queued, it would report before this connect.
        plug(0);
        drain();
        QVERIFY(receiver.calls.isEmpty());
    }

    void tasksOfTwoDevicesGoToTheFirstUntilItLeaves()
    {
        plug(0);
        plug(1);
        // plug(1) returned at once because position 0 was already taken, so the second phone is
        // awaited here.
        QTRY_VERIFY_WITH_TIMEOUT(listed(1), kWait);
        QCOMPARE(listed(0), KvDriverTesting::device(0));
        KvDriverTesting::clearTrace();
        drain();
        QVERIFY(traceHas("Connect dev0"));

        KvDriverTesting::unplug(0);
        // The second phone moves up from position 1 to 0. The trace is cleared after that, or the
        // "Connect dev0" line of the first drain() would break the last check.
        QTRY_COMPARE_WITH_TIMEOUT(listed(0), KvDriverTesting::device(1), kWait);
        KvDriverTesting::clearTrace();
        drain();
        QVERIFY(traceHas("Connect dev1"));
        QVERIFY(!traceHas("Connect dev0"));
    }

    void arrivalAndRemovalReachTheWindow()
    {
        // One receiver takes both signals, so the count goes from 1 to 2 and the order of calls is
        // the order of events.
        BridgeReceiver receiver;
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), SIGNAL(singalDevConnToPC()), &receiver, SLOT(slotNone())));
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), SIGNAL(singalDevDisconnFromPC(unsigned long long)),
                                 &receiver, SLOT(slotDevice(qulonglong))));
        plug(0);
        QTRY_COMPARE_WITH_TIMEOUT(receiver.calls.size(), 1, kWait);
        QCOMPARE(receiver.calls.first().slot, QStringLiteral("none"));
        KvDriverTesting::unplug(0);
        QTRY_COMPARE_WITH_TIMEOUT(receiver.calls.size(), 2, kWait);
        // The removal report carries the device handle as an integer, not the phone's index. The
        // receiver uses it just for comparison and does not turn it back into a pointer.
        QCOMPARE(receiver.calls.last().arguments,
                 QVariantList{qulonglong(reinterpret_cast<quintptr>(KvDriverTesting::device(0)))});
    }

    void connectStoresTheModelName()
    {
        // The table has to be in place before the connect, which uses it to turn the product type
        // "iPhone12,1" of the profile into the stored model name "iPhone 11". It is removed at the
        // end so that later tests run without it.
        QFile models(TestEnvironment::appDir() + "/deviceType_config.xml");
        QVERIFY(models.open(QIODevice::WriteOnly));
        models.write("<root><devices><devieType><name>iPhone 11</name><types>iPhone12,1</types></devieType>"
                     "</devices></root>");
        models.close();

        plug(0);
        BridgeReceiver receiver;
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), SIGNAL(signalConnToDev(int,void*)), &receiver,
                                 SLOT(slotState(int,void*))));
        QVERIFY(controller()->PostConnectDevTask());
        QTRY_COMPARE_WITH_TIMEOUT(receiver.calls.size(), 1, kWait);
        QCOMPARE(receiver.calls.first().arguments.at(0).toInt(), int(eConnectSuccess));
        QCOMPARE(receiver.calls.first().arguments.at(1).value<void*>(), static_cast<void*>(KvDriverTesting::device(0)));
        QCOMPARE(CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceModel, QStringLiteral("iPhone 11"));

        // The connect stored the model name; this call fills in the other fields. Free space is
        // derived: 64,000,000,000 less 10,000,000,000 system and 14,000,000,000 used gives
        // 40,000,000,000.
        controller()->GetIOSDeviceDetailInfo();
        const DEVICE_DETAIL_INFO detail = CGlobalData::GetInstance()->m_obDeviceDetailInfo;
        QCOMPARE(detail.strDeviceName, QStringLiteral("First Phone"));
        QCOMPARE(detail.strDeviceKey, QStringLiteral("KEY-FIRST"));
        QCOMPARE(detail.strProductType, QStringLiteral("iPhone12,1"));
        QCOMPARE(detail.llTotalSpace, qint64(64000000000));
        QCOMPARE(detail.llFreeSpace, qint64(40000000000));
        QFile::remove(models.fileName());
    }

    void backupReportsProgressThenItsEnd()
    {
        plug(0);
        BridgeReceiver receiver;
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), SIGNAL(signalBackupDevData(int,int)), &receiver,
                                 SLOT(slotTwo(int,int))));
        controller()->PostBackupDevDataTask();
        QTRY_VERIFY_WITH_TIMEOUT(pairs(receiver).contains("25:0"), kWait);
        // Comparing the full list also rules out repeated or extra reports: four progress pairs
        // under 73, then one end pair 25:0.
        QCOMPARE(pairs(receiver), (QStringList{"73:25", "73:50", "73:75", "73:100", "25:0"}));
        // withoutDeviceNothingIsQueued leaves this flag true, so in a full run false here means
        // that it has been cleared since.
        QVERIFY(!CGlobalData::GetInstance()->m_obAddressBook.m_bIsLoaded);
    }

    void cancelledBackupStops()
    {
        // Records the process that CancelTask starts, so the test can look at its arguments below.
        RecordingProcessRunner runner;
        plug(2);
        BridgeReceiver receiver;
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), SIGNAL(signalBackupDevData(int,int)), &receiver,
                                 SLOT(slotTwo(int,int))));
        controller()->PostBackupDevDataTask();
        // The first report proves that the backup is running; a cancel sent earlier would meet a
        // task that is still queued, which is a different case.
        QTRY_VERIFY_WITH_TIMEOUT(!receiver.calls.isEmpty(), kWait);
        controller()->CancelTask(eTaskBackup);
        // Checked without waiting, so CancelTask has to launch the process before it returns.
        QCOMPARE(runner.calls.size(), 1);
        QCOMPARE(runner.calls.first().arguments, (QStringList{"-x", "MobileBackupMac"}));
        // The trace line ending in "= -1" appears when the driver's backup call has returned,
        // which shows that the backup itself was ended.
        QTRY_VERIFY_WITH_TIMEOUT(traceLines().filter(QRegularExpression("BackupDevData .* = -1$")).size() == 1, kWait);
        // The pages hear once that the backup was cancelled, and nothing after.
        QTRY_VERIFY_WITH_TIMEOUT(pairs(receiver).contains("29:1003"), kWait);
        // Lets any late report come in before the last pair is checked. The filter then keeps just
        // the end codes 25 and 29, so a success report or a second cancel report would fail the
        // comparison.
        drain();
        QCOMPARE(pairs(receiver).last(), QStringLiteral("29:1003"));
        QCOMPARE(pairs(receiver).filter(QRegularExpression("^(25|29):")), QStringList{"29:1003"});
    }

    void staleCancelDoesNotStopTheNextBackup()
    {
        RecordingProcessRunner runner;
        plug(0);
        BridgeReceiver receiver;
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), SIGNAL(signalBackupDevData(int,int)), &receiver,
                                 SLOT(slotTwo(int,int))));
        // Nothing is running or queued yet, so this cancel has no target and must leave no mark
        // behind. The backup posted next therefore delivers its full five pairs: four of progress
        // and the end 25:0.
        controller()->CancelTask(eTaskBackup);
        controller()->PostBackupDevDataTask();
        QTRY_VERIFY_WITH_TIMEOUT(pairs(receiver).contains("25:0"), kWait);
        QCOMPARE(pairs(receiver).size(), 5);
    }

    void restoreEndsWithTheRestart()
    {
        plug(0);
        BridgeReceiver receiver;
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), SIGNAL(signalRestoreDevData(int,int)), &receiver,
                                 SLOT(slotTwo(int,int))));
        BridgeReceiver arrived;
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), SIGNAL(singalDevConnToPC()), &arrived, SLOT(slotNone())));
        // The restore queues behind the backup. The receiver is connected to the restore signal
        // alone, so the backup's 73 and 25 pairs do not show up and the first pair is already a
        // 75.
        controller()->PostBackupDevDataTask();
        controller()->PostRestoreDevDataTask(eRestoreAfterEraseItems);
        QTRY_VERIFY_WITH_TIMEOUT(pairs(receiver).contains("27:0"), kWait);
        QCOMPARE(pairs(receiver).last(), QStringLiteral("27:0"));
        QVERIFY(pairs(receiver).first().startsWith("75:"));
        QTRY_COMPARE_WITH_TIMEOUT(arrived.calls.size(), 1, kWait); // the device comes back
    }

    void fillReportsPercentOfThePass()
    {
        plug(0);
        BridgeReceiver receiver;
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), SIGNAL(signalFillDataSignal(int,int)), &receiver,
                                 SLOT(slotTwo(int,int))));
        controller()->PostFillDataTask();
        QTRY_VERIFY_WITH_TIMEOUT(pairs(receiver).contains("14:100"), kWait);
        // Unlike a backup, which ends with 25:0, a successful fill ends with its percentage:
        // 14:100.
        QCOMPARE(pairs(receiver), (QStringList{"18:25", "18:50", "18:75", "18:100", "14:100"}));
    }

    // A Stop while the fill or restore still waits behind another
    // operation: it never starts, and the next one runs as usual.
    void stoppedWhileQueuedNeverStarts_data()
    {
        // The enum travels as int, which QTest can store without a metatype declaration, and is
        // cast back to ENTaskType for the cancel.
        QTest::addColumn<int>("type");
        QTest::newRow("fill") << int(eTaskFill);
        QTest::newRow("restore") << int(eTaskRestore);
    }

    // Holds the worker inside a backup, posts the task under test behind it, cancels that task and
    // lets the worker go on. The trace then shows whether the driver was ever asked to run it.
    void stoppedWhileQueuedNeverStarts()
    {
        QFETCH(int, type);
        const bool fill = type == eTaskFill;
        const QString run = fill ? QStringLiteral("Run dev0 FillData") : QStringLiteral("Run dev0 RestoreDevData");
        RecordingProcessRunner runner;
        plug(0);
        // Also drops the "Held" line of the previous data row, which would otherwise end the wait
        // below before this row's backup is held.
        KvDriverTesting::clearTrace();
        // The worker is busy with a backup held at its first report.
        KvDriverTesting::holdAfter("^OnStateChange dev0 BackupDevData 73 ");
        controller()->PostBackupDevDataTask();
        // The hold must have taken effect before the next post; until then the worker could still
        // reach the new task before it is cancelled.
        QTRY_VERIFY_WITH_TIMEOUT(!traceLines().filter(QRegularExpression("^Held OnStateChange dev0 BackupDevData 73 ")).isEmpty(),
                                 kWait);
        if (fill)
            controller()->PostFillDataTask();
        else
            controller()->PostRestoreDevDataTask(eRestoreAfterEraseItems);
        // Names the type of the waiting task, not of the backup that occupies the worker.
        controller()->CancelTask(ENTaskType(type));
        KvDriverTesting::release();
        // The marker of drain() queues behind the cancelled task, so once it reports, the worker
        // has passed that task and a missing "Run" line is final.
        drain();
        QVERIFY2(!traceLines().contains(run), qPrintable(traceLines().join(QLatin1Char('\n'))));

        // The next one runs to its end.
        if (fill)
            controller()->PostFillDataTask();
        else
            controller()->PostRestoreDevDataTask(eRestoreAfterEraseItems);
        // The trace was not cleared, but the run line was just shown to be absent, so finding it
        // now proves that the second post ran and that the earlier cancel did not stick.
        drain();
        QTRY_VERIFY_WITH_TIMEOUT(traceLines().contains(run), kWait);
    }

    void failedFillShowsItsCode()
    {
        plug(2);
        BridgeReceiver receiver;
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), SIGNAL(signalFillDataSignal(int,int)), &receiver,
                                 SLOT(slotTwo(int,int))));
        controller()->PostFillDataTask();
        // Code 9 is the one set in the profile's failure entry and comes through unchanged beside
        // the 3.
        QTRY_VERIFY_WITH_TIMEOUT(pairs(receiver).contains("3:9"), kWait);
    }

    void eraseAllPhasesArriveInOrder()
    {
        plug(0);
        BridgeReceiver receiver;
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), SIGNAL(signalEraseAllTask(int,int)), &receiver,
                                 SLOT(slotTwo(int,int))));
        for (ERASE_TASK_FLAG phase : {eEraseAllStep1, eEraseAllStep2, eEraseAllStep3, eEraseAllStep4})
            controller()->PostEraseAllTask(phase);
        // The four phases report themselves as 1, 2, 4 and 8. The value 3 is none of these and is
        // answered with 3:3 instead of silence. As it is posted last, its report also tells that
        // the four phases are through.
        controller()->PostEraseAllTask(ERASE_TASK_FLAG(3));
        QTRY_VERIFY_WITH_TIMEOUT(pairs(receiver).contains("3:3"), kWait);
        // Keeps the end of each phase and drops progress: "1:35" matches the first part, "1:25"
        // does not. The second part is there for "3:3", whose code lies outside 33 to 36.
        QStringList ends = pairs(receiver).filter(QRegularExpression(":3[3-6]$|^3:"));
        QCOMPARE(ends, (QStringList{"1:35", "2:33", "4:34", "8:36", "3:3"}));
    }

    void lockPollerStopsAtTheFirstUnlocked()
    {
        plug(0);
        KvDriverTesting::lock(0);
        ThreadForLockState poller;
        QList<int> answers;
        // With this object as context, answers emitted on the poller's thread are queued to the
        // test thread, so the list is changed on one thread.
        QVERIFY(QObject::connect(&poller, &ThreadForLockState::SignalLockState, this,
                                 [&answers](int state) { answers << state; }));
        poller.start();
        // Several answers while the phone is locked show that the poller keeps asking and does not
        // stop after the first.
        QTRY_VERIFY_WITH_TIMEOUT(answers.size() >= 3, kWait);
        KvDriverTesting::unlock(0);
        // wait() blocks without running the event loop, so the final 0 may still be queued when
        // the thread is gone. That is why the next line waits again.
        QVERIFY(poller.wait(kWait));
        QTRY_VERIFY_WITH_TIMEOUT(!answers.isEmpty() && answers.last() == 0, kWait);
        // A single 0 means that the thread stopped at the first unlocked answer.
        QCOMPARE(answers.count(0), 1);
        QVERIFY(answers.count(1) >= 3);
        QCOMPARE(poller.sonLockState, 0);
    }

    void operationsThatCannotStartSaySo()
    {
        // Puts a made-up handle straight into the controller's list, without the driver. The
        // handle is a bare number that serves as the entry's identity, so it must not be
        // dereferenced.
        NullScrubkit scrubkit;
        IBaseDevice* handle = reinterpret_cast<IBaseDevice*>(quintptr(0x7e57));
        CCtrlDevManager* devices = controller()->GetDevManager();
        devices->AddDeviceToList(handle, &scrubkit);

        BridgeReceiver receiver;
        CTaskCallback* bridge = CTaskCallback::GetInstance();
        // One receiver takes all the signals, so the order across different operations can be
        // compared as well as each report.
        QVERIFY(QObject::connect(bridge, SIGNAL(signalConnToDev(int,void*)), &receiver, SLOT(slotState(int,void*))));
        QVERIFY(QObject::connect(bridge, SIGNAL(signalBackupDevData(int,int)), &receiver, SLOT(slotTwo(int,int))));
        QVERIFY(QObject::connect(bridge, SIGNAL(signalEraseNoteData(int,int)), &receiver, SLOT(slotTwo(int,int))));
        QVERIFY(QObject::connect(bridge, SIGNAL(signalEraseWeChatData(int,int)), &receiver, SLOT(slotTwo(int,int))));
        QVERIFY(QObject::connect(bridge, SIGNAL(signalEraseWeChatAttachmentData(int,int)), &receiver,
                                 SLOT(slotTwo(int,int))));
        QVERIFY(QObject::connect(bridge, SIGNAL(signalFillDataSignal(int,int)), &receiver, SLOT(slotTwo(int,int))));
        QVERIFY(QObject::connect(bridge, SIGNAL(signalRestoreDevData(int,int)), &receiver, SLOT(slotTwo(int,int))));
        QVERIFY(QObject::connect(bridge, SIGNAL(signalLoadSMSData()), &receiver, SLOT(slotNone())));
        QVERIFY(QObject::connect(bridge, SIGNAL(signalLoadAppSize()), &receiver, SLOT(slotNone())));
        QVERIFY(QObject::connect(bridge, SIGNAL(signalOneKeyClearRespond(int,int,void*)), &receiver,
                                 SLOT(slotClear(int,int,void*))));

        // The scan is refused at once with 0, whereas the clear at the end is accepted with 1 and
        // tells of its failure through its signal.
        QCOMPARE(controller()->PostOneKeyScanTask(eScanRequestAll, nullptr), 0);
        QVERIFY(controller()->PostConnectDevTask());
        controller()->PostBackupDevDataTask();
        controller()->PostEraseNoteDataTask(eEraseTypePrivate, {1});
        QMap<unsigned long long, std::vector<unsigned long long> > accounts;
        accounts.insert(0, {1, 2});
        // One entry has an empty vector and a third entry is added for the second call. However
        // many entries the map has, each post is expected to give one report.
        accounts.insert(0x1000, {});
        controller()->PostEraseWeChatDataTask(eEraseTypePrivate, accounts);
        accounts.insert(0x2000, {3});
        controller()->PostEraseWeChatAttachmentDataTask(eEraseTypeDeleted, accounts);
        controller()->PostRestoreDevDataTask(eRestoreAfterEraseItems);
        controller()->PostFillDataTask();
        controller()->PostLoadAppSizeTask({"WhatsApp"});
        QCOMPARE(controller()->PostOneKeyClearTask(eScanTempFiles), 1);

        // Listed in posting order: connect, backup, notes, WeChat, WeChat attachments, restore,
        // fill, app sizes, clear. The attachment erase is the odd one out, ending with 14 0 where
        // its neighbours report -1.
        const QStringList expected{"state 4 0", "two 29 -1", "two 3 -1", "two 3 -1", "two 14 0", "two 28 -1",
                                   "two 3 -1", "none", QString("clear %1 3 0").arg(int(eScanTempFiles))};
        QStringList got;
        QTRY_VERIFY_WITH_TIMEOUT(receiver.calls.size() >= expected.size(), kWait);
        for (const BridgeReceiver::Call& call : receiver.calls) {
            QStringList words{call.slot};
            // Pointers are printed as numbers because toString() gives nothing useful for a void*.
            // A null device thus becomes the last 0 in "state 4 0".
            for (const QVariant& argument : call.arguments)
                words << (argument.canConvert<void*>() && argument.userType() == QMetaType::VoidStar
                              ? QString::number(quintptr(argument.value<void*>()))
                              : argument.toString());
            got << words.join(' ');
        }
        QCOMPARE(got, expected);
        // cleanup() unplugs the driver's phones but does not know this entry, and scrubkit is a
        // local object, so the entry has to go before the test returns.
        devices->RemoveDeviceFromList(handle);
    }

    void lockPollerWithoutDeviceEndsAtOnce()
    {
        ThreadForLockState poller;
        QSignalSpy answers(&poller, &ThreadForLockState::SignalLockState);
        poller.start();
        QVERIFY(poller.wait(kWait));
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, kWait);
        // Without a device the poller gives the same 0 as for an unlocked phone, once, and then
        // ends; a listener cannot tell the two cases apart by this value.
        QCOMPARE(answers.first().first().toInt(), 0);
    }
};

// The test class has Q_OBJECT inside a .cpp file, so its moc output is included below, after the
// class definition it needs.
TIDRA_TEST_MAIN(TestController)
#include "tst_controller.moc"
