/*
 * Runs the loading phase of a scan, from the end of the backup to the last filtered record. When
 * the backup is done it posts the load tasks of the current feature's plan; as each load ends, it
 * filters that load's records, adds to the page's count and progress and has the page check
 * whether the scan is over. A static step table links each load to its end signal, page slot, post
 * call, done flag and keep function. The loader has no records of its own: they lie in the global
 * store and in the page. ConnectEnds must run before the loads can end, and the scan number saved
 * at posting keeps late ends of an earlier scan out.
 */
#include "ScanResultLoader.h"
#include "ScanResultTree.h"

#include "PhotoDayNamer.h"

#include "ui_KVScanResultView.h"

#include "BackgroundRelease.h"
#include "BackupFailureText.h"
#include "CController.h"
#include "CGlobalData.h"
#include "CTaskCallback.h"
#include "EraseShell.h"
#include "KVMessageBox.h"
#include "KVScanResultView.h"
#include "LogCategories.h"
#include "PhotoDayNamer.h"
#include "ScanRecordFilter.h"
#include "ScanResultCategories.h"
#include "WeChatAttachmentReader.h"

#include <QDebug>
#include <QHash>

// Describes one load. The first two members form the connection that ConnectEnds makes, post
// starts the task, and done and keep are used by End when the task has finished.
struct ScanResultLoader::Step
{
    void (CTaskCallback::*ended)();
    void (KVScanResultView::*slot)();
    void (*post)(CController*, ERASE_TYPE);
    bool KVScanResultView::*done;
    // Filters the load's records in place and returns how many of them add to the page's total. It
    // must run once per load, since End adds each result.
    int (ScanResultLoader::*keep)();
};

// Backup notifications.
constexpr int kBackupDone = 25;
// With this type the parameter is the progress to show; with a failed end it is the error code.
constexpr int kBackupProgress = 73;
// A failure with this code returns to the start page without a message box.
constexpr int kBackupSilentCode = 1003;

static CGlobalData& Store()
{
    return *CGlobalData::GetInstance();
}

// Only the reference is kept, so the page must outlive its loader.
ScanResultLoader::ScanResultLoader(KVScanResultView& page)
    : m_page(page)
{
}

// The table is indexed by load without a check, so its rows must follow the order of the load
// values and LoadCount itself must not be passed in. Post functions without a type parameter
// simply ignore the one they are given, which lets PostLoads treat all loads alike.
const ScanResultLoader::Step& ScanResultLoader::StepOf(int load)
{
    using V = KVScanResultView;
    using B = CTaskCallback;
    using C = CController;
    using L = ScanResultLoader;
    static const Step steps[LoadCount] = {
        {&B::signalLoadSMSData, &V::SlotScanMsgFinished, [](C* c, ERASE_TYPE) { c->PostLoadSMSDataTask(); },
         &V::m_bScanMsgFinished, &L::KeepMessages},
        {&B::signalLoadCallendarData, &V::SlotScanCalendarFinished,
         [](C* c, ERASE_TYPE t) { c->PostLoadCallendarDataTask(t); }, &V::m_bScanCalendarFinished, &L::KeepCalendar},
        {&B::signalLoadCallLogData, &V::SlotScanCallhistoryFinished,
         [](C* c, ERASE_TYPE t) { c->PostLoadCallLogDataTask(t); }, &V::m_bScanCallhistoryFinished,
         &L::KeepCallHistory},
        {&B::signalLoadNoteData, &V::SlotScanNoteFinished, [](C* c, ERASE_TYPE) { c->PostLoadNoteDataTask(); },
         &V::m_bScanNoteFinished, &L::KeepNotes},
        {&B::signalLoadSafariHistoryData, &V::SlotScanSafariHistoryFinished,
         [](C* c, ERASE_TYPE t) { c->PostLoadSafariHistoryDataTask(t); }, &V::m_bScanSafariHistoryFinished,
         &L::KeepSafariHistory},
        {&B::signalLoadBookMarkData, &V::SlotScanBookmarkFinished,
         [](C* c, ERASE_TYPE t) { c->PostLoadBookMarkDataTask(t); }, &V::m_bScanBookmarkFinished, &L::KeepBookmarks},
        {&B::signalLoadPhotoAndVideoData, &V::SlotScanPhotoFinished,
         [](C* c, ERASE_TYPE t) { c->PostLoadPhotoAndVideoDataTask(t); }, &V::m_bScanPhotoFinished, &L::KeepPhotos},
        {&B::signalLoadVoiceMemosData, &V::SlotScanVoiceFinished,
         [](C* c, ERASE_TYPE t) { c->PostLoadVoiceMemosDataTask(t); }, &V::m_bScanVoiceFinished, &L::KeepVoiceMemos},
        {&B::signalLoadWhatsAppData, &V::SlotScanWhatappsFinished,
         [](C* c, ERASE_TYPE t) { c->PostLoadWhatsAppDataTask(t); }, &V::m_bScanWhatsAppFinished, &L::KeepWhatsApp},
        {&B::signalLoadViberData, &V::SlotScanViberFinished, [](C* c, ERASE_TYPE t) { c->PostLoadViberDataTask(t); },
         &V::m_bScanViberFinished, &L::KeepViber},
        {&B::signalLoadLineData, &V::SlotScanLineFinished, [](C* c, ERASE_TYPE t) { c->PostLoadLineDataTask(t); },
         &V::m_bScanLineFinished, &L::KeepLine},
        {&B::signalLoadKikData, &V::SlotScanKikFinished, [](C* c, ERASE_TYPE t) { c->PostLoadKikDataTask(t); },
         &V::m_bScanKikFinished, &L::KeepKik},
        {&B::signalLoadWeChatData, &V::SlotScanWeChatFinished, [](C* c, ERASE_TYPE t) { c->PostLoadWeChatDataTask(t); },
         &V::m_bScanWeChatFinished, &L::KeepWeChat},
        {&B::signalLoadSafariCookieData, &V::SlotScanSafariCookieFinished,
         [](C* c, ERASE_TYPE) { c->PostLoadSafariCookieDataTask(); }, &V::m_bScanSafariCookieFinished,
         &L::KeepSafariCookies},
        {&B::signalLoadSafariCacheData, &V::SlotScanSafariCacheFinished,
         [](C* c, ERASE_TYPE) { c->PostLoadSafariCacheDataTask(); }, &V::m_bScanSafariCacheFinished,
         &L::KeepSafariCache},
    };
    return steps[load];
}

// Returns the loads of the current feature in posting order, closed by LoadCount as an end mark; a
// list without it would send the loops past its end. Each plan has 13 loads: bookmarks and voice
// memos run only for deleted data, Safari cookies and cache only for the other.
const ScanResultLoader::Load* ScanResultLoader::Plan() const
{
    static const Load deleted[] = {Messages, Calendar, CallHistory, Notes, SafariHistory, Bookmarks, Photos,
                                   VoiceMemos, WhatsApp, Viber, Line, Kik, WeChat, LoadCount};
    static const Load kept[] = {Messages, Calendar, Photos, Notes, CallHistory, WhatsApp, SafariHistory,
                                SafariCookie, SafariCache, Viber, Line, Kik, WeChat, LoadCount};
    return m_page.m_nModelIndex == eEraseDeletedDataModel ? deleted : kept;
}

// Uses the page as receiver, so the connections end with it and a signal from another thread is
// handled in the page's thread. Each call adds new connections: a second one for the same bridge
// and plan would run every end twice and double the counts. The page's model index must be set
// beforehand, as it selects the plan.
void ScanResultLoader::ConnectEnds(CTaskCallback* bridge)
{
    for (const Load* load = Plan(); *load != LoadCount; ++load)
        QObject::connect(bridge, StepOf(*load).ended, &m_page, StepOf(*load).slot);
}

void ScanResultLoader::PostLoads(CController* controller)
{
    const ERASE_TYPE type = m_page.m_nModelIndex == eEraseDeletedDataModel ? eEraseTypeDeleted : eEraseTypePrivate;
    for (const Load* load = Plan(); *load != LoadCount; ++load)
        StepOf(*load).post(controller, type);
    // End, the keep functions and the viewers all take the feature from this value, so it has to
    // match the type that was just posted.
    m_page.m_nEraseType = type;
}

// Looks only at the loads of the current plan. The flag of a load that was never posted, such as
// Safari cookies in a deleted-data scan, would otherwise hold the scan open forever.
bool ScanResultLoader::AllEnded() const
{
    for (const Load* load = Plan(); *load != LoadCount; ++load) {
        if (!(m_page.*StepOf(*load).done))
            return false;
    }
    return true;
}

// Clears every load's flag, not just those of the plan, so nothing is left over when the next scan
// uses the other plan.
void ScanResultLoader::ClearEnds()
{
    for (int load = 0; load < LoadCount; ++load)
        m_page.*StepOf(load).done = false;
}

// Handles one backup notification. Those for another feature or for a page that is not shown are
// dropped first, progress is passed on, and what remains is the end of the backup: a failure leads
// back to the start page, success starts the loads.
void ScanResultLoader::OnBackup(int type, int param)
{
    KVScanResultView& page = m_page;
    if (page.m_nModelIndex != EraseShell::CurrentModelIndex()
        || (page.m_nModelIndex != eEraseDeletedDataModel && page.m_nModelIndex != eErasePrivateDataModel))
        return;
    // The backup of a scan the page has been left meanwhile.
    if (!page.m_bIsShow)
        return;
    qCDebug(lcCommon) << "--------type:" << type << "-----nParam:" << param;
    // Handled before the stop check below, so progress is still passed on while a backup is being
    // stopped.
    if (type == kBackupProgress) {
        emit page.signalUpdateBackupProcess(param);
        return;
    }
    // A second "done" would post all loads again and count the records twice. The end of a backup
    // that is being stopped must not be reported as a failed analysis either.
    if (page.m_bLoadsPosted || page.m_bBackupStopping)
        return;
    if (type != kBackupDone) {
        // Every end but success is a failed backup.
        EraseShell::SetTabsEnabled(true);
        // The tabs and the page switch come before the box, because exec blocks until the user
        // closes it.
        emit page.SignalSwitchPage(0);
        if (param == kBackupSilentCode)
            return;
        KVMessageBox box(QString(), KVScanResultView::tr("Data Analysis Failed"), KVMessageBox::Ok, &page);
        box.changeText(BackupFailureText(param));
        box.exec();
        return;
    }
    // The tabs are locked while the loads run, so that the user does not change the feature in the
    // middle of a scan.
    EraseShell::SetTabsEnabled(false);
    PostLoads(CController::GetInstance());
    page.m_bLoadsPosted = true;
    // Remembers which scan the loads belong to. If 4 is saved here and the page has moved on to
    // scan 5, a late end finds 4 against 5 and End drops it.
    page.m_nLoadScan = page.m_nScan;
}

// Takes in one finished load in a fixed order: filter and count, mark as done, refresh the tree,
// move the bar, then check for the end of the scan. The tree must come after the filter, or it
// would show records of the other feature.
void ScanResultLoader::End(Load load)
{
    KVScanResultView& page = m_page;
    // Only the shown feature's page, and only load ends of this scan.
    if (page.m_nModelIndex != EraseShell::CurrentModelIndex() || !page.m_bLoadsPosted
        || page.m_nLoadScan != page.m_nScan)
        return;
    const Step& step = StepOf(load);
    page.m_nTotalCount += (this->*step.keep)();
    if (page.m_nTotalCount > 0) {
        page.ui->label_SizeCount->setText(QString::number(page.m_nTotalCount));
        page.ui->label_SizeCount->show();
    }
    page.ShowCountLine();
    // Set only after the keep function has run, so a set flag means that the category's lists are
    // already filtered and counted.
    page.*step.done = true;
    page.FreshTreeData(true);
    if (page.m_nEraseType == eEraseTypeDeleted)
        page.m_nProgress += 6;
    else if (page.m_nEraseType == eEraseTypePrivate)
        page.m_nProgress += 5;
    // Thirteen loads add 78 or 65 in all, so the cap matters only when the bar was moved elsewhere
    // too: 96 plus 6 gives 102 and is pulled back to 99.
    if (page.m_nProgress >= 101)
        page.m_nProgress = 99;
    page.ui->widget_6->setProgressBarTime(page.m_nProgress);
    // Remembered because the checks below can emit SignalScanOver, whose receivers may change the
    // page's state. If the scan is no longer the same afterwards, nothing may be selected in its
    // tree.
    const quint64 scan = page.m_nScan;
    if (page.m_nModelIndex == eEraseDeletedDataModel)
        page.CheckDeleteScanOver();
    else if (page.m_nModelIndex == eErasePrivateDataModel)
        page.CheckPrivateScanOver();
    qCDebug(lcCommon) << "load" << load << "ended, records" << page.m_nTotalCount;
    if (!page.IsCurrentScan(scan))
        return;
    // Opens an item by default as soon as there are records, but leaves a selection that was
    // already made alone.
    if (page.m_nTotalCount > 0 && !page.m_bItemSelected)
        page.NoBodyClickedTree();
}

// m_bAllLoaded is set before the signal, so a directly connected receiver already sees it. Nothing
// here remembers that the signal was sent: each further call with all loads ended emits it again.
void ScanResultLoader::EndScanIfLoaded()
{
    if (AllEnded()) {
        qCDebug(lcCommon) << "All Has Over";
        m_page.m_bAllLoaded = true;
        emit m_page.SignalScanOver();
    }
}

bool ScanResultLoader::WantDeleted() const
{
    return m_page.m_nEraseType == eEraseTypeDeleted;
}

// Records of the other state are removed from the given list itself, not from a copy, so later
// readers such as the viewers see only what was kept.
template <typename List>
int ScanResultLoader::Kept(List& list)
{
    ScanRecordFilter::KeepRecords(list, WantDeleted());
    return list.size();
}

// The grid is assigned anew rather than appended to, so a repeated run leaves no duplicates. The
// source list in the store stays as it is.
template <typename From>
int ScanResultLoader::WithAttachments(int count, QList<PHOTO_INFO>& grid, const QList<From>& from,
                                      PHOTO_INFO (*convert)(const From&))
{
    grid = ScanRecordFilter::ConvertAll(from, convert);
    return WithGrid(count, grid);
}

// Attachments add to the total only for private data: 40 chats with 12 attachments count as 52
// there, but as 40 for deleted data.
int ScanResultLoader::WithGrid(int count, const QList<PHOTO_INFO>& grid) const
{
    return m_page.m_nEraseType == eEraseTypePrivate ? count + grid.size() : count;
}

// One load brings three categories: message chats, contacts and message attachments. Contacts are
// filtered for both features but counted only for deleted data, while the attachments follow the
// rule of WithGrid.
int ScanResultLoader::KeepMessages()
{
    CGlobalData& data = Store();
    const bool wanted = WantDeleted();
    // The return type is written out so that the lambda returns a reference; a deduced type would
    // copy each chat's message list.
    ScanRecordFilter::KeepChats(data.m_obLSmsSession, wanted, [](const SMS_SESSION& s) -> const QList<SMS_MESSAGE>& {
        return s.obLMessage;
    });
    ScanRecordFilter::KeepRecords(data.m_obAddressBook.m_obLContactInfo, wanted);
    int count = data.m_obLSmsSession.size();
    if (m_page.m_nEraseType == eEraseTypeDeleted)
        count += data.m_obAddressBook.m_obLContactInfo.size();
    // The loader made the attachments in the grid's shape: the page takes
    // them as they are.
    m_page.m_obLSmsAttachPhoto = std::move(data.m_obLSmsAccessory);
    // A moved-from list is valid but its content is not specified, so it is emptied explicitly.
    data.m_obLSmsAccessory.clear();
    return WithGrid(count, m_page.m_obLSmsAttachPhoto);
}

int ScanResultLoader::KeepPhotos()
{
    return Kept(Store().m_obLPhotoInfo);
}

int ScanResultLoader::KeepNotes()
{
    CGlobalData& data = Store();
    // Must run before the size is read below, so that only the notes that stay are counted.
    ScanRecordFilter::KeepNotes(data.m_obLNoteInfo, WantDeleted());
    return WithAttachments(data.m_obLNoteInfo.size(), m_page.m_obLNoteAttachPhoto, data.m_obLNoteAttachment,
                           &ScanRecordFilter::FromNoteAttachment);
}

int ScanResultLoader::KeepCallHistory()
{
    return Kept(Store().m_obLCallLogSession);
}

int ScanResultLoader::KeepWhatsApp()
{
    CGlobalData& data = Store();
    // A chat is judged by its messages, not by a flag of its own, and one message of the wanted
    // state is enough to keep it whole.
    ScanRecordFilter::KeepChats(data.m_obLWhatsAppSession, WantDeleted(),
                                [](const OTHER_APP& chat) -> const QVector<OTHER_APP_INFO>& { return chat.vMessage; });
    return WithAttachments(data.m_obLWhatsAppSession.size(), m_page.m_obLWhatsAppAttachPhoto,
                           data.m_obLWhatsAppAttachment, &ScanRecordFilter::FromChatAttachment);
}

int ScanResultLoader::KeepSafariHistory()
{
    return Kept(Store().m_obLSafariHistory);
}

int ScanResultLoader::KeepSafariCookies()
{
    // Cookies are counted without a filter; this load is part of the private data plan only.
    return Store().m_obLSafariCookie.size();
}

int ScanResultLoader::KeepSafariCache()
{
    return Store().m_obLSafariCache.size();
}

int ScanResultLoader::KeepViber()
{
    const bool wanted = WantDeleted();
    QList<VIBER_SMS>& chats = Store().m_obLViberSession;
    // Filtering the store first means each converted chat has at least one message and both lists
    // match index by index. A chat with three messages, one of them deleted, keeps all three in
    // the store but shows one in a deleted-data scan.
    ScanRecordFilter::KeepChats(chats, wanted,
                                [](const VIBER_SMS& chat) -> const QVector<VIBER_SMS_INFO>& { return chat.vMessage; });
    QList<OTHER_APP>& shown = m_page.m_obLViberOtherApp;
    shown.clear();
    shown.reserve(chats.size());
    for (const VIBER_SMS& chat : chats)
        shown.append(ScanRecordFilter::FromViber(chat, wanted));
    return shown.size();
}

// Works the other way round from Viber: all chats are converted and only the page's list is
// filtered. The store's list stays complete, so the positions in the two lists can differ. A chat
// that stays shows its messages of both states.
int ScanResultLoader::KeepLine()
{
    QList<OTHER_APP>& shown = m_page.m_obLLineOtherApp;
    shown = ScanRecordFilter::ConvertAll(Store().m_obLLineSession, &ScanRecordFilter::FromLine);
    ScanRecordFilter::KeepChats(shown, WantDeleted(),
                                [](const OTHER_APP& chat) -> const QVector<OTHER_APP_INFO>& { return chat.vMessage; });
    return shown.size();
}

int ScanResultLoader::KeepKik()
{
    CGlobalData& data = Store();
    const bool wanted = WantDeleted();
    // As with Viber, the store is filtered before the conversion, so both lists keep the same
    // order and size.
    ScanRecordFilter::KeepChats(data.m_obLKikSession, wanted,
                                [](const KIK_SMS& chat) -> const QVector<KIK_SMS_INFO>& { return chat.vMessage; });
    QList<OTHER_APP>& shown = m_page.m_obLKikOtherApp;
    shown.clear();
    shown.reserve(data.m_obLKikSession.size());
    for (const KIK_SMS& chat : data.m_obLKikSession)
        shown.append(ScanRecordFilter::FromKik(chat, wanted));
    return WithAttachments(shown.size(), m_page.m_obLKikAttachPhoto, data.m_obLKikAttachment,
                           &ScanRecordFilter::FromKikAttachment);
}

// Filters messages, conversations and accounts, rebuilds the attachment lists to match the
// accounts that remain, then counts and adds tree rows for the second account onward. The first
// account uses the fixed WeChat rows.
int ScanResultLoader::KeepWeChat()
{
    CGlobalData& data = Store();
    const bool wanted = WantDeleted();

    // Messages of the other state go, then the conversations left empty,
    // then the accounts left without a conversation; what goes is freed.
    QList<WeChatAccount> accounts;
    // The account is a copy, but its sessions are the same objects the store points to. Until the
    // store's list is replaced after this loop it still refers to freed sessions, so nothing may
    // read it in between.
    for (WeChatAccount account : data.m_obLWeChatAccount) {
        QVector<WeChatSession*> sessions;
        for (WeChatSession* session : account.vSession) {
            QVector<WeChatSMSBase*> messages;
            for (WeChatSMSBase* message : session->vWeChatMsgs) {
                if (message->bIsDeleted == wanted)
                    messages.append(message);
                else
                    delete message;
            }
            // Must happen before FreeSession, which deletes whatever the list holds; with the old
            // list the messages dropped above would be deleted twice.
            session->vWeChatMsgs = messages;
            if (messages.isEmpty())
                ScanRecordFilter::FreeSession(session);
            else
                sessions.append(session);
        }
        account.vSession = sessions;
        // An account is kept only with at least one conversation, so the counts further down never
        // meet an empty account.
        if (!sessions.isEmpty())
            accounts.append(account);
    }
    data.m_obLWeChatAccount = accounts;

    // The attachment entries follow the accounts kept, paired by account,
    // with the handles of the wanted state only; each handle is read once,
    // for the filter and its grid record together.
    QHash<quint64, int> entryOf;
    // insert replaces an existing value, hence the walk from the back: if entries 0 and 3 share an
    // account id, 3 is stored first and then replaced by 0.
    for (int i = data.m_obLWeChatAttachment.size() - 1; i >= 0; --i)
        entryOf.insert(data.m_obLWeChatAttachment.at(i).nAccountID, i);  // the first entry wins
    QList<WeChatAttachmentAccount> attachments;
    PhotoDayNamer days;
    for (int j = 0; j < accounts.size(); ++j) {
        WeChatAttachmentAccount kept;
        kept.nAccountID = accounts.at(j).nAccountID;
        WeChatAccountAttachment grid;
        grid.nIndex = j;
        grid.nAccountID = kept.nAccountID;
        // An account without an entry still gets an empty one, which keeps accounts and
        // attachments parallel so that position n means the same account in both.
        const int found = entryOf.value(kept.nAccountID, -1);
        if (found >= 0) {
            const WeChatAttachmentAccount& entry = data.m_obLWeChatAttachment.at(found);
            kept.nValue1 = entry.nValue1;
            for (quint64 handle : entry.obLAttachmentID) {
                WeChatAttachmentMessage message;
                // A handle that cannot be read is left out of both lists. Only the value 1 counts
                // as deleted; any other counts as existing.
                if (!WeChatAttachmentReader::Read(handle, &message) || (message.nIsDeleted == 1) != wanted)
                    continue;
                kept.obLAttachmentID.append(handle);
                grid.obLPhotoInfo.append(ScanRecordFilter::FromWeChatAttachment(handle, message, &days));
            }
        }
        attachments.append(kept);
        // Appended, not assigned: the page's list must be empty when this load ends, or nIndex
        // would no longer equal the position.
        m_page.m_obLWechatAttachPhoto.append(grid);
    }
    data.m_obLWeChatAttachment = attachments;
    const int accountCount = accounts.size();

    const bool attachmentsCount = m_page.m_nEraseType == eEraseTypePrivate;
    // For private data, two accounts with 3 and 2 conversations and 10 and 4 attachments give 3 +
    // 10 + 2 + 4 = 19; for deleted data the same accounts give 5.
    int count = 0;
    if (accountCount >= 1) {
        count += accounts.first().vSession.size();
        if (attachmentsCount)
            count += attachments.first().obLAttachmentID.size();
    }
    if (accountCount >= 2) {
        m_page.m_obLWechatViews.clear();
        // Rows for all further accounts are added between BeginRows and EndRows, which have to
        // stay paired.
        m_page.m_pTree->BeginRows();
        for (int n = 1; n < accountCount; ++n) {
            m_page.SetWeChatBox(n);
            count += accounts.at(n).vSession.size();
            // A null placeholder holds the account's place: the list was cleared above, so account
            // n is found at position n - 1.
            m_page.m_obLWechatViews.append(nullptr);
            if (attachmentsCount) {
                m_page.SetWeChatAttachmentBox(n);
                count += attachments.at(n).obLAttachmentID.size();
                // Built when first opened.
                if (n < m_page.m_obLWechatAttachPhoto.size())
                    m_page.m_obLWechatAttachmentViews.append(nullptr);
            }
        }
        m_page.m_pTree->EndRows();
    }
    return count;
}

int ScanResultLoader::KeepCalendar()
{
    return Kept(Store().m_obLCalendarInfo);
}

// Bookmarks and voice memos count only in Erase Deleted Files.
int ScanResultLoader::KeepBookmarks()
{
    const int count = Kept(Store().m_obLBookmark);
    return WantDeleted() ? count : 0;
}

int ScanResultLoader::KeepVoiceMemos()
{
    const int count = Kept(Store().m_obLVoiceMemo);
    return WantDeleted() ? count : 0;
}

// Empties the lists of the store and of the page. No viewer may still be reading them, since the
// viewers were given the addresses of these very lists.
void ScanResultLoader::ReleaseAll()
{
    // The records go, freed on a pool thread: the page shows none of them now.
    CGlobalData& data = Store();
    BackgroundRelease::Release(data.m_obLSmsSession);
    BackgroundRelease::Release(m_page.m_obLSmsAttachPhoto);
    BackgroundRelease::Release(data.m_obLCallLogSession);
    BackgroundRelease::Release(data.m_obAddressBook.m_obLContactInfo);
    BackgroundRelease::Release(data.m_obLPhotoInfo);
    // Clearing the list would not delete the parts, which are held by raw pointers, so they are
    // freed here by hand first.
    for (STNoteSession& note : data.m_obLNoteInfo)
        qDeleteAll(note.obLRecord);
    data.m_obLNoteInfo.clear();
    BackgroundRelease::Release(m_page.m_obLNoteAttachPhoto);
    BackgroundRelease::Release(data.m_obLBookmark);
    BackgroundRelease::Release(data.m_obLCalendarInfo);
    BackgroundRelease::Release(data.m_obLSafariHistory);
    BackgroundRelease::Release(data.m_obLSafariCache);
    BackgroundRelease::Release(data.m_obLSafariCookie);
    BackgroundRelease::Release(data.m_obLVoiceMemo);
    BackgroundRelease::Release(data.m_obLWhatsAppSession);
    BackgroundRelease::Release(data.m_obLViberSession);
    BackgroundRelease::Release(data.m_obLLineSession);
    BackgroundRelease::Release(data.m_obLKikSession);
    BackgroundRelease::Release(m_page.m_obLKikAttachPhoto);
    BackgroundRelease::Release(m_page.m_obLWhatsAppAttachPhoto);
    BackgroundRelease::Release(m_page.m_obLKikOtherApp);
    BackgroundRelease::Release(m_page.m_obLLineOtherApp);
    BackgroundRelease::Release(m_page.m_obLViberOtherApp);
    // Every account's sessions: none of them may reach the next scan's erase.
    for (WeChatAccount& account : data.m_obLWeChatAccount) {
        // Sessions and messages are raw pointers too, and FreeSession deletes both levels.
        for (WeChatSession* session : account.vSession)
            ScanRecordFilter::FreeSession(session);
        // Emptied at once so that no freed pointer stays behind. The loop takes the account by
        // reference for this; a copy would leave the store's list as it was. The account entries
        // themselves remain, without sessions.
        account.vSession.clear();
    }
}
