/*
 * Feeds the controller's callback classes notifications by hand: most tests build a callback
 * around one of the report functions below, call OnStateChange and compare its return value and
 * the text left in g_reports. No device is needed, since the tests play the driver themselves. A
 * return of 0 lets the operation go on, -1 answers a cancelled one, and a locked scan has two
 * further answers. The callbacks also depend on state that outlives a test: the cancel bits in
 * CController, the page's answer in CTaskCallback, the result lists in CGlobalData and the task
 * number of the WeChat erases. Several tests therefore prepare or clear the part they touch.
 */
#include "CController.h"
#include "CCtrlBackupDevDataCallback.h"
#include "CCtrlDevManager.h"
#include "CCtrlDevConnCallback.h"
#include "CCtrlEraseAllCallback.h"
#include "CCtrlEraseSMSDataCallback.h"
#include "CCtrlEraseWeChatAttachmentDataCallback.h"
#include "CCtrlEraseWeChatDataCallback.h"
#include "CCtrlFillDataCallback.h"
#include "CCtrlLoadAppSizeCallback.h"
#include "CCtrlOneKeyClearCallback.h"
#include "CCtrlOneKeyScanCallback.h"
#include "CCtrlRestoreDevDataCallback.h"
#include "CGlobalData.h"
#include "CTaskCallback.h"
#include "DriverRecords.h"
#include "RecordingProcessRunner.h"
#include "TestEnvironment.h"

#include <QSemaphore>
#include <QTest>

#include <atomic>

namespace {
// Every report a callback passed on, as text.
QStringList g_reports;
// The item pointers that reportItem received, null ones included. Clearing the list does not free
// what they point to, so a test that is handed copies has to delete them itself.
QList<void*> g_items;

// The report functions are plain functions because the callbacks are given function addresses; a
// plain function has no object to write to, which is why the results go to globals.
void reportTwo(int a, int b) { g_reports << QString("%1 %2").arg(a).arg(b); }
void reportLong(int a, long long b) { g_reports << QString("%1 %2").arg(a).arg(b); }
void reportNone() { g_reports << QStringLiteral("done"); }
void reportItem(int flag, int code, void* item)
{
    g_reports << QString("%1 %2").arg(flag).arg(code);
    g_items << item;
}
// The view is reduced to "view" or "null", as its address differs from run to run and could not be
// compared with a fixed text.
void reportProcess(QString name, long long size, void* view)
{
    g_reports << QString("%1 %2 %3").arg(name).arg(size).arg(view ? "view" : "null");
}

// A process runner whose waited runs take long: one returns only once the
// test lets it (at most 20 s), and says whether its caller was kept waiting.
class SlowRunner : public RecordingProcessRunner
{
public:
    // Records the call before it blocks, so the test can inspect the call even while the run is
    // still held. If the caller runs this on the test's own thread, letGo() cannot be reached, the
    // 20000 ms pass and keptWaiting is set; a caller that does not wait leaves the flag false.
    int run(const QString& program, const QStringList& arguments, QByteArray* output, int timeoutMs) override
    {
        RecordingProcessRunner::run(program, arguments, output, timeoutMs);
        if (!m_letGo.tryAcquire(1, 20000))
            keptWaiting = true;
        return 0;
    }
    // Releases far more permits than one run takes, so further runs after the first do not block
    // either.
    void letGo() { m_letGo.release(100); }

    // Atomic because run() may be executing on another thread while the test reads the flag.
    std::atomic<bool> keptWaiting{false};

private:
    QSemaphore m_letGo;
};

// Builds the record a driver would pass with a notification. It is returned by value, so the test
// owns it and passes its address for the length of one call.
CScanFileInfo file(const char* name, const char* path, unsigned long long size)
{
    CScanFileInfo info;
    info.strFileName = name;
    info.strFilePath = path;
    info.llFileSize = size;
    return info;
}

CScanAppInfo app(const char* name, long long appSize, long long dataSize)
{
    CScanAppInfo info;
    info.strAppId = std::string("id.") + name;
    info.strAppName = name;
    info.llAppSize = appSize;
    info.llDataSize = dataSize;
    return info;
}
} // namespace

class TestCtrlCallbacks : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row. The page's answer is static in
    // CTaskCallback, so one left over from an earlier test would be taken as the reply to the next
    // locked scan.
    void init()
    {
        g_reports.clear();
        g_items.clear();
        CTaskCallback::SetMakeSure(0);
    }

    // The rows pin down rounding to the nearest whole percent: 994 of 1000 is 99.4 and gives 99,
    // 995 of 1000 is 99.5 and gives 100. A total of zero must give 0 instead of a division by
    // zero. The last row uses counts beyond 32 bits, so a calculation that narrows them would not
    // arrive at 50.
    void fillPercent_data()
    {
        QTest::addColumn<qulonglong>("done");
        QTest::addColumn<qulonglong>("total");
        QTest::addColumn<int>("percent");
        QTest::newRow("nothing") << 0ULL << 1000ULL << 0;
        QTest::newRow("all") << 1000ULL << 1000ULL << 100;
        QTest::newRow("0.994") << 994ULL << 1000ULL << 99;
        QTest::newRow("0.995 rounds up") << 995ULL << 1000ULL << 100;
        QTest::newRow("zero total") << 50ULL << 0ULL << 0;
        QTest::newRow("large counts") << 32000000000ULL << 64000000000ULL << 50;
    }

    void fillPercent()
    {
        QFETCH(qulonglong, done);
        QFETCH(qulonglong, total);
        QFETCH(int, percent);
        QCOMPARE(CCtrlFillDataCallback::Percent(done, total), percent);
    }

    // Progress and failure use the same two parameters differently. For progress they are done and
    // total, so 25 of 100 becomes "18 25" and 5 of 0 becomes "18 0". For a failure the first one
    // is an error code and must come through untouched: 1019 with a total of 0 would turn into 0
    // if it were treated as a percentage.
    void fillFailurePassesItsErrorCode()
    {
        CCtrlFillDataCallback callback(&reportTwo);
        QCOMPARE(callback.OnStateChange(eNotifyProgress, 25, 100, nullptr), 0);
        QCOMPARE(callback.OnStateChange(eNotifyProgress, 5, 0, nullptr), 0);
        QCOMPARE(callback.OnStateChange(eNotifyFinished, 100, 100, nullptr), 0);
        QCOMPARE(callback.OnStateChange(eNotifyFailed, 1019, 0, nullptr), 0);
        QCOMPARE(g_reports, (QStringList{"18 25", "18 0", "14 100", "3 1019"}));
    }

    // A backup's or fill's cancel is taken by its next report; a restore's
    // holds for every report left of the restore it cancelled.
    // A Stop ends the backup process without waiting for the kill: on a
    // loaded machine pkill takes long, and the window must not freeze.
    void stopDoesNotWaitForTheBackupProcessKill_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("backup") << int(eTaskBackup);
        QTest::newRow("restore") << int(eTaskRestore);
    }

    void stopDoesNotWaitForTheBackupProcessKill()
    {
        QFETCH(int, type);
        // The runner is not passed to the controller, yet it sees the controller's calls, so it
        // has to exist before CancelTask is called.
        SlowRunner runner;
        // A cancel that waited for pkill would hang here, because the permit it needs is released
        // by the next statement on this same thread.
        CController::GetInstance()->CancelTask(ENTaskType(type));
        runner.letGo();
        QVERIFY(!runner.keptWaiting);
        QCOMPARE(runner.calls.size(), 1);
        QCOMPARE(runner.calls.first().program, QStringLiteral("pkill"));
        QCOMPARE(runner.calls.first().arguments, (QStringList{"-x", "MobileBackupMac"}));
        // CancelTask left the bit set in the controller singleton. Without this the first report
        // of the same kind in a later test would be answered with -1.
        CController::GetInstance()->TestAndClearCancelBit(ENTaskType(type));
    }

    void cancelBitIsConsumedOnce_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("endsBackupProcess");
        QTest::newRow("backup") << int(eTaskBackup) << true;
        QTest::newRow("restore") << int(eTaskRestore) << true;
        QTest::newRow("fill") << int(eTaskFill) << false;
    }

    void cancelBitIsConsumedOnce()
    {
        QFETCH(int, type);
        QFETCH(bool, endsBackupProcess);
        RecordingProcessRunner runner;
        CCtrlBackupDevDataCallback backup(&reportTwo);
        // A restore callback carries the run that BeginRestoreRun returned when it was made. The
        // cancel below comes after that, so it hits this run and not one begun later.
        CCtrlRestoreDevDataCallback restore(&reportTwo, CController::GetInstance()->BeginRestoreRun());
        CCtrlFillDataCallback fill(&reportTwo);
        // Both arrays are indexed by the task type, so they rely on backup, restore and fill being
        // 0, 1 and 2 in this order. A new task type or a changed enum order has to be followed
        // here.
        CCallBack* callbacks[] = {&backup, &restore, &fill};
        const CallBackType progress[] = {eNotifyBackupProgress, eNotifyRestoreProgress, eNotifyProgress};

        CController::GetInstance()->CancelTask(ENTaskType(type));
        if (endsBackupProcess) {
            QCOMPARE(runner.calls.size(), 1);
            QCOMPARE(runner.calls.first().program, QStringLiteral("pkill"));
            QCOMPARE(runner.calls.first().arguments, (QStringList{"-x", "MobileBackupMac"}));
        } else {
            // A fill has no backup process behind it, so its cancel sets the bit without starting
            // pkill.
            QVERIFY(runner.calls.isEmpty());
        }
        // Another operation's callback does not take the bit.
        CCallBack* other = callbacks[(type + 1) % 3];
        // The neighbour in the array plays the other operation: backup is checked against restore,
        // restore against fill, and fill, (2 + 1) % 3 = 0, against backup.
        QCOMPARE(other->OnStateChange(progress[(type + 1) % 3], 10, 100, nullptr), 0);
        // The other callback has just reported its 10 percent. That text has to go, or the check
        // below could not show that the cancelled callback stayed silent.
        g_reports.clear();

        CCallBack* own = callbacks[type];
        QCOMPARE(own->OnStateChange(progress[type], 10, 100, nullptr), -1);
        QVERIFY(g_reports.isEmpty());
        if (type == eTaskRestore) {
            // A restore answers -1 a second time, and for a different notification, because its
            // cancel is tied to the run and is not used up by the first report.
            QCOMPARE(own->OnStateChange(eNotifyDeviceRestarting, 0, 0, nullptr), -1);
            QVERIFY(g_reports.isEmpty());
            // The next restore is not stopped by it.
            CCtrlRestoreDevDataCallback next(&reportTwo, CController::GetInstance()->BeginRestoreRun());
            QCOMPARE(next.OnStateChange(progress[type], 10, 100, nullptr), 0);
            QCOMPARE(g_reports.size(), 1);
            return;
        }
        // For backup and fill the -1 above used up the bit, so the same notification now passes
        // and is reported once.
        QCOMPARE(own->OnStateChange(progress[type], 10, 100, nullptr), 0);
        QCOMPARE(g_reports.size(), 1);
    }

    // Backup progress already arrives as a percentage: 40 is passed on although the second
    // parameter is 0, where a fill would report 0. A backup that never started is reported as a
    // failure, 29, with the code -1, so the page gets an end in that case too.
    void backupPassesProgressAndEnd()
    {
        CCtrlBackupDevDataCallback callback(&reportTwo);
        callback.OnStateChange(eNotifyBackupProgress, 40, 0, nullptr);
        callback.OnStateChange(eNotifyBackupFailed, 1054, 0, nullptr);
        callback.ReportNotStarted();
        QCOMPARE(g_reports, (QStringList{"73 40", "29 1054", "29 -1"}));
    }

    // An erase swallows its progress but still returns 0, so the driver goes on. The page hears of
    // the end alone: 3 with the error code, 14 with the first parameter, or 3 with -1 when the
    // task could not start.
    void eraseReportsHowItEnded()
    {
        CCtrlEraseSMSDataCallback callback(&reportTwo);
        QCOMPARE(callback.OnStateChange(eNotifyProgress, 50, 100, nullptr), 0);
        QVERIFY(g_reports.isEmpty());
        QCOMPARE(callback.OnStateChange(eNotifyFailed, 1007, 0, nullptr), 0);
        QCOMPARE(callback.OnStateChange(eNotifyFinished, 0, 0, nullptr), 0);
        callback.ReportNotStarted();
        QCOMPARE(g_reports, (QStringList{"3 1007", "14 0", "3 -1"}));
    }

    // A cancel belongs to the callbacks made before it: a new erase neither
    // revives them nor is cancelled itself.
    void cancelledEraseStaysCancelledAfterANewErase()
    {
        // This callback must be made before PostCancalAllTask, as the cancel applies to callbacks
        // that exist at that moment. Unlike the bit of a backup it is not consumed: both ends
        // below get -1, and even ReportNotStarted stays silent.
        CCtrlEraseSMSDataCallback callback(&reportTwo);
        CController::GetInstance()->PostCancalAllTask();
        QCOMPARE(callback.OnStateChange(eNotifyFinished, 0, 0, nullptr), -1);
        QCOMPARE(callback.OnStateChange(eNotifyFinished, 0, 0, nullptr), -1);
        callback.ReportNotStarted();
        QVERIFY(g_reports.isEmpty());

        CCtrlEraseSMSDataCallback next(&reportTwo);
        // Checks the old callback again after the new one was made. If making an erase callback
        // simply reset a shared cancel flag, the old one would come back to life here and report a
        // success.
        QCOMPARE(callback.OnStateChange(eNotifyFinished, 0, 0, nullptr), -1);
        QVERIFY(g_reports.isEmpty());
        QCOMPARE(next.OnStateChange(eNotifyFinished, 7, 0, nullptr), 0);
        QCOMPARE(g_reports, QStringList{"14 7"});
    }

    // Three account tasks report once for all, when the last one ends: the
    // first failure of any of them, or success when none failed.
    void weChatEraseReportsOnceForAllAccounts_data()
    {
        QTest::addColumn<QList<int>>("ends");  // notify of each account's end, param = 100 + account
        QTest::addColumn<QString>("report");
        // On success the parameter of the last account to end is reported, 100 + 2 = 102. On
        // failure it is the parameter of the first account that failed, whatever ended after it.
        QTest::newRow("all erased") << QList<int>{14, 14, 14} << "14 102";
        QTest::newRow("first fails") << QList<int>{3, 14, 14} << "3 100";
        QTest::newRow("middle fails") << QList<int>{14, 3, 14} << "3 101";
        QTest::newRow("last fails") << QList<int>{14, 14, 3} << "3 102";
        // The third account ends with 29, which counts as a failure as well. The report still has
        // the notify and parameter of the account that failed first, 3 and 101.
        QTest::newRow("two fail") << QList<int>{14, 3, 29} << "3 101";
    }

    void weChatEraseReportsOnceForAllAccounts()
    {
        QFETCH(QList<int>, ends);
        QFETCH(QString, report);
        // The number of tasks is shared by all callbacks of this class and has to be set before
        // their ends come in, because the report is sent when that many have ended.
        CCtrlEraseWeChatDataCallback::setTaskNumber(3);
        CCtrlEraseWeChatDataCallback first(&reportTwo);
        CCtrlEraseWeChatDataCallback second(&reportTwo);
        CCtrlEraseWeChatDataCallback third(&reportTwo);
        CCtrlEraseWeChatDataCallback* accounts[] = {&first, &second, &third};
        for (int i = 0; i < 3; ++i) {
            // Checked before each end, so a report sent after the first or second account would
            // fail here, even one sent early for a failure.
            QVERIFY(g_reports.isEmpty());
            QCOMPARE(accounts[i]->OnStateChange(CallBackType(ends.at(i)), 100 + i, 0, nullptr), 0);
        }
        QCOMPARE(g_reports, QStringList{report});
        // The next batch starts clean.
        g_reports.clear();
        // Setting the number anew must also drop the failure remembered from the batch before.
        // Otherwise this single success would be reported as a failed erase in the rows where an
        // account failed.
        CCtrlEraseWeChatDataCallback::setTaskNumber(1);
        CCtrlEraseWeChatDataCallback next(&reportTwo);
        next.OnStateChange(eNotifyFinished, 7, 0, nullptr);
        QCOMPARE(g_reports, QStringList{"14 7"});
    }

    // A task that could not start counts as one of the two ends. Were it left out, the batch would
    // never reach its number and the page would wait on; as its failure came first, the later
    // success of the second account does not hide it.
    void weChatAccountThatCouldNotStartFailsTheErase()
    {
        CCtrlEraseWeChatAttachmentDataCallback::setTaskNumber(2);
        CCtrlEraseWeChatAttachmentDataCallback first(&reportTwo);
        CCtrlEraseWeChatAttachmentDataCallback second(&reportTwo);
        first.ReportNotStarted();
        second.OnStateChange(eNotifyFinished, 4, 0, nullptr);
        QCOMPARE(g_reports, QStringList{"3 -1"});
    }

    void connectWithoutListedDeviceReportsInvalid_data()
    {
        QTest::addColumn<int>("notify");
        QTest::newRow("finished") << int(eNotifyFinished);
        QTest::newRow("trust") << int(eNotifyTrustRequired);
        QTest::newRow("other") << int(eNotifyBackupDone);
    }

    void connectWithoutListedDeviceReportsInvalid()
    {
        QFETCH(int, notify);
        // The precondition of the test: with no device listed, position 0 gives a record whose
        // device pointer is null. The cast gives both sides of QCOMPARE the same type.
        QCOMPARE(CController::GetInstance()->GetDevManager()->GetDeviceFromList(0).pBaseDevice,
                 static_cast<IBaseDevice*>(nullptr));
        CCtrlDevConnCallback callback(&reportLong);
        QCOMPARE(callback.OnStateChange(CallBackType(notify), 0, 0, nullptr), 0);
        QCOMPARE(g_reports, QStringList{"4 0"});
    }

    // A locked device makes the driver notify again and again while the page has not answered. The
    // first notification asks through the process report, the following ones return 0 in silence.
    // An answer of 1 becomes 256, an answer of -1 becomes 512, and either is reset to 0 once
    // taken, so that it cannot serve for a later question.
    void scanAsksOnceWhileTheDeviceIsLocked()
    {
        int page = 0;
        CCtrlOneKeyScanCallback callback(&reportTwo, eScanLargeFiles, &reportProcess, &page);
        QCOMPARE(callback.OnStateChange(eNotifyDeviceLocked, 0, 0, nullptr), 0);
        QCOMPARE(callback.OnStateChange(eNotifyDeviceLocked, 0, 0, nullptr), 0);
        QCOMPARE(g_reports, QStringList{"DEVICE-LOCK 101 view"});

        CTaskCallback::SetMakeSure(1);
        QCOMPARE(callback.OnStateChange(eNotifyDeviceLocked, 0, 0, nullptr), 256);
        QCOMPARE(CTaskCallback::GetMakeSure(), 0);

        // The earlier question was answered, so this lock is a new one and asks the page again.
        // That makes two questions in all by the end of the test.
        QCOMPARE(callback.OnStateChange(eNotifyDeviceLocked, 0, 0, nullptr), 0);
        CTaskCallback::SetMakeSure(-1);
        QCOMPARE(callback.OnStateChange(eNotifyDeviceLocked, 0, 0, nullptr), 512);
        QCOMPARE(g_reports.count("DEVICE-LOCK 101 view"), 2);
        QCOMPARE(CTaskCallback::GetMakeSure(), 0);
    }

    void scanStoresItemsAndCountsThem()
    {
        // The result set belongs to a singleton and the callback appends to it, so records of an
        // earlier scan would spoil the count.
        CGlobalData::GetInstance()->m_obScanResultset.obLLargeFiles.clear();
        CCtrlOneKeyScanCallback callback(&reportTwo, eScanLargeFiles, &reportProcess, nullptr);
        CScanFileInfo movie = file("movie.mov", "/DCIM/movie.mov", 5000000);
        CScanFileInfo backup = file("old.zip", "/Downloads/old.zip", 7000000);
        callback.OnStateChange(eNotifyItemFound, 0, 0, &movie);
        // A found notification without an item is skipped: it is neither reported nor stored, and
        // the final count stays at 2.
        callback.OnStateChange(eNotifyItemFound, 0, 0, nullptr);
        callback.OnStateChange(eNotifyItemFound, 0, 0, &backup);
        // An abort is reported through the process function with its own name and -101. It does
        // not remove what was found: the finish that follows still reports two files.
        callback.OnStateChange(eNotifyScanAborted, 0, 0, nullptr);
        callback.OnStateChange(eNotifyFinished, 0, 0, nullptr);
        QCOMPARE(g_reports, (QStringList{"movie.mov 5000000 null", "old.zip 7000000 null", "VIEWRETURN -101 null",
                                         QString("%1 2").arg(int(eScanLargeFiles))}));
        const QList<ScanResultInfo> files = CGlobalData::GetInstance()->m_obScanResultset.obLLargeFiles;
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.at(1).strFilePath, QStringLiteral("/Downloads/old.zip"));
    }

    // For this kind the size of the file is withheld from the process report, 0 instead of
    // 3000000, while the photo itself is stored in the list as usual.
    void scanOfPhotosToCompressReportsNoSize()
    {
        CGlobalData::GetInstance()->m_obScanResultset.obLCompressPhotos.clear();
        CCtrlOneKeyScanCallback callback(&reportTwo, eScanCompressPhotos, &reportProcess, nullptr);
        CScanFileInfo photo = file("IMG_1.HEIC", "/DCIM/IMG_1.HEIC", 3000000);
        callback.OnStateChange(eNotifyItemFound, 0, 0, &photo);
        QCOMPARE(g_reports, QStringList{"IMG_1.HEIC 0 null"});
        QCOMPARE(CGlobalData::GetInstance()->m_obScanResultset.obLCompressPhotos.size(), 1);
    }

    // Progress for a single temporary file is dropped, so no copy of its record is made and
    // nothing needs to be freed. The one report is the end, with a null item.
    void cleanOfTemporaryFilesReportsOnlyItsEnd()
    {
        CCtrlOneKeyClearCallback callback(&reportItem, eScanTempFiles);
        CScanFileInfo temp = file("a.tmp", "/tmp/a.tmp", 10);
        callback.OnStateChange(eNotifyProgress, 0, 0, &temp);
        callback.OnStateChange(eNotifyFinished, 0, 0, nullptr);
        QCOMPARE(g_reports, QStringList{"2 3599"});
        QCOMPARE(g_items, QList<void*>{nullptr});
    }

    void cleanEndTellsHowTheCleanEnded_data()
    {
        QTest::addColumn<int>("notify");
        QTest::addColumn<qlonglong>("error");
        QTest::addColumn<QString>("report");
        QTest::newRow("finished") << int(eNotifyFinished) << 0LL << QString("%1 3599").arg(int(eScanCrashLogs));
        // A failure without a code of its own, 0, is reported with the value of eNotifyFailed in
        // its place, so that the page does not receive a bare 0.
        QTest::newRow("failed") << int(eNotifyFailed) << 0LL
                                << QString("%1 %2").arg(int(eScanCrashLogs)).arg(int(eNotifyFailed));
        QTest::newRow("failed with the driver's code") << int(eNotifyFailed) << -36LL
                                                       << QString("%1 -36").arg(int(eScanCrashLogs));
        // 3599 is the number a finished clean reports. A driver error of the same value would look
        // like success to the page, so the callback replaces it with eNotifyFailed.
        QTest::newRow("a code that reads as success is not passed on")
            << int(eNotifyFailed) << 3599LL << QString("%1 %2").arg(int(eScanCrashLogs)).arg(int(eNotifyFailed));
    }
    void cleanEndTellsHowTheCleanEnded()
    {
        QFETCH(int, notify);
        QFETCH(qlonglong, error);
        QFETCH(QString, report);
        CCtrlOneKeyClearCallback callback(&reportItem, eScanCrashLogs);
        // The parameter is unsigned, so -36 travels as 2 to the power of 64 minus 36. The callback
        // has to turn it back into a signed number for the report to read -36.
        callback.OnStateChange(CallBackType(notify), static_cast<unsigned long long>(error), 0, nullptr);
        QCOMPARE(g_reports, QStringList{report});
    }

    void cleanProgressHandsOverACopy()
    {
        // The flag combines the kind of the scan with the action, and both reach the callback in
        // one number.
        const int flag = eScanLargeFiles | eActionExport;
        CCtrlOneKeyClearCallback callback(&reportItem, flag);
        {
            CScanFileInfo exported = file("old.zip", "/Downloads/old.zip", 7000000);
            callback.OnStateChange(eNotifyExportProgress, 0, 0, &exported);
        } // the driver's record is gone; the page's copy stays
        QCOMPARE(g_items.size(), 1);
        auto* copy = static_cast<ScanResultInfo*>(g_items.first());
        QVERIFY(copy);
        QCOMPARE(copy->strFilePath, QStringLiteral("/Downloads/old.zip"));
        QCOMPARE(copy->llFileSize, qint64(7000000));
        // The receiver of the report owns the copy. In this test that is the test itself.
        delete copy;
    }

    void compressedPhotoLeavesTheList()
    {
        QList<ScanResultInfo>& photos = CGlobalData::GetInstance()->m_obScanResultset.obLCompressPhotos;
        photos.clear();
        for (const char* path : {"/DCIM/1.JPG", "/DCIM/2.JPG"}) {
            ScanResultInfo info;
            info.strFilePath = QString::fromLatin1(path);
            photos << info;
        }
        CCtrlOneKeyClearCallback callback(&reportItem, eScanCompressPhotos);
        // Names the list as a member of the result set, together with its size at the start of the
        // clean. Each finished photo is then looked up by its path and taken out of that list.
        callback.SetDoneList(&ScanResultset::obLCompressPhotos, photos.size());
        CScanFileInfo done = file("2.JPG", "/DCIM/2.JPG", 100);
        callback.OnStateChange(eNotifyProgress, 0, 0, &done);
        QCOMPARE(photos.size(), 1);
        QCOMPARE(photos.first().strFilePath, QStringLiteral("/DCIM/1.JPG"));
        delete static_cast<ScanResultInfo*>(g_items.value(0));
    }

    // Reports in any order; each takes out the first record with its path,
    // and the list is up to date by the time the end is reported.
    void compressedPhotosLeaveInAnyOrder()
    {
        QList<ScanResultInfo>& photos = CGlobalData::GetInstance()->m_obScanResultset.obLCompressPhotos;
        photos.clear();
        // A.JPG is listed twice, at 0 and at 3, to show which of two equal paths is removed first.
        QStringList paths{"/DCIM/A.JPG", "/DCIM/B.JPG", "/DCIM/C.JPG", "/DCIM/A.JPG", "/DCIM/D.JPG"};
        for (int i = 0; i < 40; ++i)
            paths << QString("/DCIM/F%1.JPG").arg(i);  // never reported
        for (int i = 0; i < paths.size(); ++i) {
            ScanResultInfo info;
            info.strFilePath = paths.at(i);
            // The position is stored as the size, so records with the same path can still be told
            // apart after the list has shrunk.
            info.llFileSize = i;
            photos << info;
        }
        CCtrlOneKeyClearCallback callback(&reportItem, eScanCompressPhotos);
        callback.SetDoneList(&ScanResultset::obLCompressPhotos, photos.size());
        // The reports run against the list order. X.JPG is not in the list and must leave it as it
        // is.
        for (const char* path : {"/DCIM/D.JPG", "/DCIM/A.JPG", "/DCIM/X.JPG", "/DCIM/C.JPG"}) {
            CScanFileInfo done = file("", path, 100);
            callback.OnStateChange(eNotifyProgress, 0, 0, &done);
        }
        callback.OnStateChange(eNotifyFinished, 0, 0, nullptr);
        QStringList left;
        for (const ScanResultInfo& photo : photos.mid(0, 3))
            left << QString("%1 %2").arg(photo.strFilePath).arg(photo.llFileSize);
        // D at 4, the first A at 0 and C at 2 are gone, so B at 1, the second A at 3 and F0 at 5
        // lead the list in their old order. Of 5 + 40 = 45 records 42 remain.
        QCOMPARE(left, QStringList({"/DCIM/B.JPG 1", "/DCIM/A.JPG 3", "/DCIM/F0.JPG 5"}));
        QCOMPARE(photos.size(), 42);
        QCOMPARE(photos.last().strFilePath, QStringLiteral("/DCIM/F39.JPG"));
        QCOMPARE(g_reports.last(), QString("%1 %2").arg(int(eScanCompressPhotos)).arg(kOneKeyCleanDone));
        // The progress reports handed over copies that belong to the test. The end adds a null
        // entry, which delete accepts.
        for (void* item : qAsConst(g_items))
            delete static_cast<ScanResultInfo*>(item);
    }

    // The end of an app removal differs from that of a file clean: it reports 14 instead of 3599
    // and brings a copy of the app's record. The negative data size counts as nothing, so the
    // total is 3000 and not 3000 - 5 = 2995.
    void appRemovalEndsWithTheAppRecord()
    {
        CCtrlOneKeyClearCallback callback(&reportItem, eScanApps);
        CScanAppInfo removed = app("Maps", 3000, -5);
        callback.OnStateChange(eNotifyFinished, 0, 0, &removed);
        QCOMPARE(g_reports, QStringList{QString("%1 14").arg(int(eScanApps))});
        auto* record = static_cast<AppResultInfo*>(g_items.value(0));
        QVERIFY(record);
        QCOMPARE(record->strAppName, QStringLiteral("Maps"));
        QCOMPARE(record->llTotalSize, qint64(3000));
        delete record;
    }

    // Requested names are matched without regard to case, and the map uses the program's own
    // spelling as its key, also for the app that is reported under a non-ASCII name. Notes was not
    // asked for and is left out. The size of -7 is stored as 0, because the unsigned map value
    // would otherwise become a huge number.
    void appSizesAreStoredByReportedName()
    {
        CCtrlLoadAppSizeCallback callback({"wechat", "whatsapp", "Kik"}, &reportNone);
        CScanAppInfo weChat = app("\xE5\xBE\xAE\xE4\xBF\xA1", 100, 4096);
        CScanAppInfo whatsApp = app("WhatsApp", 100, 2048);
        CScanAppInfo notes = app("Notes", 100, 1);
        CScanAppInfo kik = app("Kik", 100, -7);
        for (CScanAppInfo* found : {&weChat, &whatsApp, &notes, &kik})
            QCOMPARE(callback.OnStateChange(eNotifyItemFound, 0, 0, found), 0);
        QCOMPARE(callback.OnStateChange(eNotifyItemFound, 0, 0, nullptr), 0);
        callback.OnStateChange(eNotifyFinished, 0, 0, nullptr);

        QMap<QString, quint64> expected;
        expected.insert("WeChat", 4096);
        expected.insert("WhatsApp", 2048);
        expected.insert("Kik", 0);
        QCOMPARE(CGlobalData::GetInstance()->m_obMapAppDataSize, expected);
        QCOMPARE(g_reports, QStringList{"done"});
        // The map lives in the singleton, so it is emptied again for whatever runs next.
        CGlobalData::GetInstance()->m_obMapAppDataSize.clear();
    }

    // The phase given to the constructor comes first in each report and the notify second, so one
    // receiver can follow all phases. A phase that could not start reports the general failure, 3,
    // under its own phase number.
    void eraseAllPassesPhaseAndNotify()
    {
        CCtrlEraseAllCallback callback(&reportTwo, eEraseAllStep3);
        callback.OnStateChange(eNotifyEraseStep3Done, 0, 0, nullptr);
        callback.ReportNotStarted();
        QCOMPARE(g_reports, (QStringList{"4 34", "4 3"}));
    }
};

// Q_OBJECT in a .cpp file needs the generated moc code included in that same file, and after the
// class, since the code refers to its definition.
TIDRA_TEST_MAIN(TestCtrlCallbacks)
#include "tst_ctrlcallbacks.moc"
