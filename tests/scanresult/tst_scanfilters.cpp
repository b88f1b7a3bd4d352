// Which records each feature keeps, and the records converted for the
// viewers.

#include "ScanRecordFilter.h"
#include "TestEnvironment.h"

#include <QTest>

#include <cstdlib>
#include <ctime>

namespace {
// Builds a chat with one message per flag, in the order given. An empty list gives a chat without
// messages.
SMS_SESSION sms(std::initializer_list<bool> deleted)
{
    SMS_SESSION session;
    for (bool d : deleted) {
        SMS_MESSAGE message;
        message.bIsDeleted = d;
        session.obLMessage << message;
    }
    return session;
}
} // namespace

// Each test builds its records in memory, hands them to ScanRecordFilter and compares what comes
// back, so no window or device is needed.
class TestScanFilters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The WeChat test expects a fixed day string for time 0. In a zone west of UTC that moment
        // would still fall on 2000-12-31, so the zone is pinned before the other tests run.
        qputenv("TZ", "UTC");
        // Makes the C library read the changed TZ.
        tzset();
    }

    // A chat stays when one of its messages has the wanted state, with all
    // its messages.
    void chatLevelKeep_data()
    {
        QTest::addColumn<bool>("wantDeleted");
        QTest::addColumn<QList<int>>("kept"); // message counts of the chats kept
        // The three-message chat holds both states, so it is kept in both rows. Its count stays 3
        // although only one message is deleted, which shows that messages are not filtered inside
        // a kept chat.
        QTest::newRow("deleted") << true << QList<int>{3, 1};
        QTest::newRow("existing") << false << QList<int>{3, 2};
    }
    void chatLevelKeep()
    {
        QFETCH(bool, wantDeleted);
        QFETCH(QList<int>, kept);
        // The chats have 3, 2, 1 and 0 messages, so a count alone identifies a chat in the result.
        // The empty one has no message in either state and is dropped both times.
        QList<SMS_SESSION> list{sms({false, true, false}), sms({false, false}), sms({true}), sms({})};
        // The list is filtered in place. The callback tells KeepChats where this chat type holds
        // its messages; its spelled-out return type hands back a reference, where a deduced one
        // would return a QList by value.
        ScanRecordFilter::KeepChats(list, wantDeleted,
                                    [](const SMS_SESSION& s) -> const QList<SMS_MESSAGE>& { return s.obLMessage; });
        QList<int> counts;
        for (const SMS_SESSION& s : list)
            counts << s.obLMessage.size();
        QCOMPARE(counts, kept);
    }

    void recordKeepPreservesOrder()
    {
        QList<CALL_LOG_SESSION> calls;
        for (int i = 0; i < 7; ++i) {
            CALL_LOG_SESSION call;
            call.nID = quint64(i);
            // Marks 0, 3 and 6 as deleted, so records go from the front, the middle and the end of
            // the list.
            call.bIsDeleted = i % 3 == 0;
            calls << call;
        }
        ScanRecordFilter::KeepRecords(calls, false);
        QList<quint64> ids;
        for (const CALL_LOG_SESSION& call : calls)
            ids << call.nID;
        QCOMPARE(ids, (QList<quint64>{1, 2, 4, 5}));
    }

    void viber()
    {
        VIBER_SMS chat;
        chat.nID = 9;
        chat.bIsChecked = false;
        // Three deleted messages that differ in their type text, which decides the direction.
        for (const char* type : {"received", "sent", "Received"}) {
            VIBER_SMS_INFO message;
            message.strType = QLatin1String(type);
            message.strText = QLatin1String(type);
            message.bIsDeleted = true;
            chat.vMessage << message;
        }
        // The deleted flag is left unset here, so a conversion that wants deleted messages must
        // leave this one out: 3 of 4 remain.
        VIBER_SMS_INFO existing;
        existing.strText = QStringLiteral("kept out");
        chat.vMessage << existing;
        const OTHER_APP app = ScanRecordFilter::FromViber(chat, true);
        QCOMPARE(app.nID, quint64(9));
        QCOMPARE(app.bIsChecked, false);
        QCOMPARE(app.strName, QStringLiteral("unknown"));
        QCOMPARE(app.vMessage.size(), 3);
        QCOMPARE(app.vMessage.at(0).bIsSent, false);
        QCOMPARE(app.vMessage.at(1).bIsSent, true);
        // The comparison is case-sensitive.
        QCOMPARE(app.vMessage.at(2).bIsSent, true);
        // The name is taken from the display name, then the user ID, then "unknown". Each step
        // fills a stronger field while the weaker one stays set, which proves the order.
        chat.strUserID = QStringLiteral("user");
        QCOMPARE(ScanRecordFilter::FromViber(chat, true).strName, QStringLiteral("user"));
        chat.strDisplayName = QStringLiteral("Olga");
        QCOMPARE(ScanRecordFilter::FromViber(chat, true).strName, QStringLiteral("Olga"));
    }

    void lineKeepsEveryMessage()
    {
        LINE_SMS chat;
        chat.strText1 = QStringLiteral("fallback");
        LINE_SMS_INFO sent;
        // Direction 0 comes out as sent and 1 as received.
        sent.nDirection = 0;
        sent.nType = 7;
        sent.strText1 = QStringLiteral("sticker.png");
        LINE_SMS_INFO received;
        received.nDirection = 1;
        received.bIsDeleted = true;
        chat.vMessage << sent << received;
        // FromLine takes no wanted state, unlike the Viber and Kik conversions: the existing and
        // the deleted message both stay, and the deleted flag is carried over.
        const OTHER_APP app = ScanRecordFilter::FromLine(chat);
        QCOMPARE(app.strName, QStringLiteral("fallback"));
        QCOMPARE(app.vMessage.size(), 2);
        QCOMPARE(app.vMessage.at(0).bIsSent, true);
        QCOMPARE(app.vMessage.at(0).nType, 7);
        QCOMPARE(app.vMessage.at(0).strText1, QStringLiteral("sticker.png"));
        QCOMPARE(app.vMessage.at(1).bIsSent, false);
        QCOMPARE(app.vMessage.at(1).bIsDeleted, true);
        QCOMPARE(ScanRecordFilter::FromLine(LINE_SMS()).strName, QStringLiteral("unknown"));
    }

    void kik()
    {
        KIK_SMS chat;
        KIK_SMS_INFO sent;
        // Here the direction comes from the type: 2 comes out as sent, 1 as received.
        sent.nType = 2;
        sent.stAttachment.nID = 5;
        sent.stAttachment.strFilePath = QStringLiteral("/kik/cat.jpg");
        KIK_SMS_INFO received;
        received.nType = 1;
        KIK_SMS_INFO deleted;
        deleted.bIsDeleted = true;
        chat.vMessage << sent << received << deleted;
        // With false the existing messages are wanted, so the third one is dropped.
        const OTHER_APP app = ScanRecordFilter::FromKik(chat, false);
        QCOMPARE(app.strName, QStringLiteral("unknow"));
        QCOMPARE(app.vMessage.size(), 2);
        QCOMPARE(app.vMessage.at(0).bIsSent, true);
        QCOMPARE(app.vMessage.at(0).bHasAttachment, true);
        QCOMPARE(app.vMessage.at(0).stAttachment.strFilePath, QStringLiteral("/kik/cat.jpg"));
        QCOMPARE(app.vMessage.at(1).bIsSent, false);
        QCOMPARE(app.vMessage.at(1).bHasAttachment, false);
    }

    void attachments()
    {
        // The size of a note attachment is its size, not its date; its time
        // is its note's, and without a note it has none (no day).
        STNoteAttachment note;
        // The note holds its size as a double, the photo as a whole number: 1500000.0 becomes
        // 1500000.
        note.dFileSize = 1500000.0;
        PHOTO_INFO photo = ScanRecordFilter::FromNoteAttachment(note);
        QCOMPARE(photo.llFileSize, quint64(1500000));
        QCOMPARE(photo.llTime, qint64(-1));
        note.llTime = 700000000;
        photo = ScanRecordFilter::FromNoteAttachment(note);
        QCOMPARE(photo.llTime, qint64(700000000));

        OTHER_APP_ATTACHMENT chat;
        chat.nID = 3;
        chat.strFileName = QStringLiteral("beach.jpg");
        chat.strFilePath = QStringLiteral("/w/beach.jpg");
        chat.strDate = QStringLiteral("2024-05-30");
        chat.bIsChecked = false;
        photo = ScanRecordFilter::FromChatAttachment(chat);
        QCOMPARE(photo.strFileName, chat.strFileName);
        QCOMPARE(photo.strFilePath, chat.strFilePath);
        QCOMPARE(photo.strDate, chat.strDate);
        QCOMPARE(photo.bIsChecked, false);

        KIK_ATTACHMENT kik;
        kik.nID = 4;
        kik.strFilePath = QStringLiteral("/k/cat.jpg");
        // For a Kik attachment this field supplies the photo's date.
        kik.strText4 = QStringLiteral("2024-05-29");
        photo = ScanRecordFilter::FromKikAttachment(kik);
        QCOMPARE(photo.strFilePath, kik.strFilePath);
        QCOMPARE(photo.strDate, kik.strText4);
        QCOMPARE(photo.bIsChecked, true);
    }

    void wechatAttachment_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("still");
        QTest::addColumn<QString>("shown");
        // A picture shows its own file and turns to the still only when the path is empty, as in
        // the next row.
        QTest::newRow("picture") << 3 << "/f.jpg" << "/s.jpg" << "/f.jpg";
        QTest::newRow("picture without file") << 3 << "" << "/s.jpg" << "/s.jpg";
        // Types 43 and 62 work the other way round: the still is shown if there is one, otherwise
        // the video's own path.
        QTest::newRow("video") << 43 << "/f.mp4" << "/s.jpg" << "/s.jpg";
        QTest::newRow("short video") << 62 << "/f.mp4" << "/s.jpg" << "/s.jpg";
        QTest::newRow("video without still") << 43 << "/f.mp4" << "" << "/f.mp4";
        QTest::newRow("file") << 100049 << "/r.pdf" << "" << "/r.pdf";
    }
    void wechatAttachment()
    {
        QFETCH(int, type);
        QFETCH(QString, path);
        QFETCH(QString, still);
        QFETCH(QString, shown);
        WeChatAttachmentMessage message;
        message.nMsgType = type;
        message.strPath = path;
        message.strSecondPath = still;
        message.strContent = QStringLiteral("name");
        message.bIsChecked = true;
        // The ID is passed separately and becomes the photo's nID, while the message's content
        // becomes the file name.
        const PHOTO_INFO photo = ScanRecordFilter::FromWeChatAttachment(77, message);
        QCOMPARE(photo.nID, quint64(77));
        QCOMPARE(photo.strFilePath, shown);
        QCOMPARE(photo.nType, type);
        QCOMPARE(photo.strFileName, QStringLiteral("name"));
        // Time 0 is the first day of 2001.
        QCOMPARE(photo.strDate, QStringLiteral("2001-01-01"));
        // The message's deleted state is not set above, so this pins the result for a message left
        // at its defaults.
        QCOMPARE(photo.bIsDeleted, true);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file. Qt
// Test finds the test slots through the meta-object code it brings in.
TIDRA_TEST_MAIN(TestScanFilters)
#include "tst_scanfilters.moc"
