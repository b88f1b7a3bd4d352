/*
 * Runs each loader against an in-memory backup and compares the records it leaves in the shared
 * CGlobalData store. init() plugs a fake device with an empty backup into the device manager; a
 * test then fills the categories it needs, runs a loader and reads the store. Mostly ProcessTask()
 * is called directly, so the load is over when it returns; the tests about stopping and end
 * signals post through CController and wait for CTaskCallback. The table from categories() drives
 * the checks common to the loaders. The store outlives each test, so a result holds only because a
 * load replaces what was there.
 */
#include "CController.h"
#include "CCtrlDevManager.h"
#include "CGlobalData.h"
#include "CProcessLoadAddressBookTask.h"
#include "CProcessLoadBookMarkTask.h"
#include "CProcessLoadCallLogTask.h"
#include "CProcessLoadCallendarTask.h"
#include "CProcessLoadKikTask.h"
#include "CProcessLoadLineTask.h"
#include "CProcessLoadNoteTask.h"
#include "CProcessLoadPhotoAndVideoTask.h"
#include "CProcessLoadSMSTask.h"
#include "CProcessLoadSafariCacheTask.h"
#include "CProcessLoadSafariCookieTask.h"
#include "CProcessLoadSafariHistoryTask.h"
#include "CProcessLoadViberTask.h"
#include "CProcessLoadVoiceMemosTask.h"
#include "CProcessLoadWeChatTask.h"
#include "CProcessLoadWhatsAppTask.h"
#include "CTaskCallback.h"
#include "FakeBackup.h"
#include "TestEnvironment.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <thread>

namespace {
// Counts the loads that reported their end. Atomic because some loads run on a thread of their own
// and call onComplete() there; init() sets it back to zero.
std::atomic<int> g_completions{0};
void onComplete()
{
    ++g_completions;
}

// One instance serves the whole process. cleanup() empties only the WeChat and note lists, so
// other lists can still hold records of an earlier test when the next one starts.
CGlobalData& store()
{
    return *CGlobalData::GetInstance();
}

// The loaders use the address of the driver's item as the record's nID, so this value tells which
// item a record came from.
quint64 id(const void* item)
{
    return quint64(reinterpret_cast<quintptr>(item));
}

// U+FFFC, the object replacement character, marks the place of an attachment inside the text of a
// note or message.
const QString kFFFC = QString(QChar(0xFFFC));

// One category as the table tests see it.
struct Category
{
    // Also the name of the data row, so it has to be unique in the table.
    const char* name;
    // Also creates the manager; without this call the category is missing from the backup.
    std::function<void(fake::Backup&)> fill;  // three items, the second cancels when asked
    // Null for loaders that are not tested for a cancel during the walk. Otherwise call it after
    // fill, because it dereferences the manager that fill creates.
    std::function<void(fake::Backup&)> cancelAtSecond;
    std::function<void()> seed;                // a stale record from an earlier scan
    // Builds a new loader and runs it to its end on the calling thread.
    std::function<void()> run;
    // Adds up the record list and the attachment list where the category has both, so a stale
    // entry in either one shows.
    std::function<int()> count;
};

// Returns the existing manager when there is one, so it can be called again in a loop or a later
// step without losing the items already added.
template <typename Manager>
Manager& make(std::unique_ptr<Manager>& slot)
{
    if (!slot)
        slot = std::make_unique<Manager>();
    return *slot;
}

// The driver's strings are UTF-8, which is what toStdString() produces.
std::string text(const QString& value)
{
    return value.toStdString();
}

// Built anew at each call, always in the same order, so an index stored in a data row still finds
// its entry later. Messages must stay at index 0: cancelBeforeStartKeepsPreviousList() takes that
// entry and checks the SMS manager.
QList<Category> categories()
{
    QList<Category> list;
    list << Category{"messages",
                     [](fake::Backup& b) {
                         auto& m = make(b.sms);
                         for (int i = 0; i < 3; ++i)
                             m.threads.add()->messages.add()->text = "hi";
                     },
                     [](fake::Backup& b) { b.sms->cancelAt = 1; },
                     [] { store().m_obLSmsSession.append(SMS_SESSION()); store().m_obLSmsAccessory.append(PHOTO_INFO()); },
                     [] { CProcessLoadSMSTask(&onComplete).ProcessTask(); },
                     [] { return store().m_obLSmsSession.size() + store().m_obLSmsAccessory.size(); }};
    // For the chat loaders eEraseTypePrivate keeps the records that are not deleted. The messages
    // added here are not marked deleted, so they pass the filter.
    list << Category{"whatsapp",
                     [](fake::Backup& b) {
                         auto& m = make(b.whatsApp);
                         for (int i = 0; i < 3; ++i)
                             m.threads.add()->messages.add()->strText = "hi";
                     },
                     [](fake::Backup& b) { b.whatsApp->cancelAt = 1; },
                     [] { store().m_obLWhatsAppSession.append(OTHER_APP()); store().m_obLWhatsAppAttachment.append(OTHER_APP_ATTACHMENT()); },
                     [] { CProcessLoadWhatsAppTask(&onComplete, eEraseTypePrivate).ProcessTask(); },
                     [] { return store().m_obLWhatsAppSession.size() + store().m_obLWhatsAppAttachment.size(); }};
    list << Category{"viber",
                     [](fake::Backup& b) {
                         auto& m = make(b.viber);
                         for (int i = 0; i < 3; ++i)
                             m.threads.add()->messages.add()->strText = "hi";
                     },
                     [](fake::Backup& b) { b.viber->cancelAt = 1; },
                     [] { store().m_obLViberSession.append(VIBER_SMS()); },
                     [] { CProcessLoadViberTask(&onComplete, eEraseTypePrivate).ProcessTask(); },
                     [] { return store().m_obLViberSession.size(); }};
    list << Category{"line",
                     [](fake::Backup& b) {
                         auto& m = make(b.line);
                         for (int i = 0; i < 3; ++i)
                             m.threads.add()->messages.add()->strText = "hi";
                     },
                     [](fake::Backup& b) { b.line->cancelAt = 1; },
                     [] { store().m_obLLineSession.append(LINE_SMS()); },
                     [] { CProcessLoadLineTask(&onComplete, eEraseTypePrivate).ProcessTask(); },
                     [] { return store().m_obLLineSession.size(); }};
    list << Category{"kik",
                     [](fake::Backup& b) {
                         auto& m = make(b.kik);
                         for (int i = 0; i < 3; ++i)
                             m.threads.add()->messages.add()->strText = "hi";
                     },
                     [](fake::Backup& b) { b.kik->cancelAt = 1; },
                     [] { store().m_obLKikSession.append(KIK_SMS()); store().m_obLKikAttachment.append(KIK_ATTACHMENT()); },
                     [] { CProcessLoadKikTask(&onComplete, eEraseTypePrivate).ProcessTask(); },
                     [] { return store().m_obLKikSession.size() + store().m_obLKikAttachment.size(); }};
    // Conversations sit one level deeper here, below an account. The cancel is therefore set on
    // the account, whose GetThread() reports the index.
    list << Category{"wechat",
                     [](fake::Backup& b) {
                         auto& m = make(b.wechat);
                         fake::Wechat* account = m.accounts.add();
                         for (int i = 0; i < 3; ++i)
                             account->threads.add()->messages.add()->strContent = "hi";
                     },
                     [](fake::Backup& b) { b.wechat->accounts.at(0)->cancelAt = 1; },
                     [] { store().m_obLWeChatAttachment.append(WeChatAttachmentAccount()); },
                     [] { CProcessLoadWeChatTask(&onComplete, eEraseTypePrivate).ProcessTask(); },
                     [] { return store().m_obLWeChatAccount.size() + store().m_obLWeChatAttachment.size(); }};
    // The times 0, 1 and 2 differ, but only the number of records matters to the table tests.
    list << Category{"calls",
                     [](fake::Backup& b) {
                         auto& m = make(b.calls);
                         for (int i = 0; i < 3; ++i)
                             m.items.add()->nTime = i;
                     },
                     [](fake::Backup& b) { b.calls->cancelAt = 1; },
                     [] { store().m_obLCallLogSession.append(CALL_LOG_SESSION()); },
                     [] { CProcessLoadCallLogTask(&onComplete).ProcessTask(); },
                     [] { return store().m_obLCallLogSession.size(); }};
    // The body has a placeholder but the note has no attachment, so the table also runs this
    // mismatch; noteParts() checks what comes of it.
    list << Category{"notes",
                     [](fake::Backup& b) {
                         auto& m = make(b.notes);
                         for (int i = 0; i < 3; ++i)
                             m.items.add()->strBody = "A" + std::string(text(kFFFC));
                     },
                     [](fake::Backup& b) { b.notes->cancelAt = 1; },
                     [] { store().m_obLNoteAttachment.append(STNoteAttachment()); },
                     [] { CProcessLoadNoteTask(&onComplete).ProcessTask(); },
                     [] { return store().m_obLNoteInfo.size() + store().m_obLNoteAttachment.size(); }};
    list << Category{"safari cache",
                     [](fake::Backup& b) {
                         auto& m = make(b.cache);
                         for (int i = 0; i < 3; ++i)
                             m.items.add()->strSite = "a.example";
                     },
                     [](fake::Backup& b) { b.cache->cancelAt = 1; },
                     [] { store().m_obLSafariCache.append(STSafariCacheSession()); },
                     [] { CProcessLoadSafariCacheTask(&onComplete).ProcessTask(); },
                     [] { return store().m_obLSafariCache.size(); }};
    // The local path is required: a photo without one is not listed, see
    // photoWithoutLocalPathSkipped().
    list << Category{"photos",
                     [](fake::Backup& b) {
                         auto& m = make(b.photos);
                         for (int i = 0; i < 3; ++i)
                             m.items.add()->strLocalPath = "/tmp/p.jpg";
                     },
                     [](fake::Backup& b) { b.photos->cancelAt = 1; },
                     [] { store().m_obLPhotoInfo.append(PHOTO_INFO()); },
                     [] { CProcessLoadPhotoAndVideoTask(&onComplete).ProcessTask(); },
                     [] { return store().m_obLPhotoInfo.size(); }};
    // Loaders without cancel checks inside the walk.
    list << Category{"safari history",
                     [](fake::Backup& b) {
                         auto& m = make(b.safariHistory);
                         // The address has to be set, since an entry with an empty one is not
                         // listed, see safariRecords().
                         for (int i = 0; i < 3; ++i)
                             m.items.add()->strUrl = "https://a.example/";
                     },
                     nullptr,
                     [] { store().m_obLSafariHistory.append(STSafariHistoryData()); },
                     [] { CProcessLoadSafariHistoryTask(&onComplete).ProcessTask(); },
                     [] { return store().m_obLSafariHistory.size(); }};
    list << Category{"cookies",
                     [](fake::Backup& b) {
                         auto& m = make(b.cookies);
                         for (int i = 0; i < 3; ++i)
                             m.items.add()->strName = "c";
                     },
                     nullptr,
                     [] { store().m_obLSafariCookie.append(STSafariCookieData()); },
                     [] { CProcessLoadSafariCookieTask(&onComplete).ProcessTask(); },
                     [] { return store().m_obLSafariCookie.size(); }};
    list << Category{"calendar",
                     [](fake::Backup& b) {
                         auto& m = make(b.calendar);
                         for (int i = 0; i < 3; ++i)
                             m.items.add()->strTitle = "t";
                     },
                     nullptr,
                     [] { store().m_obLCalendarInfo.append(CALENDAR()); },
                     [] { CProcessLoadCallendarTask(&onComplete).ProcessTask(); },
                     [] { return store().m_obLCalendarInfo.size(); }};
    list << Category{"bookmarks",
                     [](fake::Backup& b) {
                         auto& m = make(b.bookmarks);
                         for (int i = 0; i < 3; ++i)
                             m.items.add()->strUrl = "https://a.example/";
                     },
                     nullptr,
                     [] { store().m_obLBookmark.append(BOOKMARK()); },
                     [] { CProcessLoadBookMarkTask(&onComplete).ProcessTask(); },
                     [] { return store().m_obLBookmark.size(); }};
    list << Category{"voice memos",
                     [](fake::Backup& b) {
                         auto& m = make(b.voiceMemos);
                         for (int i = 0; i < 3; ++i)
                             m.items.add()->strName = "memo";
                     },
                     nullptr,
                     [] { store().m_obLVoiceMemo.append(VOICEMEMO()); },
                     [] { CProcessLoadVoiceMemosTask(&onComplete).ProcessTask(); },
                     [] { return store().m_obLVoiceMemo.size(); }};
    return list;
}

// Frees the WeChat objects a test left in the store.
void dropWeChat()
{
    // The accounts hold sessions, and the sessions hold messages, as plain pointers. Clearing the
    // list alone would leak them, so the messages go first, then their session, then the list.
    // qAsConst keeps the loop from detaching the shared list.
    for (const WeChatAccount& account : qAsConst(store().m_obLWeChatAccount)) {
        for (WeChatSession* session : account.vSession) {
            qDeleteAll(session->vWeChatMsgs);
            delete session;
        }
    }
    store().m_obLWeChatAccount.clear();
    store().m_obLWeChatAttachment.clear();
}
} // namespace

// Qt Test calls init() and cleanup() around each data row, not just around each function, so every
// row starts with a new backup. A slot whose name ends in _data supplies the rows of the slot it
// is named after.
class TestLoaders : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyCategoryReportsAFullList_data();
    void everyCategoryReportsAFullList();
    void missingCategoryReportsEmptyList_data();
    void missingCategoryReportsEmptyList();
    void missingBackupReportsEmptyList();
    void noDeviceTouchesNothing();
    void cancelledLoadLeavesNoHalfList_data();
    void cancelledLoadLeavesNoHalfList();
    void cancelBeforeStartKeepsPreviousList();
    void stoppedScanLoadsStayStopped_data();
    void stoppedScanLoadsStayStopped();

    void timeTexts_data();
    void timeTexts();
    void localTimeTexts_data();
    void localTimeTexts();
    void dateTextPatterns_data();
    void dateTextPatterns();
    void newestFirstInsertion_data();
    void newestFirstInsertion();

    void messageThreads();
    void contactsLoadedOnlyWhenComplete();
    void chatDeletedFilter_data();
    void chatDeletedFilter();
    void whatsAppAttachments();
    void viberAndLineRules();
    void kikAttachments();
    void noteAttachmentTimes_data();
    void noteAttachmentTimes();

    void callDurations_data();
    void callDurations();
    void noteParts_data();
    void noteParts();
    void photoWithoutLocalPathSkipped();
    void recordLoadsKeepTheirEraseType_data();
    void recordLoadsKeepTheirEraseType();
    void calendarOrder();
    void safariRecords();

    void deletedFilterOfEachChatApp_data();
    void deletedFilterOfEachChatApp();
    void weChatFilters_data();
    void weChatFilters();
    void weChatConversationOrder();
    void weChatLongListsOrder();
    void weChatNoAccounts_data();
    void weChatNoAccounts();
    void weChatReloadKeepsViewerObjectsUntilHandOver();
    void weChatReloadFreesPreviousAfterEndSignal_data();
    void weChatReloadFreesPreviousAfterEndSignal();

    void endSignalFollowsWholeList();

private:
    // The device manager keeps a pointer to this object, so it is removed from there in cleanup()
    // before the backup goes.
    fake::Device m_device;
    std::unique_ptr<fake::Backup> m_backup;
    // Tells cleanup() whether the device is still listed, since noDeviceTouchesNothing() removes
    // it on its own.
    bool m_plugged = false;

    // The address of m_device, cast to IBaseDevice*, is the key in the device list. Removal has to
    // use the same cast of the same address to find the entry.
    void plug()
    {
        CController::GetInstance()->GetDevManager()->AddDeviceToList(reinterpret_cast<IBaseDevice*>(&m_device), &m_device);
        m_plugged = true;
    }
};

// The backup starts without any manager, so a test creates just the categories it is about.
void TestLoaders::init()
{
    m_backup = std::make_unique<fake::Backup>();
    m_device.backup = m_backup.get();
    plug();
    // The address book is read once and then reused. Without this reset a test would see the
    // contact names of an earlier one, and counts of contact loads would be wrong.
    store().m_obAddressBook.m_bIsLoaded = false;
    // A test that cancelled a load may leave the flag set.
    g_bLoaderCancel = false;
    g_completions = 0;
}

// The order matters. Queued work is delivered first: a WeChat load from another thread hands over
// its list in the event loop, and doing that after dropWeChat() would put objects into the store
// that nobody frees.
void TestLoaders::cleanup()
{
    QCoreApplication::processEvents();
    dropWeChat();
    CGlobalData& data = store();
    // The parts of a note are plain pointers as well and have to be deleted before the list is
    // cleared.
    for (STNoteSession& note : data.m_obLNoteInfo)
        qDeleteAll(note.obLRecord);
    data.m_obLNoteInfo.clear();
    // The device leaves the list before its backup is destroyed, so nothing can reach the freed
    // managers through it.
    if (m_plugged)
        CController::GetInstance()->GetDevManager()->RemoveDeviceFromList(reinterpret_cast<IBaseDevice*>(&m_device));
    m_plugged = false;
    m_device.backup = nullptr;
    m_backup.reset();
}

// A row carries only the index into the table. The functions in an entry are looked up again by
// the test.
void TestLoaders::everyCategoryReportsAFullList_data()
{
    QTest::addColumn<int>("category");
    const QList<Category> list = categories();
    for (int i = 0; i < list.size(); ++i)
        QTest::newRow(list[i].name) << i;
}

// Checks that a load reports its end once and that it replaces the list instead of adding to it.
void TestLoaders::everyCategoryReportsAFullList()
{
    QFETCH(int, category);
    const Category c = categories().at(category);
    c.fill(*m_backup);
    c.seed();
    c.run();
    QCOMPARE(g_completions.load(), 1);
    // The number itself differs between categories, so the first run sets the measure for the
    // second. If three conversations were loaded, two seeded leftovers would raise the second
    // count to five.
    const int loaded = c.count();
    QVERIFY(loaded > 0);
    // A second scan shows this scan's records only.
    c.seed();
    c.run();
    QCOMPARE(g_completions.load(), 2);
    QCOMPARE(c.count(), loaded);
}

// The rows are the same: every category can be absent.
void TestLoaders::missingCategoryReportsEmptyList_data()
{
    everyCategoryReportsAFullList_data();
}

// The backup is there but has no manager for the category, because fill is not called. The load
// must still clear the seeded record and report its end, or a page would go on showing the earlier
// scan.
void TestLoaders::missingCategoryReportsEmptyList()
{
    QFETCH(int, category);
    const Category c = categories().at(category);
    c.seed();
    c.run();
    QCOMPARE(c.count(), 0);
    QCOMPARE(g_completions.load(), 1);
}

// One step earlier than a missing category: the device returns -1 when asked for its backup. The
// outcome expected of each loader is the same, an empty list and one end report.
void TestLoaders::missingBackupReportsEmptyList()
{
    m_device.backup = nullptr;
    for (const Category& c : categories()) {
        c.seed();
        c.run();
        QCOMPARE(c.count(), 0);
    }
    QCOMPARE(g_completions.load(), categories().size());
}

// With no device in the list a load must leave the store as it is and report nothing. The backup
// is filled nevertheless, to show that it is the device that is missing and not the data.
void TestLoaders::noDeviceTouchesNothing()
{
    CController::GetInstance()->GetDevManager()->RemoveDeviceFromList(reinterpret_cast<IBaseDevice*>(&m_device));
    m_plugged = false;
    for (const Category& c : categories()) {
        c.fill(*m_backup);
        c.seed();
        c.run();
        // The seeded record is what keeps the count above zero. The name identifies the entry,
        // since one loop covers the whole table.
        QVERIFY2(c.count() > 0, c.name);
    }
    QCOMPARE(g_completions.load(), 0);
    store().m_obLWeChatAttachment.clear();
}

// Entries without a cancel step are left out, but i still counts the full table, so the test can
// use it with categories().at().
void TestLoaders::cancelledLoadLeavesNoHalfList_data()
{
    QTest::addColumn<int>("category");
    const QList<Category> list = categories();
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].cancelAtSecond)
            QTest::newRow(list[i].name) << i;
    }
}

// The item at index 0 is read normally and fetching index 1 sets the cancel flag. What was read so
// far must not be shown, the old record must be gone too, and no end is reported.
void TestLoaders::cancelledLoadLeavesNoHalfList()
{
    QFETCH(int, category);
    const Category c = categories().at(category);
    c.fill(*m_backup);
    // Has to follow fill, which creates the manager this call writes to.
    c.cancelAtSecond(*m_backup);
    c.seed();
    c.run();
    QCOMPARE(c.count(), 0);
    QCOMPARE(g_completions.load(), 0);
}

// The counterpart of a cancel in mid-load: here the load has not begun, so the previous list
// stays.
void TestLoaders::cancelBeforeStartKeepsPreviousList()
{
    const Category c = categories().at(0);
    c.fill(*m_backup);
    // The loader is constructed before the cancel, so the cancel meets a loader that is waiting to
    // run.
    CProcessLoadSMSTask loader(&onComplete);
    c.seed();
    CProcessTask::CancelTask();
    loader.ProcessTask();
    // One seeded session plus one seeded attachment. This supposes that both lists were empty at
    // the start; cleanup() does not clear them, but the cancelled load tested just before leaves
    // them so.
    QCOMPARE(c.count(), 2);
    QCOMPARE(g_completions.load(), 0);
    // The driver's load task was not even started.
    QCOMPARE(m_backup->sms->task.runs, 0);
}

// The two rows differ in where the first load is held and in whether the next scan is posted
// before or after that load is let go.
void TestLoaders::stoppedScanLoadsStayStopped_data()
{
    QTest::addColumn<bool>("heldInBackup");
    QTest::addColumn<bool>("postBeforeRelease");
    // Held in its own category: the next scan posts its loads while the
    // stopped scan's are still running or queued.
    QTest::newRow("next scan posted at once") << false << true;
    // Held before the message load reads its contacts on the spot.
    QTest::newRow("contacts read after the Stop") << true << false;
}

// A Stop ends the loads of its scan that are running or queued, whatever
// is posted after it: none of them reaches its end, and every load of the
// next scan runs to its end.
void TestLoaders::stoppedScanLoadsStayStopped()
{
    QFETCH(bool, heldInBackup);
    QFETCH(bool, postBeforeRelease);
    auto& sms = make(m_backup->sms);
    sms.threads.add()->messages.add()->date = 1;
    auto& calendar = make(m_backup->calendar);
    calendar.items.add()->strTitle = "t";
    // Gives the message load an address book to read, which is where the second row wants it to be
    // when the Stop has happened.
    make(m_backup->contacts);
    make(m_backup->notes);

    // The worker sets held when it has reached the hook, and the test sets released to let it go
    // on. Both are atomic because they are shared between two threads.
    std::atomic<bool> held{false};
    std::atomic<bool> released{false};
    // Only the first pass through the hook blocks. The loads of the next scan go through the same
    // hook and must not be held.
    std::atomic<bool> once{false};
    const std::function<void()> hold = [&] {
        if (once.exchange(true))
            return;
        held = true;
        while (!released)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    // A failing check returns from the test at once. The destructor then still lets the worker go,
    // which would otherwise wait in the hook without end.
    struct Release
    {
        std::atomic<bool>& released;
        ~Release() { released = true; }
    } release{released};
    // The device hook stops the load when it asks for the backup, before any category is read. The
    // task hook stops it inside the load of the messages themselves.
    if (heldInBackup)
        m_device.onBackup = hold;
    else
        sms.task.onRun = hold;

    // Plain integers are enough: with this object as context the lambdas run on the test's thread,
    // even when the signal is sent from the worker.
    int smsEnds = 0;
    int calendarEnds = 0;
    CTaskCallback* bridge = CTaskCallback::GetInstance();
    QMetaObject::Connection a = connect(bridge, &CTaskCallback::signalLoadSMSData, this, [&] { ++smsEnds; });
    QMetaObject::Connection b = connect(bridge, &CTaskCallback::signalLoadCallendarData, this, [&] { ++calendarEnds; });
    CController* controller = CController::GetInstance();
    // The stopped scan: its message load held on the worker, its calendar load queued.
    controller->PostLoadSMSDataTask();
    controller->PostLoadCallendarDataTask();
    // The Stop must strike while the first load is running, so wait until the worker is really
    // inside the hook.
    QTRY_VERIFY_WITH_TIMEOUT(held.load(), 60000);
    // At this moment the message load is held on the worker and the calendar load waits behind it;
    // both belong to the stopped scan.
    controller->PostCancalAllTask();
    auto postNextScan = [controller] {
        controller->PostLoadSMSDataTask();
        controller->PostLoadCallendarDataTask();
    };
    if (postBeforeRelease)
        postNextScan();
    // From here the held load goes on and has to notice by itself that it was stopped.
    released = true;
    if (!postBeforeRelease)
        postNextScan();
    // The next scan's loads are the last queued: their ends come last.
    QTRY_VERIFY_WITH_TIMEOUT(smsEnds >= 1 && calendarEnds >= 1, 60000);
    // A load posted last ends after every end the loads before it gave.
    bool notesEnded = false;
    QMetaObject::Connection c = connect(bridge, &CTaskCallback::signalLoadNoteData, this, [&] { notesEnded = true; });
    // Serves as a marker at the end of the queue. Counting only after its signal makes sure that a
    // surplus end of an earlier load would have arrived too.
    controller->PostLoadNoteDataTask();
    QTRY_VERIFY_WITH_TIMEOUT(notesEnded, 60000);
    disconnect(c);
    disconnect(a);
    disconnect(b);
    // The hooks refer to local variables of this function, so they are taken out before it
    // returns.
    m_device.onBackup = nullptr;
    sms.task.onRun = nullptr;
    // Exactly one end each, from the next scan. If a stopped load had reached its end as well, the
    // count would be two.
    QCOMPARE(smsEnds, 1);
    QCOMPARE(calendarEnds, 1);
    // The stopped scan's calendar load never read its category.
    QCOMPARE(calendar.task.runs, 1);
}

// Times are seconds since 2001-01-01 00:00 UTC, given as text; the dates shown are right for a
// process running in UTC. A fraction is cut off, and text that is no number or a value far out of
// range counts as 0. -1 wraps to 0xFFFFFFFF as an unsigned number, yet its text is the second
// before 2001.
void TestLoaders::timeTexts_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<uint>("seconds");
    QTest::newRow("zero") << "0" << "01/01/2001 00:00:00" << 0u;
    QTest::newRow("no number") << "soon" << "01/01/2001 00:00:00" << 0u;
    QTest::newRow("fraction") << "1.9" << "01/01/2001 00:00:01" << 1u;
    QTest::newRow("a day") << "86400" << "01/02/2001 00:00:00" << 86400u;
    QTest::newRow("negative") << "-1" << "12/31/2000 23:59:59" << 0xFFFFFFFFu;
    QTest::newRow("huge") << "1e300" << "01/01/2001 00:00:00" << 0u;
}

// Kik messages carry their time as a string, so this loader covers the conversion from text to
// number as well as the date text.
void TestLoaders::timeTexts()
{
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(uint, seconds);
    auto& m = make(m_backup->kik);
    CKikMessage* message = m.threads.add()->messages.add();
    message->strDate = text(time);
    message->strText = "hi";
    CProcessLoadKikTask(&onComplete, eEraseTypePrivate).ProcessTask();
    QCOMPARE(store().m_obLKikSession.size(), 1);
    const KIK_SMS_INFO& record = store().m_obLKikSession.first().vMessage.first();
    QCOMPARE(record.strDate, date);
    QCOMPARE(record.nTime, quint32(seconds));
}

// Covers the moments around both clock changes. At spring -1 the local time is 01:59:59 and one
// second later 03:00:00; at autumn -1 it is 02:59:59 and then 02:00:00 again.
void TestLoaders::localTimeTexts_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("seconds");
    // A POSIX zone rule, in which the sign is reversed: CET-1 lies one hour east of UTC. Summer
    // time runs from the last Sunday in March to the last Sunday in October.
    const QByteArray europe("CET-1CEST,M3.5.0,M10.5.0/3");
    const int spring = 733539600;  // 2024-03-31 01:00 UTC, clocks go forward
    const int autumn = 751683600;  // 2024-10-27 01:00 UTC, clocks go back
    for (int delta : {-1, 0, 1, 3599, 3600}) {
        QTest::addRow("spring %+d", delta) << europe << spring + delta;
        QTest::addRow("autumn %+d", delta) << europe << autumn + delta;
    }
    QTest::newRow("half-hour zone") << QByteArray("IST-5:30") << spring;
    // The smallest time falls into the previous year here: 0 is 2000-12-31 19:00 local time.
    QTest::newRow("zone west of UTC") << QByteArray("EST+5EDT,M3.2.0,M11.1.0") << 0;
}

// The text is Qt's local time of the moment, in the zone set before the load.
void TestLoaders::localTimeTexts()
{
    QFETCH(QByteArray, zone);
    QFETCH(int, seconds);
    const QByteArray previous = qgetenv("TZ");
    // No tzset() follows, unlike in dateTextPatterns(), so the load itself has to pick up the
    // changed zone.
    qputenv("TZ", zone);
    make(m_backup->calls).items.add(CCalllog{"1", seconds, 0, 0, 0});
    CProcessLoadCallLogTask(&onComplete).ProcessTask();
    // Computed while the test zone is still set. 978307200 is the Unix time of 2001-01-01 00:00
    // UTC, the zero point of the driver's times.
    const QString expected = QDateTime::fromSecsSinceEpoch(qint64(seconds) + 978307200)
                                 .toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    // The zone is restored before the comparisons, because a failing QCOMPARE leaves the function
    // and the following tests would run in the wrong zone.
    qputenv("TZ", previous);
    tzset();
    QCOMPARE(store().m_obLCallLogSession.size(), 1);
    QCOMPARE(store().m_obLCallLogSession.first().strDate, expected);
}

// Each pattern is tried in a zone without and in one with clock changes. The patterns mix 24-hour
// and AM/PM times, short and padded numbers and a weekday name.
void TestLoaders::dateTextPatterns_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("pattern");
    const QStringList patterns{"MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy hh:mm:ss", "MM/dd/yyyy hh:mm",
                               "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd", "M/d/yy h:mm AP", "dd.MM.yyyy ddd"};
    for (const char* zone : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
        for (const QString& pattern : patterns)
            QTest::addRow("%s %s", zone, qPrintable(pattern)) << QByteArray(zone) << pattern;
    }
}

// Every pattern gives what QDateTime's local time gives, over the whole
// 32-bit range.
void TestLoaders::dateTextPatterns()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, pattern);
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", zone);
    tzset();
    // The fixed seed gives the same times at every run, so a failure can be repeated.
    std::mt19937 random(11);
    // Edge values: the seconds on either side of both clock changes, the last second of the first
    // day, and the turn from 2037 to 2038. 0xFFFFFFFF - 978307200 is the last value whose sum with
    // the offset still fits in 32 bits; the next one wraps to 0, which is 1970.
    QList<quint32> times{0u, 59u, 86399u, 733539599u, 733539600u, 751683599u, 751683600u, 0xFFFFFFFFu,
                         0xFFFFFFFFu - 978307200u, 0xFFFFFFFFu - 978307199u, 1167609599u, 1167609600u};
    for (int i = 0; i < 300; ++i)
        times << quint32(random());
    for (quint32 seconds : qAsConst(times)) {
        // The sum is cut to 32 bits on purpose, as DateText() is expected to do. For 0xFFFFFFFF it
        // gives 978307199, the last second of 2000.
        const QString expected = QDateTime::fromSecsSinceEpoch(qint64(quint32(seconds + 978307200u))).toString(pattern);
        QCOMPARE(CProcessLoadDataTask::DateText(seconds, pattern), expected);
    }
    qputenv("TZ", previous);
    tzset();
}

// Of two equal keys the one the driver gives later comes first: for 5, 9, 7, 9 the order is index
// 3, then 1, then 2, then 0. A key of -1 is compared as unsigned and so counts as the newest.
void TestLoaders::newestFirstInsertion_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<int>>("order");  // indices of the items, front first
    for (const char* category : {"calls", "notes", "cookies", "photos"}) {
        QTest::addRow("%s 5 9 7 9", category) << category << QList<int>{5, 9, 7, 9} << QList<int>{3, 1, 2, 0};
        QTest::addRow("%s unsigned", category) << category << QList<int>{5, -1, 7} << QList<int>{1, 2, 0};
        QTest::addRow("%s equal", category) << category << QList<int>{3, 3} << QList<int>{1, 0};
    }
}

void TestLoaders::newestFirstInsertion()
{
    QFETCH(QString, category);
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, order);
    // Holds the ids in the driver's order, so that the indices in order can be turned into the
    // expected ids below.
    QList<quint64> items;
    QList<quint64> loaded;
    if (category == "calls") {
        // make() returns the same manager at each pass, so the items gather in one category.
        for (int key : keys)
            items << id(make(m_backup->calls).items.add(CCalllog{"1", key, 0, 0, 0}));
        CProcessLoadCallLogTask(&onComplete).ProcessTask();
        for (const CALL_LOG_SESSION& r : store().m_obLCallLogSession)
            loaded << r.nID;
    } else if (category == "notes") {
        for (int key : keys) {
            CMemo memo;
            // A note with neither body nor title is not listed, so it needs some text.
            memo.strBody = "x";
            memo.nModifyTime = key;
            items << id(make(m_backup->notes).items.add(std::move(memo)));
        }
        CProcessLoadNoteTask(&onComplete).ProcessTask();
        for (const STNoteSession& r : store().m_obLNoteInfo)
            loaded << r.nID;
    } else if (category == "cookies") {
        for (int key : keys) {
            CCookieContent cookie;
            cookie.dCreateTime = key;
            items << id(make(m_backup->cookies).items.add(cookie));
        }
        CProcessLoadSafariCookieTask(&onComplete).ProcessTask();
        for (const STSafariCookieData& r : store().m_obLSafariCookie)
            loaded << r.nID;
    } else {
        for (int key : keys) {
            CScanFileInfo photo;
            // Needed for the photo to be listed at all; the value plays no part in the order.
            photo.strLocalPath = "/tmp/p.jpg";
            photo.llTime = key;
            items << id(make(m_backup->photos).items.add(photo));
        }
        CProcessLoadPhotoAndVideoTask(&onComplete).ProcessTask();
        for (const PHOTO_INFO& r : store().m_obLPhotoInfo)
            loaded << r.nID;
    }
    // Comparing ids rather than times also shows which of two equal items came first.
    QList<quint64> expected;
    for (int index : order)
        expected << items.at(index);
    QCOMPARE(loaded, expected);
}

// One backup with a mix of usable and empty entries. Of the four threads two are listed; the one
// holding only a null message and the null thread disappear.
void TestLoaders::messageThreads()
{
    auto& contacts = make(m_backup->contacts);
    // Written differently from the handle below. The name is found nonetheless, so the comparison
    // must ignore spaces and punctuation.
    contacts.contact("Anna", "Bell", {"+1 (555) 123-4567"});
    auto& sms = make(m_backup->sms);

    fake::SmsThread* two = sms.threads.add();
    // Two addresses in one thread: the first has a contact and the second has none, so the name
    // becomes "Anna Bell,999888777".
    two->handles = "+1(555)1234567,999888777";
    fake::SmsMessage* older = two->messages.add();
    older->date = 10;
    older->text = "older";
    // Added after the older message but expected in front of it, since messages are listed newest
    // first.
    fake::SmsMessage* inline_ = two->messages.add();
    inline_->date = 20;
    // The text is expected to come out empty: in a message with an attachment placeholder the
    // attachment is shown, and "see " goes with the placeholder.
    inline_->text = "see " + text(kFFFC);
    inline_->sent = 1;
    inline_->vAttachments.push_back(sms.attachment("Library/SMS/a.jpg", "a.jpg", 20));
    // Has no file entry, so it is left out of the message's attachments.
    inline_->vAttachments.push_back(sms.attachment("", "nofile.jpg", 20));

    fake::SmsThread* onlyNull = sms.threads.add();
    onlyNull->handles = "1";
    onlyNull->messages.addNull();

    sms.threads.addNull();
    fake::SmsThread* newer = sms.threads.add();
    newer->handles = "mail@example.com";
    // Newer than anything in the first thread, 30 against 20, so this conversation is expected at
    // the top of the list.
    newer->messages.add()->date = 30;

    // Only the first of the three is listed: the second is null and the third has no file. Its
    // time of 86400 seconds is one day after the zero point, hence the date 2001-01-02.
    sms.attachments = {sms.attachment("Library/SMS/b.png", "b.png", 86400), nullptr, sms.attachment("", "c", 0)};

    CProcessLoadSMSTask(&onComplete).ProcessTask();
    QCOMPARE(g_completions.load(), 1);
    // The message load has read the contacts along the way, as it needs them for the names.
    QVERIFY(store().m_obAddressBook.m_bIsLoaded);
    const QList<SMS_SESSION>& sessions = store().m_obLSmsSession;
    QCOMPARE(sessions.size(), 2);
    QCOMPARE(sessions[0].nID, id(newer));
    QCOMPARE(sessions[0].strContactName, QString("mail@example.com"));
    QCOMPARE(sessions[1].strAddress, QString("+1(555)1234567,999888777"));
    QCOMPARE(sessions[1].strContactName, QString("Anna Bell,999888777"));
    const SMS_MESSAGE& first = sessions[1].obLMessage.first();
    QCOMPARE(first.llTime, quint64(20));
    QVERIFY(first.strText.isEmpty());
    QVERIFY(first.bIsSent);
    QCOMPARE(first.strDate, QString("01/01/2001 00:00:20"));
    QCOMPARE(first.obLAttachment.size(), 1);
    QCOMPARE(first.obLAttachment[0].strFileName, QString("a.jpg"));
    QCOMPARE(first.obLAttachment[0].strFilePath, QString("Library/SMS/a.jpg"));
    QCOMPARE(sessions[1].obLMessage[1].strText, QString("older"));

    // The attachments come in the grid's shape: the page takes them as they are.
    QCOMPARE(store().m_obLSmsAccessory.size(), 1);
    const PHOTO_INFO& attachment = store().m_obLSmsAccessory[0];
    QCOMPARE(attachment.strDate, QString("2001-01-02"));
    QCOMPARE(attachment.nID, id(sms.attachments[0]));
    QCOMPARE(attachment.strFileName, QString("b.png"));
    QCOMPARE(attachment.strFilePath, QString("Library/SMS/b.png"));
    QCOMPARE(attachment.llTime, qint64(86400));
    QVERIFY(attachment.bIsChecked);
    QVERIFY(attachment.bIsDeleted);
    QVERIFY(!attachment.bFlag);
}

// An address book that was read only in part must not count as loaded, or later loads would miss
// names without ever trying again.
void TestLoaders::contactsLoadedOnlyWhenComplete()
{
    auto& contacts = make(m_backup->contacts);
    contacts.contact("Anna", "", {"555 123 456"});
    contacts.contact("", "Bell", {"777-888-999"});
    contacts.contact("Carl", "Diaz", {});
    // The cancel strikes while the message load reads the contacts, at the second of three.
    contacts.cancelAt = 1;
    fake::SmsThread* thread = make(m_backup->sms).threads.add();
    thread->handles = "777888999";
    thread->messages.add()->text = "hi";

    CProcessLoadSMSTask(&onComplete).ProcessTask();
    QCOMPARE(g_completions.load(), 0);
    QVERIFY(!store().m_obAddressBook.m_bIsLoaded);
    QVERIFY(store().m_obLSmsSession.isEmpty());

    // The next load reads the contacts again and names the number.
    contacts.cancelAt = -1;
    // The flag is not cleared by hand: a new load must not be affected by the cancel of the one
    // before.
    CProcessLoadSMSTask(&onComplete).ProcessTask();
    QCOMPARE(g_completions.load(), 1);
    QVERIFY(store().m_obAddressBook.m_bIsLoaded);
    // The handle 777888999 matches the number stored as 777-888-999. The contact has only a last
    // name, which is used without a leading space.
    QCOMPARE(store().m_obLSmsSession.first().strContactName, QString("Bell"));
    const QList<CONTACT_INFO>& list = store().m_obAddressBook.m_obLContactInfo;
    // The contact without a phone number is in the list too.
    QCOMPARE(list.size(), 3);
    QCOMPARE(list[0].strName, QString("Anna"));
    QCOMPARE(list[0].obLPhoneNumber, QList<QString>{"555123456"});
    QCOMPARE(list[2].strName, QString("Carl Diaz"));
    // One run for the cancelled load and one for the complete one.
    QCOMPARE(contacts.task.runs, 2);

    // Once loaded, the call history does not read them again.
    make(m_backup->calls).items.add(CCalllog{"+44 1", 0, 0, 0, 0});
    CProcessLoadCallLogTask(&onComplete).ProcessTask();
    QCOMPARE(contacts.task.runs, 2);
    QCOMPARE(store().m_obLCallLogSession.first().strContactName, QString("+44 1"));
}

// Under "deleted only" the second chat has nothing left and disappears. Under "existing only" it
// comes first, as its message has time 9 and the one kept in the mixed chat has time 5.
void TestLoaders::chatDeletedFilter_data()
{
    QTest::addColumn<int>("eraseType");
    QTest::addColumn<QStringList>("chats");  // texts of the kept messages per chat
    QTest::newRow("deleted only") << int(eEraseTypeDeleted) << QStringList{"gone"};
    QTest::newRow("existing only") << int(eEraseTypePrivate) << QStringList{"newest", "here"};
}

void TestLoaders::chatDeletedFilter()
{
    QFETCH(int, eraseType);
    QFETCH(QStringList, chats);
    auto& m = make(m_backup->whatsApp);
    // Holds one message of each kind, so it is listed under both filters, each time with a single
    // message.
    fake::WhatsAppThread* mixed = m.threads.add();
    mixed->messages.add(CWhatsAppMessage{"5", 0, 0, 0, "here", "", 0, nullptr, 5});
    mixed->messages.add(CWhatsAppMessage{"6", 0, 0, 0, "gone", "", 1, nullptr, 6});
    fake::WhatsAppThread* existing = m.threads.add();
    existing->messages.add(CWhatsAppMessage{"9", 0, 0, 0, "newest", "", 0, nullptr, 9});
    // Belongs to no message. The list of attachments does not depend on the filter, so it is
    // expected in both rows.
    CWhatsAppAttachment* attachment = m.attachmentStore.add();
    attachment->nValue1 = 1;
    attachment->llValue1 = 1;
    m.attachments = {attachment};

    CProcessLoadWhatsAppTask(&onComplete, ERASE_TYPE(eraseType)).ProcessTask();
    QStringList loaded;
    for (const OTHER_APP& chat : store().m_obLWhatsAppSession) {
        QStringList texts;
        for (const OTHER_APP_INFO& message : chat.vMessage)
            texts << message.strText;
        loaded << texts.join('|');
    }
    QCOMPARE(loaded, chats);
    QCOMPARE(store().m_obLWhatsAppAttachment.size(), 1);
}

// None of the messages has text, so the attachment decides. One with an unusable attachment is
// kept without it, and one with no attachment at all is dropped.
void TestLoaders::whatsAppAttachments()
{
    auto& m = make(m_backup->whatsApp);
    CWhatsAppAttachment* usable = m.attachmentStore.add();
    usable->nValue1 = 2;
    usable->llValue1 = 7;
    usable->strFileName = "a.jpg";
    usable->strDate = "100";
    // Its nValue1 stays at the default, which is what makes it unusable; it is missing from the
    // attachment list as well.
    CWhatsAppAttachment* unusable = m.attachmentStore.add();
    unusable->llValue1 = 7;
    fake::WhatsAppThread* chat = m.threads.add();
    chat->strName = "Chat";
    chat->messages.add(CWhatsAppMessage{"1", 1, 0, 0, "", "", 0, usable, 1});
    chat->messages.add(CWhatsAppMessage{"2", 0, 0, 0, "", "", 0, unusable, 2});
    chat->messages.add(CWhatsAppMessage{"3", 0, 0, 0, "", "", 0, nullptr, 3});
    m.attachments = {usable, nullptr, unusable};

    CProcessLoadWhatsAppTask(&onComplete, eEraseTypePrivate).ProcessTask();
    const QVector<OTHER_APP_INFO>& messages = store().m_obLWhatsAppSession.first().vMessage;
    QCOMPARE(messages.size(), 2);
    // Newest first: the message with time 2 stands before the one with time 1, and the one with
    // time 3 is the dropped one.
    QCOMPARE(messages[0].nTime, quint32(2));
    QVERIFY(!messages[0].bHasAttachment);
    QVERIFY(messages[1].bHasAttachment);
    // The same attachment appears in two forms. Inside the message its date is formatted, 100
    // seconds being 00:01:40, and it has no id; in the list it keeps the raw text "100" and
    // carries the id.
    QCOMPARE(messages[1].stAttachment.strDate, QString("01/01/2001 00:01:40"));
    QCOMPARE(messages[1].stAttachment.nID, quint64(0));
    QCOMPARE(store().m_obLWhatsAppAttachment.size(), 1);
    QCOMPARE(store().m_obLWhatsAppAttachment[0].strDate, QString("100"));
    QCOMPARE(store().m_obLWhatsAppAttachment[0].nID, id(usable));
}

// A Viber message without text is dropped, and so is a chat with no other message. A LINE message
// without text is dropped only when it has no type either.
void TestLoaders::viberAndLineRules()
{
    auto& viber = make(m_backup->viber);
    fake::ViberThread* v = viber.threads.add();
    CViberMessage empty;
    empty.strDate = "1";
    v->messages.add(empty);
    CViberMessage said;
    said.llID = 42;
    said.strDate = "2";
    said.strText = "hello";
    v->messages.add(said);
    viber.threads.add()->messages.add(empty);

    auto& line = make(m_backup->line);
    for (int t = 0; t < 2; ++t) {
        fake::LineThread* chat = line.threads.add();
        chat->strText1 = t ? "second" : "first";
        chat->messages.add(CLineMessage{100, 0, 0, 0, "", 0, ""});
        // Without text but with type 2, so it is kept. The second chat thus has the newer kept
        // message, 50 against 10.
        chat->messages.add(CLineMessage{t ? 50 : 10, 0, 0, 2, "", 0, ""});
        chat->messages.add(CLineMessage{5, 0, 0, 0, "text", 0, ""});
    }
    CProcessLoadViberTask(&onComplete, eEraseTypePrivate).ProcessTask();
    CProcessLoadLineTask(&onComplete, eEraseTypePrivate).ProcessTask();

    QCOMPARE(store().m_obLViberSession.size(), 1);
    QCOMPARE(store().m_obLViberSession[0].vMessage.size(), 1);
    QCOMPARE(store().m_obLViberSession[0].vMessage[0].nID, quint64(42));
    const QList<LINE_SMS>& chats = store().m_obLLineSession;
    QCOMPARE(chats.size(), 2);
    // The first chat stays in front although its kept messages are older. Both chats have the same
    // newest time, 100, in the message that is not shown.
    QCOMPARE(chats[0].strText1, QString("first"));
    QCOMPARE(chats[0].vMessage.size(), 2);
    QCOMPARE(chats[0].vMessage[0].nType, 2);
    QCOMPARE(chats[0].vMessage[1].strDate, QString("01/01/2001 00:00:05"));
}

// An attachment appears inside its message and in the separate list. The null entry is skipped,
// leaving three.
void TestLoaders::kikAttachments()
{
    auto& m = make(m_backup->kik);
    CKikAttachment* attachment = m.attachmentStore.add();
    attachment->strFilePath = "kik/a.jpg";
    CKikAttachment* ofDeleted = m.attachmentStore.add();
    CKikAttachment* orphan = m.attachmentStore.add();
    fake::KikThread* chat = m.threads.add();
    CKikMessage message;
    message.strDate = "3";
    message.pAttachment = attachment;
    chat->messages.add(message);
    // A message the feature does not show still dates its attachment.
    CKikMessage deleted;
    deleted.strDate = "700000000";
    deleted.nIsDeleted = 1;
    deleted.pAttachment = ofDeleted;
    chat->messages.add(deleted);
    m.attachments = {nullptr, attachment, ofDeleted, orphan};
    CProcessLoadKikTask(&onComplete, eEraseTypePrivate).ProcessTask();
    const KIK_ATTACHMENT& inMessage = store().m_obLKikSession.first().vMessage.first().stAttachment;
    QCOMPARE(inMessage.nID, id(attachment));
    QCOMPARE(inMessage.strFilePath, QString("kik/a.jpg"));
    QVERIFY(inMessage.bIsChecked);
    QCOMPARE(store().m_obLKikAttachment.size(), 3);
    QCOMPARE(store().m_obLKikAttachment[0].nID, id(attachment));
    // Each listed attachment carries the time of the message holding it.
    QCOMPARE(store().m_obLKikAttachment[0].strText4, QString("3"));
    QCOMPARE(store().m_obLKikAttachment[1].strText4, QString("700000000"));
    QCOMPARE(store().m_obLKikAttachment[2].strText4, QString());
}

// A note attachment takes the time of its note: the last change, else the
// creation, else none (-1); one no note holds has none either.
void TestLoaders::noteAttachmentTimes_data()
{
    QTest::addColumn<int>("created");
    QTest::addColumn<int>("modified");
    QTest::addColumn<qint64>("time");
    QTest::newRow("modified") << 690000000 << 700000000 << qint64(700000000);
    QTest::newRow("created only") << 690000000 << 0 << qint64(690000000);
    QTest::newRow("neither") << 0 << 0 << qint64(-1);
}

void TestLoaders::noteAttachmentTimes()
{
    QFETCH(int, created);
    QFETCH(int, modified);
    QFETCH(qint64, time);
    auto& m = make(m_backup->notes);
    NoteAttachment* held = m.attachmentStore.add();
    NoteAttachment* orphan = m.attachmentStore.add();
    CMemo memo;
    // Makes the note count as a note, since it has no body.
    memo.strTitle = "T";
    memo.nCreateTime = created;
    memo.nModifyTime = modified;
    memo.vAttachments.push_back(held);
    // The memo is copied into the manager, but its attachment pointers still refer to the objects
    // in attachmentStore.
    m.items.add(memo);
    m.attachments = {held, orphan};
    CProcessLoadNoteTask(&onComplete).ProcessTask();
    QCOMPARE(store().m_obLNoteAttachment.size(), 2);
    QCOMPARE(store().m_obLNoteAttachment[0].llTime, time);
    QCOMPARE(store().m_obLNoteAttachment[1].llTime, qint64(-1));
}

// The hours are not cut at a day and may take more than two digits: 360000 s is 100 hours. The
// largest int is 596523 hours, which leaves 847 seconds, or 14 minutes and 7 seconds.
void TestLoaders::callDurations_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("duration");
    QTest::newRow("59 s") << 59 << "00:00:59";
    QTest::newRow("one hour") << 3600 << "01:00:00";
    QTest::newRow("3725 s") << 3725 << "01:02:05";
    QTest::newRow("100 hours") << 360000 << "100:00:00";
    QTest::newRow("none") << 0 << "00:00:00";
    QTest::newRow("largest") << 2147483647 << "596523:14:07";
}

void TestLoaders::callDurations()
{
    QFETCH(int, seconds);
    QFETCH(QString, duration);
    make(m_backup->calls).items.add(CCalllog{"555", 0, seconds, 1, 1});
    CProcessLoadCallLogTask(&onComplete).ProcessTask();
    const CALL_LOG_SESSION& call = store().m_obLCallLogSession.first();
    QCOMPARE(call.strDuration, duration);
    // No contact matches, so the number itself serves as the name.
    QCOMPARE(call.strContactName, QString("555"));
    QCOMPARE(call.strDate, QString("01/01/2001 00:00:00"));
    // No erase type was given, so a deleted call is listed and marked as such.
    QVERIFY(call.bIsDeleted);
}

// A body is cut at its placeholders, and each takes the next attachment in order. A placeholder
// beyond the last attachment gives a part with an empty path, a lone line feed gives no part, and
// an attachment without a placeholder does not show among the parts.
void TestLoaders::noteParts_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("attachments");
    QTest::addColumn<QStringList>("parts");  // "T:text" or "A:path"
    QTest::newRow("text and attachments") << "" << "A" + kFFFC + "B" + kFFFC << 2 << QStringList{"T:A", "A:p0", "T:B", "A:p1"};
    QTest::newRow("placeholder and line feed") << "" << kFFFC + "\n" << 1 << QStringList{"A:p0"};
    QTest::newRow("line feed only") << "" << "\n" << 0 << QStringList{};
    QTest::newRow("title as body") << "T" << "" << 0 << QStringList{"T:T"};
    QTest::newRow("more placeholders") << "" << kFFFC + kFFFC << 1 << QStringList{"A:p0", "A:"};
    QTest::newRow("no placeholder") << "" << "plain" << 1 << QStringList{"T:plain"};
}

void TestLoaders::noteParts()
{
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(int, attachments);
    QFETCH(QStringList, parts);
    auto& m = make(m_backup->notes);
    CMemo memo;
    memo.strTitle = text(title);
    memo.strBody = text(body);
    for (int i = 0; i < attachments; ++i) {
        // The first attachment has its path in strPath and the others only in strAltPath, so both
        // sources of the path are covered.
        NoteAttachment* a = m.attachmentStore.add();
        (i ? a->strAltPath : a->strPath) = "p" + std::to_string(i);
        memo.vAttachments.push_back(a);
        m.attachments.push_back(a);
    }
    m.items.add(memo);
    // Expected to be left out, so that a single note is listed.
    m.items.add(CMemo());  // neither body nor title
    CProcessLoadNoteTask(&onComplete).ProcessTask();
    QCOMPARE(store().m_obLNoteInfo.size(), 1);
    const STNoteSession& note = store().m_obLNoteInfo.first();
    QCOMPARE(note.strContent, body.isEmpty() ? title : body);
    QStringList loaded;
    // A non-zero nType marks an attachment part, whose strText then holds the path.
    for (const STNoteRecord* part : note.obLRecord)
        loaded << (part->nType ? "A:" : "T:") + part->strText;
    QCOMPARE(loaded, parts);
    // The attachment list is complete even where the text has fewer placeholders than there are
    // attachments.
    QCOMPARE(store().m_obLNoteAttachment.size(), attachments);
    if (attachments > 1)
        QCOMPARE(store().m_obLNoteAttachment[1].strFilePath, QString("p1"));
}

void TestLoaders::photoWithoutLocalPathSkipped()
{
    auto& m = make(m_backup->photos);
    CScanFileInfo withCopy;
    withCopy.strFileName = "IMG_1.MOV";
    withCopy.strLocalPath = "/cache/IMG_1.MOV";
    withCopy.nFileType = 1;
    withCopy.llTime = 86400;
    // Kept to compare the id: the other two entries, one without a local path and one null, must
    // not take its place.
    CScanFileInfo* listed = m.items.add(withCopy);
    CScanFileInfo withoutCopy;
    withoutCopy.strFileName = "IMG_2.JPG";
    m.items.add(withoutCopy);
    m.items.addNull();
    CProcessLoadPhotoAndVideoTask(&onComplete).ProcessTask();
    QCOMPARE(store().m_obLPhotoInfo.size(), 1);
    const PHOTO_INFO& photo = store().m_obLPhotoInfo.first();
    QCOMPARE(photo.nID, id(listed));
    // The path of the local copy becomes strFilePath of the record, while the record's own
    // strLocalPath stays empty.
    QCOMPARE(photo.strFilePath, QString("/cache/IMG_1.MOV"));
    QVERIFY(photo.strLocalPath.isEmpty());
    QCOMPARE(photo.nType, 1);
    QCOMPARE(photo.strDate, QString("2001-01-02"));
    QVERIFY(photo.bIsChecked);
}

// Without an erase type all three records are kept. With one, the deleted record gives 1 and the
// two existing ones give 2.
void TestLoaders::recordLoadsKeepTheirEraseType_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("keep");   // -1: no erase type given
    QTest::addColumn<int>("kept");   // of three records, the second deleted
    for (const char* category : {"calls", "photos", "safari history", "calendar", "bookmarks", "voice memos"}) {
        QTest::addRow("%s, both states", category) << QString(category) << -1 << 3;
        QTest::addRow("%s, deleted", category) << QString(category) << int(eEraseTypeDeleted) << 1;
        QTest::addRow("%s, existing", category) << QString(category) << int(eEraseTypePrivate) << 2;
    }
}

void TestLoaders::recordLoadsKeepTheirEraseType()
{
    QFETCH(QString, category);
    QFETCH(int, keep);
    QFETCH(int, kept);
    // The data column holds an int, so -1 stands for "none given" and is turned into an empty
    // optional here.
    const std::optional<ERASE_TYPE> type = keep < 0 ? std::nullopt : std::optional<ERASE_TYPE>(ERASE_TYPE(keep));
    // Adds three records, of which the one at index 1 is deleted. fill sets the field that gives
    // the record its content, because some loaders skip an empty record whatever its state.
    const auto three = [](auto& items, auto fill) {
        for (int i = 0; i < 3; ++i) {
            auto* item = items.add();
            item->nIsDeleted = i == 1;
            fill(item);
        }
    };
    // No load gives -1, so a category name that matches no branch below makes the test fail
    // instead of passing unnoticed.
    int loaded = -1;
    if (category == "calls") {
        three(make(m_backup->calls).items, [](CCalllog* c) { c->strNumber = "+1 555"; });
        CProcessLoadCallLogTask(&onComplete, type).ProcessTask();
        loaded = store().m_obLCallLogSession.size();
    } else if (category == "photos") {
        three(make(m_backup->photos).items, [](CScanFileInfo* p) { p->strLocalPath = "/tmp/p.jpg"; });
        CProcessLoadPhotoAndVideoTask(&onComplete, type).ProcessTask();
        loaded = store().m_obLPhotoInfo.size();
    } else if (category == "safari history") {
        three(make(m_backup->safariHistory).items, [](CSarfarHistory* h) { h->strUrl = "https://a.example/"; });
        CProcessLoadSafariHistoryTask(&onComplete, type).ProcessTask();
        loaded = store().m_obLSafariHistory.size();
    } else if (category == "calendar") {
        three(make(m_backup->calendar).items, [](CCalendar* e) { e->strTitle = "meeting"; });
        CProcessLoadCallendarTask(&onComplete, type).ProcessTask();
        loaded = store().m_obLCalendarInfo.size();
    } else if (category == "bookmarks") {
        three(make(m_backup->bookmarks).items, [](CBookmark* b) { b->strUrl = "https://a.example/"; });
        CProcessLoadBookMarkTask(&onComplete, type).ProcessTask();
        loaded = store().m_obLBookmark.size();
    } else if (category == "voice memos") {
        three(make(m_backup->voiceMemos).items, [](CVoiceMemo* v) { v->strName = "memo"; });
        CProcessLoadVoiceMemosTask(&onComplete, type).ProcessTask();
        loaded = store().m_obLVoiceMemo.size();
    }
    QCOMPARE(loaded, kept);
    QCOMPARE(g_completions, 1);
}

// Events without a start are expected after the one that has a start, and among them the one
// ending later comes first. A missing time is shown as "unknown".
void TestLoaders::calendarOrder()
{
    auto& m = make(m_backup->calendar);
    CCalendar noStart10;
    noStart10.llEndTime = 10;
    noStart10.strTitle = "end 10";
    // A copy, so that the two events differ only in their end and title.
    CCalendar noStart20 = noStart10;
    noStart20.llEndTime = 20;
    noStart20.strTitle = "end 20";
    CCalendar start5;
    start5.llStartTime = 5;
    start5.strTitle = "start 5";
    m.items.add(noStart10);
    m.items.add(noStart20);
    m.items.add(start5);
    CProcessLoadCallendarTask(&onComplete).ProcessTask();
    const QList<CALENDAR>& events = store().m_obLCalendarInfo;
    QCOMPARE(events.size(), 3);
    QCOMPARE(events[0].strTitle, QString("start 5"));
    QCOMPARE(events[0].strStartDate, QString("01/01/2001 00:00"));
    QCOMPARE(events[0].strEndDate, QString("unknown"));
    QCOMPARE(events[1].strTitle, QString("end 20"));
    QCOMPARE(events[1].strStartDate, QString("unknown"));
    QCOMPARE(events[2].strTitle, QString("end 10"));
}

void TestLoaders::safariRecords()
{
    auto& history = make(m_backup->safariHistory);
    history.items.add(CSarfarHistory{"", "https://a.example/", 0});
    // Has a time but no address, so it is expected to be dropped; the entry before it has an
    // address but no time and is kept.
    history.items.add(CSarfarHistory{"", "", 1});
    auto& cache = make(m_backup->cache);
    CacheGroupsModel* group = cache.items.add();
    group->strSite = "a.example";
    CacheItemModel* item = cache.cached.add();
    // The driver gives this name as a wide string. The second character lies outside the 16-bit
    // range and has to become a surrogate pair in a QString, which a plain cut to 16 bits would
    // damage.
    item->strName = L"caf\u00e9 \U0001F600";
    item->nSize = 12;
    // The null entry has to be skipped, leaving one cached item.
    group->vItems = {item, nullptr};
    CProcessLoadSafariHistoryTask(&onComplete).ProcessTask();
    CProcessLoadSafariCacheTask(&onComplete).ProcessTask();
    QCOMPARE(store().m_obLSafariHistory.size(), 1);
    QCOMPARE(store().m_obLSafariHistory[0].strUrl, QString("https://a.example/"));
    const QList<STCacheData>& cached = store().m_obLSafariCache.first().obLCacheData;
    QCOMPARE(cached.size(), 1);
    QCOMPARE(cached[0].strName, QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x98\x80"));
}

// The expected text is the joined list of kept messages, so a loader that keeps both or neither
// fails as well.
void TestLoaders::deletedFilterOfEachChatApp_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<int>("eraseType");
    QTest::addColumn<QString>("texts");  // the kept messages
    for (const char* app : {"Viber", "LINE", "Kik", "WeChat"}) {
        QTest::addRow("%s, deleted records", app) << app << int(eEraseTypeDeleted) << "gone";
        QTest::addRow("%s, existing records", app) << app << int(eEraseTypePrivate) << "here";
    }
}

// One chat holds an existing message "here" and a deleted one "gone"; each
// loader keeps the one its ERASE_TYPE asks for.
void TestLoaders::deletedFilterOfEachChatApp()
{
    QFETCH(QString, app);
    QFETCH(int, eraseType);
    QFETCH(QString, texts);
    const ERASE_TYPE type = ERASE_TYPE(eraseType);
    QStringList kept;
    if (app == "Viber") {
        fake::ViberThread* chat = make(m_backup->viber).threads.add();
        for (int deleted = 0; deleted < 2; ++deleted) {
            CViberMessage message;
            // Ids 1 and 2 tell the two messages apart.
            message.llID = quint64(deleted + 1);
            message.strDate = "1";
            message.strText = deleted ? "gone" : "here";
            message.nIsDeleted = deleted;
            chat->messages.add(message);
        }
        CProcessLoadViberTask(&onComplete, type).ProcessTask();
        for (const VIBER_SMS& session : store().m_obLViberSession)
            for (const VIBER_SMS_INFO& message : session.vMessage)
                kept << message.strText;
    } else if (app == "LINE") {
        fake::LineThread* chat = make(m_backup->line).threads.add();
        // The last number marks the message as deleted: 0 here, 1 in the next line.
        chat->messages.add(CLineMessage{1, 0, 0, 0, "here", 0, ""});
        chat->messages.add(CLineMessage{2, 0, 0, 0, "gone", 1, ""});
        CProcessLoadLineTask(&onComplete, type).ProcessTask();
        for (const LINE_SMS& session : store().m_obLLineSession)
            for (const LINE_SMS_INFO& message : session.vMessage)
                kept << message.strText;
    } else if (app == "Kik") {
        fake::KikThread* chat = make(m_backup->kik).threads.add();
        for (int deleted = 0; deleted < 2; ++deleted) {
            CKikMessage message;
            message.strDate = "1";
            message.strText = deleted ? "gone" : "here";
            message.nIsDeleted = deleted;
            chat->messages.add(message);
        }
        CProcessLoadKikTask(&onComplete, type).ProcessTask();
        for (const KIK_SMS& session : store().m_obLKikSession)
            for (const KIK_SMS_INFO& message : session.vMessage)
                kept << message.strText;
    } else {
        fake::WechatThread* chat = make(m_backup->wechat).accounts.add()->threads.add();
        for (int deleted = 0; deleted < 2; ++deleted) {
            // Filled in place through the returned pointer, which stays valid when the second
            // message is added.
            CWechatMessage* message = chat->messages.add();
            message->nMsgType = 1;
            message->llTime = 7;
            message->strContent = deleted ? "gone" : "here";
            message->nIsDeleted = deleted;
        }
        CProcessLoadWeChatTask(&onComplete, type).ProcessTask();
        // The sessions hold their messages as WeChatSMSBase pointers, but the text is a field of
        // WeChatSMSInfo. The cast is not checked at run time, so it holds only while the loader
        // creates that type.
        for (const WeChatAccount& account : store().m_obLWeChatAccount)
            for (const WeChatSession* session : account.vSession)
                for (const WeChatSMSBase* message : session->vWeChatMsgs)
                    kept << static_cast<const WeChatSMSInfo*>(message)->strContent;
    }
    QCOMPARE(g_completions.load(), 1);
    QCOMPARE(kept.join('|'), texts);
}

// A file is kept only when its name has an extension, whose case does not matter. An image or
// video needs a media path; a name alone, as in the video row, is not enough. Voice and text
// messages need neither, and text adds no attachment.
void TestLoaders::weChatFilters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("media");  // strText8
    QTest::addColumn<QString>("name");   // strText7
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("attachment");
    QTest::newRow("upper-case PDF") << 100049 << "" << "Report.PDF" << true << true;
    QTest::newRow("no extension") << 100049 << "" << "README" << false << false;
    QTest::newRow("voice") << 34 << "" << "" << true << true;
    QTest::newRow("image without file") << 3 << "" << "" << false << false;
    QTest::newRow("image") << 3 << "img/1.jpg" << "" << true << true;
    QTest::newRow("video without file") << 43 << "" << "v.mp4" << false << false;
    QTest::newRow("text") << 1 << "" << "" << true << false;
}

void TestLoaders::weChatFilters()
{
    QFETCH(int, type);
    QFETCH(QString, media);
    QFETCH(QString, name);
    QFETCH(bool, kept);
    QFETCH(bool, attachment);
    fake::Wechat* account = make(m_backup->wechat).accounts.add();
    fake::WechatThread* thread = account->threads.add();
    CWechatMessage* message = thread->messages.add();
    message->nMsgType = type;
    message->strText8 = text(media);
    message->strText7 = text(name);
    message->llTime = 7;
    CProcessLoadWeChatTask(&onComplete, eEraseTypePrivate).ProcessTask();
    QCOMPARE(g_completions.load(), 1);
    QCOMPARE(store().m_obLWeChatAccount.size(), 1);
    const WeChatSession* session = store().m_obLWeChatAccount[0].vSession.first();
    // The conversation stays in the list even when its only message was dropped, which the chat
    // loaders above do not do.
    QCOMPARE(session->vWeChatMsgs.size(), kept ? 1 : 0);
    // Attachments are not stored as copies here: the list next to the accounts holds ids, one for
    // each message that counts as an attachment.
    QCOMPARE(store().m_obLWeChatAttachment[0].obLAttachmentID.size(), attachment ? 1 : 0);
    if (kept) {
        QCOMPARE(session->vWeChatMsgs[0]->nID, id(message));
        QCOMPARE(session->vWeChatMsgs[0]->strDate, QString("01/01/2001 00:00:07"));
        // The name is passed on only for the two types that use one and is empty for the others.
        QCOMPARE(session->vWeChatMsgs[0]->strText7, (type == 43 || type == 100049) ? name : QString());
    }
}

// Conversations are listed newest first, and those with equal times stay in the driver's order,
// unlike in newestFirstInsertion(). One with no kept message goes to the end.
void TestLoaders::weChatConversationOrder()
{
    auto& m = make(m_backup->wechat);
    m.accounts.add();  // no conversations: not listed
    fake::Wechat* account = m.accounts.add();
    const char* names[] = {"five first", "nine", "empty", "five third"};
    // -1 is not a time here: it tells the loop to add a deleted message instead, which the filter
    // removes.
    const int times[] = {5, 9, -1, 5};
    for (int i = 0; i < 4; ++i) {
        fake::WechatThread* thread = account->threads.add();
        thread->strName = names[i];
        if (times[i] >= 0)
            thread->messages.add()->llTime = times[i];
        else
            thread->messages.add()->nIsDeleted = 1;
    }
    CProcessLoadWeChatTask(&onComplete, eEraseTypePrivate).ProcessTask();
    QCOMPARE(store().m_obLWeChatAccount.size(), 1);
    // The attachment list has an entry for the listed account only, so the two lists run side by
    // side.
    QCOMPARE(store().m_obLWeChatAttachment.size(), 1);
    QCOMPARE(store().m_obLWeChatAccount[0].nAccountID, id(account));
    QCOMPARE(store().m_obLWeChatAttachment[0].nValue1, 1);
    QStringList order;
    for (const WeChatSession* session : store().m_obLWeChatAccount[0].vSession)
        order << session->strName;
    QCOMPARE(order, (QStringList{"nine", "five first", "five third", "empty"}));
}

// Lists longer than a handful, with many equal times: newest first, equal
// times in the driver's order, for conversations and for the messages of one.
void TestLoaders::weChatLongListsOrder()
{
    fake::Wechat* account = make(m_backup->wechat).accounts.add();
    // Common versions of std::sort handle up to about 16 elements by insertion, which happens to
    // keep equal ones in order. These lengths are beyond that, so an unstable sort would show.
    const int kConversations = 60;
    const int kMessages = 40;
    // Gives only the values 0 to 10 for 60 conversations, so many are equal; messageTime()
    // likewise gives only 100 to 106 for 40 messages.
    auto conversationTime = [](int i) { return (i * 37) % 11; };
    auto messageTime = [](int j) { return 100 + (j * 13) % 7; };
    for (int i = 0; i < kConversations; ++i) {
        fake::WechatThread* thread = account->threads.add();
        thread->strName = std::to_string(i);
        // Only conversation 0 is long; the others have one message, which sets their time.
        const int messages = i == 0 ? kMessages : 1;
        for (int j = 0; j < messages; ++j) {
            CWechatMessage* message = thread->messages.add();
            message->llTime = i == 0 ? messageTime(j) : conversationTime(i);
            // The position in the driver's list serves as the text, so the loaded order can be
            // read back from it.
            message->strContent = std::to_string(j);
        }
    }
    CProcessLoadWeChatTask(&onComplete, eEraseTypePrivate).ProcessTask();

    QVector<int> conversations(kConversations), messages(kMessages);
    std::iota(conversations.begin(), conversations.end(), 0);
    std::iota(messages.begin(), messages.end(), 0);
    // A conversation counts with its newest message. For conversation 0 that is 106, above all the
    // others, so it is expected first.
    int newestOfFirst = 0;
    for (int j = 0; j < kMessages; ++j)
        newestOfFirst = qMax(newestOfFirst, messageTime(j));
    auto timeOf = [&](int i) { return i == 0 ? newestOfFirst : conversationTime(i); };
    // A stable sort by falling time is the rule in its plainest form: equal times keep their
    // position.
    std::stable_sort(conversations.begin(), conversations.end(), [&](int a, int b) { return timeOf(a) > timeOf(b); });
    std::stable_sort(messages.begin(), messages.end(), [&](int a, int b) { return messageTime(a) > messageTime(b); });
    QStringList expectedConversations, expectedMessages, gotConversations, gotMessages;
    for (int i : conversations)
        expectedConversations << QString::number(i);
    for (int j : messages)
        expectedMessages << QString::number(j);
    for (const WeChatSession* session : store().m_obLWeChatAccount[0].vSession) {
        gotConversations << session->strName;
        if (session->strName == "0") {
            for (const WeChatSMSBase* message : session->vWeChatMsgs)
                gotMessages << static_cast<const WeChatSMSInfo*>(message)->strContent;
        }
    }
    QCOMPARE(gotMessages, expectedMessages);
    QCOMPARE(gotConversations, expectedConversations);
}

// In the second row there is no manager that could lack a task, so loadTask is not used there.
void TestLoaders::weChatNoAccounts_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<bool>("loadTask");
    QTest::newRow("no accounts") << true << true;
    QTest::newRow("no account manager") << false << false;
    QTest::newRow("no account load") << true << false;
}

void TestLoaders::weChatNoAccounts()
{
    QFETCH(bool, manager);
    QFETCH(bool, loadTask);
    if (manager)
        make(m_backup->wechat).noTask = !loadTask;
    // Left from an earlier scan; it must be gone even though there is nothing to load.
    store().m_obLWeChatAttachment.append(WeChatAttachmentAccount());
    CProcessLoadWeChatTask(&onComplete, eEraseTypeDeleted).ProcessTask();
    QVERIFY(store().m_obLWeChatAccount.isEmpty());
    QVERIFY(store().m_obLWeChatAttachment.isEmpty());
    // A page waits for the end report, so it has to come in all three cases.
    QCOMPARE(g_completions.load(), 1);
}

// A load on another thread must not touch the objects a viewer is showing. The new list enters the
// store only when the GUI thread runs its event loop.
void TestLoaders::weChatReloadKeepsViewerObjectsUntilHandOver()
{
    fake::WechatThread* thread = make(m_backup->wechat).accounts.add()->threads.add();
    thread->strName = "Chat";
    thread->messages.add()->strContent = "first load";
    CProcessLoadWeChatTask(&onComplete, eEraseTypePrivate).ProcessTask();
    // Available without an event loop, since the first load ran on the test's own thread.
    const WeChatSession* shown = store().m_obLWeChatAccount[0].vSession[0];

    // Changes the driver's item, not the record: the loaded message has its own copy of the text.
    thread->messages.at(0)->strContent = "second load";
    std::thread worker([] { CProcessLoadWeChatTask(&onComplete, eEraseTypePrivate).ProcessTask(); });
    // The join makes the next checks meaningful: the worker is done, but the event loop has not
    // run since.
    worker.join();
    // The worker has finished; what a viewer shows is still whole.
    QCOMPARE(shown->strName, QString("Chat"));
    QCOMPARE(static_cast<const WeChatSMSInfo*>(shown->vWeChatMsgs[0])->strContent, QString("first load"));
    QCOMPARE(g_completions.load(), 2);

    // Lets the hand-over happen. shown is not read from here on, as the objects of the previous
    // load may be freed by now.
    QCoreApplication::processEvents();
    const WeChatSMSInfo* message = static_cast<const WeChatSMSInfo*>(store().m_obLWeChatAccount[0].vSession[0]->vWeChatMsgs[0]);
    QCOMPARE(message->strContent, QString("second load"));
}

namespace {
// What a page sees when the WeChat end signal reaches it: the first message
// of each listed conversation, and that of a conversation it kept from the
// load before.
const WeChatSession* g_keptSession = nullptr;
// Both are written on the GUI thread during processEvents() and read after it, so they need no
// lock. The test clears them before the reload.
QStringList g_listedAtSignal;
QString g_keptAtSignal;

// The session must have at least one message, because first() may not be called on an empty list.
QString firstText(const WeChatSession* session)
{
    return static_cast<const WeChatSMSInfo*>(session->vWeChatMsgs.first())->strContent;
}

// Posts the end signal to the GUI thread, as the program's completion does.
void onWeChatComplete()
{
    // Called on the worker, so the reading is queued for the GUI thread. Events posted there
    // earlier, such as the hand-over of the new list, are delivered before it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            for (const WeChatAccount& account : qAsConst(store().m_obLWeChatAccount))
                for (const WeChatSession* session : account.vSession)
                    g_listedAtSignal << firstText(session);
            // Reads an object of the previous load. If it had been freed before the signal, a
            // memory checker would report it here.
            g_keptAtSignal = firstText(g_keptSession);
        },
        Qt::QueuedConnection);
}
} // namespace

// Without an account load the signal still arrives and finds an empty list. After a cancel no
// signal is sent, so the collected list stays empty for a different reason.
void TestLoaders::weChatReloadFreesPreviousAfterEndSignal_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("ends") << "ends" << QStringList{"second", "second", "second"};
    QTest::newRow("cancelled") << "cancelled" << QStringList();
    QTest::newRow("no account load") << "no account load" << QStringList();
}

// A reload frees the previous load's objects once (ASan and LeakSanitizer
// watch), however it ends, and not before its end signal has reached the
// pages: at the signal they find the new list while what they kept is whole.
void TestLoaders::weChatReloadFreesPreviousAfterEndSignal()
{
    QFETCH(QString, ending);
    QFETCH(QStringList, listed);
    auto& manager = make(m_backup->wechat);
    fake::Wechat* account = manager.accounts.add();
    for (int i = 0; i < 3; ++i)
        account->threads.add()->messages.add()->strContent = "first";
    CProcessLoadWeChatTask(&onComplete, eEraseTypePrivate).ProcessTask();
    // Plays the part of a page that still holds a conversation of the first load.
    g_keptSession = store().m_obLWeChatAccount[0].vSession[0];
    g_listedAtSignal.clear();
    g_keptAtSignal.clear();

    for (int i = 0; i < 3; ++i)
        account->threads.at(i)->messages.at(0)->strContent = "second";
    // The second of the three conversations triggers the cancel, so the reload stops with one
    // already read.
    if (ending == "cancelled")
        account->cancelAt = 1;
    manager.noTask = ending == "no account load";
    std::thread worker([] { CProcessLoadWeChatTask(&onWeChatComplete, eEraseTypePrivate).ProcessTask(); });
    worker.join();
    // Runs all that the worker queued: the hand-over, the end signal and the freeing of the
    // previous objects.
    QCoreApplication::processEvents();

    QCOMPARE(g_listedAtSignal, listed);
    // An empty text means that no signal came, which is right only after a cancel. In the other
    // cases the kept conversation must still have its old text.
    QCOMPARE(g_keptAtSignal, ending == "cancelled" ? QString() : QString("first"));
    int conversations = 0;
    for (const WeChatAccount& kept : qAsConst(store().m_obLWeChatAccount))
        conversations += kept.vSession.size();
    // The store ends up with what was listed at the signal, three conversations or none; a
    // cancelled reload does not bring the previous ones back.
    QCOMPARE(conversations, listed.size());
}

// Goes through the controller and its worker, as a page does. When the signal arrives the list
// must be whole, neither partly filled nor still holding the record of the earlier scan.
void TestLoaders::endSignalFollowsWholeList()
{
    auto& sms = make(m_backup->sms);
    for (int i = 0; i < 50; ++i)
        sms.threads.add()->messages.add()->date = i;
    // Records the size at each signal, so the test sees both how often it came and what was in the
    // store at that moment.
    QList<int> sizesAtSignal;
    QMetaObject::Connection connection = connect(CTaskCallback::GetInstance(), &CTaskCallback::signalLoadSMSData, this,
                                                 [&] { sizesAtSignal << store().m_obLSmsSession.size(); });
    store().m_obLSmsSession.append(SMS_SESSION());
    CController::GetInstance()->PostLoadSMSDataTask();
    QTRY_COMPARE_WITH_TIMEOUT(sizesAtSignal.size(), 1, 60000);
    disconnect(connection);
    // 51 would mean that the stale session was kept, and fewer than 50 that the signal came too
    // early.
    QCOMPARE(sizesAtSignal.first(), 50);
    QCOMPARE(store().m_obLSmsSession.first().obLMessage.first().llTime, quint64(49));
}

// The moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
TIDRA_TEST_MAIN(TestLoaders)
#include "tst_loaders.moc"
