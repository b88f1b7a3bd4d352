// One whole Erase Private Data run per viewer with record ticks: the user
// unticks one record by a click in the viewer, erases, scans again; the
// unticked record stays, its ticked neighbour is gone.

#include "../recordviewers/RecordViewerTools.h"
#include "SelectiveRunTest.h"

#include "CGlobalData.h"
#include "CImageShowWid.h"
#include "CallLogView.h"
#include "CallendarView.h"
#include "EraseImageControls.h"
#include "ImageGraphicsGroup.h"
#include "ImageGraphicsItem.h"
#include "ImageListGraphicsView.h"
#include "ImagePreviewControls.h"
#include "KVStyleLabel.h"
#include "KVWechatView.h"
#include "KvOtherappView.h"
#include "MessageView.h"
#include "Note.h"
#include "PhotoView.h"
#include "SafariCache.h"
#include "SafariCookie.h"
#include "SafariHistory.h"
#include "WeChatContentShow.h"

#include <QCheckBox>
#include <QLabel>
#include <functional>

using namespace SelectiveRun;
using namespace RecordViewerTools;

namespace {
// Adds the quotes only and escapes nothing, so the text must hold no quote or backslash of its own
// if the result is to stay valid JSON.
QByteArray quoted(const QByteArray& text)
{
    return '"' + text + '"';
}

// Two existing conversations, one message each.
QByteArray twoChats()
{
    // Doubles as the first-pass flag: while it is empty no separator is written, so the comma
    // falls only between the two conversations.
    QByteArray chats;
    for (const QByteArray& name : {QByteArray("Anna"), QByteArray("Ben")}) {
        // Name and handle are the same word and the text carries it too, so Anna's message reads
        // "hello Anna". The equal time stamps leave the names to tell the two records apart.
        chats += (chats.isEmpty() ? "" : ", ") + QByteArray("{\"name\": ") + quoted(name) + ", \"handle\": "
                 + quoted(name) + ", \"messages\": [{\"time\": 738800000, \"text\": \"hello " + name + "\"}]}";
    }
    // The WeChat conversation case cuts this string by position, so the 10 characters before the
    // opening bracket and the single closing brace must keep their lengths.
    return "{\"items\": [" + chats + "]}";
}

// The first row's box of the shown viewer's table, clicked; the name of
// its record (the first), or nothing when no box was unticked.
template <typename Viewer>
QString untickFirstRow(KVScanResultView* page, const QStringList& before)
{
    // Each lookup passes a null on to the next, so a missing viewer, table or check cell ends in
    // an empty name. The test then fails at its check that the name was among the records, rather
    // than crashing here.
    Viewer* viewer = ScanFixture::visibleViewer<Viewer>(page);
    KVStyleTableWidget* table = viewer ? viewer->template findChild<KVStyleTableWidget*>() : nullptr;
    KVStyleTabelWidgetCheckBox* cell = table ? checkCell(table, 0) : nullptr;
    if (!cell)
        return QString();
    clickBox(cell);
    // The name is taken from the list read before the click, not from the table. This holds only
    // if that list starts with the record shown in row 0, which each case using this helper has to
    // provide.
    return cell->checkState() == Qt::Unchecked ? before.value(0) : QString();
}

// The name of the one record of the list no longer ticked.
template <typename List, typename Name>
QString untickedName(const List& list, Name name)
{
    QStringList unticked;
    for (const auto& record : list) {
        if (!record.bIsChecked)
            unticked << name(record);
    }
    // With no record unticked, or with more than one, the answer is empty. A click that missed or
    // that cleared several ticks therefore fails the test instead of passing for a single choice.
    return unticked.size() == 1 ? unticked.first() : QString();
}

// Collects one text per record in list order, ticked or not, so the same call serves both for the
// state before erasing and for what the second scan finds.
template <typename List, typename Name>
QStringList names(const List& list, Name name)
{
    QStringList all;
    for (const auto& record : list)
        all << name(record);
    return all;
}

// One row of the test table. The test body is the same for all rows; what differs between
// categories is held in the data and the two functions. The names must be distinct within a case,
// since they are the only identity by which a record is followed from the first scan to the
// second.
struct Case
{
    const char* tag;
    const char* row;                                       // key of the category's row
    QByteArray data;                                       // the device's "data" object
    // A click that unticks one record; its name.
    std::function<QString(KVScanResultView*, const QStringList&)> untick;
    // Called before the click and again after the second scan, so it has to read the live lists
    // each time and must not hold on to an earlier result.
    std::function<QStringList(KVScanResultView*)> names;  // the records now, in viewer order
    // Stays null where no other category needs to be kept, and the test then skips that step.
    const char* keptRow = nullptr;                         // a category unticked whole first
};

// Joins the messages of the first account's conversations into one flat list. The cast to
// WeChatSMSInfo is unchecked, so the case data must produce only messages of that type.
QStringList weChatMessages()
{
    QStringList texts;
    const QList<WeChatAccount>& accounts = CGlobalData::GetInstance()->m_obLWeChatAccount;
    if (!accounts.isEmpty()) {
        for (const WeChatSession* session : accounts.first().vSession) {
            for (const WeChatSMSBase* message : session->vWeChatMsgs)
                texts << static_cast<const WeChatSMSInfo*>(message)->strContent;
        }
    }
    return texts;
}

// Built once, on the first call, and kept for the life of the program. The test can therefore hold
// a reference to an entry, and an index names the same case in the data function and in the test.
const QList<Case>& cases()
{
    static const QList<Case> all = [] {
        // The getters below outlive this lambda. Capturing d by reference is still sound, because
        // it refers to the global object itself and not to a local copy.
        CGlobalData& d = *CGlobalData::GetInstance();
        const auto title = [](const auto& r) { return r.strTitle; };
        const auto chatName = [](const OTHER_APP& c) { return c.strName; };
        QList<Case> list;
        list << Case{"messages", "Message", "{\"sms\": " + twoChats() + "}", untickFirstRow<MessageView>,
                     [&d](KVScanResultView*) { return names(d.m_obLSmsSession, [](const SMS_SESSION& s) { return s.strAddress; }); }};
        list << Case{"WhatsApp", "WhatsApp", "{\"whatsapp\": " + twoChats() + "}", untickFirstRow<KvOtherappView>,
                     [&d, chatName](KVScanResultView*) { return names(d.m_obLWhatsAppSession, chatName); }};
        // Unlike the WhatsApp list, the Viber, LINE and Kik lists are members of the scan page, so
        // these getters read from the page they are handed and need no d.
        list << Case{"Viber", "Viber", "{\"viber\": " + twoChats() + "}", untickFirstRow<KvOtherappView>,
                     [chatName](KVScanResultView* p) { return names(p->m_obLViberOtherApp, chatName); }};
        list << Case{"LINE", "LINE", "{\"line\": " + twoChats() + "}", untickFirstRow<KvOtherappView>,
                     [chatName](KVScanResultView* p) { return names(p->m_obLLineOtherApp, chatName); }};
        list << Case{"Kik", "Kik", "{\"kik\": " + twoChats() + "}", untickFirstRow<KvOtherappView>,
                     [chatName](KVScanResultView* p) { return names(p->m_obLKikOtherApp, chatName); }};
        // The threads value must be a bare array, so the wrapper made by twoChats is cut off:
        // mid(10) drops the 10 characters up to the bracket, and chopped(1) drops the last brace,
        // leaving "[...]".
        list << Case{"WeChat conversation", "WeChat",
                     "{\"wechat\": {\"items\": [{\"name\": \"wxid_a\", \"threads\": " + twoChats().mid(10).chopped(1) + "}]}}",
                     untickFirstRow<KVWechatView>, [](KVScanResultView*) {
                         QStringList chats;
                         const QList<WeChatAccount>& accounts = CGlobalData::GetInstance()->m_obLWeChatAccount;
                         // The empty vector stands in when no account was found, since first()
                         // must not be called on an empty list. The loop keeps the chosen
                         // temporary alive until it ends.
                         for (const WeChatSession* session : accounts.isEmpty() ? QVector<WeChatSession*>()
                                                                                 : accounts.first().vSession)
                             chats << session->strName;
                         return chats;
                     }};
        // Both messages sit in one conversation, so this case checks a choice inside a
        // conversation, where the case before it checks whole conversations.
        list << Case{"WeChat message", "WeChat",
                     "{\"wechat\": {\"items\": [{\"name\": \"wxid_a\", \"threads\": [{\"name\": \"Li\", \"handle\": \"li\", "
                     "\"messages\": [{\"time\": 738800000, \"text\": \"older\", \"type\": 1}, "
                     "{\"time\": 738800100, \"text\": \"newer\", \"type\": 1}]}]}]}}",
                     [](KVScanResultView* p, const QStringList&) {
                         KVWechatView* viewer = ScanFixture::visibleViewer<KVWechatView>(p);
                         if (!viewer || viewer->ShownRows().isEmpty())
                             return QString();
                         WeChatContentShow* row = viewer->ShownRows().first();
                         // A row has two check boxes, and the direction flag of its message
                         // decides which to click: "checkBox" when nIsAccept is not 0, otherwise
                         // "checkBox_2".
                         auto* box = row->findChild<QCheckBox*>(
                             QLatin1String(row->Message()->nIsAccept != 0 ? "checkBox" : "checkBox_2"));
                         // Aimed 4 pixels from the left edge at half height, where the indicator
                         // is expected. The default point is the centre of the widget, which can
                         // miss the indicator if the box is wide.
                         QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
                         // The text comes from the clicked row's own message, so it does not
                         // matter whether the viewer lists "older" or "newer" first.
                         return row->Message()->bIsChecked
                                    ? QString()
                                    : static_cast<const WeChatSMSInfo*>(row->Message())->strContent;
                     },
                     [](KVScanResultView*) { return weChatMessages(); }};
        // The later call is given first; the two times lie 100000 seconds apart.
        list << Case{"calls", "Call History",
                     "{\"calls\": {\"items\": [{\"number\": \"+15550100001\", \"time\": 738815000, \"type\": 1}, "
                     "{\"number\": \"+15550100002\", \"time\": 738715000, \"type\": 2}]}}",
                     untickFirstRow<CallLogView>,
                     [&d](KVScanResultView*) { return names(d.m_obLCallLogSession, [](const CALL_LOG_SESSION& c) { return c.strNumber; }); }};
        list << Case{"calendar", "Calendar",
                     "{\"calendar\": {\"items\": [{\"title\": \"Dentist\", \"start\": 738900000, \"end\": 738903600}, "
                     "{\"title\": \"Party\", \"start\": 738800000, \"end\": 738803600}]}}",
                     untickFirstRow<CallendarView>, [&d, title](KVScanResultView*) { return names(d.m_obLCalendarInfo, title); }};
        list << Case{"notes", "Note",
                     "{\"notes\": {\"items\": [{\"title\": \"Shopping\", \"body\": \"Milk\", \"created\": 738600000, "
                     "\"modified\": 738800000}, {\"title\": \"Trip\", \"body\": \"Oslo\", \"created\": 738600000, "
                     "\"modified\": 738700000}]}}",
                     untickFirstRow<Note>, [&d, title](KVScanResultView*) { return names(d.m_obLNoteInfo, title); }};
        list << Case{"Safari history", "Safari History",
                     "{\"safariHistory\": {\"items\": [{\"title\": \"News\", \"url\": \"https://news.example\"}, "
                     "{\"title\": \"Mail\", \"url\": \"https://mail.example\"}]}}",
                     untickFirstRow<SafariHistory>, [&d, title](KVScanResultView*) { return names(d.m_obLSafariHistory, title); }};
        // Cookies are followed by domain, not by cookie name, so the two domains have to differ.
        list << Case{"cookies", "Safari Cookie",
                     "{\"safariCookies\": {\"items\": [{\"domain\": \"a.example\", \"path\": \"/\", \"name\": \"sid\", "
                     "\"size\": 10}, {\"domain\": \"b.example\", \"path\": \"/\", \"name\": \"uid\", \"size\": 12}]}}",
                     untickFirstRow<SafariCookie>,
                     [&d](KVScanResultView*) { return names(d.m_obLSafariCookie, [](const STSafariCookieData& c) { return c.strDomain; }); }};
        list << Case{"cache", "Safari Cache",
                     "{\"safariCache\": {\"items\": [{\"site\": \"a.example\", \"files\": [{\"name\": \"a.js\", \"size\": 10}]}, "
                     "{\"site\": \"b.example\", \"files\": [{\"name\": \"b.js\", \"size\": 20}]}]}}",
                     untickFirstRow<SafariCache>, [&d, title](KVScanResultView*) { return names(d.m_obLSafariCache, title); }};
        list << Case{"photos", "Photo & Video",
                     "{\"photos\": {\"items\": [{\"name\": \"IMG_0001.JPG\", \"time\": 738800000, \"size\": 1000}, "
                     "{\"name\": \"IMG_0002.JPG\", \"time\": 738700000, \"size\": 1000}]}}",
                     [](KVScanResultView* p, const QStringList&) {
                         CImageShowWid* viewer = ScanFixture::visibleViewer<CImageShowWid>(p);
                         auto* grid = viewer ? viewer->findChild<ImageListGraphicsView*>(QStringLiteral("graphicsView")) : nullptr;
                         if (!grid || grid->groups().isEmpty())
                             return QString();
                         // Takes the first tile of the first group; the guard above has made sure
                         // that a group exists.
                         ImageGraphicsItem* tile = grid->groups().first()->allImages().first();
                         // The point (50, 50) is in the tile's own coordinates and goes through
                         // the scene to viewport pixels. The click is sent to the viewport because
                         // that is the widget of a graphics view that receives the mouse.
                         QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                                           grid->mapFromScene(tile->mapToScene(QPointF(50, 50))));
                         // Which record the tile stands for is not assumed; it is found by looking
                         // for the one photo that lost its tick.
                         return untickedName(CGlobalData::GetInstance()->m_obLPhotoInfo,
                                             [](const PHOTO_INFO& r) { return r.strFileName; });
                     },
                     [&d](KVScanResultView*) { return names(d.m_obLPhotoInfo, [](const PHOTO_INFO& r) { return r.strFileName; }); }};
        // One message holds both attachments. The last field names the "Message" row, which the
        // test unticks first so that the conversation is not erased along with the attachment that
        // should go.
        list << Case{"attachments", "SMS Attachment",
                     "{\"sms\": {\"items\": [{\"name\": \"Anna\", \"handle\": \"Anna\", \"messages\": [{\"time\": 738800000, "
                     "\"text\": \"look\", \"attachments\": [{\"name\": \"a.jpg\", \"size\": 100}, {\"name\": \"b.jpg\", "
                     "\"size\": 200}]}]}]}}",
                     [](KVScanResultView* p, const QStringList&) {
                         PhotoView* viewer = ScanFixture::visibleViewer<PhotoView>(p);
                         if (!viewer || viewer->groups().isEmpty())
                             return QString();
                         QTest::mouseClick(viewer->groups().first()->cells().first()->findChild<KVStyleLabel*>(QStringLiteral("label")),
                                           Qt::LeftButton);
                         return untickedName(p->m_obLSmsAttachPhoto, [](const PHOTO_INFO& r) { return r.strFileName; });
                     },
                     [](KVScanResultView* p) { return names(p->m_obLSmsAttachPhoto, [](const PHOTO_INFO& r) { return r.strFileName; }); },
                     "Message"};
        return list;
    }();
    return all;
}
} // namespace

// Runs the same sequence for each case: scan, untick one record, erase, return to the start page,
// scan again. The second scan reads the device afresh, so the result does not rest on what the
// window remembers.
class TestSelectiveTicks : public SelectiveRunTest
{
    Q_OBJECT

private slots:
    void untickedRecordStays_data()
    {
        QTest::addColumn<int>("index");
        // Only the index travels through the test table, so Case needs no registration as a Qt
        // meta type.
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases().at(i).tag) << i;
    }
    void untickedRecordStays()
    {
        QFETCH(int, index);
        const Case& c = cases().at(index);
        openWindow(ShellTest::device("Tick Phone", QByteArray("\"data\": " + c.data).constData()));
        KVScanResultView* p = scan(3);
        // The conversations holding the attachments are kept whole.
        if (c.keptRow) {
            CStrangeCheckbox* box = ScanFixture::boxOf(p, ScanFixture::row(p, QLatin1String(c.keptRow)));
            // A press alone is sent, near the label's corner, and the next line confirms that it
            // cleared the box before anything else depends on it.
            QTest::mousePress(box->findChild<QLabel*>(QStringLiteral("label")), Qt::LeftButton, {}, QPoint(4, 4));
            QCOMPARE(box->checkState(), Qt::Unchecked);
        }
        // Opens the category's viewer. This has to come before the untick step, whose helpers look
        // for a viewer that is already visible.
        emit ScanFixture::tree(p)->itemClicked(ScanFixture::row(p, QLatin1String(c.row)), 2);
        QCoreApplication::processEvents();
        const QStringList before = c.names(p);
        // Exactly two records are needed, because the erased one is worked out below as the other
        // of a pair.
        QCOMPARE(before.size(), 2);
        const QString kept = c.untick(p, before);
        // Also catches the empty name an untick function returns when it failed, and so guards the
        // index arithmetic that follows.
        QVERIFY(before.contains(kept));
        // With two entries, 1 minus the position gives the other one: kept at 0 means erased at 1,
        // and kept at 1 means erased at 0.
        const QString erased = before.at(1 - before.indexOf(kept));

        confirm(m_window.get(), 3, 2);
        QTRY_COMPARE_WITH_TIMEOUT(page(3), ScanPages::Finished, 60000);
        // Leaves the result page through the first button found on it. The second scan is started
        // from the start page, so the return is checked before going on.
        ScanFixture::model(3)->findChild<QStackedWidget*>()->widget(ScanPages::Finished)->findChild<QPushButton*>()->click();
        QCOMPARE(page(3), ScanPages::Start);
        // The page is fetched again because some getters read their lists from it.
        p = scan(3);
        // Compares the whole list, so a lost record, a surviving neighbour or a duplicate would
        // each fail here.
        QCOMPARE(c.names(p), QStringList{kept});
        QVERIFY(!c.names(p).contains(erased));
    }
};

// The moc include after this line is needed because the Q_OBJECT class is declared in a source
// file and not in a header.
TIDRA_TEST_MAIN(TestSelectiveTicks)
#include "tst_selectiveticks.moc"
