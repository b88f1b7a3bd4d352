// The text message and other-app chat viewers: conversation tables, the
// chat pane's pages of 20 (and their release far from the view), the order
// of a message's bubbles, LINE's content types, ticks and device text.

#include "BubblePlacement.h"
#include "CSkin.h"
#include "KVChatPane.h"
#include "KVMessageListShowWidget.h"
#include "KVStyleCheckBoxSubImageWidget.h"
#include "KVStyleScrollArea.h"
#include "KVStyleTabelWidgetCheckBox.h"
#include "KVStyleTableWidget.h"
#include "KvOtherappView.h"
#include "MessageView.h"
#include "MyMessageControl.h"
#include "ScanIsOverFlag.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <memory>

namespace {
// A tag that would change the look of rendered text and an image that would be loaded from disk:
// if a label took it as rich text, the angle brackets would vanish from what it shows.
const QString kMarkup = QStringLiteral("<b>Bold</b><img src=\"file:///tmp/x.png\">");

// Received unless told otherwise. Every message carries the same date text, so the tests tell
// messages apart by their text.
SMS_MESSAGE sms(const QString& text, bool sent = false)
{
    SMS_MESSAGE message;
    message.strText = text;
    message.bIsSent = sent;
    message.strDate = QStringLiteral("03/14/2026 09:26:53");
    return message;
}

// The type defaults to 0; strText1 and the attachment stay at their defaults, and tests that need
// them fill them in afterwards.
OTHER_APP_INFO chat(const QString& text, bool sent = false, int type = 0)
{
    OTHER_APP_INFO message;
    message.strText = text;
    message.bIsSent = sent;
    message.nType = type;
    message.strDate = QStringLiteral("03/14/2026 09:26:53");
    return message;
}

// Conversations of `count` messages each, message i reading "m<i>".
QList<SMS_SESSION> smsSessions(int sessions, int count)
{
    // Messages 0, 3, 6 and so on are sent, the others received, so a page mixes both sides. The
    // tick flag is not set here; the tests rely on records starting ticked.
    QList<SMS_SESSION> list;
    for (int s = 0; s < sessions; ++s) {
        SMS_SESSION session;
        // The id is the row number plus a base, so a table row can be recognised by its id:
        // conversation 119 shows 7119 here and 9119 in chats(). The two viewers' ids stay apart as
        // long as a list has fewer than 2000 entries.
        session.nID = 7000 + quint64(s);
        session.strAddress = QStringLiteral("+1555%1").arg(s);
        session.strContactName = QStringLiteral("Contact %1").arg(s);
        for (int i = 0; i < count; ++i)
            session.obLMessage << sms(QStringLiteral("m%1").arg(i), i % 3 == 0);
        list << session;
    }
    return list;
}

QList<OTHER_APP> chats(int sessions, int count)
{
    // The chat counterpart of smsSessions(), with the same texts and the same sent pattern, so one
    // expected list serves both viewers. A count of 0 gives a conversation without messages, to
    // which a test can add its own.
    QList<OTHER_APP> list;
    for (int s = 0; s < sessions; ++s) {
        OTHER_APP app;
        app.nID = 9000 + quint64(s);
        app.strName = QStringLiteral("Chat %1").arg(s);
        app.strUserID = QStringLiteral("user%1").arg(s);
        for (int i = 0; i < count; ++i)
            app.vMessage << chat(QStringLiteral("m%1").arg(i), i % 3 == 0);
        list << app;
    }
    return list;
}

// A template, since it calls LoadStartData() on the concrete viewer. The view gets its size and is
// shown before it is filled, so the fill works with the final geometry; the second pass over the
// events takes what the first left queued.
template <typename View>
void showView(View* view)
{
    view->resize(654, 492);
    view->show();
    view->LoadStartData();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The view works on the caller's list, not on a copy: tests read ticks back from the records they
// passed in. An empty list has no first conversation, so nothing is waited for then.
std::unique_ptr<MessageView> openSms(QList<SMS_SESSION>* list, int eraseType = 1)
{
    std::unique_ptr<MessageView> view(new MessageView(eraseType, list));
    // The spy has to exist before the fill, or a signal sent early would be missed. If the wait
    // runs out, the view is returned as it stands and the caller's own comparisons fail; QVERIFY
    // cannot be used here, because it returns without a value.
    QSignalSpy shown(view.get(), &MessageView::conversationShown);
    view->resize(654, 492);
    view->show();
    view->LoadStartData();
    // The first conversation comes in a turn of its own; then the layout settles.
    if (!list->isEmpty() && !shown.wait(20000))
        return view;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return view;
}

std::unique_ptr<KvOtherappView> openChats(QList<OTHER_APP>* list, int app = KvOtherappView::WhatsApp,
                                          int eraseType = 1)
{
    std::unique_ptr<KvOtherappView> view(new KvOtherappView(app, eraseType, list));
    showView(view.get());
    return view;
}

// Takes the first table found below the view, null if there is none.
KVStyleTableWidget* tableOf(QWidget* view)
{
    return view->findChild<KVStyleTableWidget*>();
}

// Found by object name: in spite of that name this is the scroll area holding the bubbles, not a
// table.
KVStyleScrollArea* paneOf(QWidget* view)
{
    return view->findChild<KVStyleScrollArea*>(QStringLiteral("table_Detail"));
}

// Object names repeat between widgets: "label" is the header name in the text message viewer and
// the content in a bubble. The widget passed in decides which one is meant, so pass the bubble
// itself when its content is wanted.
QLabel* labelOf(QWidget* widget, const char* name)
{
    return widget->findChild<QLabel*>(QLatin1String(name));
}

// What a bubble shows: its text (line breaks of the label removed), or the
// kind of picture.
QString shown(MyMessageControl* bubble)
{
    QLabel* content = labelOf(bubble, "label");
    const QPixmap picture = content->pixmap(Qt::ReturnByValue);
    if (picture.isNull())
        return content->text().remove(QLatin1Char('\n'));
    // The picture is compared pixel by pixel with the known icons, so an icon gets its name only
    // if the label holds it unscaled. The name is the part before the dot: "default_video.png"
    // gives "default_video".
    const QImage image = picture.toImage();
    const QString folder = gSkin.GetImagePath();
    for (const char* name : {"default_video.png", "wechat_receive_voice.png", "wechat_send_voice.png",
                             "wechat_receive_business_card.png", "wechat_send_business_card.png"}) {
        if (image == QPixmap(folder + QLatin1String(name)).toImage())
            return QString::fromLatin1(name).section(QLatin1Char('.'), 0, 0);
    }
    // Reached only when no icon matched. The 40 x 40 files of writeImage() stand in the bubble at
    // 180 x 180, so that size means a loaded picture; another size is reported as failed.
    return picture.size() == QSize(180, 180) ? QStringLiteral("picture") : QStringLiteral("failed");
}

QStringList shownAll(const QVector<MyMessageControl*>& bubbles)
{
    QStringList texts;
    for (MyMessageControl* bubble : bubbles)
        texts << shown(bubble);
    return texts;
}

// One entry per bubble, in the order given; a bubble without a date adds an empty string, so
// positions still match those of shownAll().
QStringList dates(const QVector<MyMessageControl*>& bubbles)
{
    QStringList texts;
    for (MyMessageControl* bubble : bubbles)
        texts << labelOf(bubble, "label_2")->text();
    return texts;
}

// "m<last>" ... "m<first>": a range of messages as the pane shows them.
QStringList messages(int first, int last)
{
    // Message 0 is the newest and stands at the bottom, so the list counts down: messages(0, 2)
    // gives m2, m1, m0, which is the top to bottom order of Bubbles().
    QStringList texts;
    for (int i = last; i >= first; --i)
        texts << QStringLiteral("m%1").arg(i);
    return texts;
}

// The user scrolls the pane to its top; the layout settles.
void scrollToTop(QWidget* view)
{
    // Setting a bar that is already at 0 emits nothing. Repeated calls still fetch page after page
    // because the view stays on its old messages, which moves the bar off 0 once a page has been
    // added above them.
    paneOf(view)->verticalScrollBar()->setValue(0);
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// The position as seen on screen: the place in the content less the scroll offset. The widget must
// lie inside the pane, as mapTo() needs the viewport among its parents.
int viewportY(QWidget* view, QWidget* widget)
{
    return widget->mapTo(paneOf(view)->viewport(), QPoint(0, 0)).y();
}

// The file lives only as long as `dir`, which removes its folder when destroyed, so the directory
// must outlast the view's reading. The format follows from the suffix of the name.
QString writeImage(QTemporaryDir& dir, const QString& name, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

// Renders the tip as rich text and reads back the visible characters. Escaped markup such as
// "&lt;b&gt;" comes back as "<b>", while markup left unescaped would lose its tags and fail the
// comparison.
QString shownTip(const QString& tip)
{
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}
} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name, which then runs once for each row.
class TestChatViewers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // shown() appends file names straight to this path, so the closing slash is needed.
        gSkin.SetImagePath(QStringLiteral(":/Resources/"));
        gSkin.SetImagePathEx(QStringLiteral(":/Resources_2k/"));
    }
    // The flag is global and scanInProgress() turns it off. Setting it before each test and each
    // row keeps a failure halfway through that test from changing the ones after it.
    void init() { ScanIsOverFlag = true; }

    // Pages of 20, older ones above on each return to the top, the view
    // staying on the messages it showed; in both viewers.
    void paging_data()
    {
        QTest::addColumn<bool>("sms");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("lastShown");
        // After the first fill and each of three returns to the top: the
        // oldest message shown.
        QTest::newRow("sms 19") << true << 19 << QList<int>{18, 18, 18, 18};
        // Exactly one page: a return to the top finds nothing older, and the oldest message stays
        // m19.
        QTest::newRow("sms 20") << true << 20 << QList<int>{19, 19, 19, 19};
        // The first page ends at m19 and the second at m39; the third holds only the five messages
        // m40 to m44. The last return to the top has nothing left to add, so 44 stands twice.
        QTest::newRow("sms 45") << true << 45 << QList<int>{19, 39, 44, 44};
        QTest::newRow("chat 19") << false << 19 << QList<int>{18, 18, 18, 18};
        QTest::newRow("chat 20") << false << 20 << QList<int>{19, 19, 19, 19};
        QTest::newRow("chat 45") << false << 45 << QList<int>{19, 39, 44, 44};
    }
    void paging()
    {
        QFETCH(bool, sms);
        QFETCH(int, count);
        QFETCH(QList<int>, lastShown);
        QList<SMS_SESSION> smsList = smsSessions(2, count);
        QList<OTHER_APP> chatList = chats(2, count);
        std::unique_ptr<QWidget> view;
        std::function<QVector<MyMessageControl*>()> bubbles;
        if (sms) {
            auto made = openSms(&smsList);
            // The lambda keeps the plain pointer to the concrete viewer, because Bubbles() is not
            // reachable through QWidget. Moving the unique_ptr afterwards leaves the object where
            // it is, so the pointer stays good while `view` lives.
            bubbles = [v = made.get()] { return v->Bubbles(); };
            view = std::move(made);
        } else {
            auto made = openChats(&chatList);
            bubbles = [v = made.get()] { return v->Bubbles(); };
            view = std::move(made);
        }
        QScrollBar* bar = paneOf(view.get())->verticalScrollBar();
        QCOMPARE(shownAll(bubbles()), messages(0, lastShown.at(0)));
        // The newest message in view.
        QCOMPARE(bar->value(), bar->maximum());
        for (int step = 1; step < lastShown.size(); ++step) {
            // Where the oldest message shown stands once the view reaches the top.
            MyMessageControl* top = bubbles().first();
            // Measured within the content, which equals the place in the viewport once the bar is
            // at 0. After the older page has gone in above, the same bubble must stand at that
            // same viewport height, or the user would see the messages jump.
            const int before = top->mapTo(paneOf(view.get())->widget(), QPoint(0, 0)).y();
            scrollToTop(view.get());
            // From the top: the oldest message shown down to the newest of
            // the pages still built.
            const QStringList all = shownAll(bubbles());
            // Pages at the newest end may have been released, so only the leading part is
            // compared. With 45 messages and the newest page gone, the pane would give m44 to m20,
            // checked against the first 25 expected texts.
            QCOMPARE(all, messages(0, lastShown.at(step)).mid(0, all.size()));
            // Keeps the comparison above from passing on an empty or nearly empty pane.
            QVERIFY(all.size() >= qMin(count, 20));
            QCOMPARE(viewportY(view.get(), top), before);
        }
    }

    // Pages far from the view give up their bubbles and get the same ones
    // back, at the same place, when the view returns.
    void farPagesReleased()
    {
        // 400 messages make 20 pages, so each of the eleven returns to the top below still finds
        // an older page.
        QList<OTHER_APP> list = chats(1, 400);
        auto view = openChats(&list);
        KVChatPane* pane = view->Pane();
        QScrollBar* bar = paneOf(view.get())->verticalScrollBar();
        QWidget* content = paneOf(view.get())->widget();
        // A QPointer turns null when its object is deleted, which a plain pointer could not show.
        QPointer<MyMessageControl> newest = view->Bubbles().last();
        // Distance of the newest bubble from the bottom of the pane.
        const int fromBottom = content->height() - newest->mapTo(content, QPoint(0, 0)).y();
        const QStringList newestPage = shownAll(view->Bubbles());
        // Eleven returns to the top add eleven pages to the first one: 12 pages, 240 messages, the
        // oldest being m239.
        for (int page = 1; page < 12; ++page)
            scrollToTop(view.get());
        QCOMPARE(pane->PageCount(), 12);
        QVERIFY(pane->BuiltPageCount() < pane->PageCount());
        QVERIFY(view->Bubbles().size() <= 6 * 20);
        // Deleted, not merely left out (a new bubble may get its address).
        QVERIFY(newest.isNull());
        QCOMPARE(shownAll(view->Bubbles()).first(), QStringLiteral("m239"));
        // Back at the newest messages: rebuilt in place.
        bar->setValue(bar->maximum());
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        const QVector<MyMessageControl*> rebuilt = view->Bubbles();
        // Other pages may be built as well, so the newest page is cut from the end of the list.
        QCOMPARE(shownAll(rebuilt).mid(rebuilt.size() - newestPage.size()), newestPage);
        QCOMPARE(pane->PageCount(), 12);
        // Same distance from the bottom as at the start: the space kept for the released page
        // matches the rebuilt bubbles. If it did not, the content would change its height and the
        // bar would leave its maximum.
        QCOMPARE(content->height() - rebuilt.last()->mapTo(content, QPoint(0, 0)).y(), fromBottom);
        QCOMPARE(bar->value(), bar->maximum());
    }

    // Sent and received texts and pictures, in both viewers: sent at the
    // right in the sender's colour, received at the left in grey.
    void bubbleSidesAndColours_data()
    {
        QTest::addColumn<bool>("otherApp");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("colour");   // of the content label; empty: white picture bubble
        QTest::newRow("sms sent text") << false << true << false << "right" << "rgb(127,188,255)";
        QTest::newRow("sms received text") << false << false << false << "left" << "rgb(230,230,230)";
        QTest::newRow("sms sent picture") << false << true << true << "right" << QString();
        QTest::newRow("sms received picture") << false << false << true << "left" << QString();
        QTest::newRow("chat sent text") << true << true << false << "right" << "rgb(127,188,255)";
        // The style sheets are compared as text, so the spaces count: this viewer writes them
        // after the commas for its received grey, the other rows do not.
        QTest::newRow("chat received text") << true << false << false << "left" << "rgb(224, 223, 228)";
        QTest::newRow("chat sent picture") << true << true << true << "right" << QString();
        QTest::newRow("chat received picture") << true << false << true << "left" << QString();
    }
    void bubbleSidesAndColours()
    {
        QFETCH(bool, otherApp);
        QFETCH(bool, sent);
        QFETCH(bool, picture);
        QFETCH(QString, side);
        QFETCH(QString, colour);
        QTemporaryDir dir;
        const QString file = writeImage(dir, "p.png", {40, 40});
        QVector<MyMessageControl*> bubbles;
        std::unique_ptr<QWidget> view;
        QList<SMS_SESSION> smsList;
        QList<OTHER_APP> chatList;
        if (otherApp) {
            OTHER_APP app;
            app.nID = 1;
            app.strName = QStringLiteral("Chat");
            // A picture row has an empty text, so that the message gives one bubble and not a text
            // bubble as well.
            OTHER_APP_INFO message = chat(picture ? QString() : QStringLiteral("hi"), sent);
            message.bHasAttachment = picture;
            // The path is set for text rows too; bHasAttachment alone decides whether a picture
            // shows.
            message.stAttachment.strFilePath = file;
            app.vMessage << message;
            chatList << app;
            auto opened = openChats(&chatList);
            bubbles = opened->Bubbles();
            // The bubbles are plain pointers into the view, so ownership moves to the outer
            // variable; left in `opened`, the view and its bubbles would be gone at the end of
            // this block.
            view = std::move(opened);
        } else {
            SMS_SESSION session;
            session.nID = 1;
            session.strAddress = QStringLiteral("+15550001");
            SMS_MESSAGE message = sms(picture ? QString() : QStringLiteral("hi"), sent);
            if (picture)
                message.obLAttachment << STSmsMessageAttachmentInfo{QStringLiteral("p"), file};
            session.obLMessage << message;
            smsList << session;
            auto opened = openSms(&smsList);
            bubbles = opened->Bubbles();
            view = std::move(opened);
        }
        QCOMPARE(bubbles.size(), 1);
        MyMessageControl* bubble = bubbles.first();
        QCOMPARE(shown(bubble), picture ? QStringLiteral("picture") : QStringLiteral("hi"));
        QCOMPARE(placement(bubble), side);
        QLabel* content = labelOf(bubble, "label");
        if (colour.isEmpty()) {
            QCOMPARE(content->alignment() & Qt::AlignHorizontal_Mask, sent ? Qt::AlignRight : Qt::AlignLeft);
            QVERIFY(content->styleSheet().startsWith(QStringLiteral("background-color: rgb(255, 255, 255)")));
        } else {
            QVERIFY2(content->styleSheet().startsWith(QStringLiteral("background-color: ") + colour),
                     qPrintable(content->styleSheet()));
            // The search also matches the end of "background-color: rgb(255, 255, 255)". It tells
            // the white text of sent bubbles only because a text bubble's own background, checked
            // just before, is not white.
            QCOMPARE(content->styleSheet().contains(QStringLiteral("color: rgb(255, 255, 255)")), sent);
        }
    }

    // One message: its text with the date on top, then its attachments from
    // the last to the first, the first carrying the date.
    void orderWithinAMessage()
    {
        QTemporaryDir dir;
        SMS_SESSION session;
        session.nID = 1;
        session.strAddress = QStringLiteral("+15550001");
        SMS_MESSAGE message = sms(QStringLiteral("look"), true);
        // Attachment a can be loaded and b does not exist, so the two results differ and show the
        // order in which they were built.
        message.obLAttachment << STSmsMessageAttachmentInfo{QStringLiteral("a"), writeImage(dir, "a.png", {40, 40})}
                              << STSmsMessageAttachmentInfo{QStringLiteral("b"), QStringLiteral("/nonexistent/b.png")};
        session.obLMessage << message;
        QList<SMS_SESSION> list{session};
        auto view = openSms(&list);
        const QVector<MyMessageControl*> bubbles = view->Bubbles();
        // Top to bottom: the text, then b as failed, then a as a picture. The date stands on the
        // text and on a, while b has none. The extra brackets keep the commas of the list from
        // splitting the macro's arguments.
        QCOMPARE(shownAll(bubbles), (QStringList{"look", "failed", "picture"}));
        QCOMPARE(dates(bubbles), (QStringList{message.strDate, QString(), message.strDate}));
    }

    // What LINE shows of each content type; other apps show every text.
    void lineTypes_data()
    {
        QTest::addColumn<int>("app");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("attachment");
        QTest::addColumn<QStringList>("bubbles");
        // Data columns are checked by type, so the enumerator is turned into an int before it goes
        // into a row.
        const int line = KvOtherappView::Line;
        QTest::newRow("line text") << line << 0 << false << QStringList{"hi"};
        QTest::newRow("line picture") << line << 1 << false << QStringList{"picture"};
        // Two sources give two pictures: the type 1 content read from strText1, then the
        // attachment.
        QTest::newRow("line picture and attachment") << line << 1 << true << QStringList{"picture", "picture"};
        QTest::newRow("line video") << line << 2 << false << QStringList{"default_video"};
        QTest::newRow("line voice") << line << 3 << false << QStringList{"wechat_receive_voice"};
        QTest::newRow("line card") << line << 13 << false << QStringList{"wechat_receive_business_card"};
        QTest::newRow("line 17") << line << 17 << false << QStringList{};
        QTest::newRow("line 106") << line << 106 << false << QStringList{};
        QTest::newRow("line other") << line << 7 << false << QStringList{"hi"};
        QTest::newRow("whatsapp 17") << int(KvOtherappView::WhatsApp) << 17 << false << QStringList{"hi"};
        QTest::newRow("kik 1") << int(KvOtherappView::Kik) << 1 << true << QStringList{"hi", "picture"};
        QTest::newRow("viber 2") << int(KvOtherappView::Viber) << 2 << false << QStringList{"hi"};
    }
    void lineTypes()
    {
        QFETCH(int, app);
        QFETCH(int, type);
        QFETCH(bool, attachment);
        QFETCH(QStringList, bubbles);
        QTemporaryDir dir;
        const QString picture = writeImage(dir, "p.png", {40, 40});
        OTHER_APP conversation;
        conversation.nID = 5;
        conversation.strName = QStringLiteral("n");
        OTHER_APP_INFO message = chat(QStringLiteral("hi"), false, type);
        // The picture path is put in both places, so the type and the attachment flag of the row
        // decide what appears. The message is received, which is why the rows expect the receive
        // versions of the icons.
        message.strText1 = picture;
        message.bHasAttachment = attachment;
        message.stAttachment.strFilePath = picture;
        conversation.vMessage << message;
        QList<OTHER_APP> list{conversation};
        auto view = openChats(&list, app);
        QCOMPARE(shownAll(view->Bubbles()), bubbles);
    }

    void titles_data()
    {
        QTest::addColumn<int>("app");
        QTest::addColumn<QString>("title");
        QTest::newRow("kik") << 0 << "Kik";
        QTest::newRow("line") << 1 << "Line";
        QTest::newRow("viber") << 2 << "Viber";
        QTest::newRow("whatsapp") << 3 << "WhatsApp";
        // A number outside the known apps falls back to the WhatsApp title.
        QTest::newRow("other") << 9 << "WhatsApp";
    }
    void titles()
    {
        QFETCH(int, app);
        QFETCH(QString, title);
        // The list is empty and the view is neither filled nor shown: the constructor alone sets
        // the title.
        QList<OTHER_APP> list;
        KvOtherappView view(app, 1, &list);
        QCOMPARE(labelOf(&view, "label_4")->text(), title);
    }

    // The text message caption and header name: bold address at the first
    // fill only, the first conversation not made current.
    void smsHeader()
    {
        QList<SMS_SESSION> list = smsSessions(2, 3);
        // Without a contact name the header falls back to the address.
        list[0].strContactName.clear();
        auto view = openSms(&list);
        QLabel* name = labelOf(view.get(), "label");
        QCOMPARE(labelOf(view.get(), "label_2")->text(), QStringLiteral("Text Messages"));
        QCOMPARE(name->text(), list[0].strAddress);
        QVERIFY(name->font().bold());
        KVStyleTableWidget* table = tableOf(view.get());
        // The first click on the row shown at start shows it again, now plain.
        emit table->cellClicked(0, 3);
        QVERIFY(!name->font().bold());
        emit table->cellClicked(1, 3);
        QCOMPARE(name->text(), QStringLiteral("Contact 1"));
    }

    // A viewer filled while hidden makes no bubble; shown, it makes the
    // first conversation's in a turn of its own and tells it; a row clicked
    // first wins over that first conversation.
    void firstConversationWaitsForTheViewerToBeShown()
    {
        QList<SMS_SESSION> list = smsSessions(2, 3);
        MessageView view(1, &list);
        view.resize(654, 492);
        QSignalSpy shown(&view, &MessageView::conversationShown);
        view.LoadStartData();
        QCoreApplication::processEvents();
        QVERIFY(view.Bubbles().isEmpty());
        QCOMPARE(shown.count(), 0);
        view.show();
        // No events have run since show(), so the conversation is still pending.
        QVERIFY(view.Bubbles().isEmpty());
        QVERIFY(shown.wait(20000));
        QCOMPARE(shownAll(view.Bubbles()), messages(0, 2));
        QCOMPARE(labelOf(&view, "label")->text(), QStringLiteral("Contact 0"));

        view.hide();
        view.LoadStartData();
        view.show();
        emit tableOf(&view)->cellClicked(1, 3);
        QCoreApplication::processEvents();
        // Still the one signal of the first part: the click dropped the pending first
        // conversation, and a conversation opened by a click is not announced.
        QCOMPARE(shown.count(), 1);
        QCOMPARE(labelOf(&view, "label")->text(), QStringLiteral("Contact 1"));
    }

    // Ticks before the scan is over: the box returns to ticked, the record
    // keeps its flag; the chat viewer ignores the page's command then.
    void scanInProgress()
    {
        QList<SMS_SESSION> smsList = smsSessions(3, 2);
        QList<OTHER_APP> chatList = chats(3, 2);
        auto smsView = openSms(&smsList);
        auto chatView = openChats(&chatList);
        ScanIsOverFlag = false;
        for (KVRecordTableView* view :
             {static_cast<KVRecordTableView*>(smsView.get()), static_cast<KVRecordTableView*>(chatView.get())}) {
            KVStyleTableWidget* table = tableOf(view);
            // The tick boxes are in column 0; row 1 is used, so the rows around it show whether
            // others are touched.
            auto* cell = qobject_cast<KVStyleTabelWidgetCheckBox*>(table->cellWidget(1, 0));
            QVERIFY(cell);
            QSignalSpy reports(view, &KVRecordTableView::checkCheckSignal);
            QTest::mouseClick(cell->findChild<KVStyleCheckBoxSubImageWidget*>(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(6, 6));
            QCOMPARE(cell->checkState(), Qt::Checked);
            QCOMPARE(reports.size(), 1);
            // The report is a Qt::CheckState as a number: 2 all ticked, 1 some, 0 none. It is 2
            // because the refused click left all three records ticked.
            QCOMPARE(reports.first().first().toInt(), 2);
        }
        QVERIFY(smsList[1].bIsChecked);
        QVERIFY(chatList[1].bIsChecked);
        // A new spy, so the report from the click above is not counted.
        QSignalSpy reports(chatView.get(), &KvOtherappView::checkCheckSignal);
        chatView->receiveLeftCheckBoxState(false);
        QVERIFY(chatList[0].bIsChecked && chatList[2].bIsChecked);
        QCOMPARE(reports.size(), 0);
        // Once the scan is over the command goes through and is reported.
        ScanIsOverFlag = true;
        chatView->receiveLeftCheckBoxState(false);
        QVERIFY(!chatList[0].bIsChecked && !chatList[2].bIsChecked);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first().first().toInt(), 0);
        // The text message viewer takes the command without a report.
        QSignalSpy smsReports(smsView.get(), &MessageView::checkCheckSignal);
        smsView->receiveLeftCheckBoxState(false);
        QVERIFY(!smsList[2].bIsChecked);
        QCOMPARE(smsReports.size(), 0);
    }

    // A tick writes its conversation; the whole list's state follows.
    void ticks()
    {
        QList<OTHER_APP> list = chats(3, 2);
        auto view = openChats(&list);
        QSignalSpy reports(view.get(), &KvOtherappView::checkCheckSignal);
        auto* cell = qobject_cast<KVStyleTabelWidgetCheckBox*>(tableOf(view.get())->cellWidget(2, 0));
        QTest::mouseClick(cell->findChild<KVStyleCheckBoxSubImageWidget*>(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(6, 6));
        QVERIFY(!list[2].bIsChecked);
        QVERIFY(list[1].bIsChecked);
        // One of three conversations is unticked, which makes the list partially checked.
        QCOMPARE(reports.last().first().toInt(), 1);
    }

    void eraseTypeZeroHidesTicks_data()
    {
        QTest::addColumn<bool>("sms");
        QTest::newRow("sms") << true;
        QTest::newRow("chat") << false;
    }
    void eraseTypeZeroHidesTicks()
    {
        QFETCH(bool, sms);
        QList<SMS_SESSION> smsList = smsSessions(2, 2);
        QList<OTHER_APP> chatList = chats(2, 2);
        std::unique_ptr<QWidget> view;
        if (sms)
            view = openSms(&smsList, 0);
        else
            view = openChats(&chatList, KvOtherappView::WhatsApp, 0);
        KVStyleTableWidget* table = tableOf(view.get());
        QVERIFY(table->isColumnHidden(0));
        // The name column is the last one, 3 for text messages and 2 for chats; hidden columns
        // still count, so the index is the same without ticks.
        const int nameColumn = table->columnCount() - 1;
        emit table->cellClicked(1, nameColumn);
        const QString header = labelOf(view.get(), sms ? "label" : "label_3")->text();
        QVERIFY2(header.contains(QLatin1String(sms ? "Contact 1" : "Chat 1")), qPrintable(header));
    }

    // 120 conversations: 51 rows at start, the others as they come into
    // view; the list's state counts the unfilled rows by their flags.
    void rowsFilledInView_data()
    {
        QTest::addColumn<bool>("sms");
        QTest::newRow("sms") << true;
        QTest::newRow("chat") << false;
    }
    void rowsFilledInView()
    {
        QFETCH(bool, sms);
        QList<SMS_SESSION> smsList = smsSessions(120, 1);
        QList<OTHER_APP> chatList = chats(120, 1);
        // Row 110 lies well beyond the 51 rows filled at the start, so at first its state is known
        // only from this flag.
        smsList[110].bIsChecked = false;
        chatList[110].bIsChecked = false;
        std::unique_ptr<KVRecordTableView> view;
        if (sms)
            view = openSms(&smsList);
        else
            view = openChats(&chatList);
        KVStyleTableWidget* table = tableOf(view.get());
        QCOMPARE(table->rowCount(), 120);
        QCOMPARE(view->FilledCount(), 51);
        QVERIFY(table->item(50, 1) && !table->item(51, 1));
        QScrollBar* bar = table->verticalScrollBar();
        // A small step stays within the rows already filled, so nothing is added.
        bar->setValue(bar->value() + 1);
        QCOMPARE(view->FilledCount(), 51);
        bar->setValue(bar->maximum());
        QCOMPARE(table->item(119, 1)->text(), QString::number(sms ? 7119 : 9119));
        // Rows jumped over on the way to the end stay empty: only those near the new view are
        // filled.
        QVERIFY(!table->item(80, 1));
        QVERIFY(qobject_cast<KVMessageListShowWidget*>(table->indexWidget(table->model()->index(119, sms ? 3 : 2))));
        // The signal belongs to the common base class, so this spelling serves the text message
        // viewer too.
        QSignalSpy reports(view.get(), &KvOtherappView::checkCheckSignal);
        auto* cell = qobject_cast<KVStyleTabelWidgetCheckBox*>(table->cellWidget(0, 0));
        cell->setChecked(false);
        // The slot is looked up by name at run time; the call returns false if the name or the
        // argument types do not match, hence the check.
        QVERIFY(QMetaObject::invokeMethod(view.get(), "isCheckedRow", Q_ARG(int, 0), Q_ARG(int, 0)));
        cell->setChecked(true);
        QVERIFY(QMetaObject::invokeMethod(view.get(), "isCheckedRow", Q_ARG(int, 0), Q_ARG(int, 0)));
        // Row 0 is ticked again and row 110 is the one record without a tick, so the state is
        // partial. Counting only the boxes ticked in row 0's part of the table would give 2.
        QCOMPARE(reports.last().first().toInt(), 1);
    }

    // Device text shows literally in the list cell, the pane's header, its
    // tool tip and the bubbles; no markup is interpreted.
    void markup()
    {
        QList<SMS_SESSION> smsList = smsSessions(1, 1);
        smsList[0].strContactName = kMarkup;
        smsList[0].obLMessage[0].strText = kMarkup;
        QList<OTHER_APP> chatList = chats(1, 1);
        chatList[0].strName = kMarkup;
        chatList[0].vMessage[0].strText = kMarkup;
        auto smsView = openSms(&smsList);
        auto chatView = openChats(&chatList);
        for (QWidget* view : {static_cast<QWidget*>(smsView.get()), static_cast<QWidget*>(chatView.get())}) {
            KVStyleTableWidget* table = tableOf(view);
            auto* cell = qobject_cast<KVMessageListShowWidget*>(table->cellWidget(0, table->columnCount() - 1));
            QVERIFY(cell);
            for (QLabel* label : cell->findChildren<QLabel*>())
                QCOMPARE(label->textFormat(), Qt::PlainText);
            // Only the beginning is compared, as the cell may cut long texts to fit.
            QVERIFY(labelOf(cell, "label_name")->text().startsWith(QLatin1String("<b>Bold")));
            QVERIFY(labelOf(cell, "label_content")->text().startsWith(QLatin1String("<b>Bold")));
            for (MyMessageControl* bubble : view == smsView.get() ? smsView->Bubbles() : chatView->Bubbles()) {
                QCOMPARE(labelOf(bubble, "label")->textFormat(), Qt::PlainText);
                // Spaces are dropped on both sides, so the result does not depend on where the
                // bubble breaks its lines.
                QCOMPARE(shown(bubble).remove(QLatin1Char(' ')), QString(kMarkup).remove(QLatin1Char(' ')));
            }
        }
        QLabel* header = labelOf(smsView.get(), "label");
        QCOMPARE(header->textFormat(), Qt::PlainText);
        QVERIFY(header->text().startsWith(QLatin1String("<b>Bold")));
        // A tool tip has no text format to set and takes markup as rich text, so its text has to
        // be escaped; the whole name must come back.
        QCOMPARE(shownTip(header->toolTip()), kMarkup);
        QLabel* chatHeader = labelOf(chatView.get(), "label_3");
        QCOMPARE(chatHeader->textFormat(), Qt::PlainText);
        QVERIFY(chatHeader->text().startsWith(QLatin1String("<b>Bold")));
    }

    // Line feeds, runs without a break, CJK and emoji: one line in the list
    // cell, broken inside the 220 px label in the bubble.
    void longAndWideTexts()
    {
        QList<OTHER_APP> list = chats(1, 0);
        const QString text = QStringLiteral("first line\nsecond line ") + QString(300, QLatin1Char('x'))
                             + QStringLiteral(" 明天下午三点开会，别忘了带资料。🏖️👨‍👩‍👧");
        list[0].vMessage << chat(text, true);
        auto view = openChats(&list);
        auto* cell = qobject_cast<KVMessageListShowWidget*>(tableOf(view.get())->cellWidget(0, 2));
        const QString preview = labelOf(cell, "label_content")->text();
        // The line feed is removed without a space in its place, so the two lines join as "first
        // linesecond line".
        QVERIFY(!preview.contains(QLatin1Char('\n')));
        QVERIFY(preview.startsWith(QLatin1String("first linesecond line")));
        const QVector<MyMessageControl*> bubbles = view->Bubbles();
        QCOMPARE(bubbles.size(), 1);
        QLabel* content = labelOf(bubbles.first(), "label");
        QCOMPARE(content->width(), 220);
        // The text brings one line feed of its own; the others come from breaking the run of 300
        // letters, which offers no space to wrap at.
        QVERIFY(content->text().count(QLatin1Char('\n')) >= 4);
        // This emoji takes several UTF-16 units, so a line break put between them would make the
        // search fail.
        QVERIFY(content->text().contains(QStringLiteral("🏖️")));
    }

    // A picture whose header declares a huge size is never decoded.
    void hugePictureRefused()
    {
        QTemporaryDir dir;
        // A bitmap header of 30000 x 30000 pixels without the pixels.
        QByteArray header("BM");
        // Bitmap numbers are stored with the lowest byte first: 54 becomes the bytes 36 00 00 00
        // in hexadecimal.
        const auto put32 = [&header](quint32 value) {
            for (int i = 0; i < 4; ++i)
                header.append(char((value >> (8 * i)) & 0xff));
        };
        const auto put16 = [&header](quint16 value) {
            header.append(char(value & 0xff));
            header.append(char(value >> 8));
        };
        // The file size the header claims, 2,700,000,054 bytes. It fits 32 bits unsigned but not
        // signed, so the u suffixes are needed.
        put32(54 + 30000u * 30000u * 3u);
        put32(0);
        // The pixels would start at byte 54, after 14 bytes of file header and 40 of image header;
        // then follow width, height, one plane and 24 bits per pixel.
        put32(54);
        put32(40);
        put32(30000);
        put32(30000);
        put16(1);
        put16(24);
        put32(0);
        put32(0);
        put32(2835);
        put32(2835);
        put32(0);
        put32(0);
        const QString path = dir.filePath(QStringLiteral("huge.bmp"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(header);
        file.close();
        SMS_MESSAGE message;
        MyMessageControl bubble(message);
        bubble.SetSmsImage(path, QStringLiteral("0"), false, 1);
        const QSize size = labelOf(&bubble, "label")->pixmap(Qt::ReturnByValue).size();
        QVERIFY2(size.width() <= 100 && size.height() <= 100 && !size.isEmpty(), qPrintable(QString::number(size.width())));
    }

    // The list cell cuts names of 160 px or more to 150 px.
    void nameCut_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("159 px whole") << 159;
        QTest::newRow("160 px cut") << 160;
    }
    void nameCut()
    {
        QFETCH(int, width);
        KVMessageListShowWidget cell;
        // A first fill, so that the font is read from a label already in use.
        cell.setContentShow(QStringLiteral("n"), QString(), QString());
        const QFontMetrics metrics(labelOf(&cell, "label_name")->font());
        QString name;
        // Looks for a text of exactly the wanted width: some W, then i until the width is reached
        // or passed. If W took 11 px and i 3 px, 160 would be missed with no W (162) and one
        // (161), and met with two W and 46 i.
        for (int wide = 0; wide < 30 && name.isEmpty(); ++wide) {
            QString text(wide, QLatin1Char('W'));
            while (metrics.horizontalAdvance(text) < width)
                text += QLatin1Char('i');
            if (metrics.horizontalAdvance(text) == width)
                name = text;
        }
        if (name.isEmpty())
            QSKIP("no text of that width in this font");
        cell.setContentShow(name, QString(), QString());
        const QString shownName = labelOf(&cell, "label_name")->text();
        // Both sides are truth values: the name must be whole below 160 px and changed from 160 px
        // on.
        QCOMPARE(shownName == name, width < 160);
        QVERIFY(metrics.horizontalAdvance(shownName) <= (width < 160 ? width : 150));
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc file has to be included
// here, after the class.
TIDRA_TEST_MAIN(TestChatViewers)
#include "tst_chatviewers.moc"
