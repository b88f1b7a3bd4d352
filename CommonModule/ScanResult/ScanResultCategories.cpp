/*
 * Ties each fixed category of the result tree to its box, slots, signals, records and viewer in
 * one static table, and builds viewers from it. A caller gets a row through Get, Find or OfType
 * and calls the row's function pointers with the page. A row's build function goes through Record,
 * Chat or Grid, which create the viewer on the live list, let Install place and wire it, and fill
 * it last. The lists belong to the global store or to the page and are passed by address, so they
 * must stay in place while a viewer uses them. Row position and ScanCategory value have to agree,
 * because lookups index the table directly.
 */
#include "ScanResultCategories.h"

#include "BookMarkView.h"
#include "CGlobalData.h"
#include "CStrangeCheckbox.h"
#include "CallLogView.h"
#include "CallendarView.h"
#include "ContactView.h"
#include "KvOtherappView.h"
#include "MessageView.h"
#include "Note.h"
#include "PhotoView.h"
#include "SafariCache.h"
#include "SafariCookie.h"
#include "SafariHistory.h"
#include "ScanRecordFilter.h"
#include "ScanResultTree.h"
#include "VoiceMemos.h"

#include <QString>

// The row functions fetch the store when they are called, not when the table is built, so they see
// the lists as they are at that moment.
static CGlobalData& Store()
{
    return *CGlobalData::GetInstance();
}

// The first fill, once the viewer is placed and wired.
static void FirstFill(KVRecordTableView* viewer)
{
    viewer->LoadStartData();
}

// The exact type match makes Record pick this overload for voice memos, which need two calls in
// this order in place of the single LoadStartData.
static void FirstFill(VoiceMemos* viewer)
{
    viewer->ShowAllVoiceMemo();
    viewer->LoadChangedData();
}

// The index is not checked, so it must lie from 0 to cCategoryCount - 1; a -1 from Find or OfType
// has to be tested before it gets here. The returned row is static and stays valid for the whole
// run.
const ScanResultCategories::Info& ScanResultCategories::Get(int category)
{
    return Table()[category];
}

// Compares with the untranslated key, so the result does not depend on the display language: "Call
// History" gives 3, while "WeChat" gives -1 because its row is skipped.
int ScanResultCategories::Find(const QString& key)
{
    for (int c = 0; c < cCategoryCount; ++c) {
        if (c != cWechat && c != cWechatAttachment && key == QLatin1String(Table()[c].key))
            return c;
    }
    return -1;
}

// Scans the rows for the type and returns the position, so eDataTypeNote gives 4. A type that has
// no row gives -1, which callers must handle before using it as an index.
int ScanResultCategories::OfType(DataType type)
{
    for (int c = 0; c < cCategoryCount; ++c) {
        if (Table()[c].type == type)
            return c;
    }
    return -1;
}

// Stores the viewer in the page's member, places it and connects both directions: the viewer's
// reports go to the row's sync slot, the box signal goes to the viewer. It runs before the first
// fill, so a report sent while the viewer fills already reaches the page. The row must have a
// viewer member, a box signal and a sync slot; the WeChat chat row has no sync slot and therefore
// cannot be installed here.
template <typename Viewer>
void ScanResultCategories::Install(Page& page, const Info& info, Viewer* viewer)
{
    // The row holds a pointer to member, so this sets the page's own field, such as m_pNoteView.
    // An older viewer in that field is overwritten, not deleted.
    page.*info.viewer = viewer;
    page.PlaceViewer(viewer);
    // qOverload picks the one-argument signal. PhotoView also has a version with an account
    // number, and without the cast its name would be ambiguous.
    QObject::connect(viewer, qOverload<int>(&Viewer::checkCheckSignal), &page, info.syncSlot);
    ConnectBox(page, info.boxSignal, viewer);
}

// Carries a change of the category box to the viewer. The bool version of the slot is chosen by
// name because PhotoView also has one that takes an account number. Changes signalled before this
// connection exists are not delivered later, which is why Grid reads the box state itself.
template <typename Viewer>
void ScanResultCategories::ConnectBox(Page& page, void (Page::*signal)(bool), Viewer* viewer)
{
    QObject::connect(&page, signal, viewer, qOverload<bool>(&Viewer::receiveLeftCheckBoxState));
}

// Serves the viewers that share the constructor of erase type, list and parent area. The erase
// type is read from the page at this moment, so it must already be the one of the current scan.
// The list is handed over by address, not copied, and FirstFill comes last because it needs the
// viewer wired.
template <typename Viewer, typename List>
QWidget* ScanResultCategories::Record(Page& page, const Info& info, List& list)
{
    auto* viewer = new Viewer(page.m_nEraseType, &list, page.ViewerArea());
    Install(page, info, viewer);
    FirstFill(viewer);
    return viewer;
}

// One chat viewer class serves four apps.
QWidget* ScanResultCategories::Chat(Page& page, const Info& info, int app, QList<OTHER_APP>& list)
{
    // Kik, Viber and LINE bring the lists that the page holds in converted form. WhatsApp brings
    // the store's own list, which has the OTHER_APP shape from the start.
    auto* viewer = new KvOtherappView(app, page.m_nEraseType, &list, page.ViewerArea());
    Install(page, info, viewer);
    viewer->LoadStartData();
    return viewer;
}

// The day-grouped grid of an attachment category.
QWidget* ScanResultCategories::Grid(Page& page, const Info& info, QList<PHOTO_INFO>& list)
{
    auto* viewer = new PhotoView(page.m_nEraseType, &list, page.ViewerArea());
    Install(page, info, viewer);
    // The box may have been changed before this grid existed, so its present state decides the
    // first look. Only a fully unchecked box starts the grid unticked; a partly checked or a null
    // box counts as ticked.
    const CStrangeCheckbox* box = page.*info.box;
    viewer->RefreshCheckBoxInit(!box || box->checkState() != Qt::Unchecked);
    return viewer;
}

// Builds the grid for one WeChat account, given its index in m_obLWechatAttachPhoto, which must be
// in range. Unlike Install it sets no viewer member of the page, since several such grids can
// exist at once; the caller has to keep the returned pointer.
QWidget* ScanResultCategories::BuildAccountGrid(Page& page, int account)
{
    auto* grid = new PhotoView(page.m_nEraseType, &page.m_obLWechatAttachPhoto[account].obLPhotoInfo, account,
                               page.ViewerArea());
    page.PlaceViewer(grid);
    // The two-argument versions carry the account number, so one page slot can serve the grids of
    // several accounts and still know which of them reported.
    QObject::connect(grid, qOverload<int, int>(&PhotoView::checkCheckSignal), &page,
                     &KVScanResultView::synchronizeWechatAttachmentListCheckSlot);
    // The page has one signal for all these grids, and its second argument names the account the
    // change is meant for.
    QObject::connect(&page, &KVScanResultView::checkBoxChangeWechatListAttachmentSignal, grid,
                     qOverload<bool, int>(&PhotoView::receiveLeftCheckBoxState));
    // The grid starts ticked unless the tree reports this account's box as clear. It is read here
    // because a box change made before the connection above was never delivered.
    grid->RefreshCheckBoxInit(!page.m_pTree->AccountBoxClear(account, true));
    // Building and showing are separate steps: the grid stays hidden until the caller shows it.
    grid->hide();
    return grid;
}

// Builds the table once, on the first call, and returns its first row. The entries are plain
// function and member pointers, so one table serves any page object passed in. Several columns may
// be null and must be tested before use: count and syncSlot in WeChat rows, mark where the box
// alone decides, build where the page makes the viewer, and logKey where nothing is logged. Rows
// filled by the same load share a done flag; Message, Contact and SMS Attachment all use
// m_bScanMsgFinished.
const ScanResultCategories::Info* ScanResultCategories::Table()
{
    using V = KVScanResultView;
    using F = ScanRecordFilter;
    // The rows follow the order of ScanCategory and the fields the order of Info. One row too many
    // does not compile, but a forgotten one compiles and leaves a row of nulls at the end, with
    // the rows after the gap shifted by one. A new category therefore needs its enumerator and its
    // row at the same position.
    static const Info table[cCategoryCount] = {
        {"Message", QT_TRANSLATE_NOOP("KVScanResultView", "Message"), "erase_scan_message", &V::m_pMessageCheckBox,
         &V::SlotCheckBoxChangeMessage, &V::checkBoxChangeMessageSignal, &V::synchronizeMsgCheckSlot,
         &V::m_bScanMsgFinished, [](const V&) { return Store().m_obLSmsSession.size(); },
         [](V&, bool c) { F::SetAllChecked(Store().m_obLSmsSession, c); }, eDataTypeMessage, "SHOW_MSG",
         &V::m_pMessageView,
         [](V& v, const Info& i) { return Record<MessageView>(v, i, Store().m_obLSmsSession); }},
        {"Contact", QT_TRANSLATE_NOOP("KVScanResultView", "Contact"), "erase_scan_contact", &V::m_pContactCheckBox,
         &V::SlotCheckBoxChangeContact, &V::checkBoxChangeContactSignal, &V::synchronizeContactCheckSlot,
         &V::m_bScanMsgFinished, [](const V&) { return Store().m_obAddressBook.m_obLContactInfo.size(); }, nullptr,
         eDataTypeContact, "SHOW_CONTACT", &V::m_pContactView,
         [](V& v, const Info& i) { return Record<ContactView>(v, i, Store().m_obAddressBook.m_obLContactInfo); }},
        {"Calendar", QT_TRANSLATE_NOOP("KVScanResultView", "Calendar,\nReminder"), "erase_scan_calendar",
         &V::m_pCalendarCheckBox, &V::SlotCheckBoxChangeCalendar, &V::checkBoxChangeCalendarSignal,
         &V::synchronizeCalendarCheckSlot, &V::m_bScanCalendarFinished,
         [](const V&) { return Store().m_obLCalendarInfo.size(); },
         [](V&, bool c) { F::SetAllChecked(Store().m_obLCalendarInfo, c); }, eDataTypeCalendar, "SHOW_CALENDAR",
         &V::m_pCalendarView,
         [](V& v, const Info& i) { return Record<CallendarView>(v, i, Store().m_obLCalendarInfo); }},
        {"Call History", QT_TRANSLATE_NOOP("KVScanResultView", "Call History"), "erase_scan_call_history",
         &V::m_pCallHistoryCheckBox, &V::SlotCheckBoxChangeCallHistory, &V::checkBoxChangeCallHistorySignal,
         &V::synchronizeCallHistoryCheckSlot, &V::m_bScanCallhistoryFinished,
         [](const V&) { return Store().m_obLCallLogSession.size(); },
         [](V&, bool c) { F::SetAllChecked(Store().m_obLCallLogSession, c); }, eDataTypeCallHistory,
         "SHOW_CALLRECORD", &V::m_pCallLogView,
         [](V& v, const Info& i) { return Record<CallLogView>(v, i, Store().m_obLCallLogSession); }},
        // The viewer ticks the very notes the erase reads.
        {"Note", QT_TRANSLATE_NOOP("KVScanResultView", "Note"), "erase_scan_note", &V::m_pNotesCheckBox,
         &V::SlotCheckBoxChangeNotes, &V::checkBoxChangeNotesSignal, &V::synchronizeNotesCheckSlot,
         &V::m_bScanNoteFinished, [](const V&) { return Store().m_obLNoteInfo.size(); },
         [](V&, bool c) { F::SetAllChecked(Store().m_obLNoteInfo, c); }, eDataTypeNote, "SHOW_MEMO", &V::m_pNoteView,
         [](V& v, const Info& i) { return Record<Note>(v, i, Store().m_obLNoteInfo); }},
        {"Safari History", QT_TRANSLATE_NOOP("KVScanResultView", "Safari History"), "erase_scan_safari",
         &V::m_pSafariHistoryCheckBox, &V::SlotCheckBoxChangeSafariHistory, &V::checkBoxChangeSafariHistorySignal,
         &V::synchronizeSafariHistoryCheckSlot, &V::m_bScanSafariHistoryFinished,
         [](const V&) { return Store().m_obLSafariHistory.size(); },
         [](V&, bool c) { F::SetAllChecked(Store().m_obLSafariHistory, c); }, eDataTypeSafariHistory,
         "SHOW_SAFARIHISTORY", &V::m_pSafariHistoryView,
         [](V& v, const Info& i) { return Record<SafariHistory>(v, i, Store().m_obLSafariHistory); }},
        {"Bookmark", QT_TRANSLATE_NOOP("KVScanResultView", "Bookmark"), "erase_scan_bookmark", &V::m_pBookmarkCheckBox,
         &V::SlotCheckBoxChangeBookmark, &V::checkBoxChangeBookmarkSignal, &V::synchronizeBookmarkCheckSlot,
         &V::m_bScanBookmarkFinished, [](const V&) { return Store().m_obLBookmark.size(); }, nullptr,
         eDataTypeBookmark, "SHOW_BOOKMARK", &V::m_pBookmarkView,
         [](V& v, const Info& i) { return Record<BookMarkView>(v, i, Store().m_obLBookmark); }},
        // The photo grid is the page's own.
        {"Photo & Video", QT_TRANSLATE_NOOP("KVScanResultView", "Photo &\nVideo"), "erase_scan_photo",
         &V::m_pPhotoCheckBox, &V::SlotCheckBoxChangePhoto, &V::checkBoxChangePhotoSignal,
         &V::synchronizePhotoCheckSlot, &V::m_bScanPhotoFinished, [](const V&) { return Store().m_obLPhotoInfo.size(); },
         [](V&, bool c) { F::SetAllChecked(Store().m_obLPhotoInfo, c); }, eDataTypePhoto, "SHOW_IMAGE",
         &V::m_pPhotoView, nullptr},
        {"Voice Memo", QT_TRANSLATE_NOOP("KVScanResultView", "Voice Memo"), "erase_scan_voice",
         &V::m_pVoiceMemoCheckBox, &V::SlotCheckBoxChangeVoiceMemo, &V::checkBoxChangeVoiceMemoSignal,
         &V::synchronizeVoiceMemoCheckSlot, &V::m_bScanVoiceFinished,
         [](const V&) { return Store().m_obLVoiceMemo.size(); }, nullptr, eDataTypeVoiceMemo, "SHOW_VOICEMEMO",
         &V::m_pVoiceMemoView, [](V& v, const Info& i) { return Record<VoiceMemos>(v, i, Store().m_obLVoiceMemo); }},
        {"Kik", QT_TRANSLATE_NOOP("KVScanResultView", "Kik"), "erase_scan_kik", &V::m_pKikCheckBox,
         &V::SlotCheckBoxChangeKik, &V::checkBoxChangeKikSignal, &V::synchronizeKikCheckSlot, &V::m_bScanKikFinished,
         [](const V& v) { return v.m_obLKikOtherApp.size(); },
         [](V& v, bool c) { F::SetAllChecked(v.m_obLKikOtherApp, c); }, eDataTypeKik, "SHOW_KIK", &V::m_pKikView,
         [](V& v, const Info& i) { return Chat(v, i, KvOtherappView::Kik, v.m_obLKikOtherApp); }},
        {"Viber", QT_TRANSLATE_NOOP("KVScanResultView", "Viber"), "erase_scan_viber", &V::m_pViberCheckBox,
         &V::SlotCheckBoxChangeViber, &V::checkBoxChangeViberSignal, &V::synchronizeViberCheckSlot,
         &V::m_bScanViberFinished, [](const V& v) { return v.m_obLViberOtherApp.size(); },
         [](V& v, bool c) { F::SetAllChecked(v.m_obLViberOtherApp, c); }, eDataTypeViber, "SHOW_VIBER",
         &V::m_pViberView,
         [](V& v, const Info& i) { return Chat(v, i, KvOtherappView::Viber, v.m_obLViberOtherApp); }},
        {"LINE", QT_TRANSLATE_NOOP("KVScanResultView", "LINE"), "erase_scan_line", &V::m_pLineCheckBox,
         &V::SlotCheckBoxChangeLine, &V::checkBoxChangeLineSignal, &V::synchronizeLineCheckSlot,
         &V::m_bScanLineFinished, [](const V& v) { return v.m_obLLineOtherApp.size(); },
         [](V& v, bool c) { F::SetAllChecked(v.m_obLLineOtherApp, c); }, eDataTypeLine, "SHOW_LINE", &V::m_pLineView,
         [](V& v, const Info& i) { return Chat(v, i, KvOtherappView::Line, v.m_obLLineOtherApp); }},
        {"WhatsApp", QT_TRANSLATE_NOOP("KVScanResultView", "WhatsApp"), "erase_scan_whatsapp", &V::m_pWhatsAppCheckBox,
         &V::SlotCheckBoxChangeWhatsApp, &V::checkBoxChangeWhatsAppSignal, &V::synchronizeWhatsAppCheckSlot,
         &V::m_bScanWhatsAppFinished, [](const V&) { return Store().m_obLWhatsAppSession.size(); },
         [](V&, bool c) { F::SetAllChecked(Store().m_obLWhatsAppSession, c); }, eDataTypeWhatsApp, "SHOW_WHATSAPP",
         &V::m_pWhatsAppView,
         [](V& v, const Info& i) { return Chat(v, i, KvOtherappView::WhatsApp, Store().m_obLWhatsAppSession); }},
        // The WeChat chats are the page's own; a box without records of its
        // own marks the first account's conversations.
        {"WeChat", QT_TRANSLATE_NOOP("KVScanResultView", "WeChat"), "erase_scan_wechat", &V::m_pWechatCheckBox,
         &V::SlotCheckBoxChangeWechat, &V::checkBoxChangeWechatSignal, nullptr, &V::m_bScanWeChatFinished, nullptr,
         [](V&, bool c) {
             // first() must not be called on an empty list, so without an account the box marks
             // nothing. Further accounts are left alone here.
             if (!Store().m_obLWeChatAccount.isEmpty()) {
                 // The account holds pointers to its sessions, so the tick is written to the
                 // shared session objects themselves.
                 for (WeChatSession* session : Store().m_obLWeChatAccount.first().vSession)
                     session->bIsChecked = c;
             }
         },
         eDataTypeWechat, "SHOW_WECHAT", &V::m_pWechatView, nullptr},
        {"Safari Cache", QT_TRANSLATE_NOOP("KVScanResultView", "Safari Cache"), "erase_scan_safari",
         &V::m_pSafariCacheCheckBox, &V::SlotCheckBoxChangeSafariCache, &V::checkBoxChangeSafariCacheSignal,
         &V::synchronizeSafariCacheCheckSlot, &V::m_bScanSafariCacheFinished,
         [](const V&) { return Store().m_obLSafariCache.size(); },
         [](V&, bool c) { F::SetAllChecked(Store().m_obLSafariCache, c); }, eDataTypeSafariCache, "SHOW_SAFARICACHE",
         &V::m_pSafariCacheView,
         [](V& v, const Info& i) { return Record<SafariCache>(v, i, Store().m_obLSafariCache); }},
        {"Safari Cookie", QT_TRANSLATE_NOOP("KVScanResultView", "Safari Cookie"), "erase_scan_safari",
         &V::m_pSafariCookieCheckBox, &V::SlotCheckBoxChangeSafariCookie, &V::checkBoxChangeSafariCookieSignal,
         &V::synchronizeSafariCookieCheckSlot, &V::m_bScanSafariCookieFinished,
         [](const V&) { return Store().m_obLSafariCookie.size(); },
         [](V&, bool c) { F::SetAllChecked(Store().m_obLSafariCookie, c); }, eDataTypeSafariCookie,
         "SHOW_SAFARICOOKIE", &V::m_pSafariCookieView,
         [](V& v, const Info& i) { return Record<SafariCookie>(v, i, Store().m_obLSafariCookie); }},
        {"SMS Attachment", QT_TRANSLATE_NOOP("KVScanResultView", "Message \nAttachment"), "erase_scan_message",
         &V::m_pMsgAttachmentCheckBox, &V::SlotCheckBoxChangeMsgAttachment, &V::checkBoxChangeSMSAttachmentSignal,
         &V::synchronizeSMSAttachmentCheckSlot, &V::m_bScanMsgFinished,
         [](const V& v) { return v.m_obLSmsAttachPhoto.size(); },
         [](V& v, bool c) { F::SetAllChecked(v.m_obLSmsAttachPhoto, c); }, eDataTypeSmsAttachment,
         "SHOW_SMSATTACHMENTS", &V::m_pMsgAttachmentView,
         [](V& v, const Info& i) { return Grid(v, i, v.m_obLSmsAttachPhoto); }},
        {"Memo Attachment", QT_TRANSLATE_NOOP("KVScanResultView", "Note \nAttachment"), "erase_scan_note",
         &V::m_pNoteAttachmentCheckBox, &V::SlotCheckBoxChangeNoteAttachment, &V::checkBoxChangeNoteAttachmentSignal,
         &V::synchronizeNoteAttachmentCheckSlot, &V::m_bScanNoteFinished,
         [](const V& v) { return v.m_obLNoteAttachPhoto.size(); },
         [](V& v, bool c) { F::SetAllChecked(v.m_obLNoteAttachPhoto, c); }, eDataTypeNoteAttachment,
         "SHOW_MEMOATTACHMENT", &V::m_pNoteAttachmentView,
         [](V& v, const Info& i) { return Grid(v, i, v.m_obLNoteAttachPhoto); }},
        {"WhatsApp Attachment", QT_TRANSLATE_NOOP("KVScanResultView", "WhatsApp\nAttachment"), "erase_scan_whatsapp",
         &V::m_pWhatsAppAttachmentCheckBox, &V::SlotCheckBoxChangeWhatsAppAttachment,
         &V::checkBoxChangeWhatsAppAttachmentSignal, &V::synchronizeWhatsAppAttachmentCheckSlot,
         &V::m_bScanWhatsAppFinished, [](const V& v) { return v.m_obLWhatsAppAttachPhoto.size(); },
         [](V& v, bool c) { F::SetAllChecked(v.m_obLWhatsAppAttachPhoto, c); }, eDataTypeWhatsAppAttachment,
         "SHOW_WHATSAPPATTACHMENTS", &V::m_pWhatsAppAttachmentView,
         [](V& v, const Info& i) { return Grid(v, i, v.m_obLWhatsAppAttachPhoto); }},
        // The first account's attachments; nothing to show before WeChat loaded.
        {"WeChat Attachment", QT_TRANSLATE_NOOP("KVScanResultView", "WeChat\nAttachment"), "erase_scan_wechat",
         &V::m_pWechatAttachmentCheckBox, &V::SlotCheckBoxChangeWechatAttachment,
         &V::checkBoxChangeWechatAttachmentSignal, &V::synchronizeWechatAttachmentCheckSlot,
         &V::m_bScanWeChatFinished, nullptr,
         [](V& v, bool c) {
             // The list has no entries until WeChat has loaded, and first() needs at least one.
             // Only the first account's records are marked.
             if (!v.m_obLWechatAttachPhoto.isEmpty())
                 F::SetAllChecked(v.m_obLWechatAttachPhoto.first().obLPhotoInfo, c);
         },
         eDataTypeWechatAttachment, nullptr, &V::m_pWechatAttachmentView,
         [](V& v, const Info& i) {
             // A null result leaves the viewer member unset, so a later opening can build the grid
             // once attachments are there. Callers must expect the null and not show it.
             return v.m_obLWechatAttachPhoto.isEmpty() ? nullptr
                                                       : Grid(v, i, v.m_obLWechatAttachPhoto.first().obLPhotoInfo);
         }},
        {"MKik Attachment", QT_TRANSLATE_NOOP("KVScanResultView", "Kik \nAttachment"), "erase_scan_kik",
         &V::m_pKikAttachmentCheckBox, &V::SlotCheckBoxChangeKikAttachment, &V::checkBoxChangeKikAttachmentSignal,
         &V::synchronizeKikAttachmentCheckSlot, &V::m_bScanKikFinished,
         [](const V& v) { return v.m_obLKikAttachPhoto.size(); },
         [](V& v, bool c) { F::SetAllChecked(v.m_obLKikAttachPhoto, c); }, eDataTypeKikAttachment,
         "SHOW_KIKATTACHMENT", &V::m_pKikAttachmentView,
         [](V& v, const Info& i) { return Grid(v, i, v.m_obLKikAttachPhoto); }},
    };
    // The table is a static local, so the pointer stays valid and rows may be kept by reference.
    return table;
}
