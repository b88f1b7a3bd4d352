/*
 * Answers the loaders' calls from objects a test has filled beforehand. A loader asks a Device for
 * its backup, the Backup for a category manager, the manager for its load task, and then takes a
 * count and the items by index. Both lookups give 0 with a pointer, or -1 with null. Each manager
 * joins its driver interface with Category, which supplies the load task and can trigger a cancel
 * at a chosen index, and keeps its items in Items. Nothing here takes a lock, so a test fills the
 * fields before it starts a load and reads them back once that load is over.
 */
#pragma once

// A backup held in memory for the loaders: every category manager of the
// driver's interfaces, filled directly by a test or benchmark. Items are
// owned here; a null entry stands for an index the driver yields nothing for.

#include "BackupDataManager.h"
#include "CProcessTask.h"
#include "DriverRecords.h"
#include "IPhoneScrubkit.h"
#include "ITask.h"
#include "MessageData.h"
#include "NullScrubkit.h"
#include "RecordData.h"
#include "WechatData.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fake {

// Lets a test prove that a load was or was not started, and hold it at that point. The result is 0
// whatever the hook did, so a category that cannot be loaded is expressed by Category::noTask
// instead.
struct Task final : ITask
{
    int runs = 0;
    std::function<void()> onRun;  // called on the loader's thread at each run
    int Run() override
    {
        // Counted before the hook, so a run that is being held in onRun is already included.
        ++runs;
        // Calling an empty std::function throws, hence the test.
        if (onRun)
            onRun();
        return 0;
    }
};

// Owned items in driver order, with room for null entries.
template <typename T>
struct Items
{
    // The two vectors may differ in length: after add, addNull, add, owned has two entries and
    // list has three. Driver indices therefore go through list alone.
    std::vector<std::unique_ptr<T>> owned;
    std::vector<T*> list;

    // Moves the value to the heap and returns its address. The address stays valid while more
    // items are added, because a growing vector moves the unique_ptrs and not the objects; tests
    // rely on this to compare records by address.
    T* add(T value = T())
    {
        owned.push_back(std::make_unique<T>(std::move(value)));
        list.push_back(owned.back().get());
        return list.back();
    }
    // Takes ownership of an object made with new. It is later deleted as a T, so a U other than T
    // needs a virtual destructor in T.
    template <typename U>
    U* addAs(U* object)
    {
        owned.emplace_back(object);
        list.push_back(object);
        return object;
    }
    void addNull() { list.push_back(nullptr); }
    int count() const { return int(list.size()); }
    // An index out of range gives null just as a null entry does, so a caller cannot tell the two
    // apart.
    T* at(int i) const { return i >= 0 && i < count() ? list[std::size_t(i)] : nullptr; }
};

// The part the managers share besides their interface: what the load call returns and when a
// cancel strikes. With cancelAt at -1 no index counted from 0 matches, so nothing is cancelled.
struct Category
{
    Task task;
    bool noTask = false;
    int cancelAt = -1;  // fetching this index sets the loaders' cancel flag
    // The task is a member of the category: whoever receives the pointer must not delete it, and
    // it dies with the manager.
    ITask* load() { return noTask ? nullptr : &task; }
    // The getters call this before they return the item, and the item is handed out all the same.
    // A loader has to look at the flag itself to stop.
    void reached(int i)
    {
        if (i == cancelAt)
            CProcessTask::CancelTask();
    }
};

// ---- Conversations ----

struct SmsMessage final : ISmsMessage
{
    long long date = 0;
    int sent = 0;
    int deleted = 0;
    std::string text;
    long long GetDate() override { return date; }
    int IsSent() override { return sent; }
    std::string GetText() override { return text; }
    int IsDeleted() override { return deleted; }
};

// Several addresses of one conversation go into handles as one string separated by commas, for
// example a phone number and a second one after it.
struct SmsThread final : ISmsThread
{
    std::string handles;
    Items<SmsMessage> messages;
    int GetMessageCount() override { return messages.count(); }
    ISmsMessage* GetMessage(int i) override { return messages.at(i); }
    std::string GetHandles() override { return handles; }
};

// Separates ownership from what the driver lists: files and attachmentStore own the objects, while
// attachments is the list a loader gets and may contain null.
struct SmsManager final : ISmsManager, Category
{
    Items<SmsThread> threads;
    Items<SMSAttachmentFile> files;
    Items<SMSAttachment> attachmentStore;
    std::vector<SMSAttachment*> attachments;
    ITask* LoadData(int) override { return load(); }
    int GetCount() override { return threads.count(); }
    // The comma operator runs the cancel check first and then yields the item; the other managers'
    // getters use the same form.
    ISmsThread* GetThread(int i) override { return reached(i), threads.at(i); }
    std::vector<SMSAttachment*>* GetAttachments() override { return &attachments; }
    ITask* EraseItems(std::vector<ISmsThread*>, CCallBack*) override { return nullptr; }
    ITask* EraseAttachments(std::vector<SMSAttachment*>, CCallBack*) override { return nullptr; }
    ITask* EraseAll(CCallBack*) override { return nullptr; }

    // An attachment with one file entry (none when path is empty).
    SMSAttachment* attachment(const std::string& path, const std::string& name, long long time)
    {
        // The new attachment is only owned so far. A load meets it once the test puts the pointer
        // into a message's vAttachments or into the attachments list.
        SMSAttachment* a = attachmentStore.add();
        a->llTime = time;
        a->strFileName = name;
        if (!path.empty()) {
            SMSAttachmentFile* f = files.add();
            f->strPath = path;
            f->strFileName = name;
            a->vFiles.push_back(f);
        }
        return a;
    }
};

// A chat of WhatsApp, Viber, LINE, Kik or WeChat.
template <typename Base, typename Message>
struct Thread final : Base
{
    // Only the messages are kept here. Names and other data fields come from Base and are set on
    // the thread directly.
    Items<Message> messages;
    int GetMessageCount() override { return messages.count(); }
    Message* GetMessage(int i) override { return messages.at(i); }
};

using WhatsAppThread = Thread<IWhatsAppSmsThread, CWhatsAppMessage>;
using ViberThread = Thread<IViberSmsThread, CViberMessage>;
using LineThread = Thread<ILineSmsThread, CLineMessage>;
using KikThread = Thread<IKikSmsThread, CKikMessage>;
using WechatThread = Thread<IWechatThread, CWechatMessage>;

// Attachments follow the scheme of SmsManager: the store owns them, and a test chooses which
// pointers go into the list and which into messages.
struct WhatsAppManager final : IWhatsAppManager, Category
{
    Items<WhatsAppThread> threads;
    Items<CWhatsAppAttachment> attachmentStore;
    std::vector<CWhatsAppAttachment*> attachments;
    ITask* LoadData(int) override { return load(); }
    int GetCount() override { return threads.count(); }
    IWhatsAppSmsThread* GetThread(int i) override { return reached(i), threads.at(i); }
    std::vector<CWhatsAppAttachment*>* GetAttachments() override { return &attachments; }
    ITask* EraseItems(std::vector<IWhatsAppSmsThread*>, CCallBack*) override { return nullptr; }
    ITask* EraseAttachments(std::vector<CWhatsAppAttachment*>, CCallBack*) override { return nullptr; }
    ITask* EraseAll(CCallBack*) override { return nullptr; }
};

struct ViberManager final : IViberManager, Category
{
    Items<ViberThread> threads;
    ITask* LoadData(int) override { return load(); }
    int GetCount() override { return threads.count(); }
    IViberSmsThread* GetThread(int i) override { return reached(i), threads.at(i); }
    ITask* EraseItems(std::vector<IViberSmsThread*>, CCallBack*) override { return nullptr; }
    ITask* EraseDeletedItems(std::vector<IViberSmsThread*>, CCallBack*) override { return nullptr; }
};

struct LineManager final : ILineManager, Category
{
    Items<LineThread> threads;
    ITask* LoadData(int) override { return load(); }
    int GetCount() override { return threads.count(); }
    ILineSmsThread* GetThread(int i) override { return reached(i), threads.at(i); }
    ITask* EraseItems(std::vector<ILineSmsThread*>, CCallBack*) override { return nullptr; }
    ITask* EraseAll(CCallBack*) override { return nullptr; }
};

struct KikManager final : IKikManager, Category
{
    Items<KikThread> threads;
    Items<CKikAttachment> attachmentStore;
    std::vector<CKikAttachment*> attachments;
    ITask* LoadData(int) override { return load(); }
    int GetCount() override { return threads.count(); }
    IKikSmsThread* GetThread(int i) override { return reached(i), threads.at(i); }
    std::vector<CKikAttachment*>* GetAttachments() override { return &attachments; }
    ITask* EraseItems(std::vector<IKikSmsThread*>, CCallBack*) override { return nullptr; }
    ITask* EraseAttachments(std::vector<CKikAttachment*>, CCallBack*) override { return nullptr; }
    ITask* EraseAll(CCallBack*) override { return nullptr; }
};

// One account. It has a Category of its own, so its cancelAt counts the conversations of this
// account and not the accounts.
struct Wechat final : IWechat, Category
{
    Items<WechatThread> threads;
    ITask* LoadData(int) override { return load(); }
    int GetThreadCount() override { return threads.count(); }
    IWechatThread* GetThread(int i) override { return reached(i), threads.at(i); }
    ITask* EraseItems(std::vector<IWechatThread*>, CCallBack*) override { return nullptr; }
    ITask* EraseAll(CCallBack*) override { return nullptr; }
    ITask* EraseAttachments(std::vector<IWechat*>, CCallBack*) override { return nullptr; }
    int SetMessagesChecked(const std::vector<CWechatMessage*>&, int) override { return 0; }
};

// GetAccount does not report the index it reaches, so setting cancelAt on this manager has no
// effect; set it on an account instead.
struct WechatAccountManager final : IWechatAccountManager, Category
{
    Items<Wechat> accounts;
    ITask* LoadWechatAccountData(int) override { return load(); }
    int GetCount() override { return accounts.count(); }
    IWechat* GetAccount(int i) override { return accounts.at(i); }
};

// ---- Records ----

// A manager whose GetItem hands out the items by index.
template <typename Base, typename Item>
struct RecordManager : Base, Category
{
    // Null entries are included in the count, so a loader that walks all indices will meet them.
    Items<Item> items;
    ITask* LoadData(int) override { return load(); }
    int GetCount() override { return items.count(); }
    Item* GetItem(int i) override { return reached(i), items.at(i); }
    ITask* EraseAll(CCallBack*) override { return nullptr; }
};

// Contacts point to their phone entries without owning them; phones keeps those alive as long as
// the manager. An empty list of numbers gives a contact without phones.
struct ContactManager final : RecordManager<IContactManager, CContact>
{
    Items<CContactPhone> phones;
    CContact* contact(const std::string& first, const std::string& second, std::vector<std::string> numbers)
    {
        CContact* c = items.add();
        c->strFirstName = first;
        c->strLastName = second;
        for (const std::string& number : numbers)
            c->vPhones.push_back(phones.add(CContactPhone{number}));
        return c;
    }
};

struct CallLogManager final : RecordManager<ICallLogManager, CCalllog>
{
    ITask* EraseItems(std::vector<CCalllog*>, CCallBack*) override { return nullptr; }
};

// An attachment can be in a note, in the attachments list, in both or in neither, which lets a
// test build one that no note holds.
struct NoteManager final : RecordManager<INoteManager, CMemo>
{
    Items<NoteAttachment> attachmentStore;
    std::vector<NoteAttachment*> attachments;
    std::vector<NoteAttachment*>* GetAttachments() override { return &attachments; }
    ITask* EraseItems(std::vector<CMemo*>, CCallBack*) override { return nullptr; }
    ITask* EraseAttachments(std::vector<NoteAttachment*>, CCallBack*) override { return nullptr; }
};

struct SafariHistoryManager final : RecordManager<ISafariHistoryManager, CSarfarHistory>
{
    ITask* EraseItems(std::vector<CSarfarHistory*>, CCallBack*) override { return nullptr; }
};

struct SafariCookieManager final : RecordManager<ISafariCookieManager, CCookieContent>
{
    ITask* EraseItems(std::vector<CCookieContent*>, CCallBack*) override { return nullptr; }
};

// Owns the entries that the groups refer to through vItems; a group may also hold null there.
struct SafariCacheManager final : RecordManager<ISafariCacheManager, CacheGroupsModel>
{
    Items<CacheItemModel> cached;
    ITask* EraseItems(std::vector<CacheGroupsModel*>, CCallBack*) override { return nullptr; }
};

struct CalendarManager final : RecordManager<ICalendarManager, CCalendar>
{
    ITask* EraseItems(std::vector<CCalendar*>, CCallBack*) override { return nullptr; }
};

struct BookmarkManager final : RecordManager<IBookmarkManager, CBookmark>
{
};

struct VoiceMemoManager final : RecordManager<IVoiceMemoManager, CVoiceMemo>
{
};

// Not a RecordManager, because this interface returns the item through a pointer argument and
// reports the outcome as a number.
struct PhotoVideoManager final : IPhotoVideoManager, Category
{
    Items<CScanFileInfo> items;
    ITask* LoadData(int) override { return load(); }
    int GetCount() override { return items.count(); }
    int GetItem(CScanFileInfo** out, int i) override
    {
        // A null entry or a bad index leaves null in *out and returns -1, so the result and the
        // pointer agree.
        reached(i);
        *out = items.at(i);
        return *out ? 0 : -1;
    }
    ITask* EraseItems(std::vector<CScanFileInfo*>, CCallBack*) override { return nullptr; }
};

// The backup: a category is missing while its pointer is null.
struct Backup final : IBackupDataManager
{
    std::unique_ptr<SmsManager> sms;
    std::unique_ptr<ContactManager> contacts;
    std::unique_ptr<CallLogManager> calls;
    std::unique_ptr<NoteManager> notes;
    std::unique_ptr<PhotoVideoManager> photos;
    std::unique_ptr<LineManager> line;
    std::unique_ptr<CalendarManager> calendar;
    std::unique_ptr<BookmarkManager> bookmarks;
    std::unique_ptr<WhatsAppManager> whatsApp;
    std::unique_ptr<VoiceMemoManager> voiceMemos;
    std::unique_ptr<SafariHistoryManager> safariHistory;
    std::unique_ptr<WechatAccountManager> wechat;
    std::unique_ptr<KikManager> kik;
    std::unique_ptr<SafariCookieManager> cookies;
    std::unique_ptr<SafariCacheManager> cache;
    std::unique_ptr<ViberManager> viber;

    // The assignment converts M* to I*, which adjusts the address where the interface is not at
    // the start of the manager; a reinterpret_cast would not. A missing manager also clears *out,
    // so no old pointer remains in the caller's variable.
    template <typename I, typename M>
    static int giveAs(const std::unique_ptr<M>& manager, I** out)
    {
        *out = manager.get();
        return manager ? 0 : -1;
    }
    int GetSmsManager(ISmsManager** out) override { return giveAs(sms, out); }
    int GetContactManager(IContactManager** out) override { return giveAs(contacts, out); }
    int GetCallLogManager(ICallLogManager** out) override { return giveAs(calls, out); }
    int GetNoteManager(INoteManager** out) override { return giveAs(notes, out); }
    int GetPhotoVideoManager(IPhotoVideoManager** out) override { return giveAs(photos, out); }
    int GetLineManager(ILineManager** out) override { return giveAs(line, out); }
    int GetCalendarManager(ICalendarManager** out) override { return giveAs(calendar, out); }
    int GetBookmarkManager(IBookmarkManager** out) override { return giveAs(bookmarks, out); }
    int GetWhatsAppManager(IWhatsAppManager** out) override { return giveAs(whatsApp, out); }
    int GetVoiceMemoManager(IVoiceMemoManager** out) override { return giveAs(voiceMemos, out); }
    int GetSafariHistoryManager(ISafariHistoryManager** out) override { return giveAs(safariHistory, out); }
    int GetWechatAccoutManager(IWechatAccountManager** out) override { return giveAs(wechat, out); }
    int GetKikManager(IKikManager** out) override { return giveAs(kik, out); }
    int GetSafariCookieManager(ISafariCookieManager** out) override { return giveAs(cookies, out); }
    int GetSafariCacheManager(ISafariCacheManager** out) override { return giveAs(cache, out); }
    int GetViberManager(IViberManager** out) override { return giveAs(viber, out); }
};

// A device interface that only answers for its backup (null: none).
struct Device final : NullScrubkit
{
    // Not owned. The test sets it to null before it destroys the backup, otherwise a later request
    // would return a dangling pointer.
    Backup* backup = nullptr;
    std::function<void()> onBackup;  // called on the loader's thread when it asks for the backup
    int GetBackupDataManager(IBackupDataManager** out) override
    {
        // The hook runs before backup is read, so a test can hold a loader here before it has seen
        // anything of the backup.
        if (onBackup)
            onBackup();
        *out = backup;
        return backup ? 0 : -1;
    }
};

} // namespace fake
