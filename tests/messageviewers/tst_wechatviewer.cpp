// The WeChat viewer of one account: conversation batches, message pages,
// ticks of conversations and messages, the account's state, the read-only
// form, and the message kinds of its rows.

#include "../recordviewers/RecordViewerTools.h"
#include "CSkin.h"
#include "GeneratedPicture.h"
#include "KVMessageListShowWidget.h"
#include "KVTextViewer.h"
#include "KVWechatView.h"
#include "ScanIsOverFlag.h"
#include "TestEnvironment.h"
#include "WeChatContentLabel.h"
#include "WeChatContentShow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace RecordViewerTools;

namespace {
// Accounts of heap conversations and messages, freed with the fixture.
class Accounts
{
public:
    // The structures hold plain pointers, so each conversation's messages are deleted first and
    // then the conversation. The tests declare Accounts before the view, so the view that works on
    // these pointers is destroyed first.
    ~Accounts()
    {
        for (const WeChatAccount& account : list) {
            for (WeChatSession* session : account.vSession) {
                qDeleteAll(session->vWeChatMsgs);
                delete session;
            }
        }
    }

    // counts: messages per conversation.
    WeChatAccount& add(const QVector<int>& counts, bool deleted = false)
    {
        WeChatAccount account;
        // IDs start at 1 while positions in the list start at 0; the two differ for every account,
        // so mixing them up shows in a test.
        account.nAccountID = quint64(list.size() + 1);
        for (int c = 0; c < counts.size(); ++c) {
            auto* session = new WeChatSession;
            session->strName = QStringLiteral("wxid_%1_%2").arg(list.size()).arg(c);
            session->strText1 = QStringLiteral("Friend %1").arg(c);
            session->strText2 = session->strName;
            for (int m = 0; m < counts.at(c); ++m) {
                // bIsChecked is not set here. The tests rely on messages and conversations
                // starting out ticked.
                auto* message = new WeChatSMSInfo;
                message->nIndex = m;
                message->nMsgType = 1;
                // Even messages get 0 and odd ones 1, so a page holds rows of both sides.
                message->nIsAccept = m % 2;
                message->bIsDeleted = deleted;
                // The minutes count down from 59: message 0 is at 09:59 and message 1 at 09:58, so
                // a lower index is newer. After sixty messages the times repeat, message 60 being
                // at 09:59 again.
                message->strDate = QStringLiteral("03/14/2026 09:%1:00").arg(59 - m % 60, 2, 10, QLatin1Char('0'));
                message->strContent = QStringLiteral("message %1").arg(m);
                session->vWeChatMsgs << message;
            }
            account.vSession << session;
        }
        list << account;
        // The reference points into the list, and a later add may move its elements; a test with
        // several accounts keeps only the reference from its last add.
        return list.last();
    }

    QList<WeChatAccount> list;
};

// Gives a view that is shown, loaded and laid out. index picks the account in the list; eraseType
// 0 gives the read-only form and the default 1 the form with boxes.
std::unique_ptr<KVWechatView> open(Accounts& accounts, int index = 0, int eraseType = 1)
{
    std::unique_ptr<KVWechatView> view(new KVWechatView(eraseType, accounts.list, index, nullptr));
    // A fixed size, because what scrolls and which conversations are in view depend on it.
    view->resize(594, 446);
    view->show();
    view->LoadStartData();
    // Lets the pending layout and show events run, so the tests can read positions and visibility
    // straight away.
    QCoreApplication::processEvents();
    return view;
}

KVStyleTableWidget* tableOf(KVWechatView* view)
{
    return view->findChild<KVStyleTableWidget*>(QStringLiteral("roughTWdg"));
}

void scrollColumnToTop(KVWechatView* view)
{
    // Calls the handler by name instead of moving the scroll bar, so it also runs when the column
    // is too short to scroll. onSliderChanged must stay a slot with two int arguments for this to
    // find it.
    QMetaObject::invokeMethod(view, "onSliderChanged", Q_ARG(int, 0), Q_ARG(int, 0));
}

// A row holds two boxes: "checkBox" serves messages with a nonzero nIsAccept, "checkBox_2" those
// with 0. This gives the one that belongs to the row's message.
QCheckBox* activeBox(WeChatContentShow* row)
{
    const char* name = row->Message()->nIsAccept != 0 ? "checkBox" : "checkBox_2";
    return row->findChild<QCheckBox*>(QLatin1String(name));
}

// The kind operation's row for one message, shown.
std::unique_ptr<WeChatContentShow> rowFor(WeChatSMSInfo* message)
{
    // The row keeps the message's pointer, as Message() shows in activeBox, so the callers declare
    // the message before the row and it outlives it.
    std::unique_ptr<WeChatContentShow> row(new WeChatContentShow(message, nullptr, QStringLiteral("key")));
    row->ShowMessage();
    row->show();
    QCoreApplication::processEvents();
    return row;
}

// Builds one entry for a message's vXml. The rows of kinds show where the three texts go: a link
// shows titles, type 90049 adds the extra text to the title, and a transfer adds the description.
WeChatSMSXml* item(const QString& title, const QString& desc = QString(), const QString& extra = QString())
{
    auto* xml = new WeChatSMSXml;
    xml->strText1 = title;
    xml->strText6 = desc;
    xml->strText7 = extra;
    return xml;
}

bool sameImage(const QLabel* label, const QString& file)
{
    // Images in different pixel formats compare unequal even with the same colours, so the file's
    // image is converted to the shown one's format. The null check comes first because an empty
    // label and a file that cannot be read would otherwise compare equal.
    const QImage shown = label->pixmap(Qt::ReturnByValue).toImage();
    return !shown.isNull() && shown == QImage(gSkin.GetImagePath() + file).convertToFormat(shown.format());
}
} // namespace

// Opens KVWechatView on accounts built in memory and checks that the view, its table cells, its
// message rows and the records agree after scrolling, ticking and page commands. Ticks are stored
// in the records; rows and cells only show them and are rebuilt from them. A second group builds
// single WeChatContentShow rows without a view, to check what each message kind displays and how
// large pictures and long texts are bounded.
class TestWeChatViewer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useBuiltInImages();
        // A global flag that the view consults when a box is clicked. While it is false a tick is
        // not changed, so the other tests need it to be true.
        ScanIsOverFlag = true;
    }

    // The first 51 conversations at once, the others as they come into
    // view: a jump to the end shows the last ones filled, with their cells.
    void conversationsFilledInView()
    {
        Accounts accounts;
        accounts.add(QVector<int>(120, 1));
        auto view = open(accounts);
        KVStyleTableWidget* table = tableOf(view.get());
        QCOMPARE(table->rowCount(), 120);
        QCOMPARE(view->FilledCount(), 51);
        // A small scroll stays within the rows already filled, so the count must not move.
        scrollBy(table, 1);
        QCOMPARE(view->FilledCount(), 51);
        table->scrollToBottom();
        QVERIFY(table->item(119, 1));
        QCOMPARE(table->item(119, 1)->text(), accounts.list.first().vSession.at(119)->strName);
        // The jump passed over row 80; rows in between stay empty instead of being filled on the
        // way to the end.
        QVERIFY(!table->item(80, 1));
        QVERIFY(qobject_cast<KVMessageListShowWidget*>(table->indexWidget(table->model()->index(119, 2))));
        QVERIFY(checkCell(table, 119));
    }

    void messagesComeInPages_data()
    {
        QTest::addColumn<int>("count");
        // Pages hold 20 messages: 45 messages show 20, then 40, then 45, and the repeated last
        // number says that a further scroll to the top adds nothing.
        QTest::addColumn<QVector<int>>("shown");   // rows after opening and after each scroll to the top
        QTest::newRow("19") << 19 << QVector<int>{19, 19};
        QTest::newRow("25") << 25 << QVector<int>{20, 25, 25};
        QTest::newRow("45") << 45 << QVector<int>{20, 40, 45, 45};
    }

    void messagesComeInPages()
    {
        QFETCH(int, count);
        QFETCH(QVector<int>, shown);
        Accounts accounts;
        WeChatAccount& account = accounts.add({count});
        auto view = open(accounts);
        QCOMPARE(view->CurrentKey(), account.vSession.first()->strName);
        QCOMPARE(view->ShownRows().size(), shown.first());
        // Entry 0 was checked right after opening; every later entry costs one scroll to the top.
        for (int i = 1; i < shown.size(); ++i) {
            scrollColumnToTop(view.get());
            QCOMPARE(view->ShownRows().size(), shown.at(i));
        }
        // Newest at the bottom: the column's last row is message 0.
        QWidget* column = view->findChild<QWidget*>(QStringLiteral("widget_4"));
        // ShownRows starts with the newest message while the layout runs from top to bottom, so
        // message 0 is first in the one and last in the other.
        QLayout* layout = column->layout();
        auto* last = qobject_cast<WeChatContentShow*>(layout->itemAt(layout->count() - 1)->widget());
        QVERIFY(last);
        QCOMPARE(last->Message(), account.vSession.first()->vWeChatMsgs.first());
    }

    // Scrolling a long conversation up to its first message and back down:
    // rows far from the view go, the row the user looked at stays in place,
    // rows coming back show their message's tick.
    void farPagesAreReleased()
    {
        Accounts accounts;
        WeChatAccount& account = accounts.add({200});
        const QVector<WeChatSMSBase*>& messages = account.vSession.first()->vWeChatMsgs;
        auto view = open(accounts);
        auto* pane = view->findChild<QScrollArea*>(QStringLiteral("table_Detail"));
        QScrollBar* bar = pane->verticalScrollBar();
        QLayout* column = view->findChild<QWidget*>(QStringLiteral("widget_4"))->layout();
        // The most rows that may exist at once, however long the conversation is.
        const int limit = KVWechatView::MaxShownPages * KVWechatView::PageSize;
        // Compares rows, layout and records after each turn. A failed check leaves only this
        // lambda: the test is marked as failed, but its loop goes on.
        const auto checkColumn = [&]() {
            const QVector<WeChatContentShow*>& rows = view->ShownRows();
            QVERIFY(rows.size() <= limit);
            // Counts the rows among all children of the view, so a released row must really be
            // gone and not just be out of the layout.
            QCOMPARE(view->findChildren<WeChatContentShow*>().size(), rows.size());
            QCOMPARE(column->count(), rows.size());
            for (int k = 0; k < rows.size(); ++k) {
                // Row k shows message FirstShownMessage() + k and stands k places above the
                // bottom. With 40 rows, row 0 is at layout place 39 and row 39 at place 0.
                QCOMPARE(rows.at(k)->Message(), messages.at(view->FirstShownMessage() + k));
                QCOMPARE(column->itemAt(rows.size() - 1 - k)->widget(), rows.at(k));
            }
        };
        // The row's distance from the top edge of the visible part, which is what the user
        // perceives as its place.
        const auto onScreen = [&](QWidget* row) { return row->mapTo(pane->viewport(), QPoint()).y(); };

        WeChatContentShow* newest = view->ShownRows().first();
        // Unticks message 0 through its row. That row is released on the way up, so its
        // replacement at the end can know the tick only from the message.
        activeBox(newest)->click();
        QVERIFY(!messages.first()->bIsChecked);
        QCOMPARE(bar->value(), bar->maximum());

        // The bound of 12 only keeps a broken view from looping forever: 20 of the 200 messages
        // are shown at the start and each turn adds 20, so nine turns reach the last one.
        for (int turn = 0; turn < 12 && view->ShownRows().last()->Message() != messages.last(); ++turn) {
            WeChatContentShow* top = view->ShownRows().last();
            // Stops one pixel short of the top to note the row's place; the step to 0 that follows
            // is the one that brings the next page.
            bar->setValue(1);
            const int before = onScreen(top);
            bar->setValue(0);
            QCoreApplication::processEvents();
            checkColumn();
            // The last step moved the content down by one pixel. Nothing else may have moved the
            // row, although a page came in above it and another may have gone below.
            QCOMPARE(onScreen(top), before + 1);
        }
        QCOMPARE(view->ShownRows().last()->Message(), messages.last());
        // The rows now end with message 199, so the first one shown is as far from the end as the
        // limit allows.
        QCOMPARE(view->FirstShownMessage(), 200 - limit);

        for (int turn = 0; turn < 12 && view->FirstShownMessage() > 0; ++turn) {
            WeChatContentShow* bottom = view->ShownRows().first();
            const int end = bar->maximum();
            // The same measurement at the lower end: the last step moves the content up by one
            // pixel, hence before - 1.
            bar->setValue(end - 1);
            const int before = onScreen(bottom);
            bar->setValue(end);
            QCoreApplication::processEvents();
            checkColumn();
            QCOMPARE(onScreen(bottom), before - 1);
        }
        QCOMPARE(view->FirstShownMessage(), 0);
        QVERIFY(!view->ShownRows().first()->getCheckBoxState());
        QCOMPARE(view->ConversationState(0), Qt::PartiallyChecked);
        // The neighbour is still ticked, so the row that came back took the tick of its own
        // message and not a common default.
        QVERIFY(view->ShownRows().at(1)->getCheckBoxState());
    }

    // A conversation's tick reaches every message, the rows shown and the
    // account; one message unticked makes it partial.
    void conversationAndMessageTicks()
    {
        Accounts accounts;
        WeChatAccount& account = accounts.add({3, 2});
        auto view = open(accounts, 0);
        // The signal carries the account's state and its index. The states match Qt::CheckState: 0
        // for unticked, 1 for partial, 2 for ticked.
        QSignalSpy states(view.get(), &KVWechatView::checkCheckSignal);
        KVStyleTableWidget* table = tableOf(view.get());
        WeChatSession* first = account.vSession.first();

        clickBox(checkCell(table, 0));
        QCOMPARE(checkCell(table, 0)->checkState(), Qt::Unchecked);
        QVERIFY(!first->bIsChecked);
        for (WeChatSMSBase* message : first->vWeChatMsgs)
            QVERIFY(!message->bIsChecked);
        for (WeChatContentShow* row : view->ShownRows())
            QVERIFY(!row->getCheckBoxState());
        // One of the two conversations is unticked, which makes the account partial; unticking the
        // second below brings it to 0.
        QCOMPARE(states.last(), (QList<QVariant>{1, 0}));
        clickBox(checkCell(table, 1));
        QCOMPARE(states.last(), (QList<QVariant>{0, 0}));

        clickBox(checkCell(table, 1));
        clickBox(checkCell(table, 0));
        QCOMPARE(states.last(), (QList<QVariant>{2, 0}));

        WeChatContentShow* row = view->ShownRows().first();
        activeBox(row)->click();
        QVERIFY(!row->Message()->bIsChecked);
        QCOMPARE(checkCell(table, 0)->checkState(), Qt::PartiallyChecked);
        // The conversation's own flag stays true while at least one of its messages is ticked; the
        // partial state shows only in the cell.
        QVERIFY(first->bIsChecked);
        QCOMPARE(states.last(), (QList<QVariant>{1, 0}));

        // Clicking the text toggles the box back.
        QTest::mouseClick(row->findChild<WeChatContentLabel*>(QStringLiteral("label_content")), Qt::LeftButton);
        QVERIFY(row->Message()->bIsChecked);
        QCOMPARE(checkCell(table, 0)->checkState(), Qt::Checked);
        QCOMPARE(states.last(), (QList<QVariant>{2, 0}));
    }

    // A message's box is drawn with the skin's box pictures, ticked and
    // not, as a box with those pictures in its own style sheet is.
    void messageBoxesWearTheSkin()
    {
        Accounts accounts;
        WeChatAccount& account = accounts.add({2});
        // One message unticked and one ticked, so that both pictures are compared.
        account.vSession.first()->vWeChatMsgs.at(1)->bIsChecked = false;
        auto view = open(accounts);
        QCOMPARE(view->ShownRows().size(), 2);
        const QString images = gSkin.GetImagePath();
        // Draws a widget into an image for comparison. White is filled in first because a new
        // image has undefined content and the box picture may be transparent in places; the flags
        // leave out the window background, which differs between the two parents.
        const auto drawn = [](QWidget* box) {
            QImage image(box->size(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            box->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        QWidget holder;
        for (WeChatContentShow* row : view->ShownRows()) {
            QCheckBox* box = activeBox(row);
            const bool ticked = row->Message()->bIsChecked;
            QCOMPARE(box->isChecked(), ticked);
            QCheckBox alone(&holder);
            // Images of different size are unequal, so the comparison also demands that the row's
            // box measures 12 x 12.
            alone.setFixedSize(12, 12);
            alone.setStyleSheet(QStringLiteral("QCheckBox::indicator {width: 12px; height: 12px; border-image: url(%1);}")
                                    .arg(images + (ticked ? QStringLiteral("checkState5.png") : QStringLiteral("checkState1.png"))));
            alone.setChecked(ticked);
            holder.show();
            QCOMPARE(drawn(box), drawn(&alone));
        }
    }

    // Rows of checked messages built after an unchecked one leave the
    // conversation as its messages are.
    void buildingRowsReportsNothing()
    {
        Accounts accounts;
        WeChatAccount& account = accounts.add({3});
        WeChatSession* session = account.vSession.first();
        // With this message unticked in advance, building the rows sets one box to unticked and
        // two to ticked. If that counted as clicks, the conversation's state would follow the
        // boxes instead of the messages.
        session->vWeChatMsgs.at(2)->bIsChecked = false;
        auto view = open(accounts);
        QSignalSpy states(view.get(), &KVWechatView::checkCheckSignal);
        QCOMPARE(view->ShownRows().size(), 3);
        QVERIFY(session->bIsChecked);
        QCOMPARE(checkCell(tableOf(view.get()), 0)->checkState(), Qt::PartiallyChecked);
        QCOMPARE(states.count(), 0);
    }

    void pageCommandGoesToItsAccount()
    {
        Accounts accounts;
        accounts.add({2});
        accounts.add({2});
        WeChatAccount& third = accounts.add({2, 1});
        // The view shows the account at position 2, whose nAccountID is 3. The command below has
        // to be matched by position.
        auto view = open(accounts, 2);
        // Addressed to account 1: this view must ignore it, leaving both its own account and the
        // one named untouched.
        view->receiveLeftCheckBoxState(false, 1);
        QVERIFY(third.vSession.first()->vWeChatMsgs.first()->bIsChecked);
        QVERIFY(accounts.list.at(1).vSession.first()->bIsChecked);
        // Addressed to the shown account: conversations, messages, table cells and visible rows
        // must all follow.
        view->receiveLeftCheckBoxState(false, 2);
        for (WeChatSession* session : third.vSession) {
            QVERIFY(!session->bIsChecked);
            for (WeChatSMSBase* message : session->vWeChatMsgs)
                QVERIFY(!message->bIsChecked);
        }
        QCOMPARE(checkCell(tableOf(view.get()), 1)->checkState(), Qt::Unchecked);
        for (WeChatContentShow* row : view->ShownRows())
            QVERIFY(!row->getCheckBoxState());
    }

    void scanStillLoadingKeepsTheTick()
    {
        Accounts accounts;
        WeChatAccount& account = accounts.add({2, 2});
        auto view = open(accounts);
        ScanIsOverFlag = false;
        clickBox(checkCell(tableOf(view.get()), 1));
        // Set back before the checks, because a failing check returns from the function at once
        // and the global flag would stay false for the tests after it.
        ScanIsOverFlag = true;
        QCOMPARE(checkCell(tableOf(view.get()), 1)->checkState(), Qt::Checked);
        QVERIFY(account.vSession.at(1)->vWeChatMsgs.first()->bIsChecked);
    }

    void readOnlyShowsAvatarsWithoutBoxes()
    {
        Accounts accounts;
        accounts.add({2, 2}, true);
        auto view = open(accounts, 0, 0);
        KVStyleTableWidget* table = tableOf(view.get());
        // The first column stays visible since it holds the avatar as well; only the box picture
        // inside the cell is hidden.
        QVERIFY(!table->isColumnHidden(0));
        KVStyleTabelWidgetCheckBox* cell = checkCell(table, 0);
        QVERIFY(cell && cell->isVisible());
        QVERIFY(!cell->findChild<KVStyleCheckBoxSubImageWidget*>()->isVisible());
        for (WeChatContentShow* row : view->ShownRows()) {
            QVERIFY(!row->findChild<QCheckBox*>(QStringLiteral("checkBox"))->isVisible());
            QVERIFY(!row->findChild<QCheckBox*>(QStringLiteral("checkBox_2"))->isVisible());
        }
    }

    void deviceTextIsPlain()
    {
        Accounts accounts;
        WeChatAccount& account = accounts.add({1});
        const QString markup = QStringLiteral("<b>Bo</b><img src=\"x.png\">");
        account.vSession.first()->strText1 = markup;
        // The list holds base class pointers, so the cast is needed to reach strContent; add()
        // creates every message as a WeChatSMSInfo.
        static_cast<WeChatSMSInfo*>(account.vSession.first()->vWeChatMsgs.first())->strContent = markup;
        auto view = open(accounts);
        auto* title = view->findChild<QLabel*>(QStringLiteral("label_3"));
        QCOMPARE(title->text(), markup);
        QCOMPARE(title->textFormat(), Qt::PlainText);
        auto* bubble = view->ShownRows().first()->findChild<QLabel*>(QStringLiteral("label_content"));
        QCOMPARE(bubble->textFormat(), Qt::PlainText);
        // The bubble puts line breaks into the text to wrap it. They are removed before comparing,
        // so only the characters count.
        QVERIFY(bubble->text().remove(QLatin1Char('\n')) == markup);
        shoot(view.get(), QStringLiteral("wechat-viewer-plain-text"));
    }

    void kinds_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("titles");   // vXml titles
        QTest::addColumn<QString>("expected");     // text of label_content, or of label_receiveFileName for transfers
        QTest::newRow("unknown type is text") << 10000 << QStringList() << "hello";
        QTest::newRow("link with one item") << 49 << QStringList{"One"} << "One";
        // With several items the first title is left out of this label and each of the others ends
        // with a line break.
        QTest::newRow("link with three items") << 49 << QStringList{"A", "B", "C"} << "B\r\nC\r\n";
        QTest::newRow("app 90049") << 90049 << QStringList{"App"} << "App\r\nmore";
        // Title, line break, the item's description, then the message's strText3 directly behind
        // it: "¥10.00", "Received" and "note".
        QTest::newRow("transfer with one item") << 60049 << QStringList{"¥10.00"} << "¥10.00\r\nReceivednote";
        // Only a single item is taken as a transfer's details; with two the label stays empty.
        QTest::newRow("transfer with two items") << 60049 << QStringList{"¥10.00", "x"} << "";
    }

    void kinds()
    {
        QFETCH(int, type);
        QFETCH(QStringList, titles);
        QFETCH(QString, expected);
        WeChatSMSInfo message;
        message.nMsgType = type;
        // Puts the message on the side whose transfer text is in label_receiveFileName.
        message.nIsAccept = 1;
        message.strContent = QStringLiteral("hello");
        message.strText3 = QStringLiteral("note");
        for (const QString& title : titles)
            message.vXml.push_back(item(title, QStringLiteral("Received"), QStringLiteral("more")));
        auto row = rowFor(&message);
        const char* label = type == 60049 ? "label_receiveFileName" : "label_content";
        QCOMPARE(row->findChild<QLabel*>(QLatin1String(label))->text(), expected);
        if (type == 60049)
            QCOMPARE(row->findChild<QLabel*>(QStringLiteral("label_sendFileName"))->text(), QStringLiteral("微信转账"));
    }

    // The icon by the file's name; the name on one line of its label, cut
    // in its middle when longer.
    void fileIcons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("cut");
        QTest::newRow("docx") << "report.docx" << "wechat_receive_word.png" << false;
        // The name contains both "pdf" and ".xls". The PDF icon wins, so the kind is looked for
        // anywhere in the name and PDF comes before the table format.
        QTest::newRow("pdf first") << "pdf-list.xls" << "wechat_receive_pdf.png" << false;
        QTest::newRow("zip") << "photos.zip" << "wechat_receive_zip.png" << false;
        QTest::newRow("none") << "notes.txt" << "" << false;
        QTest::newRow("long name") << "Quarterly_report_pdf_final_version_2024.pdf" << "wechat_receive_pdf.png" << true;
    }

    void fileIcons()
    {
        QFETCH(QString, name);
        QFETCH(QString, icon);
        QFETCH(bool, cut);
        WeChatSMSInfo message;
        message.nMsgType = 100049;
        message.nIsAccept = 1;
        // The name is put into both fields, so the test does not settle which of them the row
        // reads.
        message.strText7 = name;
        message.strContent = name;
        auto row = rowFor(&message);
        auto* document = row->findChild<QLabel*>(QStringLiteral("label_document"));
        if (icon.isEmpty())
            QVERIFY(document->pixmap(Qt::ReturnByValue).isNull());
        else
            QVERIFY(sameImage(document, icon));
        auto* label = row->findChild<QLabel*>(QStringLiteral("label_receiveFileName"));
        const QString shown = label->text();
        if (!cut)
            QCOMPARE(shown, name);
        QCOMPARE(shown.contains(QChar(0x2026)), cut);
        // The cut is in the middle, so both ends survive: the long name keeps "Quar" at the front
        // and ".pdf" at the back.
        QVERIFY(shown.startsWith(name.left(4)) && shown.endsWith(name.right(4)));
        QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(shown) <= label->width(), qPrintable(shown));
    }

    void pictureSizes()
    {
        QTemporaryDir dir;
        QImage image(400, 100, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = dir.filePath(QStringLiteral("wide.png"));
        QVERIFY(image.save(path));

        WeChatSMSInfo picture;
        picture.nMsgType = 3;
        picture.nIsAccept = 1;
        picture.strText8 = path;
        picture.strText9 = path;
        auto row = rowFor(&picture);
        // 400 x 100 is scaled to the width of 120 with its proportions kept: 100 x 120 / 400 = 30.
        QCOMPARE(row->findChild<QLabel*>(QStringLiteral("label_content"))->size(), QSize(120, 30));

        WeChatSMSInfo video;
        video.nMsgType = 43;
        video.nIsAccept = 0;
        // The path names a readable picture, yet a video shows the skin's default picture at a
        // fixed 100 x 100.
        video.strText9 = path;
        auto videoRow = rowFor(&video);
        auto* shown = videoRow->findChild<QLabel*>(QStringLiteral("label_content"));
        QCOMPARE(shown->size(), QSize(100, 100));
        QVERIFY(sameImage(shown, QStringLiteral("default_video.png")));
    }

    // A picture is shown at its bubble's size when its header declares no
    // more than the picture budget; beyond it nothing is decoded and the
    // failure picture stands in. Large pictures arrive off the GUI thread.
    void pictureBudget_data()
    {
        QTest::addColumn<QSize>("declared");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("small") << QSize(400, 100) << QSize(120, 30);
        QTest::newRow("large") << QSize(3000, 2000) << QSize(120, 80);
        // An invalid QSize marks the rows in which the failure picture is expected.
        QTest::newRow("over budget") << QSize(9000, 9000) << QSize();
        // 4096 x 2048 = 8388608 pixels is still accepted; one more column in the next row makes
        // 8390656 and is refused.
        QTest::newRow("at the budget") << QSize(4096, 2048) << QSize(120, 60);
        QTest::newRow("just over") << QSize(4097, 2048) << QSize();
    }

    void pictureBudget()
    {
        QFETCH(QSize, declared);
        QFETCH(QSize, shown);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture.png"));
        QVERIFY(GeneratedPicture::writePng(path, declared.width(), declared.height()));

        WeChatSMSInfo picture;
        picture.nMsgType = 3;
        picture.nIsAccept = 1;
        picture.strText8 = path;
        picture.strText9 = path;
        auto row = rowFor(&picture);
        auto* label = row->findChild<QLabel*>(QStringLiteral("label_content"));
        if (shown.isValid()) {
            // The label has its final size at once, from the declared dimensions; the pixmap may
            // follow later, which is why the next line waits for it.
            QCOMPARE(label->size(), shown);
            QTRY_COMPARE_WITH_TIMEOUT(label->pixmap(Qt::ReturnByValue).size(), shown, 60000);
        } else {
            // Builds the expected failure picture the way the bubble fits pictures, into 120 x 160
            // with proportions kept, so the test does not depend on the skin file's own size.
            const QImage failed = QPixmap(gSkin.GetImagePath() + QStringLiteral("openimg_failed.png"))
                                      .scaled(120, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                      .toImage();
            const QImage image = label->pixmap(Qt::ReturnByValue).toImage();
            QCOMPARE(image.convertToFormat(failed.format()), failed);
            QCOMPARE(label->size(), failed.size());
        }
    }

    // A text beyond the bubble's bounds shows its beginning and "…"; a
    // double click opens the whole text in a viewer that fills in pieces.
    void longTextsShowTheirBeginning_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shortened");
        QString lines;
        for (int i = 0; i < 100000; ++i)
            lines += QStringLiteral("line %1 of the message\n").arg(i);
        QTest::newRow("short") << "hello world" << false;
        // The limit itself is still shown whole; the next row has one character more and is
        // shortened.
        QTest::newRow("at the limit") << QString(KVLabel::MaxShownCharacters, QLatin1Char('a')) << false;
        QTest::newRow("one over") << QString(KVLabel::MaxShownCharacters + 1, QLatin1Char('a')) << true;
        QTest::newRow("1 MB of words") << QStringLiteral("lorem ipsum ").repeated(90000) << true;
        QTest::newRow("1 MB without a blank") << QString(1000000, QChar(0x7167)) << true;
        // Here the number of lines matters as well as the length: a bubble is bounded by
        // MaxShownLines too.
        QTest::newRow("100 000 lines") << lines << true;
    }

    void longTextsShowTheirBeginning()
    {
        QFETCH(QString, text);
        QFETCH(bool, shortened);
        WeChatSMSInfo message;
        message.nMsgType = 1;
        message.nIsAccept = 1;
        message.strContent = text;
        auto row = rowFor(&message);
        auto* label = row->findChild<WeChatContentLabel*>(QStringLiteral("label_content"));
        if (!shortened) {
            // WholeText is filled only for a shortened text, so an empty one says that the label
            // already shows everything.
            QVERIFY(label->WholeText().isEmpty());
            QCOMPARE(label->text().remove(QLatin1Char('\n')), QString(text).remove(QLatin1Char('\n')));
            return;
        }
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        // The factor of two leaves room for the line breaks that wrapping puts into the kept
        // beginning.
        QVERIFY(label->text().size() < 2 * KVLabel::MaxShownCharacters);
        QVERIFY(label->text().count(QLatin1Char('\n')) < 2 * KVLabel::MaxShownLines);
        QVERIFY(label->WholeText() == text);

        QTest::mouseDClick(label, Qt::LeftButton);
        KVTextViewer* viewer = nullptr;
        // The double click returns no pointer to the viewer, so it is searched for among the
        // application's top-level windows.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<KVTextViewer*>(window))
                viewer = found;
        }
        QVERIFY(viewer);
        QTRY_VERIFY_WITH_TIMEOUT(viewer->IsComplete(), 60000);
        // Long paragraphs are broken at blanks (or between characters).
        QString shown = viewer->Editor()->toPlainText();
        QString expected = text;
        // Where the text has blanks, the viewer may turn one into a line break, so both count as
        // equal here. Without blanks a break is inserted between characters and has to be removed
        // instead.
        if (text.contains(QLatin1Char(' '))) {
            shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
            expected.replace(QLatin1Char('\n'), QLatin1Char(' '));
        } else {
            shown.remove(QLatin1Char('\n'));
            expected.remove(QLatin1Char('\n'));
        }
        QVERIFY(shown == expected);
        viewer->close();
    }

    void deletedMessageIgnoresClicks()
    {
        WeChatSMSInfo message;
        message.nMsgType = 1;
        message.nIsAccept = 1;
        message.bIsDeleted = true;
        message.strContent = QStringLiteral("gone");
        auto row = rowFor(&message);
        QTest::mouseClick(row->findChild<WeChatContentLabel*>(QStringLiteral("label_content")), Qt::LeftButton);
        // For an ordinary message this click would toggle the tick, as conversationAndMessageTicks
        // shows; a deleted one keeps it, and its box stays hidden.
        QVERIFY(message.bIsChecked);
        QVERIFY(!row->findChild<QCheckBox*>(QStringLiteral("checkBox"))->isVisible());
    }
};

TIDRA_TEST_MAIN(TestWeChatViewer)
#include "tst_wechatviewer.moc"
