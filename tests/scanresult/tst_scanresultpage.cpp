// The scan result page inside the real main window: its rows, the texts and
// boxes that follow each category's load, the rows of further WeChat
// accounts, the check-state slots and the viewer dispatch. The store is
// filled by the test and the load ends are the bridge's own signals.

#include "AppStartup.h"
#include "BackupFailureText.h"
#include "Delays.h"
#include "MessageBoxScript.h"
#include "CGlobalData.h"
#include "KVCustomNOButton.h"
#include "LayoutFitCheck.h"
#include "ModalGate.h"
#include "ScanPageFixture.h"
#include "WechatData.h"

#include <QAbstractEventDispatcher>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QPushButton>
#include <QTimer>
#include <QSignalSpy>

#include <algorithm>
#include <deque>
#include <memory>

using namespace ScanFixture;

namespace {
// The order counts: rowKeys() is compared with this list as a whole, and the rows of further
// WeChat accounts are expected straight after it. It belongs to page index 2.
const QStringList kDeletedRows = {"Message", "Contact", "Calendar", "Call History", "Note", "Safari History",
                                  "Bookmark", "Photo & Video", "Voice Memo", "Kik", "Viber", "LINE", "WhatsApp",
                                  "WeChat"};
// Page index 3, again in display order. The list has 18 keys, a number that
// droppedWeChatAccountKeepsPairs() uses as a literal in mid(18), so a new key here needs a change
// there. The column 3 keys differ from the shown names in places, such as "MKik Attachment" and
// "Memo Attachment".
const QStringList kPrivateRows = {"Message", "Calendar", "Call History", "Safari Cookie", "Safari Cache",
                                  "Safari History", "Photo & Video", "Note", "SMS Attachment", "Memo Attachment",
                                  "Kik", "MKik Attachment", "Viber", "LINE", "WhatsApp", "WhatsApp Attachment",
                                  "WeChat", "WeChat Attachment"};

// The store is one object shared by the test and both pages, so what a test puts in stays for the
// next one unless it is overwritten or cleared.
CGlobalData& store()
{
    return *CGlobalData::GetInstance();
}

// Works for any record type that has a bIsDeleted member. The wanted records come first and the
// others after them, so the count a row should show is simply the first argument:
// records<CALENDAR>(3, 2, true) gives five records, of which the first three are deleted.
template <typename T>
QList<T> records(int wanted, int other, bool wantDeleted)
{
    QList<T> list;
    for (int i = 0; i < wanted + other; ++i) {
        T record;
        record.bIsDeleted = i < wanted ? wantDeleted : !wantDeleted;
        list << record;
    }
    return list;
}

// A chat with one message of the wanted state among others, and one without.
template <typename Chat, typename Message>
QList<Chat> chats(int wanted, bool wantDeleted, QVector<Message> Chat::*messages)
{
    QList<Chat> list;
    // The loop runs one step past the wanted number, and that last chat gets no matching message.
    // With wanted = 2 the chats have the IDs 100, 101 and 102, holding 3, 3 and 2 messages, and
    // only the first two may be counted.
    for (int i = 0; i <= wanted; ++i) {
        Chat chat;
        chat.nID = quint64(100 + i);
        Message other;
        // Two messages of the other state go in before the match, so a filter that looked at a
        // chat's first message alone would miss it.
        other.bIsDeleted = !wantDeleted;
        (chat.*messages) << other << other;
        if (i < wanted) {
            Message match;
            match.bIsDeleted = wantDeleted;
            (chat.*messages) << match;
        }
        list << chat;
    }
    return list;
}

// The session and its messages are heap objects that are held by pointer. That is why the WeChat
// lists are emptied through freeWeChat() in this test, where the other lists get a plain clear().
WeChatSession* session(bool deleted, int messages = 1)
{
    auto* s = new WeChatSession;
    for (int i = 0; i < messages; ++i) {
        auto* m = new WeChatSMSInfo;
        m->bIsDeleted = deleted;
        s->vWeChatMsgs << m;
    }
    return s;
}

// Fills every list of the store: the expected count of each row is given
// by kExpected below (wanted records; the others are filtered away).
void fillStore(bool wantDeleted)
{
    CGlobalData& data = store();
    // This list and the WeChat ones are appended to, while the others are assigned anew. It has to
    // be emptied first because a test may fill the store more than once, as stopWhileLoading()
    // does.
    data.m_obLSmsSession.clear();
    for (int i = 0; i < 3; ++i) {
        SMS_SESSION s;
        SMS_MESSAGE m;
        // The first message of each session has the unwanted state. The list keeps a copy, so
        // turning m around for the first two sessions leaves the stored one alone. Three sessions
        // result, of which two hold a wanted message, hence "Message (2)".
        m.bIsDeleted = !wantDeleted;
        s.obLMessage << m;
        if (i < 2) {
            m.bIsDeleted = wantDeleted;
            s.obLMessage << m;
        }
        data.m_obLSmsSession << s;
    }
    data.m_obAddressBook.m_obLContactInfo = records<CONTACT_INFO>(3, 1, wantDeleted);
    // Attachment records are default-built with no state set, and the expected count is the whole
    // list, here 2.
    data.m_obLSmsAccessory = QList<PHOTO_INFO>() << PHOTO_INFO() << PHOTO_INFO();
    data.m_obLCallLogSession = records<CALL_LOG_SESSION>(4, 2, wantDeleted);
    data.m_obLNoteInfo = records<STNoteSession>(1, 1, wantDeleted);
    data.m_obLNoteAttachment = QList<STNoteAttachment>() << STNoteAttachment() << STNoteAttachment();
    data.m_obLSafariHistory = records<STSafariHistoryData>(5, 1, wantDeleted);
    data.m_obLBookmark = records<BOOKMARK>(2, 1, wantDeleted);
    data.m_obLPhotoInfo = records<PHOTO_INFO>(6, 1, wantDeleted);
    // More unwanted than wanted records here, so a count taken from the whole list would show 3
    // and not the expected 1.
    data.m_obLVoiceMemo = records<VOICEMEMO>(1, 2, wantDeleted);
    data.m_obLKikSession = chats<KIK_SMS, KIK_SMS_INFO>(1, wantDeleted, &KIK_SMS::vMessage);
    data.m_obLKikAttachment = QList<KIK_ATTACHMENT>() << KIK_ATTACHMENT() << KIK_ATTACHMENT() << KIK_ATTACHMENT();
    data.m_obLViberSession = chats<VIBER_SMS, VIBER_SMS_INFO>(2, wantDeleted, &VIBER_SMS::vMessage);
    data.m_obLLineSession = chats<LINE_SMS, LINE_SMS_INFO>(1, wantDeleted, &LINE_SMS::vMessage);
    data.m_obLWhatsAppSession = chats<OTHER_APP, OTHER_APP_INFO>(2, wantDeleted, &OTHER_APP::vMessage);
    data.m_obLWhatsAppAttachment = QList<OTHER_APP_ATTACHMENT>() << OTHER_APP_ATTACHMENT();
    data.m_obLCalendarInfo = records<CALENDAR>(3, 2, wantDeleted);
    data.m_obLSafariCookie = QList<STSafariCookieData>() << STSafariCookieData() << STSafariCookieData()
                                                         << STSafariCookieData();
    data.m_obLSafariCache = QList<STSafariCacheSession>() << STSafariCacheSession() << STSafariCacheSession();
    // Without this a second fill would add a second account 1, and the page would build rows for a
    // further account.
    freeWeChat();
    WeChatAccount account;
    account.nAccountID = 1;
    // Two sessions of the wanted state and one of the other, which gives the expected count of 2
    // for WeChat.
    account.vSession << session(wantDeleted) << session(wantDeleted) << session(!wantDeleted);
    data.m_obLWeChatAccount << account;
    // The attachment account carries the same ID as the chat account but lists no attachment. The
    // WeChat Attachment row therefore stays at 0 and in its empty look even after the last load.
    WeChatAttachmentAccount attachments;
    attachments.nAccountID = 1;
    data.m_obLWeChatAttachment << attachments;
}

// A backup that holds no record of any category.
void emptyStore()
{
    // Clears the same lists that fillStore() fills. A list added there needs its line here too,
    // because init() and cleanup() drop only the WeChat data and records of an earlier test would
    // otherwise still be counted.
    CGlobalData& data = store();
    data.m_obLSmsSession.clear();
    data.m_obAddressBook.m_obLContactInfo.clear();
    data.m_obLSmsAccessory.clear();
    data.m_obLCallLogSession.clear();
    data.m_obLNoteInfo.clear();
    data.m_obLNoteAttachment.clear();
    data.m_obLSafariHistory.clear();
    data.m_obLBookmark.clear();
    data.m_obLPhotoInfo.clear();
    data.m_obLVoiceMemo.clear();
    data.m_obLKikSession.clear();
    data.m_obLKikAttachment.clear();
    data.m_obLViberSession.clear();
    data.m_obLLineSession.clear();
    data.m_obLWhatsAppSession.clear();
    data.m_obLWhatsAppAttachment.clear();
    data.m_obLCalendarInfo.clear();
    data.m_obLSafariCookie.clear();
    data.m_obLSafariCache.clear();
    freeWeChat();
}

// One row of the page as it should look after a complete load: the key is in column 3, the name in
// column 2 without its count, and the icon is the stem to which ".png" or "_no_data.png" is added.
struct Expected
{
    const char* key;
    const char* name;
    int count;
    const char* icon;
};
// Serves both pages, so a row that exists on both has one name and one count. The counts must
// match fillStore(). Blanks and line breaks inside the names are part of the compared text, as in
// "Note \nAttachment" with a blank before the break.
const Expected kExpected[] = {
    {"Message", "Message", 2, "erase_scan_message"},
    {"Contact", "Contact", 3, "erase_scan_contact"},
    {"SMS Attachment", "Message \nAttachment", 2, "erase_scan_message"},
    {"Call History", "Call History", 4, "erase_scan_call_history"},
    {"Note", "Note", 1, "erase_scan_note"},
    {"Memo Attachment", "Note \nAttachment", 2, "erase_scan_note"},
    {"Safari History", "Safari History", 5, "erase_scan_safari"},
    {"Bookmark", "Bookmark", 2, "erase_scan_bookmark"},
    {"Photo & Video", "Photo &\nVideo", 6, "erase_scan_photo"},
    {"Voice Memo", "Voice Memo", 1, "erase_scan_voice"},
    {"Kik", "Kik", 1, "erase_scan_kik"},
    {"MKik Attachment", "Kik \nAttachment", 3, "erase_scan_kik"},
    {"Viber", "Viber", 2, "erase_scan_viber"},
    {"LINE", "LINE", 1, "erase_scan_line"},
    {"WhatsApp", "WhatsApp", 2, "erase_scan_whatsapp"},
    {"WhatsApp Attachment", "WhatsApp\nAttachment", 1, "erase_scan_whatsapp"},
    {"Calendar", "Calendar,\nReminder", 3, "erase_scan_calendar"},
    {"Safari Cookie", "Safari Cookie", 3, "erase_scan_safari"},
    {"Safari Cache", "Safari Cache", 2, "erase_scan_safari"},
    {"WeChat", "WeChat", 2, "erase_scan_wechat"},
    {"WeChat Attachment", "WeChat\nAttachment", 0, "erase_scan_wechat"},
};

// Returns null for a key outside the table, and the callers use the result without a check. Each
// key of the two fixed row lists must therefore have an entry; rows such as "WeChat-2" have none
// and are tested by their literal texts.
const Expected* expected(const QString& key)
{
    for (const Expected& e : kExpected) {
        if (key == QLatin1String(e.key))
            return &e;
    }
    return nullptr;
}

// The signal by which a row's box tells its viewer.
using BoxSignal = void (KVScanResultView::*)(bool);
} // namespace

// Lets the signal pointer travel through a test data column, since addColumn and QFETCH need a
// type known to the meta-type system. The macro specializes a global Qt template, so it stands
// outside the unnamed namespace and before the first use of the type.
Q_DECLARE_METATYPE(BoxSignal)

class TestScanResultPage : public QObject
{
    Q_OBJECT

private:
    // One window serves all the tests, so page state would carry over from one to the next if
    // init() and cleanup() did not reset both scan pages.
    std::unique_ptr<MainView> m_window;
    // The attachment handles are the addresses of these elements. A deque keeps existing elements
    // in place when one is added at its end, where a vector could move them and leave earlier
    // handles dangling. Nothing empties it, so the handles hold for the whole run.
    std::deque<CWechatMessage> m_messages;

    // The page of the feature, shown as the feature's current page.
    KVScanResultView* open(int index)
    {
        // The index selects both the model and the page in widgetMain, where 2 stands for the
        // deleted files and 3 for the private data. Opening loads nothing by itself: the caller
        // fills the store and then sends the signals.
        KVEraseScanModel* scanModel = model(index);
        m_window->findChild<QStackedWidget*>(QStringLiteral("widgetMain"))->setCurrentIndex(index);
        scanModel->SwitchPage(ScanPages::Result);
        return page(index);
    }

    // Sends the end of the backup and then the page's load ends in their order. With upTo = 3 only
    // the first three are sent; a negative value sends all. The tests pass 12 to stop just short
    // of signalLoadWeChatData, the last of the thirteen, and then send that one themselves.
    void loadAll(int index, int upTo = -1)
    {
        emitBackup(25, 0);
        const QList<const char*> ends = loadSignals(index);
        for (int i = 0; i < ends.size() && (upTo < 0 || i < upTo); ++i)
            emitBridge(ends.at(i));
    }

    // A driver message an attachment handle names.
    quint64 attachmentHandle(bool deleted, int type = 3)
    {
        // The element is added first and filled through a reference, because its final address
        // becomes the handle.
        m_messages.emplace_back();
        CWechatMessage& message = m_messages.back();
        message.nMsgType = type;
        message.nIsDeleted = deleted ? 1 : 0;
        message.nIsChecked = 1;
        message.strContent = "picture.jpg";
        message.strText8 = "/media/picture.jpg";
        message.strText9 = "/media/still.jpg";
        // The pointer goes through quintptr, the integer type of pointer size, and is then widened
        // to the 64 bits of an attachment ID.
        return quint64(reinterpret_cast<quintptr>(&message));
    }

private slots:
    void initTestCase()
    {
        AppStartup::ConfigureSkin();
        ScanFixture::playProfile(QByteArray());
        m_window.reset(new MainView);
        // The window has to be really shown, since isVisible() on a child is true only when its
        // ancestors are shown too, and several tests rely on it.
        m_window->show();
    }
    void init()
    {
        // An answer left by an earlier test would otherwise be given to the first message box of
        // this one.
        ModalGate::clearAnswers();
        for (int index : {2, 3}) {
            // Both pages are put back, whichever the last test used: first the model goes to the
            // start page, then the page drops its rows, counts and texts.
            model(index)->SwitchPage(ScanPages::Start);
            page(index)->InitWhileLeave();
        }
        freeWeChat();
    }
    void cleanup()
    {
        // Repeated after each test, which Qt Test does even when the test function failed. The
        // pages are reset before freeWeChat() drops the sessions they were showing.
        for (int index : {2, 3}) {
            model(index)->SwitchPage(ScanPages::Start);
            page(index)->InitWhileLeave();
        }
        freeWeChat();
        // An answer still waiting means that a message box the test had prepared for never came
        // up. The check stands last because a failing QCOMPARE returns at once and would skip the
        // resets above.
        QCOMPARE(ModalGate::pendingAnswers(), 0);
    }
    // The window goes while the application object still exists, which widgets need, and not only
    // when the test object itself is destroyed.
    void cleanupTestCase() { m_window.reset(); }

    void fixedRows_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("deleted files") << 2 << kDeletedRows;
        QTest::newRow("private data") << 3 << kPrivateRows;
    }
    void fixedRows()
    {
        QFETCH(int, index);
        QFETCH(QStringList, keys);
        // The page is taken without open() or any load, because the fixed rows have to be there,
        // all empty, before a scan begins.
        KVScanResultView* p = page(index);
        QCOMPARE(rowKeys(p), keys);
        const bool deleted = index == 2;
        // The boxes of the other type's rows are never built.
        QCOMPARE(p->m_pContactCheckBox == nullptr, !deleted);
        QCOMPARE(p->m_pBookmarkCheckBox == nullptr, !deleted);
        QCOMPARE(p->m_pVoiceMemoCheckBox == nullptr, !deleted);
        // These seven boxes belong to rows found only among the private data keys, so on page 2
        // each pointer must be null.
        for (CStrangeCheckbox* box : {p->m_pSafariCookieCheckBox, p->m_pSafariCacheCheckBox, p->m_pMsgAttachmentCheckBox,
                                      p->m_pNoteAttachmentCheckBox, p->m_pKikAttachmentCheckBox,
                                      p->m_pWhatsAppAttachmentCheckBox, p->m_pWechatAttachmentCheckBox})
            QCOMPARE(box == nullptr, deleted);
        for (const QString& key : keys) {
            QTreeWidgetItem* item = row(p, key);
            CStrangeCheckbox* box = boxOf(p, item);
            QVERIFY2(box, qPrintable(key));
            // Three separate things are tested: the row is disabled in the tree, its box is
            // unticked, and the box itself takes no input.
            QVERIFY(!(item->flags() & Qt::ItemIsEnabled));
            QCOMPARE(box->checkState(), Qt::Unchecked);
            QVERIFY(!boxEnabled(box));
            QVERIFY2(showsIcon(box, QLatin1String(expected(key)->icon) + QStringLiteral("_no_data.png")), qPrintable(key));
            QCOMPARE(item->text(2), QLatin1String(expected(key)->name) + QStringLiteral(" (0)"));
        }
        QCOMPARE(tree(p)->columnWidth(0), 20);
    }

    // Every row follows its category's load: count, tool tip, row enabled,
    // box checked but locked until the end, normal icon; rows without
    // records go to their empty look.
    void rowsFollowLoads_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("deleted files") << 2;
        QTest::newRow("private data") << 3;
    }
    void rowsFollowLoads()
    {
        QFETCH(int, index);
        KVScanResultView* p = open(index);
        fillStore(index == 2);
        // Twelve of the thirteen loads, so the first pass of the loop sees the page just before
        // its end and the second pass sees it afterwards.
        loadAll(index, 12);
        for (bool ended : {false, true}) {
            if (ended)
                emitBridge("signalLoadWeChatData");
            for (const QString& key : rowKeys(p)) {
                // In the first pass both WeChat rows must be at 0. In the second WeChat shows 2,
                // while WeChat Attachment stays at 0 because fillStore() gives the account no
                // attachment.
                const Expected* e = expected(key);
                // WeChat arrives last.
                const int count = key.startsWith(QLatin1String("WeChat")) && !ended ? 0 : e->count;
                QTreeWidgetItem* item = row(p, key);
                CStrangeCheckbox* box = boxOf(p, item);
                const QString text = QLatin1String(e->name) + QStringLiteral(" (%1)").arg(count);
                QCOMPARE(item->text(2), text);
                QCOMPARE(item->toolTip(2), text);
                // The flag test is turned into a bool because QCOMPARE takes two values of the
                // same type.
                QCOMPARE(bool(item->flags() & Qt::ItemIsEnabled), count > 0);
                QCOMPARE(box->checkState(), count > 0 ? Qt::Checked : Qt::Unchecked);
                // Having records ticks a box and enables its row, but the user may change the box
                // only when the last load is in. Message, for example, is ticked and locked in the
                // first pass and ticked and open in the second.
                QCOMPARE(boxEnabled(box), count > 0 && ended);
                QVERIFY2(showsIcon(box, QLatin1String(e->icon) + (count > 0 ? QStringLiteral(".png")
                                                                            : QStringLiteral("_no_data.png"))),
                         qPrintable(key));
            }
        }
        // A global flag that the page sets when the scan has ended; other tests read it to tell a
        // finished scan from one that was reset.
        QVERIFY(ScanIsOverFlag);
    }

    // A list left from an earlier scan counts nothing before its own load
    // ends in this scan.
    void listsCountOnlyOnceLoaded()
    {
        KVScanResultView* p = open(3);
        // All lists are full before the scan starts, just as an earlier scan would leave them, and
        // only the message load is then reported.
        fillStore(false);
        emitBackup(25, 0);
        emitBridge("signalLoadSMSData");
        QCOMPARE(row(p, QStringLiteral("Message"))->text(2), QStringLiteral("Message (2)"));
        // The photo list already holds six wanted records and the row must still say 0.
        QCOMPARE(row(p, QStringLiteral("Photo & Video"))->text(2), QStringLiteral("Photo &\nVideo (0)"));
        QCOMPARE(row(p, QStringLiteral("Safari Cookie"))->text(2), QStringLiteral("Safari Cookie (0)"));
    }

    // Only the last bracket, the count, may be replaced. "Chats (work) (5)" becomes "Chats (work)
    // (2)", and "(odd" keeps its bracket at the very start, since cutting there would leave no
    // name. The 2 is the Message count of fillStore().
    void namesKeepTheirBrackets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("plain") << "Chats (0)" << "Chats (2)";
        QTest::newRow("no bracket") << "Chats" << "Chats (2)";
        QTest::newRow("own brackets") << "Chats (work) (5)" << "Chats (work) (2)";
        QTest::newRow("starts with bracket") << "(odd" << "(odd (2)";
    }
    void namesKeepTheirBrackets()
    {
        QFETCH(QString, text);
        QFETCH(QString, after);
        KVScanResultView* p = open(2);
        fillStore(true);
        // A row the page did not build itself. The refresh finds its category by the key in column
        // 3, so this one is counted as Message next to the real Message row, whatever its text in
        // column 2.
        auto* item = new QTreeWidgetItem(0);
        item->setText(2, text);
        item->setText(3, QStringLiteral("Message"));
        tree(p)->addTopLevelItem(item);
        emitBackup(25, 0);
        emitBridge("signalLoadSMSData");
        QCOMPARE(item->text(2), after);
        // The next refresh finds the bracket it added.
        emitBridge("signalLoadCallendarData");
        QCOMPARE(item->text(2), after);
        // Deleting the item takes it out of the tree. The window is shared, and a leftover row
        // would upset the row lists that later tests compare.
        delete item;
    }

    // Keys no rule knows, and account numbers out of range, leave the row
    // as it is.
    void unknownRowsUntouched_data()
    {
        // The store has one WeChat account and row numbers count from 1, so "WeChat-0" is below
        // the range and "WeChat-7" beyond it. "message" and "Messages" show that a key has to
        // match exactly, in case and in length.
        QTest::addColumn<QString>("key");
        QTest::newRow("unknown") << "Bogus";
        QTest::newRow("other case") << "message";
        QTest::newRow("prefix only") << "Messages";
        QTest::newRow("account 0") << "WeChat-0";
        QTest::newRow("no number") << "WeChat-x";
        QTest::newRow("beyond the accounts") << "WeChat-7";
        QTest::newRow("attachments of account 0") << "WeChat Attachment-0";
        QTest::newRow("attachments beyond") << "WeChat Attachment-9";
    }
    void unknownRowsUntouched()
    {
        QFETCH(QString, key);
        KVScanResultView* p = open(3);
        fillStore(false);
        auto* item = new QTreeWidgetItem(0);
        item->setText(2, QStringLiteral("Keep (5)"));
        item->setText(3, key);
        item->setToolTip(2, QStringLiteral("tip"));
        // Taken before the loads, so that the comparison at the end proves the refreshes neither
        // enabled nor disabled the row.
        const Qt::ItemFlags flags = item->flags();
        tree(p)->addTopLevelItem(item);
        // Every load is sent, so each refresh of a whole scan passes over the odd row.
        loadAll(3);
        QCOMPARE(item->text(2), QStringLiteral("Keep (5)"));
        QCOMPARE(item->toolTip(2), QStringLiteral("tip"));
        QCOMPARE(item->flags(), flags);
        delete item;
    }

    // A refresh puts boxes with data back to Checked without running a box
    // slot or touching a record flag.
    void refreshRechecksSilently()
    {
        KVScanResultView* p = open(2);
        fillStore(true);
        emitBackup(25, 0);
        emitBridge("signalLoadSMSData");
        // The spy starts after the first load and watches the test's own change of the box as well
        // as the refresh that follows.
        QSignalSpy toViewer(p, &KVScanResultView::checkBoxChangeMessageSignal);
        p->m_pMessageCheckBox->setCheckState(Qt::PartiallyChecked);
        // The first record's flag is cleared behind the page's back. After the refresh the box is
        // Checked while this flag is still false: the refresh brings back the look of the box and
        // not the user's choice in the records.
        store().m_obLSmsSession[0].bIsChecked = false;
        emitBridge("signalLoadCallendarData");
        QCOMPARE(p->m_pMessageCheckBox->checkState(), Qt::Checked);
        QVERIFY(!store().m_obLSmsSession.at(0).bIsChecked);
        QVERIFY(store().m_obLSmsSession.at(1).bIsChecked);
        QCOMPARE(toViewer.count(), 0);
    }

    // Three WeChat accounts: the further ones get their rows after the fixed
    // rows; one without attachments gets an empty, locked attachment row.
    void furtherWeChatAccounts_data()
    {
        // Only the private data page has attachment rows, so two further accounts add two rows to
        // page 2 and four to page 3.
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("column0");
        QTest::newRow("deleted files") << 2 << QStringList{"WeChat-2", "WeChat-3"} << 20;
        QTest::newRow("private data") << 3
                                      << QStringList{"WeChat-2", "WeChat Attachment-2", "WeChat-3",
                                                     "WeChat Attachment-3"}
                                      << 23;
    }
    void furtherWeChatAccounts()
    {
        QFETCH(int, index);
        QFETCH(QStringList, extra);
        QFETCH(int, column0);
        const bool wantDeleted = index == 2;
        KVScanResultView* p = open(index);
        fillStore(wantDeleted);
        // Drops the single account that fillStore() has just added, so that exactly three remain.
        freeWeChat();
        for (int a = 0; a < 3; ++a) {
            WeChatAccount account;
            // The IDs 10, 11 and 12 differ from the row numbers on purpose: the number in
            // "WeChat-2" comes from the account's place in the list and not from its ID.
            account.nAccountID = quint64(10 + a);
            // Account a gets a + 1 sessions, so the three rows must show 1, 2 and 3 and a mix-up
            // of accounts would be seen in the counts.
            for (int s = 0; s <= a; ++s)
                account.vSession << session(wantDeleted);
            store().m_obLWeChatAccount << account;
            WeChatAttachmentAccount attachments;
            attachments.nAccountID = account.nAccountID;
            // The second account has none.
            if (a != 1)
                attachments.obLAttachmentID << attachmentHandle(wantDeleted);
            store().m_obLWeChatAttachment << attachments;
        }
        loadAll(index);
        const QStringList fixed = index == 2 ? kDeletedRows : kPrivateRows;
        QCOMPARE(rowKeys(p), fixed + extra);
        // Page 2 keeps the width of 20 that its fixed rows have, with 16 rows in all; page 3 goes
        // from 20 to 23 with its 22 rows.
        QCOMPARE(tree(p)->columnWidth(0), column0);
        // With further accounts present the first row is numbered as well, but only in its text:
        // its key is still plain "WeChat".
        QCOMPARE(row(p, QStringLiteral("WeChat"))->text(2), QStringLiteral("WeChat-1 (1)"));
        QCOMPARE(row(p, QStringLiteral("WeChat-2"))->text(2), QStringLiteral("WeChat-2 (2)"));
        QCOMPARE(row(p, QStringLiteral("WeChat-3"))->text(2), QStringLiteral("WeChat-3 (3)"));
        for (const QString& key : {QStringLiteral("WeChat-2"), QStringLiteral("WeChat-3")}) {
            CStrangeCheckbox* box = boxOf(p, row(p, key));
            QVERIFY2(box, qPrintable(key));
            QCOMPARE(box->checkState(), Qt::Checked);
            QVERIFY(boxEnabled(box));
            QVERIFY(showsIcon(box, QStringLiteral("erase_scan_wechat.png")));
        }
        if (index == 3) {
            QCOMPARE(row(p, QStringLiteral("WeChat Attachment"))->text(2), QStringLiteral("WeChat\nAttachment-1 (1)"));
            CStrangeCheckbox* none = boxOf(p, row(p, QStringLiteral("WeChat Attachment-2")));
            QVERIFY(none);
            QCOMPARE(none->checkState(), Qt::Unchecked);
            QVERIFY(!boxEnabled(none));
            QVERIFY(showsIcon(none, QStringLiteral("erase_scan_wechat_no_data.png")));
            QCOMPARE(row(p, QStringLiteral("WeChat Attachment-3"))->text(2), QStringLiteral("WeChat\nAttachment-3 (1)"));
            QCOMPARE(row(p, QStringLiteral("WeChat Attachment-3"))->toolTip(2), QStringLiteral("WeChat\nAttachment-3 (1)"));
        }
        // A reset leaves the fixed rows alone.
        p->InitWhileLeave();
        QCOMPARE(rowKeys(p), fixed);
        // The boxes of the rows gone go with them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(tree(p)->findChildren<CStrangeCheckbox*>().size(), fixed.size());
    }

    // An account without a conversation of the feature's state is dropped;
    // the attachments stay with their own account.
    void droppedWeChatAccountKeepsPairs()
    {
        KVScanResultView* p = open(3);
        fillStore(false);
        freeWeChat();
        // The sessions made below are deleted only for the middle account, 22. This page looks for
        // records that are not deleted, so 22 has nothing to show and must go.
        const quint64 ids[] = {21, 22, 23};
        for (int a = 0; a < 3; ++a) {
            WeChatAccount account;
            account.nAccountID = ids[a];
            // The second account holds deleted conversations only.
            account.vSession << session(a == 1) << session(a == 1, 2);
            store().m_obLWeChatAccount << account;
        }
        // The attachment list comes in another order.
        for (int a : {2, 1, 0}) {
            WeChatAttachmentAccount attachments;
            attachments.nAccountID = ids[a];
            for (int k = 0; k <= a; ++k)
                attachments.obLAttachmentID << attachmentHandle(false);
            store().m_obLWeChatAttachment << attachments;
        }
        loadAll(3);
        // The account is removed from the shared store itself and not merely left out of the rows.
        QCOMPARE(store().m_obLWeChatAccount.size(), 2);
        // Past the 18 fixed rows only one further account is left. Numbers are given after the
        // dropping, so account 23, third at first, is now "WeChat-2".
        QCOMPARE(rowKeys(p).mid(18), (QStringList{"WeChat-2", "WeChat Attachment-2"}));
        QCOMPARE(p->m_obLWechatAttachPhoto.size(), 2);
        // The photo lists follow the order of the accounts: 21 with one photo, then 23 with three.
        QCOMPARE(p->m_obLWechatAttachPhoto.at(0).nAccountID, ids[0]);
        QCOMPARE(p->m_obLWechatAttachPhoto.at(0).obLPhotoInfo.size(), 1);
        QCOMPARE(p->m_obLWechatAttachPhoto.at(1).nAccountID, ids[2]);
        QCOMPARE(p->m_obLWechatAttachPhoto.at(1).obLPhotoInfo.size(), 3);
        QCOMPARE(row(p, QStringLiteral("WeChat Attachment-2"))->text(2), QStringLiteral("WeChat\nAttachment-2 (3)"));
        // The store's attachment list is brought into line as well. Place 1 held account 22 before
        // the scan and holds 23 after it, so the same index means the same account in both lists.
        QCOMPARE(store().m_obLWeChatAttachment.at(1).nAccountID, ids[2]);
    }
    // Every end of the backup but success returns to the start page with the
    // tabs unlocked; the message box tells why unless the code is 1003.
    void backupEnds_data()
    {
        QTest::addColumn<int>("notify");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("box");
        QTest::newRow("failed, silent code") << 29 << 1003 << false;
        QTest::newRow("failed, no storage") << 29 << -40 << true;
        QTest::newRow("failed, unlisted code") << 29 << 5 << true;
        QTest::newRow("other end") << 3 << -4 << true;
    }
    void backupEnds()
    {
        QFETCH(int, notify);
        QFETCH(int, code);
        QFETCH(bool, box);
        KVScanResultView* p = open(3);
        // The tabs are locked by hand, as during a scan, so that finding them enabled at the end
        // proves the page unlocked them.
        m_window->SetControlWidgetEnabled(false);
        SeenMessageBox seen;
        if (box)
            answerMessageBox(4, &seen);
        emitBackup(notify, code);
        QCOMPARE(currentPage(3), ScanPages::Start);
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        if (box) {
            QCOMPARE(seen.title, QStringLiteral("Data Analysis Failed"));
            QCOMPARE(seen.text, BackupFailureText(code));
            QCOMPARE(seen.buttons, 4);
        }
        for (QPushButton* tab : m_window->findChild<QWidget*>(QStringLiteral("widgetLeft"))->findChildren<QPushButton*>())
            QVERIFY(tab->isEnabled());
        // The way back also resets the page, so no count of the broken scan stays behind.
        QCOMPARE(row(p, QStringLiteral("Message"))->text(2), QStringLiteral("Message (0)"));
    }

    void backupProgressHeldBelow100_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("50") << 50 << "50%";
        // A full 100 is never shown while the backup has not reported its end; 100 and 150 both
        // come out as "99%".
        QTest::newRow("100") << 100 << "99%";
        QTest::newRow("150") << 150 << "99%";
    }
    void backupProgressHeldBelow100()
    {
        QFETCH(int, percent);
        QFETCH(QString, shown);
        KVScanResultView* p = open(2);
        emitBackup(73, percent);
        // A progress report alone, even one of 100, must not move the page on.
        QCOMPARE(currentPage(2), ScanPages::Result);
        QCOMPARE(p->findChild<QWidget*>(QStringLiteral("widget_6"))->findChild<QLabel*>(QStringLiteral("label"))->text(),
                 shown);
    }

    // Stop during the backup: the page waits for the backup to stop, then
    // resets and shows the start page; a backup end meanwhile is not
    // followed.
    void stopDuringBackup_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << 1;
        QTest::newRow("no") << 2;
    }
    void stopDuringBackup()
    {
        QFETCH(int, answer);
        KVScanResultView* p = open(2);
        m_window->SetControlWidgetEnabled(false);
        auto* stop = p->findChild<QPushButton*>(QStringLiteral("pushButton_2"));
        SeenMessageBox seen;
        // click() runs the whole message box before it returns, so the answer is prepared first.
        answerMessageBox(answer, &seen);
        stop->click();
        QCOMPARE(seen.text, QStringLiteral("If you stop analyzing, no data can be scanned. Are you sure you want to stop?"));
        auto* status = p->findChild<QLabel*>(QStringLiteral("labelInfo_4"));
        // With "no" nothing may change: the button stays and the status text still speaks of
        // loading. cleanup() then resets the page that is left open.
        if (answer != 1) {
            QVERIFY(stop->isVisible());
            QCOMPARE(status->text(), QStringLiteral("Loading data, please wait..."));
            return;
        }
        QVERIFY(!stop->isVisible());
        QCOMPARE(status->text(), QStringLiteral("Cancelling, please wait a moment ..."));
        // The store is full and a backup end and a load are reported during the wait. The Message
        // row must still show 0, as the cancelled scan takes up neither.
        fillStore(true);
        emitBackup(25, 0);
        emitBridge("signalLoadSMSData");
        QCOMPARE(row(p, QStringLiteral("Message"))->text(2), QStringLiteral("Message (0)"));
        // The page stays on the result until the wait for the backup is over; the next line gives
        // that twenty scaled wait steps and one second more.
        QCOMPARE(currentPage(2), ScanPages::Result);
        QTRY_COMPARE_WITH_TIMEOUT(currentPage(2), ScanPages::Start, Delays::scaled(Delays::StopWait) * 20 + 1000);
        QVERIFY(m_window->findChild<QWidget*>(QStringLiteral("widgetLeft"))->findChildren<QPushButton*>().at(1)->isEnabled());
    }

    // Stop while loading ends the scan with what arrived; loads that report
    // later are not counted, neither now nor in the next scan.
    void stopWhileLoading()
    {
        KVScanResultView* p = open(2);
        fillStore(true);
        // Three loads have arrived when Stop is pressed, Call History among them, so its count of
        // 4 must survive the stop.
        loadAll(2, 3);
        answerMessageBox(1);
        p->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
        auto* back = p->findChild<KVCustomNOButton*>(QStringLiteral("btnBack"));
        QVERIFY(back->isEnabled());
        QVERIFY(ScanIsOverFlag);
        QCOMPARE(row(p, QStringLiteral("Call History"))->text(2), QStringLiteral("Call History (4)"));
        // The other ten loads, from index 3 to 12, report after the stop, and their rows have to
        // stay at 0.
        const QList<const char*> ends = loadSignals(2);
        for (int i = 3; i < ends.size(); ++i)
            emitBridge(ends.at(i));
        QCOMPARE(row(p, QStringLiteral("Note"))->text(2), QStringLiteral("Note (0)"));
        QCOMPARE(row(p, QStringLiteral("WeChat"))->text(2), QStringLiteral("WeChat (0)"));

        // A new scan needs its own thirteen loads.
        model(2)->SwitchPage(ScanPages::Start);
        open(2);
        fillStore(true);
        // Twelve loads are not enough for the new scan. Had any of the late ones from the stopped
        // scan been counted in, the total would already be thirteen here and the back button
        // enabled too early.
        loadAll(2, 12);
        QVERIFY(!back->isEnabled());
        QVERIFY(!ScanIsOverFlag);
        emitBridge("signalLoadWeChatData");
        QVERIFY(back->isEnabled());
    }

    // The end's one-second wait sleeps between events: the thread's event
    // dispatcher blocks during it (a busy wait never would).
    void endWaitSleeps()
    {
        KVScanResultView* p = open(3);
        fillStore(false);
        loadAll(3, 12);
        int blocks = 0;
        // Serves as the context of the connection. It is declared after the counter and so
        // destroyed before it, which cuts the connection before the lambda could touch a dead
        // variable.
        QObject counting;
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &counting,
                [&blocks] { ++blocks; });
        // The wait runs at full length for this one signal, so that the dispatcher has time to
        // block, and the scale then goes back to 0.001 to keep the other tests quick. emitBridge()
        // returns only after the wait, so the count can be read at once.
        Delays::setScale(1.0);
        emitBridge("signalLoadWeChatData");
        Delays::setScale(0.001);
        QVERIFY(blocks > 0);
        QVERIFY(ScanIsOverFlag);
        QVERIFY(p->findChild<KVCustomNOButton*>(QStringLiteral("btnBack"))->isEnabled());
    }

    // A reset during the end's one-second wait ends that scan there.
    void resetDuringEndWait()
    {
        KVScanResultView* p = open(3);
        fillStore(false);
        loadAll(3, 12);
        // Queued before the signal that starts the wait. A timer of 0 fires as soon as events are
        // handled, which happens inside that wait, so the reset lands in the middle of it.
        QTimer::singleShot(0, p, [p] { p->InitWhileLeave(); });
        emitBridge("signalLoadWeChatData");
        // When the wait returns, the end must notice the reset and do none of its closing work: no
        // flag, no enabled buttons, no count line.
        QVERIFY(!ScanIsOverFlag);
        QVERIFY(!p->findChild<KVCustomNOButton*>(QStringLiteral("btnBack"))->isEnabled());
        QVERIFY(!p->findChild<KVCustomNOButton*>(QStringLiteral("btnEraseNow"))->isEnabled());
        QCOMPARE(row(p, QStringLiteral("Message"))->text(2), QStringLiteral("Message (0)"));
        QVERIFY(!p->findChild<QLabel*>(QStringLiteral("label_SizeCount"))->isVisible());
    }

    // A box pressed after loading sets its records' flags (where the records
    // carry one) and tells its viewer.
    void boxPress_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        // The signal is carried as a pointer to member, so one test body can spy on a different
        // signal per row. The BoxSignal() around each value gives it the exact type of the column.
        QTest::addColumn<BoxSignal>("signal");
        // Tells whether a press changes the record flags. Bookmark and Voice Memo records do have
        // a flag, but it stays true, so they are listed with false here and still with a number of
        // flagged records.
        QTest::addColumn<bool>("flags");
        QTest::addColumn<int>("flagged");   // records of the category that carry a flag
        QTest::newRow("Message") << 2 << "Message" << BoxSignal(&KVScanResultView::checkBoxChangeMessageSignal) << true << 2;
        // Contacts carry no flag: the box only tells its viewer.
        QTest::newRow("Contact") << 2 << "Contact" << BoxSignal(&KVScanResultView::checkBoxChangeContactSignal) << false
                                 << 0;
        QTest::newRow("Bookmark") << 2 << "Bookmark" << BoxSignal(&KVScanResultView::checkBoxChangeBookmarkSignal) << false
                                  << 2;
        QTest::newRow("Voice Memo") << 2 << "Voice Memo" << BoxSignal(&KVScanResultView::checkBoxChangeVoiceMemoSignal)
                                    << false << 1;
        QTest::newRow("Calendar") << 3 << "Calendar" << BoxSignal(&KVScanResultView::checkBoxChangeCalendarSignal) << true
                                  << 3;
        QTest::newRow("Viber") << 3 << "Viber" << BoxSignal(&KVScanResultView::checkBoxChangeViberSignal) << true << 2;
        QTest::newRow("Kik attachments") << 3 << "MKik Attachment"
                                         << BoxSignal(&KVScanResultView::checkBoxChangeKikAttachmentSignal) << true << 3;
        QTest::newRow("WeChat") << 3 << "WeChat" << BoxSignal(&KVScanResultView::checkBoxChangeWechatSignal) << true << 2;
    }
    void boxPress()
    {
        QFETCH(int, index);
        QFETCH(QString, key);
        QFETCH(BoxSignal, signal);
        QFETCH(bool, flags);
        QFETCH(int, flagged);
        KVScanResultView* p = open(index);
        fillStore(index == 2);
        loadAll(index);
        CStrangeCheckbox* box = boxOf(p, row(p, key));
        QSignalSpy toViewer(p, signal);
        // Reads the flags afresh on each call. Viber and the Kik attachments are read from the
        // page's own converted lists, the others from the store. A key without a branch, such as
        // Contact, gives an empty list, which matches its 0 flagged records.
        auto checkedFlags = [p, &key] {
            QList<bool> all;
            if (key == QLatin1String("Message")) {
                // fillStore() adds three sessions and two are expected here, since the load has
                // removed from the store the one without a wanted message. The calendar list
                // shrinks from five to three in the same way.
                for (const SMS_SESSION& r : store().m_obLSmsSession)
                    all << r.bIsChecked;
            } else if (key == QLatin1String("Calendar")) {
                for (const CALENDAR& r : store().m_obLCalendarInfo)
                    all << r.bIsChecked;
            } else if (key == QLatin1String("Viber")) {
                for (const OTHER_APP& r : p->m_obLViberOtherApp)
                    all << r.bIsChecked;
            } else if (key == QLatin1String("MKik Attachment")) {
                for (const PHOTO_INFO& r : p->m_obLKikAttachPhoto)
                    all << r.bIsChecked;
            } else if (key == QLatin1String("WeChat")) {
                for (const WeChatSession* r : store().m_obLWeChatAccount.first().vSession)
                    all << r->bIsChecked;
            } else if (key == QLatin1String("Bookmark")) {
                for (const BOOKMARK& r : store().m_obLBookmark)
                    all << r.bIsChecked;
            } else if (key == QLatin1String("Voice Memo")) {
                for (const VOICEMEMO& r : store().m_obLVoiceMemo)
                    all << r.bIsChecked;
            }
            return all;
        };
        // The event goes to the label inside the box and not to the box itself, and the press
        // alone switches it, with no release needed.
        QTest::mousePress(box->findChild<QLabel*>(QStringLiteral("label")), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(box->checkState(), Qt::Unchecked);
        QCOMPARE(toViewer.count(), 1);
        QCOMPARE(toViewer.at(0).at(0).toBool(), false);
        const QList<bool> after = checkedFlags();
        QCOMPARE(after.size(), flagged);
        // Where a press sets flags, all must now be false; where it does not, all must still be
        // true.
        for (bool checked : after)
            QCOMPARE(checked, !flags);
        QTest::mousePress(box->findChild<QLabel*>(QStringLiteral("label")), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(box->checkState(), Qt::Checked);
        QCOMPARE(toViewer.last().at(0).toBool(), true);
        // After the second press all flags are true in either case, and the loop is empty for
        // Contact.
        for (bool checked : checkedFlags())
            QVERIFY(checked);
    }

    // Erase Now is enabled exactly while a box of the page's rows is on.
    void eraseNowFollowsBoxes_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("deleted files") << 2;
        QTest::newRow("private data") << 3;
    }
    void eraseNowFollowsBoxes()
    {
        QFETCH(int, index);
        KVScanResultView* p = open(index);
        fillStore(index == 2);
        loadAll(index);
        auto* eraseNow = p->findChild<KVCustomNOButton*>(QStringLiteral("btnEraseNow"));
        QVERIFY(eraseNow->isEnabled());
        // The ticked boxes are gathered before any is pressed, as each press changes the states
        // being looked at.
        QList<CStrangeCheckbox*> on;
        for (const QString& key : rowKeys(p)) {
            CStrangeCheckbox* box = boxOf(p, row(p, key));
            if (box->checkState() == Qt::Checked)
                on << box;
        }
        // Makes sure the loop below has several boxes to turn off; with one alone it would prove
        // little.
        QVERIFY(on.size() > 3);
        for (CStrangeCheckbox* box : on) {
            // Tested before each press, so Erase Now has to stay on down to the last ticked box
            // and goes off only with that one.
            QVERIFY(eraseNow->isEnabled());
            QTest::mousePress(box->findChild<QLabel*>(QStringLiteral("label")), Qt::LeftButton, {}, QPoint(4, 4));
        }
        QVERIFY(!eraseNow->isEnabled());
        // A viewer reporting some rows turns its box partial and Erase Now on.
        QVERIFY(QMetaObject::invokeMethod(p, "synchronizeCallHistoryCheckSlot", Q_ARG(int, 1)));
        QCOMPARE(p->m_pCallHistoryCheckBox->checkState(), Qt::PartiallyChecked);
        QVERIFY(eraseNow->isEnabled());
        QVERIFY(QMetaObject::invokeMethod(p, "synchronizeCallHistoryCheckSlot", Q_ARG(int, 0)));
        QVERIFY(!eraseNow->isEnabled());
    }

    void synchronize_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("state");
        // A viewer reports 2 when all its records are ticked, 1 for some and 0 for none. Any other
        // value leaves the box alone, so 7 ends with the Checked state that the load had set.
        QTest::newRow("all") << 2 << int(Qt::Checked);
        QTest::newRow("some") << 1 << int(Qt::PartiallyChecked);
        QTest::newRow("none") << 0 << int(Qt::Unchecked);
        QTest::newRow("unknown value") << 7 << int(Qt::Checked);
    }
    void synchronize()
    {
        QFETCH(int, report);
        QFETCH(int, state);
        KVScanResultView* p = open(2);
        fillStore(true);
        loadAll(2);
        QSignalSpy toViewer(p, &KVScanResultView::checkBoxChangeMessageSignal);
        QVERIFY(QMetaObject::invokeMethod(p, "synchronizeMsgCheckSlot", Q_ARG(int, report)));
        QCOMPARE(int(p->m_pMessageCheckBox->checkState()), state);
        // A report comes from the viewer, so it must not be sent back to it, or the two would
        // answer each other. Nor may it touch the record flags, which the viewer looks after.
        QCOMPARE(toViewer.count(), 0);
        for (const SMS_SESSION& s : store().m_obLSmsSession)
            QVERIFY(s.bIsChecked);
        // The first account's slot acts for account 0 only.
        QVERIFY(QMetaObject::invokeMethod(p, "synchronizeWechatCheckSlot", Q_ARG(int, 0), Q_ARG(int, 1)));
        QCOMPARE(p->m_pWechatCheckBox->checkState(), Qt::Checked);
    }

    // While loading, a report of none turns Erase Now off and one of all
    // does not turn it on; the WeChat boxes stay ticked.
    void whileLoading()
    {
        KVScanResultView* p = open(3);
        fillStore(false);
        loadAll(3, 12);
        auto* eraseNow = p->findChild<KVCustomNOButton*>(QStringLiteral("btnEraseNow"));
        // Enabled by hand, since Erase Now is still off at this stage and the test could not
        // otherwise see the slot turn it off.
        eraseNow->SetCustomButtonEnable(true);
        QVERIFY(QMetaObject::invokeMethod(p, "synchronizeMsgCheckSlot", Q_ARG(int, 0)));
        QVERIFY(!eraseNow->isEnabled());
        QVERIFY(QMetaObject::invokeMethod(p, "synchronizeMsgCheckSlot", Q_ARG(int, 2)));
        QVERIFY(!eraseNow->isEnabled());
        QSignalSpy toViewer(p, &KVScanResultView::checkBoxChangeWechatSignal);
        // Unticked directly and followed by a call of the slot, which is what a user's press would
        // amount to. While loading, the slot puts the tick back and tells no viewer.
        p->m_pWechatCheckBox->setCheckState(Qt::Unchecked);
        QVERIFY(QMetaObject::invokeMethod(p, "SlotCheckBoxChangeWechat", Q_ARG(bool, false)));
        QCOMPARE(p->m_pWechatCheckBox->checkState(), Qt::Checked);
        QCOMPARE(toViewer.count(), 0);
        // Other boxes change nothing while loading.
        QSignalSpy messages(p, &KVScanResultView::checkBoxChangeMessageSignal);
        QVERIFY(QMetaObject::invokeMethod(p, "SlotCheckBoxChangeMessage", Q_ARG(bool, false)));
        QCOMPARE(messages.count(), 0);
        // The slot ran and left the record flags alone too.
        QVERIFY(store().m_obLSmsSession.first().bIsChecked);
    }

    // The box of "WeChat-3" belongs to account 2; its viewer answers with
    // account 2 as well.
    void furtherAccountBoxes()
    {
        KVScanResultView* p = open(2);
        fillStore(true);
        freeWeChat();
        for (int a = 0; a < 3; ++a) {
            WeChatAccount account;
            // Each account has two sessions and an attachment entry with the same ID but no
            // attachments.
            account.nAccountID = quint64(30 + a);
            account.vSession << session(true) << session(true);
            store().m_obLWeChatAccount << account;
            WeChatAttachmentAccount attachments;
            attachments.nAccountID = account.nAccountID;
            store().m_obLWeChatAttachment << attachments;
        }
        loadAll(2);
        QSignalSpy toViewer(p, &KVScanResultView::checkBoxChangeWechatListSignal);
        CStrangeCheckbox* third = boxOf(p, row(p, QStringLiteral("WeChat-3")));
        QTest::mousePress(third->findChild<QLabel*>(QStringLiteral("label")), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(toViewer.count(), 1);
        // The signal carries the new state and then the account, counted from 0, so the row
        // "WeChat-3" reports 2.
        QCOMPARE(toViewer.at(0).at(1).toInt(), 2);
        for (const WeChatSession* s : store().m_obLWeChatAccount.at(2).vSession)
            QVERIFY(!s->bIsChecked);
        // The neighbour's flags are looked at as well, as a box tied to the wrong account would
        // clear those.
        for (const WeChatSession* s : store().m_obLWeChatAccount.at(1).vSession)
            QVERIFY(s->bIsChecked);
        QVERIFY(QMetaObject::invokeMethod(p, "synchronizeWechatListCheckSlot", Q_ARG(int, 1), Q_ARG(int, 2)));
        QCOMPARE(third->checkState(), Qt::PartiallyChecked);
        QCOMPARE(boxOf(p, row(p, QStringLiteral("WeChat-2")))->checkState(), Qt::Checked);
        // An account without a box is no one's.
        QVERIFY(QMetaObject::invokeMethod(p, "synchronizeWechatListCheckSlot", Q_ARG(int, 0), Q_ARG(int, 5)));
        QCOMPARE(third->checkState(), Qt::PartiallyChecked);
    }

    // A phone of many accounts: the boxes of their rows exist only while
    // the rows are in view, and a row that leaves the view and comes back
    // shows the box as it was left.
    void manyAccountsHaveBoxesInViewOnly()
    {
        KVScanResultView* p = open(3);
        fillStore(false);
        freeWeChat();
        // Far more rows than the view can hold: 39 further accounts with two rows each make 78
        // rows after the 18 fixed ones, 96 in all.
        const int accounts = 40;
        for (int a = 0; a < accounts; ++a) {
            WeChatAccount account;
            account.nAccountID = quint64(100 + a);
            account.vSession << session(false);
            store().m_obLWeChatAccount << account;
            WeChatAttachmentAccount attachments;
            attachments.nAccountID = account.nAccountID;
            // Every other account has no attachment.
            if (a % 2 == 0)
                attachments.obLAttachmentID << attachmentHandle(false);
            store().m_obLWeChatAttachment << attachments;
        }
        loadAll(3);
        QTreeWidget* t = tree(p);
        QCOMPARE(t->topLevelItemCount(), kPrivateRows.size() + 2 * (accounts - 1));
        // The rows that can be in view at once: the whole ones plus one that may be cut off. A
        // view of 300 pixels with rows of 40 gives 7 + 1 = 8.
        const int fit = t->viewport()->height() / t->visualItemRect(t->topLevelItem(0)).height() + 1;
        // Guards the test itself: with too few or too many rows in view the limits on the number
        // of boxes below would say little.
        QVERIFY(fit > 3 && fit < 20);
        // Boxes waiting for their deferred delete are still children of the tree, so they are
        // disposed of first and only living ones are counted.
        auto boxes = [t] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return t->findChildren<CStrangeCheckbox*>().size();
        };
        // What the box of a row in view shows: state, enabled, icon.
        auto shown = [t](QTreeWidgetItem* item) {
            auto* box = qobject_cast<CStrangeCheckbox*>(t->itemWidget(item, 0));
            if (!box)
                return QStringLiteral("no box");
            const bool wechat = showsIcon(box, QStringLiteral("erase_scan_wechat.png"));
            const bool none = showsIcon(box, QStringLiteral("erase_scan_wechat_no_data.png"));
            // Puts the look of a box into one string that can be stored and compared. The number
            // is the Qt check state, so "2 on wechat" is ticked, open and with the normal icon,
            // and "0 off no data" is an empty attachment row.
            return QStringLiteral("%1 %2 %3")
                .arg(int(box->checkState()))
                .arg(boxEnabled(box) ? "on" : "off")
                .arg(wechat ? "wechat" : none ? "no data" : "other");
        };
        auto inView = [t] {
            QList<QTreeWidgetItem*> rows;
            for (int i = 0; i < t->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = t->topLevelItem(i);
                // A row that is only partly in view counts too, and so it needs its box.
                if (t->visualItemRect(item).intersects(t->viewport()->rect()))
                    rows << item;
            }
            return rows;
        };
        auto boxedInView = [t, &inView] {
            const QList<QTreeWidgetItem*> rows = inView();
            return std::all_of(rows.cbegin(), rows.cend(), [t](QTreeWidgetItem* item) { return t->itemWidget(item, 0); });
        };
        // The fixed rows keep their boxes wherever the tree is scrolled, so 18 are always allowed,
        // and on top of them one for each row in view.
        QVERIFY(boxes() <= kPrivateRows.size() + fit);

        t->scrollToBottom();
        // The boxes may be made a little after the scrolling, once events are handled, so the test
        // waits for them and does not look just once.
        QTRY_VERIFY(boxedInView());
        const QList<QTreeWidgetItem*> last = inView();
        QVERIFY(last.size() > 3);
        QCOMPARE(last.last(), t->topLevelItem(t->topLevelItemCount() - 1));
        QStringList before;
        for (QTreeWidgetItem* item : last) {
            const QString key = item->text(3);
            // The number after the dash, less one, is the account's index: "WeChat Attachment-40"
            // gives 39. As 39 is odd, that account has no attachment and its box has to be empty
            // and locked.
            const int account = key.section(QLatin1Char('-'), 1).toInt() - 1;
            const bool attachments = key.startsWith(QLatin1String("WeChat Attachment-"));
            QString expected = QStringLiteral("2 on wechat");
            if (attachments && account % 2 != 0)
                expected = QStringLiteral("0 off no data");
            QCOMPARE(shown(item), expected);
            before << shown(item);
        }
        // Twice the view is allowed here, and still far fewer than the 96 boxes that one per row
        // would need.
        QVERIFY(boxes() <= kPrivateRows.size() + 2 * fit);

        // One account unticked by a press on its box, one made partial by
        // its viewer; both rows then leave the view and come back.
        QTreeWidgetItem* pressed = row(p, QStringLiteral("WeChat-%1").arg(accounts));
        QTreeWidgetItem* partial = row(p, QStringLiteral("WeChat-%1").arg(accounts - 1));
        QVERIFY(last.contains(pressed) && last.contains(partial));
        QSignalSpy toViewer(p, &KVScanResultView::checkBoxChangeWechatListSignal);
        QTest::mousePress(t->itemWidget(pressed, 0)->findChild<QLabel*>(QStringLiteral("label")), Qt::LeftButton, {},
                          QPoint(4, 4));
        QCOMPARE(toViewer.count(), 1);
        QCOMPARE(toViewer.at(0), QVariantList({false, accounts - 1}));
        QVERIFY(!store().m_obLWeChatAccount.at(accounts - 1).vSession.first()->bIsChecked);
        QVERIFY(QMetaObject::invokeMethod(p, "synchronizeWechatListCheckSlot", Q_ARG(int, 1), Q_ARG(int, accounts - 2)));
        // What is expected after the return is written down by hand for the two changed rows; the
        // rest keep what was noted before. Both stay enabled with the normal icon, since their
        // accounts still have records.
        before[last.indexOf(pressed)] = QStringLiteral("0 on wechat");
        before[last.indexOf(partial)] = QStringLiteral("1 on wechat");

        t->scrollToTop();
        QVERIFY(boxes() <= kPrivateRows.size() + fit);
        // The row's box is gone while it is out of view, so the state seen later can only come
        // from what the page has kept for the account.
        QVERIFY(!t->itemWidget(pressed, 0));
        t->scrollToBottom();
        QTRY_VERIFY(boxedInView());
        // The same rows must be in view again, or the two lists of strings could not be compared
        // place by place.
        QCOMPARE(inView(), last);
        QStringList after;
        for (QTreeWidgetItem* item : last)
            after << shown(item);
        QCOMPARE(after, before);
        // A click on a box that came back reaches its own account.
        QTest::mousePress(t->itemWidget(pressed, 0)->findChild<QLabel*>(QStringLiteral("label")), Qt::LeftButton, {},
                          QPoint(4, 4));
        // The press turns the box from unticked to ticked and names account 39, so a box that was
        // built anew is connected to the right account.
        QCOMPARE(toViewer.last(), QVariantList({true, accounts - 1}));
        QCOMPARE(shown(pressed), QStringLiteral("2 on wechat"));
    }

    // The header's "records detected." is read with its number: a scan
    // that finds nothing hides the whole line, while loading and at the end.
    void countLineWithItsNumber_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("records");
        QTest::newRow("deleted, none") << 2 << false;
        QTest::newRow("private, none") << 3 << false;
        QTest::newRow("private, some") << 3 << true;
    }
    void countLineWithItsNumber()
    {
        QFETCH(int, index);
        QFETCH(bool, records);
        KVScanResultView* p = open(index);
        auto* status = p->findChild<QLabel*>(QStringLiteral("labelInfo_4"));
        auto* count = p->findChild<QLabel*>(QStringLiteral("label_SizeCount"));
        if (records)
            fillStore(index == 2);
        else
            emptyStore();
        // Only the first load, which shows the line in the middle of a scan. The full call that
        // follows sends the backup end and that first load once more before the rest.
        loadAll(index, 1);
        QCOMPARE(status->isVisible(), records);
        loadAll(index);
        QTRY_VERIFY(ScanIsOverFlag);
        QCOMPARE(status->isVisible(), records);
        QCOMPARE(count->isVisible(), records);
        if (records)
            QCOMPARE(status->text(), QStringLiteral("records detected."));
        // The next scan shows its status again.
        model(index)->SwitchPage(ScanPages::Start);
        p->InitWhileLeave();
        open(index);
        // A scan that found nothing has hidden the label, so the next one has to show it again as
        // well as set its text.
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QStringLiteral("Loading data, please wait..."));
    }

    // The category tree shows whole rows only, at the top and scrolled, and
    // leaves less than a row empty under them; a new scan opens it (and the
    // page) at the top.
    void treeShowsWholeRows()
    {
        KVScanResultView* p = open(3);
        fillStore(false);
        loadAll(3);
        QTRY_VERIFY(ScanIsOverFlag);
        QTreeWidget* t = tree(p);
        // Hands out the pending layout requests, so that the tree has its final height before
        // anything is measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QScrollBar* bar = t->verticalScrollBar();
        QVERIFY2(bar->maximum() > 0, "the rows fit; the test needs a tree that scrolls");
        // The top, one step down and the very end. The end is the hard case, as a view whose
        // height is no multiple of the rows would cut one there.
        for (int step : {0, 1, bar->maximum()}) {
            bar->setValue(step);
            QCoreApplication::processEvents();
            const QRect view = t->viewport()->rect();
            int lowest = 0;
            int tallest = 0;
            for (int i = 0; i < t->topLevelItemCount(); ++i) {
                const QRect rect = t->visualItemRect(t->topLevelItem(i));
                if (!rect.intersects(view))
                    continue;
                // A row that touches the view at all has to lie wholly inside it.
                QVERIFY2(view.contains(rect), qPrintable(QStringLiteral("row %1 (%3..%4) cut at scroll %2, view to %5").arg(i).arg(step).arg(rect.top()).arg(rect.bottom()).arg(view.bottom())));
                lowest = qMax(lowest, rect.bottom());
                tallest = qMax(tallest, rect.height());
            }
            // The empty strip under the last whole row, to the end of the
            // room the tree's column offers (inside its margin and frame).
            const QWidget* column = t->parentWidget();
            // Both edges are brought into the coordinates of the page. If the column ends at 500
            // with a bottom margin of 9 and a frame of 1, the room ends at 490. With the last
            // row's lowest pixel at 470, the strip begins at 471 and is 19 pixels high, which
            // passes as long as a row is taller.
            const int columnBottom = column->mapTo(p, QPoint(0, column->height())).y()
                                     - column->layout()->contentsMargins().bottom() - t->frameWidth();
            // QRect::bottom() is the last pixel inside the row, hence the + 1 to get to the first
            // one below it.
            const int empty = columnBottom - t->viewport()->mapTo(p, QPoint(0, lowest + 1)).y();
            QVERIFY2(empty < tallest, qPrintable(QStringLiteral("%1 px empty under the rows").arg(empty)));
        }
        model(3)->SwitchPage(ScanPages::Start);
        p->InitWhileLeave();
        // The tree was left scrolled to its end, so opening the page again shows whether a new
        // scan goes back to the top.
        open(3);
        TIDRA_VERIFY_AT_TOP(p);
    }

    // Tree clicks before the loads are posted do nothing; afterwards the
    // first row with records is opened while loading.
    void firstRowOpensWhileLoading()
    {
        KVScanResultView* p = open(2);
        fillStore(true);
        // Remembered and compared, since a selection may be left from before and the test only
        // claims that the click changes nothing.
        const bool selectedBefore = row(p, QStringLiteral("Message"))->isSelected();
        // The signal is emitted without a real mouse click. The view itself then selects nothing,
        // and any change of the selection is the work of the page.
        emit tree(p)->itemClicked(row(p, QStringLiteral("Message")), 2);
        QCOMPARE(row(p, QStringLiteral("Message"))->isSelected(), selectedBefore);
        emitBackup(25, 0);
        emitBridge("signalLoadSMSData");
        QVERIFY(row(p, QStringLiteral("Message"))->isSelected());
        QVERIFY(!row(p, QStringLiteral("Contact"))->isSelected());
        // A click on a row without records moves nothing.
        emit tree(p)->itemClicked(row(p, QStringLiteral("Note")), 2);
        // The store does hold a note, but its load has not been reported, so the row still counts
        // 0 and cannot be opened. After this click neither row is selected.
        QVERIFY(!row(p, QStringLiteral("Note"))->isSelected());
        QVERIFY(!row(p, QStringLiteral("Message"))->isSelected());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc file has to be included at the
// end, after the class, or its meta-object would be missing at link time.
TIDRA_TEST_MAIN(TestScanResultPage)
#include "tst_scanresultpage.moc"
