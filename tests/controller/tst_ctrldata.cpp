/*
 * Runs the controller's erase, scan, clean and backup postings against a simulated phone driver
 * set up from a JSON profile. initTestCase writes the profile and starts the controller's
 * listening; around each test, init plugs in the first phone and cleanup unplugs them all. A
 * posting goes to the controller's worker, its result comes back as a CTaskCallback signal that a
 * BridgeReceiver collects, and the driver's trace shows which driver calls were made. The driver's
 * data and the stored results are shared by the tests, so one that changes the phone for good has
 * to stay at the end.
 */
#include "BridgeReceiver.h"
#include "CController.h"
#include "CCtrlDevManager.h"
#include "CCtrlEraseWeChatDataCallback.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "CTaskCallback.h"
#include "CommonTools.h"
#include "KvDriverTesting.h"
#include "RecordingProcessRunner.h"
#include "TestEnvironment.h"
#include "kvdriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

// The operations on the data of a device: category erases, one-click scans
// and cleans, app sizes.
namespace {
// An upper limit in milliseconds. The QTRY macros return as soon as their condition holds, so a
// passing test does not wait this long.
const int kWait = 30000;

// Returns an object with the threads under "items", the form of a whole category. The WeChat
// accounts below need the bare array and take it out with value("items").
QJsonObject chatThreads(int count)
{
    QJsonArray threads;
    for (int i = 0; i < count; ++i) {
        threads.append(QJsonObject{{"name", QString("Chat %1").arg(i)},
                                   {"handle", QString("+1555000%1").arg(i)},
                                   {"messages", QJsonArray{QJsonObject{{"time", 1000 + i}, {"text", "hello"}}}}});
    }
    return QJsonObject{{"items", threads}};
}

// Sizes grow by 1000 per file, so each file can be recognised by its size: file0.dat has 1000 and
// file1.dat 2000, which the scan of everything looks for.
QJsonObject files(const QString& folder, int count)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(QJsonObject{{"path", QString("/var/mobile/%1/file%2.dat").arg(folder).arg(i)},
                                 {"size", 1000 * (i + 1)}, {"time", 5000 + i}});
    return QJsonObject{{"items", items}};
}

// The content of one phone. The counts and sizes here are the source of the numbers expected in
// the tests, so a change here has to be carried over to them.
QJsonObject data()
{
    QJsonArray photos;
    // Three pictures, the last one marked as a video. The scans accordingly find three photos but
    // two to compress.
    for (int i = 0; i < 3; ++i)
        photos.append(QJsonObject{{"name", QString("IMG_%1.JPG").arg(i)}, {"time", 700 - i}, {"size", 4000000},
                                  {"video", i == 2}});
    QJsonArray apps;
    const QStringList names{"WhatsApp", QString::fromUtf8("\xE5\xBE\xAE\xE4\xBF\xA1"), "Notes"};
    // The app size is 1000 and the data size 100 times the position, counted from 1. WhatsApp thus
    // totals 1000 + 100 = 1100 in a scan, and the second app has the data size 200 that is
    // expected for WeChat.
    for (int i = 0; i < names.size(); ++i)
        apps.append(QJsonObject{{"id", QString("com.example.app%1").arg(i)}, {"name", names.at(i)},
                                {"version", "1.0"}, {"appSize", 1000 * (i + 1)}, {"dataSize", 100 * (i + 1)}});
    // The "eraseFailure" entry makes erasing the calls fail with 1007, while the other categories
    // have no such entry. That gives categoryErasesCarryTheirEnd one success and one failure to
    // compare.
    return QJsonObject{
        {"sms", chatThreads(2)},
        {"calls", QJsonObject{{"items", QJsonArray{QJsonObject{{"number", "+15550001"}}}}, {"eraseFailure", 1007}}},
        {"wechat", QJsonObject{{"items", QJsonArray{QJsonObject{{"name", "wxid_a"}, {"threads", chatThreads(1).value("items")}},
                                                    QJsonObject{{"name", "wxid_b"}, {"threads", chatThreads(2).value("items")}}}}}},
        {"tempFiles", files("tmp", 2)},
        {"userStorage", files("storage", 1)},
        {"largeFiles", files("Media", 3)},
        {"photos", QJsonObject{{"items", photos}}},
        {"apps", QJsonObject{{"items", apps}}},
        {"oneClick", QJsonObject{{"itemMs", 1}}}};
}

// The key is made from the name, in capitals and with dashes for spaces: "Data Phone" becomes
// "DATA-PHONE". A non-ASCII letter in the name therefore ends up in the key, which
// deviceFoldersFollowTheKeyRule depends on.
QJsonObject device(const QString& name, const QJsonObject& dataSection)
{
    return QJsonObject{{"name", name}, {"deviceKey", name.toUpper().replace(' ', '-')}, {"totalBytes", 64e9},
                       {"systemBytes", 10e9}, {"usedBytes", 14e9}, {"arriveAfterMs", -1}, {"connectMs", 0},
                       {"backup", QJsonObject{{"durationMs", 1}, {"steps", 1}}}, {"data", dataSection}};
}

// Turns each received call into one line: the slot's short name, then its arguments, such as
// "clear 2 3599 null". Pointers are written as "item" or "null", since their addresses change from
// run to run and a QVariant holding one has no useful text.
QStringList texts(const BridgeReceiver& receiver)
{
    QStringList result;
    for (const BridgeReceiver::Call& call : receiver.calls) {
        QStringList words{call.slot};
        for (const QVariant& argument : call.arguments)
            words << (argument.userType() == QMetaType::VoidStar ? (argument.value<void*>() ? "item" : "null")
                                                                  : argument.toString());
        result << words.join(' ');
    }
    return result;
}

// Counts trace lines by how they begin, so "Erase" covers EraseItems, EraseAll and
// EraseAttachments alike, while a longer start narrows the count to one device and method.
int traceCount(const QString& start)
{
    int count = 0;
    for (const std::string& line : KvDriverTesting::trace())
        count += QString::fromStdString(line).startsWith(start) ? 1 : 0;
    return count;
}

// The driver calls that erase data ("EraseItems dev0 sms 1"): the method,
// the device, the category and the number of handles passed.
QStringList eraseCalls()
{
    QStringList calls;
    for (const std::string& line : KvDriverTesting::trace()) {
        const QString text = QString::fromStdString(line);
        if (text.startsWith("Erase"))
            calls << text;
    }
    return calls;
}
} // namespace

class TestCtrlData : public QObject
{
    Q_OBJECT

private:
    CController* controller() { return CController::GetInstance(); }
    CGlobalData* store() { return CGlobalData::GetInstance(); }

    // SIGNAL and SLOT are matched as text at run time, so a wrong signature compiles and shows up
    // here as a failed connection. QVERIFY leaves only this helper: the test is marked as failed,
    // but its caller goes on.
    void connectTo(BridgeReceiver* receiver, const char* signal, const char* slot)
    {
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), signal, receiver, slot));
    }

    // Waits until the controller lists the device at position 0, the position from which the tests
    // read the current device. Another phone that is still plugged in may hold that position, so
    // it has to be unplugged first.
    void plug(int index)
    {
        KvDriverTesting::plug(index);
        QTRY_COMPARE_WITH_TIMEOUT(controller()->GetDevManager()->GetDeviceFromList(0).pBaseDevice,
                                  KvDriverTesting::device(index), kWait);
    }

    // Makes a backup and waits for its successful end, "two 25 0". The WeChat accounts are read
    // from backup data, so the tests that need them call this first.
    void backUp()
    {
        BridgeReceiver receiver;
        connectTo(&receiver, SIGNAL(signalBackupDevData(int,int)), SLOT(slotTwo(int,int)));
        controller()->PostBackupDevDataTask();
        QTRY_VERIFY_WITH_TIMEOUT(texts(receiver).contains("two 25 0"), kWait);
    }

    // Each scan task answers once when it ends. The number of tasks the posting returns is
    // therefore also the number of answers to wait for, after which the result lists are complete.
    void scan(ONE_KEY_TASK_FLAG request, int expectedTasks)
    {
        BridgeReceiver receiver;
        connectTo(&receiver, SIGNAL(signalOneKeyScanRespond(int,int)), SLOT(slotTwo(int,int)));
        QCOMPARE(controller()->PostOneKeyScanTask(request, nullptr), expectedTasks);
        QTRY_COMPARE_WITH_TIMEOUT(receiver.calls.size(), expectedTasks, kWait);
    }

    // The WeChat accounts of the current device's backup, read from the driver.
    QList<unsigned long long> weChatAccounts()
    {
        // Needs a connected device, as its pointer is used directly. Without a backup or an
        // account manager the list stays empty, which the callers check for.
        QList<unsigned long long> handles;
        IPhoneScrubkit* device = controller()->GetDevManager()->GetDeviceFromList(0).pIDevice;
        IBackupDataManager* backup = nullptr;
        device->GetBackupDataManager(&backup);
        IWechatAccountManager* accounts = nullptr;
        if (backup)
            backup->GetWechatAccoutManager(&accounts);
        if (!accounts)
            return handles;
        // The load task is run right here on the test's thread, so the accounts can be counted on
        // the next line without waiting for a signal.
        if (ITask* load = accounts->LoadWechatAccountData(0))
            load->Run();
        // The controller identifies an account by a number, and that number is the address of the
        // driver's account object.
        for (int i = 0; i < accounts->GetCount(); ++i)
            handles << quintptr(accounts->GetAccount(i));
        return handles;
    }

private slots:
    void initTestCase()
    {
        // This phone refuses its first scan as locked and allows the next one, which is what a
        // user unlocking the phone looks like to the controller.
        QJsonObject locked = data();
        locked.insert("oneClick", QJsonObject{{"itemMs", 1}, {"lockedScans", 1}});
        // Every scan of the fourth phone finds it locked: a scan that holds the worker.
        QJsonObject held = data();
        held.insert("oneClick", QJsonObject{{"itemMs", 1}, {"lockedScans", 1000}});
        // The order in this array fixes the index that plug() takes: 0 data, 1 locked, 2 the
        // non-ASCII name, 3 held.
        const QJsonObject profile{{"devices", QJsonArray{device("Data Phone", data()), device("Locked Phone", locked),
                                                          device(QString::fromUtf8("Schl\xC3\xBCssel Phone"), data()),
                                                          device("Held Phone", held)}}};
        const QString path = TestEnvironment::rootDir() + "/data-profile.json";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(profile).toJson());
        // Closed before the driver reads the file by its path, so that buffered content has been
        // written out.
        file.close();
        QVERIFY2(KvDriverTesting::reset(path.toStdString()), KvDriverTesting::lastError().c_str());
        // Exports go below this path, in a folder per device. It lies in the test's own home
        // directory, where the folder test looks for them.
        gSkin.SetBackupPath(TestEnvironment::homeDir() + "/backup/");
        controller()->StartControllerListen();
    }

    // The trace is cleared after the phone is listed, so that calls made while connecting are not
    // counted by the test.
    void init()
    {
        plug(0);
        KvDriverTesting::clearTrace();
    }

    // Unplugs every phone, since a test may have plugged in another one than init did, and waits
    // until the controller has noticed. Otherwise the next test could find the old device still
    // listed. Tests that switch phones call this themselves.
    void cleanup()
    {
        for (int i = 0; i < KvDriverTesting::deviceCount(); ++i)
            KvDriverTesting::unplug(i);
        QTRY_VERIFY_WITH_TIMEOUT(!controller()->GetDevManager()->GetDeviceFromList(0).pBaseDevice, kWait);
    }

    // The two tasks run one after the other on the worker, so the answers arrive in the order of
    // posting. For the messages only the notify 14 is compared and the parameter is left open; for
    // the calls the failure must carry the code 1007 from the profile.
    void categoryErasesCarryTheirEnd()
    {
        BridgeReceiver receiver;
        connectTo(&receiver, SIGNAL(signalEraseSMSData(int,int)), SLOT(slotTwo(int,int)));
        connectTo(&receiver, SIGNAL(signalEraseCallLogData(int,int)), SLOT(slotTwo(int,int)));
        controller()->PostEraseSMSDataTask(eEraseTypeDeleted, {});
        controller()->PostEraseCallLogDataTask(eEraseTypeDeleted, {});
        QTRY_COMPARE_WITH_TIMEOUT(receiver.calls.size(), 2, kWait);
        QCOMPARE(texts(receiver).at(0).section(' ', 0, 1), QStringLiteral("two 14"));
        QCOMPARE(texts(receiver).at(1), QStringLiteral("two 3 1007"));
    }

    void weChatAccountsReportOnceForAll()
    {
        backUp();
        const QList<unsigned long long> accounts = weChatAccounts();
        QCOMPARE(accounts.size(), 2);
        BridgeReceiver receiver;
        connectTo(&receiver, SIGNAL(signalEraseWeChatData(int,int)), SLOT(slotTwo(int,int)));
        // One entry per account, each with a list of record handles. The controller makes one task
        // out of each entry.
        QMap<unsigned long long, std::vector<unsigned long long> > request;
        for (unsigned long long account : accounts)
            request.insert(account, {1});
        // The backup has left its own OnStateChange lines, which would otherwise be counted as
        // ends of the erase tasks.
        KvDriverTesting::clearTrace();
        controller()->PostEraseWeChatDataTask(eEraseTypeDeleted, request);
        // Both tasks must have reached their end in the driver before the signals are counted.
        // Waiting for the signal alone would not show that the second account had been handled as
        // well.
        QTRY_COMPARE_WITH_TIMEOUT(traceCount("OnStateChange"), 2, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(receiver.calls.size(), 1, kWait);
        QVERIFY(texts(receiver).first().startsWith("two 14"));

        controller()->PostEraseWeChatDataTask(eEraseTypeDeleted, {});
        // Read straight after a posting without accounts: no tasks may stay counted, or the next
        // erase would wait for ends that never come.
        QCOMPARE(g_nWeChatEraseTasks.load(), 0);
    }

    // Each erase posting binds the driver method its record type and
    // ERASE_TYPE call for; 1 erases the records given, 0 the deleted ones.
    void eraseTaskBindsItsDriverMethod_data()
    {
        QTest::addColumn<QString>("task");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("call");
        struct Row
        {
            const char* task;
            const char* existing;
            const char* deleted;
        };
        // Each entry gives the start of the expected trace line, once for given records and once
        // for deleted ones. Three entries break the pattern: photos use the same call for both,
        // Viber passes its handles also for deleted records, and WeChat attachments have no call
        // for deleted ones, which the empty text stands for.
        static const Row rows[] = {
            {"SMS", "EraseItems dev0 sms 1", "EraseAll dev0 sms 0"},
            {"SMS attachments", "EraseAttachments dev0 sms 1", "EraseAll dev0 sms 0"},
            {"call log", "EraseItems dev0 calls 1", "EraseAll dev0 calls 0"},
            {"notes", "EraseItems dev0 notes 1", "EraseAll dev0 notes 0"},
            {"note attachments", "EraseAttachments dev0 notes 1", "EraseAll dev0 notes 0"},
            {"Safari history", "EraseItems dev0 safariHistory 1", "EraseAll dev0 safariHistory 0"},
            {"Safari cookies", "EraseItems dev0 safariCookies 1", "EraseAll dev0 safariCookies 0"},
            {"Safari cache", "EraseItems dev0 safariCache 1", "EraseAll dev0 safariCache 0"},
            {"photos", "EraseItems dev0 photos 1", "EraseItems dev0 photos 1"},
            {"calendar", "EraseItems dev0 calendar 1", "EraseAll dev0 calendar 0"},
            {"WhatsApp", "EraseItems dev0 whatsapp 1", "EraseAll dev0 whatsapp 0"},
            {"WhatsApp attachments", "EraseAttachments dev0 whatsapp 1", "EraseAll dev0 whatsapp 0"},
            {"Viber", "EraseItems dev0 viber 1", "EraseDeletedItems dev0 viber 1"},
            {"LINE", "EraseItems dev0 line 1", "EraseAll dev0 line 0"},
            {"Kik", "EraseItems dev0 kik 1", "EraseAll dev0 kik 0"},
            {"Kik attachments", "EraseAttachments dev0 kik 1", "EraseAll dev0 kik 0"},
            {"WeChat", "EraseItems dev0 wechat", "EraseAll dev0 wechat"},
            {"WeChat attachments", "EraseAttachments dev0 wechat", ""},
        };
        for (const Row& row : rows) {
            QTest::addRow("%s, existing", row.task) << row.task << int(eEraseTypePrivate) << row.existing;
            QTest::addRow("%s, deleted", row.task) << row.task << int(eEraseTypeDeleted) << row.deleted;
        }
        // These three postings take neither a type nor handles, so the type is a filler that is
        // not used and one row each is enough.
        QTest::newRow("contacts") << "contacts" << -1 << "EraseAll dev0 contacts 0";
        QTest::newRow("bookmarks") << "bookmarks" << -1 << "EraseAll dev0 bookmarks 0";
        QTest::newRow("voice memos") << "voice memos" << -1 << "EraseAll dev0 voiceMemos 0";
    }

    void eraseTaskBindsItsDriverMethod()
    {
        QFETCH(QString, task);
        QFETCH(int, type);
        QFETCH(QString, call);
        backUp();
        const QList<unsigned long long> accounts = weChatAccounts();
        // The WeChat rows use the first account, and taking first() of an empty list is not
        // allowed.
        QVERIFY(!accounts.isEmpty());
        KvDriverTesting::clearTrace();
        // A handle the driver does not know: it is ignored, the call stays.
        const std::vector<unsigned long long> ids{0x10};
        const ERASE_TYPE eraseType = ERASE_TYPE(type);
        CController* c = controller();
        using Post = void (CController::*)(ERASE_TYPE, const std::vector<unsigned long long>&);
        // The postings that share one signature are called through this table. The WeChat ones
        // take handles per account and three others take nothing, so they are told apart by name
        // below. A new posting needs an entry here as well as a row in the data.
        static const QMap<QString, Post> posts{
            {"SMS", &CController::PostEraseSMSDataTask},
            {"SMS attachments", &CController::PostEraseSMSAttachmentTask},
            {"call log", &CController::PostEraseCallLogDataTask},
            {"notes", &CController::PostEraseNoteDataTask},
            {"note attachments", &CController::PostEraseNoteAttachmentTask},
            {"Safari history", &CController::PostEraseSafariHistoryDataTask},
            {"Safari cookies", &CController::PostEraseSafariCookieDataTask},
            {"Safari cache", &CController::PostEraseSafariCacheDataTask},
            {"photos", &CController::PostErasePhotoAndVideoDataTask},
            {"calendar", &CController::PostEraseCallendarDataTask},
            {"WhatsApp", &CController::PostEraseWhatsAppDataTask},
            {"WhatsApp attachments", &CController::PostEraseWhatsAppAttachmentDataTask},
            {"Viber", &CController::PostEraseViberDataTask},
            {"LINE", &CController::PostEraseLineDataTask},
            {"Kik", &CController::PostEraseKikDataTask},
            {"Kik attachments", &CController::PostEraseKikAttachmentDataTask},
        };
        QMap<unsigned long long, std::vector<unsigned long long> > perAccount;
        perAccount.insert(accounts.first(), ids);
        if (posts.contains(task))
            (c->*posts.value(task))(eraseType, ids);
        else if (task == "WeChat")
            c->PostEraseWeChatDataTask(eraseType, perAccount);
        else if (task == "WeChat attachments")
            c->PostEraseWeChatAttachmentDataTask(eraseType, perAccount);
        else if (task == "contacts")
            c->PostEraseContactDataTask();
        else if (task == "bookmarks")
            c->PostEraseBookMarkDataTask();
        else if (task == "voice memos")
            c->PostEraseVoiceMemosDataTask();
        else
            QFAIL("no such erase");
        // Read without waiting, because the driver's erase method is called within the posting
        // itself to obtain the task; the worker then only runs it.
        const QStringList calls = eraseCalls();
        if (call.isEmpty()) {
            QCOMPARE(calls, QStringList());
        } else {
            QCOMPARE(calls.size(), 1);
            // Compared by its start, since the expected text may stop before the end of the trace
            // line, as in the WeChat rows, which give no number of handles.
            QVERIFY2(calls.first().startsWith(call), qPrintable(calls.first()));
        }
        // The operation ends before the next row begins.
        QTRY_VERIFY_WITH_TIMEOUT(call.isEmpty() || traceCount("OnStateChange") > 0, kWait);
    }

    // WeChat postings with nothing to erase end at once with success, so
    // that a page waiting for them goes on.
    void weChatWithoutIdsEndsAtOnce_data()
    {
        QTest::addColumn<bool>("attachments");
        QTest::addColumn<bool>("emptyList");
        QTest::newRow("data, no account") << false << false;
        QTest::newRow("data, empty list") << false << true;
        QTest::newRow("attachments, no account") << true << false;
        QTest::newRow("attachments, empty list") << true << true;
    }

    void weChatWithoutIdsEndsAtOnce()
    {
        QFETCH(bool, attachments);
        QFETCH(bool, emptyList);
        BridgeReceiver receiver;
        connectTo(&receiver, attachments ? SIGNAL(signalEraseWeChatAttachmentData(int,int)) : SIGNAL(signalEraseWeChatData(int,int)),
                  SLOT(slotTwo(int,int)));
        QMap<unsigned long long, std::vector<unsigned long long> > request;
        // An account with an empty list is a different case from no account at all, and both must
        // end the same way. The account number is made up; it does not matter, as the driver is
        // not called.
        if (emptyList)
            request.insert(0x1000, {});
        if (attachments)
            controller()->PostEraseWeChatAttachmentDataTask(eEraseTypePrivate, request);
        else
            controller()->PostEraseWeChatDataTask(eEraseTypePrivate, request);
        // The whole list of answers is compared, so the success has to be the first and, at this
        // point, only signal.
        QTRY_COMPARE_WITH_TIMEOUT(texts(receiver), QStringList{"two 14 0"}, kWait);
        // The one worker runs its tasks in order: once a later one has
        // answered, the erase task has returned and what it sent has come.
        BridgeReceiver later;
        connectTo(&later, SIGNAL(signalLoadAppSize()), SLOT(slotNone()));
        controller()->PostLoadAppSizeTask({"WeChat"});
        QTRY_COMPARE_WITH_TIMEOUT(later.calls.size(), 1, kWait);
        QCOMPARE(receiver.calls.size(), 1);
        // The success was reported without a single erase call to the driver.
        QCOMPARE(traceCount("Erase"), 0);
    }

    void scanOfEverythingAnswersPerKindInOrder()
    {
        // Only the address is used, as the page that the scan hands back with its items.
        int page = 0;
        BridgeReceiver receiver;
        connectTo(&receiver, SIGNAL(signalOneKeyScanRespond(int,int)), SLOT(slotTwo(int,int)));
        connectTo(&receiver, SIGNAL(signalOneKeyScanProcess(QString,qint64,void*)), SLOT(slotScan(QString,qint64,void*)));
        QCOMPARE(controller()->PostOneKeyScanTask(eScanRequestAll, &page), 10);
        // Item signals arrive in between, so the wait counts just the lines of the ten final
        // answers, one for each task.
        QTRY_COMPARE_WITH_TIMEOUT(texts(receiver).filter(QRegularExpression("^two ")).size(), 10, kWait);

        const ScanResultset& results = store()->m_obScanResultset;
        // Each line is the flag of a kind and the number of items found. The order is that of the
        // tasks and not of the flag values: 2048 comes before 1024, and 8 and 16 come last. The
        // two photo counts are taken from the stored lists here and checked against fixed numbers
        // further down.
        const QStringList expected{
            "two 32 1", "two 64 0", "two 128 0", "two 256 0", "two 512 0", "two 2 2",
            QString("two 2048 %1").arg(results.obLCompressPhotos.size()), QString("two 1024 %1").arg(results.obLPhotos.size()),
            "two 8 3", "two 16 3"};
        QCOMPARE(texts(receiver).filter(QRegularExpression("^two ")), expected);
        QCOMPARE(results.obLUserStorageFiles.size(), 1);
        QCOMPARE(results.obLTempFiles.size(), 2);
        QCOMPARE(results.obLLargeFiles.size(), 3);
        QCOMPARE(results.obLApps.size(), 3);
        QCOMPARE(results.obLPhotos.size(), 3);
        QCOMPARE(results.obLCompressPhotos.size(), 2);
        const QStringList items = texts(receiver).filter(QRegularExpression("^scan "));
        // Every item names the page that asked, so each kind can ask it to unlock.
        QCOMPARE(items.filter(QRegularExpression(" item$")).size(), items.size());
        // The size given for an app is its total, 1000 for the app and 100 for its data.
        QVERIFY(items.contains("scan WhatsApp 1100 item"));
        QVERIFY(items.contains("scan file1.dat 2000 item"));
    }

    void lockedScanAsksThePageOnce()
    {
        // init has plugged in the first phone, which has to leave position 0 before plug() can
        // find the locked one there.
        cleanup();
        plug(1);
        // An answer left over from an earlier test would unlock the scan before the page had been
        // asked.
        CTaskCallback::SetMakeSure(0);
        BridgeReceiver receiver;
        connectTo(&receiver, SIGNAL(signalOneKeyScanRespond(int,int)), SLOT(slotTwo(int,int)));
        connectTo(&receiver, SIGNAL(signalOneKeyScanProcess(QString,qint64,void*)), SLOT(slotScan(QString,qint64,void*)));
        QCOMPARE(controller()->PostOneKeyScanTask(eScanLargeFiles, nullptr), 1);
        QTRY_VERIFY_WITH_TIMEOUT(texts(receiver).contains("scan DEVICE-LOCK 101 null"), kWait);
        // Plays the user's confirmation. The scan is tried again, the phone is now unlocked and
        // the three large files are found, with no second question and with the answer used up.
        CTaskCallback::SetMakeSure(1);
        QTRY_VERIFY_WITH_TIMEOUT(texts(receiver).contains("two 8 3"), kWait);
        QCOMPARE(texts(receiver).count("scan DEVICE-LOCK 101 null"), 1);
        QCOMPARE(CTaskCallback::GetMakeSure(), 0);
    }

    // The cancel bit of a backup belongs to the backup posted before it:
    // held behind a waiting scan on the worker, a backup cancelled after its
    // post ends cancelled, one cancelled only before its post runs whole,
    // also when the worker takes it up before its posting call has returned.
    void backupCancelBitFollowsThePost_data()
    {
        // The expected ends are 25 with 0 for a backup that ran through and 29 with 1003 for a
        // cancelled one. "both" shows that an older cancel does not use up or hide the one made
        // after the posting.
        QTest::addColumn<bool>("cancelBefore");
        QTest::addColumn<bool>("cancelAfter");
        QTest::addColumn<bool>("releasedByThePost");
        QTest::addColumn<QString>("end");
        QTest::newRow("stale cancel") << true << false << false << "two 25 0";
        QTest::newRow("stale cancel, taken up during the post") << true << false << true << "two 25 0";
        QTest::newRow("cancel while queued") << false << true << false << "two 29 1003";
        QTest::newRow("both") << true << true << false << "two 29 1003";
    }

    void backupCancelBitFollowsThePost()
    {
        QFETCH(bool, cancelBefore);
        QFETCH(bool, cancelAfter);
        QFETCH(bool, releasedByThePost);
        QFETCH(QString, end);
        // CancelTask starts pkill through the process runner. Having this one in place lets the
        // test take that call.
        RecordingProcessRunner runner;
        cleanup();
        plug(3);
        // The locked scan holds the worker until the page answers.
        CTaskCallback::SetMakeSure(0);
        BridgeReceiver scanReceiver;
        connectTo(&scanReceiver, SIGNAL(signalOneKeyScanProcess(QString,qint64,void*)),
                  SLOT(slotScan(QString,qint64,void*)));
        QCOMPARE(controller()->PostOneKeyScanTask(eScanLargeFiles, nullptr), 1);
        // Once the question has arrived, the worker is known to be inside the scan. A backup
        // posted from here on stays queued until an answer is given.
        QTRY_VERIFY_WITH_TIMEOUT(texts(scanReceiver).contains("scan DEVICE-LOCK 101 null"), kWait);

        BridgeReceiver receiver;
        connectTo(&receiver, SIGNAL(signalBackupDevData(int,int)), SLOT(slotTwo(int,int)));
        // Sets the bit before there is a backup to cancel. The posting has to clear it, or the new
        // backup would stop at its first report.
        if (cancelBefore)
            controller()->CancelTask(eTaskBackup);
        if (releasedByThePost) {
            // The worker is let go once the backup is queued and its first
            // report answered before the posting call returns: the backup
            // meets the cancel bit as its post left it at the queueing.
            controller()->SetTaskQueuedHook([] {
                CTaskCallback::SetMakeSure(1);
                // Waits inside the hook, and so inside the posting call, until the backup has sent
                // its first report. A posting that cleared the bit only after queueing would be
                // too late by then. This QVERIFY leaves just the lambda.
                QVERIFY(QTest::qWaitFor([] { return traceCount("OnStateChange dev3 BackupDevData ") > 0; }, kWait));
            });
        }
        controller()->PostBackupDevDataTask();
        if (cancelAfter)
            controller()->CancelTask(eTaskBackup);
        // Lets the held scan go, and with it the queued backup. In the row where the hook has
        // already done so, the backup is under way by now.
        CTaskCallback::SetMakeSure(1);
        QTRY_VERIFY_WITH_TIMEOUT(!texts(receiver).filter(QRegularExpression("^two (25|29) ")).isEmpty(), kWait);
        // Looks at the ends alone and leaves progress aside. The list must hold exactly one, so a
        // backup that reported both a cancel and a success would fail.
        QCOMPARE(texts(receiver).filter(QRegularExpression("^two (25|29) ")), QStringList{end});
        // Nothing is left for the next backup.
        receiver.calls.clear();
        controller()->PostBackupDevDataTask();
        QTRY_VERIFY_WITH_TIMEOUT(texts(receiver).contains("two 25 0"), kWait);
    }

    void temporaryFileCleanReportsItsEndOnly()
    {
        scan(eScanTempFiles, 1);
        BridgeReceiver receiver;
        connectTo(&receiver, SIGNAL(signalOneKeyClearRespond(int,int,void*)), SLOT(slotClear(int,int,void*)));
        QCOMPARE(controller()->PostOneKeyClearTask(eScanTempFiles), 1);
        // The posting itself empties the list, before the worker has cleaned anything, so the page
        // shows no files that are about to go.
        QVERIFY(store()->m_obScanResultset.obLTempFiles.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(receiver.calls.size(), 1, kWait);
        QCOMPARE(texts(receiver), QStringList{"clear 2 3599 null"});
    }

    void exportOfCheckedLargeFilesHandsOverCopies()
    {
        scan(eScanLargeFiles, 1);
        QList<ScanResultInfo>& large = store()->m_obScanResultset.obLLargeFiles;
        BridgeReceiver receiver;
        connectTo(&receiver, SIGNAL(signalOneKeyClearRespond(int,int,void*)), SLOT(slotClear(int,int,void*)));

        const int exportOnly = eScanLargeFiles | eActionExport;
        // With nothing ticked the posting still counts as one task and sends a normal end, so a
        // waiting page goes on, but the driver is not asked to export.
        QCOMPARE(controller()->PostOneKeyClearTask(exportOnly), 1);
        QTRY_COMPARE_WITH_TIMEOUT(receiver.calls.size(), 1, kWait);
        QCOMPARE(texts(receiver), QStringList{QString("clear %1 3599 null").arg(exportOnly)});
        QCOMPARE(traceCount("ExportFiles"), 0);

        receiver.calls.clear();
        large[0].bIsChecked = true;
        large[2].bIsChecked = true;
        // Copied by value, because the posting takes the ticked records out of the list and the
        // remaining one moves to the front.
        const QString kept = large.at(1).strFilePath;
        const int exportDelete = eScanLargeFiles | eActionExportDelete;
        QCOMPARE(controller()->PostOneKeyClearTask(exportDelete), 1);
        // Checked right after the posting: the files to be deleted leave the list at once and not
        // when the driver reports them.
        QCOMPARE(large.size(), 1);
        QCOMPARE(large.first().strFilePath, kept);
        QTRY_VERIFY_WITH_TIMEOUT(texts(receiver).contains(QString("clear %1 3599 null").arg(exportDelete)), kWait);
        QStringList paths;
        for (const BridgeReceiver::Call& call : receiver.calls) {
            // The end has a null item and is skipped. Each other item is a copy that belongs to
            // the receiver and is deleted here.
            if (auto* file = static_cast<ScanResultInfo*>(call.arguments.at(2).value<void*>())) {
                paths << file->strFilePath;
                delete file;
            }
        }
        QCOMPARE(paths, (QStringList{"/var/mobile/Media/file0.dat", "/var/mobile/Media/file2.dat"}));
    }

    // The driver names the folders of a device by the program's key rule,
    // also for a key that is not plain ASCII.
    void deviceFoldersFollowTheKeyRule()
    {
        // The first phone must go, or the wait in plug() for the third one at position 0 would not
        // be met.
        KvDriverTesting::unplug(0);
        plug(2);
        // The capital letter outside ASCII becomes a single underscore, one per character and not
        // one for each of its two UTF-8 bytes.
        const QString folder = CommonTools::GetSafeDeviceKey(QString::fromUtf8("SCHL\xC3\x9CSSEL-PHONE"));
        QCOMPARE(folder, QStringLiteral("SCHL_SSEL-PHONE"));
        backUp();
        // This folder is written by the driver, so finding it under the program's name for the key
        // shows that both follow the same rule.
        QVERIFY(QFileInfo::exists(QDir::homePath() + "/Kelvaro_backup_cache/" + folder + "/Manifest.json"));

        scan(eScanLargeFiles, 1);
        store()->m_obScanResultset.obLLargeFiles[0].bIsChecked = true;
        BridgeReceiver receiver;
        connectTo(&receiver, SIGNAL(signalOneKeyClearRespond(int,int,void*)), SLOT(slotClear(int,int,void*)));
        QCOMPARE(controller()->PostOneKeyClearTask(eScanLargeFiles | eActionExport), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!receiver.calls.isEmpty() && texts(receiver).last().startsWith("clear") && texts(receiver).last().endsWith("3599 null"), kWait);
        for (const BridgeReceiver::Call& call : receiver.calls)
            delete static_cast<ScanResultInfo*>(call.arguments.at(2).value<void*>());
        QVERIFY(QDir(TestEnvironment::homeDir() + "/backup/" + folder + "/Large").exists());
        // An export under a differently spelled key would have made a second folder, so exactly
        // one name containing "SCHL" may exist.
        QCOMPARE(QDir(TestEnvironment::homeDir() + "/backup/").entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter("SCHL"),
                 QStringList{folder});
    }

    // Only the photos the user ticked are compressed; with none ticked the
    // clean ends at once.
    void compressTakesOnlyTheTickedPhotos()
    {
        // Asking for photos makes two tasks, one for all photos and one for those to compress,
        // hence two answers.
        scan(eScanRequestPhotos, 2);
        QList<ScanResultInfo>& photos = store()->m_obScanResultset.obLCompressPhotos;
        QCOMPARE(photos.size(), 2);
        // Clears whatever ticks the scan has set, so that the first clean below really starts with
        // none.
        for (ScanResultInfo& photo : photos)
            photo.bIsChecked = false;
        BridgeReceiver receiver;
        connectTo(&receiver, SIGNAL(signalOneKeyClearRespond(int,int,void*)), SLOT(slotClear(int,int,void*)));
        QCOMPARE(controller()->PostOneKeyClearTask(eScanCompressPhotos), 1);
        QTRY_COMPARE_WITH_TIMEOUT(texts(receiver), QStringList{"clear 2048 3599 null"}, kWait);
        QCOMPARE(traceCount("ProcessFiles"), 0);

        receiver.calls.clear();
        photos[1].bIsChecked = true;
        // Both paths are copied before the clean, as the compressed photo is removed from the list
        // while the clean runs.
        const QString ticked = photos.at(1).strFilePath;
        const QString left = photos.at(0).strFilePath;
        QCOMPARE(controller()->PostOneKeyClearTask(eScanCompressPhotos), 1);
        QTRY_VERIFY_WITH_TIMEOUT(texts(receiver).contains("clear 2048 3599 null"), kWait);
        QStringList compressed;
        for (const BridgeReceiver::Call& call : receiver.calls) {
            auto* file = static_cast<ScanResultInfo*>(call.arguments.at(2).value<void*>());
            // 18 is the notify of progress, which comes with the copy of a finished photo. The
            // delete below stands outside the condition, so that copies from other reports are
            // freed too.
            if (file && call.arguments.at(1).toInt() == 18)
                compressed << file->strFilePath;
            delete file;
        }
        QCOMPARE(compressed, QStringList{ticked});
        // Unlike a file clean, the list is not emptied by the posting: a photo leaves it when the
        // driver reports it done, and the unticked one stays.
        QCOMPARE(photos.size(), 1);
        QCOMPARE(photos.first().strFilePath, left);
    }

    void appSizesFillTheMap()
    {
        BridgeReceiver receiver;
        connectTo(&receiver, SIGNAL(signalLoadAppSize()), SLOT(slotNone()));
        // An entry from an earlier load. It must be gone afterwards, as each load builds the map
        // anew and does not add to it.
        store()->m_obMapAppDataSize.insert("stale", 1);
        controller()->PostLoadAppSizeTask({"whatsapp", "WeChat"});
        QTRY_COMPARE_WITH_TIMEOUT(receiver.calls.size(), 1, kWait);
        QMap<QString, quint64> expected;
        expected.insert("WhatsApp", 100);
        expected.insert("WeChat", 200);
        QCOMPARE(store()->m_obMapAppDataSize, expected);
    }

    // Removes apps from the device: keep it last.
    void checkedAppsAreRemovedOneTaskEach()
    {
        scan(eScanApps, 1);
        QList<AppResultInfo>& apps = store()->m_obScanResultset.obLApps;
        // With no app ticked there are no tasks and the result is 0, whereas files and photos
        // without ticks still give one task with an end.
        QCOMPARE(controller()->PostOneKeyClearTask(eScanApps), 0);
        apps[0].bIsChecked = true;
        apps[2].bIsChecked = true;
        BridgeReceiver receiver;
        connectTo(&receiver, SIGNAL(signalOneKeyClearRespond(int,int,void*)), SLOT(slotClear(int,int,void*)));
        // One task for each ticked app. The ticked records leave the list during the posting, so
        // what remains is the one unticked app.
        QCOMPARE(controller()->PostOneKeyClearTask(eScanApps), 2);
        QCOMPARE(apps.size(), 1);
        QVERIFY(!apps.first().bIsChecked);
        // An app task sends a single signal, its end, which also brings the copy of the app's
        // record.
        QTRY_COMPARE_WITH_TIMEOUT(receiver.calls.size(), 2, kWait);
        QStringList removed;
        for (const BridgeReceiver::Call& call : receiver.calls) {
            QCOMPARE(call.arguments.at(0).toInt(), int(eScanApps));
            auto* app = static_cast<AppResultInfo*>(call.arguments.at(2).value<void*>());
            QVERIFY(app);
            removed << app->strAppName;
            delete app;
        }
        // The removals end in the order of the list, because the worker takes the tasks one after
        // another.
        QCOMPARE(removed, (QStringList{"WhatsApp", "Notes"}));
    }

};

// The moc code for the class above is included after it, as Q_OBJECT is used inside a .cpp file.
TIDRA_TEST_MAIN(TestCtrlData)
#include "tst_ctrldata.moc"
