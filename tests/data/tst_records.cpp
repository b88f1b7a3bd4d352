/*
 * Checks the record structs that carry scan results, photos, chats and device data: their starting
 * values, how they copy, who owns what they point to, and how they convert between the driver's
 * form and the view's form. The conversion tests fill a driver record, pass it through
 * CGlobalData::InfoTransferToViewType and compare the view record; the round-trip tests then send
 * it back with InfoTransferToBaseType to show which fields survive and which stay as the target
 * had them. A slot ending in _data supplies the rows for the slot of the same name, which Qt Test
 * runs once per row. The tests build their own records and share no state, so they can run alone
 * or in another order.
 */
#include "CGlobalData.h"
#include "DriverRecords.h"
#include "MessageRecords.h"
#include "ScanRecords.h"
#include "SettingsRecords.h"
#include "TestEnvironment.h"

#include <QTest>

// Qt Test finds the private slots through the meta-object, so a new test must be a private slot to
// be run. Since the class is declared in a .cpp file, the generated .moc has to be included after
// the class, at the end.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void defaults_data()
    {
        // Both columns are QVariant so that one table can hold flags, numbers and texts. The
        // expected value is written in the field's own kind, as in qint64(0) for a 64-bit size; a
        // plain literal such as "0S" is stored as a QString.
        QTest::addColumn<QVariant>("actual");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("ScanResultInfo unchecked") << QVariant(ScanResultInfo().bIsChecked) << QVariant(false);
        QTest::newRow("ScanResultInfo size") << QVariant(ScanResultInfo().llFileSize) << QVariant(qint64(0));
        QTest::newRow("ScanResultInfo not hidden") << QVariant(ScanResultInfo().bIsHidden) << QVariant(false);
        QTest::newRow("AppResultInfo unchecked") << QVariant(AppResultInfo().bIsChecked) << QVariant(false);
        QTest::newRow("AppResultInfo total") << QVariant(AppResultInfo().llTotalSize) << QVariant(qint64(0));
        // A new photo starts checked, unlike ScanResultInfo and AppResultInfo above, so code that
        // builds photos must clear the flag itself when it wants them unselected.
        QTest::newRow("PHOTO_INFO checked") << QVariant(PHOTO_INFO().bIsChecked) << QVariant(true);
        QTest::newRow("PHOTO_INFO not deleted") << QVariant(PHOTO_INFO().bIsDeleted) << QVariant(false);
        QTest::newRow("PHOTO_INFO id") << QVariant(PHOTO_INFO().nID) << QVariant(quint64(0));
        QTest::newRow("PHOTO_INFO type") << QVariant(PHOTO_INFO().nType) << QVariant(0);
        QTest::newRow("PHOTO_INFO flag") << QVariant(PHOTO_INFO().bFlag) << QVariant(false);
        // The starting duration is the text "0S", so a check for an empty string does not find a
        // session whose duration was never filled in.
        QTest::newRow("CALL_LOG_SESSION duration") << QVariant(CALL_LOG_SESSION().strDuration) << QVariant("0S");
        QTest::newRow("CALL_LOG_SESSION checked") << QVariant(CALL_LOG_SESSION().bIsChecked) << QVariant(true);
        QTest::newRow("CALL_LOG_SESSION call type") << QVariant(CALL_LOG_SESSION().nCallType) << QVariant(0);
        // An unfilled date reads "unknown" while an unfilled title is an empty string; code that
        // looks for missing values has to treat the two differently.
        QTest::newRow("CALENDAR start") << QVariant(CALENDAR().strStartDate) << QVariant("unknown");
        QTest::newRow("CALENDAR end") << QVariant(CALENDAR().strEndDate) << QVariant("unknown");
        QTest::newRow("CALENDAR title") << QVariant(CALENDAR().strTitle) << QVariant(QString());
        QTest::newRow("CALENDAR checked") << QVariant(CALENDAR().bIsChecked) << QVariant(true);
        QTest::newRow("CALENDAR start time") << QVariant(CALENDAR().llStartTime) << QVariant(qint64(0));
        QTest::newRow("OTHER_APP checked") << QVariant(OTHER_APP().bIsChecked) << QVariant(true);
        QTest::newRow("OTHER_APP not deleted") << QVariant(OTHER_APP().bIsDeleted) << QVariant(false);
        QTest::newRow("OTHER_APP no groups") << QVariant(OTHER_APP().vGroupInfo.size()) << QVariant(0);
        QTest::newRow("OTHER_APP_INFO not sent") << QVariant(OTHER_APP_INFO().bIsSent) << QVariant(false);
        QTest::newRow("OTHER_APP_INFO no attachment") << QVariant(OTHER_APP_INFO().bHasAttachment) << QVariant(false);
        QTest::newRow("OTHER_APP_INFO attachment checked")
            << QVariant(OTHER_APP_INFO().stAttachment.bIsChecked) << QVariant(true);
        QTest::newRow("OTHER_APP_ATTACHMENT checked") << QVariant(OTHER_APP_ATTACHMENT().bIsChecked) << QVariant(true);
        QTest::newRow("OTHER_APP_ATTACHMENT value") << QVariant(OTHER_APP_ATTACHMENT().llValue1) << QVariant(quint64(0));
        QTest::newRow("VIBER_SMS_INFO not deleted") << QVariant(VIBER_SMS_INFO().bIsDeleted) << QVariant(false);
        QTest::newRow("LINE_SMS checked") << QVariant(LINE_SMS().bIsChecked) << QVariant(true);
        QTest::newRow("LINE_SMS_INFO direction") << QVariant(LINE_SMS_INFO().nDirection) << QVariant(0);
        QTest::newRow("KIK_SMS checked") << QVariant(KIK_SMS().bIsChecked) << QVariant(true);
        // This text field starts as "Camera", not empty. The row for KIK_SMS_INFO reads the same
        // default through the attachment nested in a message.
        QTest::newRow("KIK_ATTACHMENT camera") << QVariant(KIK_ATTACHMENT().strText2) << QVariant("Camera");
        QTest::newRow("KIK_ATTACHMENT checked") << QVariant(KIK_ATTACHMENT().bIsChecked) << QVariant(true);
        QTest::newRow("KIK_SMS_INFO attachment camera")
            << QVariant(KIK_SMS_INFO().stAttachment.strText2) << QVariant("Camera");
        QTest::newRow("WeChatSMSInfo checked") << QVariant(WeChatSMSInfo().bIsChecked) << QVariant(true);
        QTest::newRow("WeChatSMSInfo not deleted") << QVariant(WeChatSMSInfo().bIsDeleted) << QVariant(false);
        // The cast gives QVariant a type it can be built from, whatever integer type size()
        // returns.
        QTest::newRow("WeChatSMSInfo no items") << QVariant(int(WeChatSMSInfo().vXml.size())) << QVariant(0);
        QTest::newRow("WeChatSMSXml value") << QVariant(WeChatSMSXml().nValue1) << QVariant(0);
        QTest::newRow("WeChatSession checked") << QVariant(WeChatSession().bIsChecked) << QVariant(true);
        QTest::newRow("DEVICE_DETAIL_INFO free") << QVariant(DEVICE_DETAIL_INFO().llFreeSpace) << QVariant(qint64(0));
        QTest::newRow("DEVICE_DETAIL_INFO key") << QVariant(DEVICE_DETAIL_INFO().strDeviceKey) << QVariant(QString());
        // Comparing with nullptr first puts a plain bool in the row, so the pointer's type need
        // not be known to QVariant.
        QTest::newRow("DEVICE_IDENTITY device")
            << QVariant(DEVICE_IDENTITY().pBaseDevice == nullptr) << QVariant(true);
        QTest::newRow("DEVICE_IDENTITY interface")
            << QVariant(DEVICE_IDENTITY().pIDevice == nullptr) << QVariant(true);
        // The key passed to the constructor must land in strDeviceKey. The sizes checked here
        // start as the text "-1", whereas those of tagLCInfo below start as "0", so code that
        // tests for one starting text does not recognise the other.
        QTest::newRow("DEV_HISTORY_RECORD key") << QVariant(DEV_HISTORY_RECORD("dev").strDeviceKey) << QVariant("dev");
        QTest::newRow("DEV_HISTORY_RECORD Kik") << QVariant(DEV_HISTORY_RECORD("dev").strKikSpaceSize) << QVariant("-1");
        QTest::newRow("DEV_HISTORY_RECORD used")
            << QVariant(DEV_HISTORY_RECORD("dev").strLastDevUsedSpaceSize) << QVariant("-1");
        QTest::newRow("tagLCInfo date") << QVariant(tagLCInfo("dev").strLastAllCleanDate) << QVariant("0");
        QTest::newRow("tagLCInfo size") << QVariant(tagLCInfo("dev").strAllCleanSize) << QVariant("0");
        QTest::newRow("tagLCInfo used") << QVariant(tagLCInfo("dev").strLastDevUsedSpaceSize) << QVariant("0");
    }

    void defaults()
    {
        // QFETCH looks a column up by the variable's name, so these names must match those given
        // to addColumn.
        QFETCH(QVariant, actual);
        QFETCH(QVariant, expected);
        QCOMPARE(actual, expected);
    }

    // Copying a record must give the copy its own lists and nested structs: a write through the
    // copy may not show in the source.
    void copiesAreIndependent()
    {
        OTHER_APP chat;
        OTHER_APP_INFO message;
        message.bHasAttachment = true;
        message.stAttachment.strFileName = QStringLiteral("a.jpg");
        chat.vMessage.append(message);

        OTHER_APP copy = chat;
        QCOMPARE(copy.vMessage.size(), 1);
        QCOMPARE(copy.vMessage[0].stAttachment.strFileName, QStringLiteral("a.jpg"));
        // The write reaches two levels down, into a list element and then its attachment. The flag
        // in chat still has its default of true, so an element shared by both records would show
        // up as false in the next check.
        copy.vMessage[0].stAttachment.bIsChecked = false;
        QVERIFY(chat.vMessage[0].stAttachment.bIsChecked);

        ScanResultset results;
        results.obLLargeFiles.append(ScanResultInfo());
        ScanResultset resultsCopy = results;
        // Only the copy's list is emptied; the one item appended to results must still be counted
        // there.
        resultsCopy.obLLargeFiles.clear();
        QCOMPARE(results.obLLargeFiles.size(), 1);
    }

    // Under AddressSanitizer a double delete or a leak of an item fails the run.
    void messageDeletesItsItemsOnce()
    {
        // Each item holds a share of the probe's text; deleting all three
        // gives every share back.
        const QString probe = QStringLiteral("item %1").arg(7);
        auto* message = new WeChatSMSInfo;
        for (int i = 0; i < 3; ++i) {
            auto* item = new WeChatSMSXml;
            item->nValue1 = i;
            item->strText6 = probe;
            message->vXml.push_back(item);
        }
        // The text comes from arg(), so it is allocated at run time and has a reference count.
        // With three items holding it besides probe there are four shares, and isDetached() is
        // false.
        QVERIFY(!probe.isDetached());
        // The message is deleted through a pointer to its base, which needs a virtual destructor
        // in WeChatSMSBase; only then does the derived destructor run and free the items in vXml.
        WeChatSMSBase* base = message;
        delete base;
        // True only when probe holds the last share: a single item left alive would keep the text
        // shared and fail here, even without a sanitizer.
        QVERIFY(probe.isDetached());
    }

    // A session only points to its messages and does not own them, the reverse of a message and
    // its vXml items. If the session deleted them, the comparison would read freed memory and the
    // last delete would free the message twice.
    void sessionLeavesItsMessagesAlive()
    {
        auto* message = new WeChatSMSInfo;
        message->strContent = QStringLiteral("hello");
        auto* session = new WeChatSession;
        session->vWeChatMsgs.append(message);
        delete session;
        QCOMPARE(message->strContent, QStringLiteral("hello"));
        // Whoever created the message has to delete it, since the session did not.
        delete message;
    }

    void fileRecordRoundTrip()
    {
        CScanFileInfo driver;
        // The bytes c3 b3 are the UTF-8 form of U+00F3. The view must show that one character,
        // which proves that driver text is decoded as UTF-8; a Latin-1 reading would give two
        // characters instead.
        driver.strFileName = "Fot\xc3\xb3.jpg";
        driver.strFilePath = "/DCIM/100APPLE/IMG_0001.JPG";
        driver.llTime = 600000000;
        // Larger than 32 bits can hold: squeezed through a 32-bit integer, 5000000000 would arrive
        // as 705032704.
        driver.llFileSize = 5000000000ULL;
        driver.bIsChecked = true;
        driver.bFlag1 = true;
        driver.bFlag2 = false;
        driver.nValue1 = -7;
        driver.nFileIndex = 42;
        driver.strText1 = "text";
        // With all 64 bits set, this value shows any loss or change of bits. It is compared only
        // after the way back, in back.llValue1.
        driver.llValue1 = 0xFFFFFFFFFFFFFFFFULL;
        driver.strLocalPath = "/tmp/copy.jpg";
        // This text and nIsDeleted below take no part in the round trip through ScanResultInfo.
        // Their values differ from those preset in view and back, so a transfer that copied them
        // would be noticed.
        driver.strText2 = "not carried";
        driver.nFileType = 1;
        driver.nValue2 = 9;
        driver.nIsDeleted = 1;

        ScanResultInfo view;
        // These four fields are preset because the transfer must fill an existing record without
        // resetting it. The same values are expected after the call.
        view.nValue3 = 3;
        view.strText2 = QStringLiteral("page");
        view.bIsHidden = true;
        view.llValue2 = 11;
        // The driver record is the first argument in both directions: here it is the source, in
        // InfoTransferToBaseType it is the target.
        CGlobalData::InfoTransferToViewType(driver, view);
        QCOMPARE(view.strFileName, QStringLiteral("Fot\u00f3.jpg"));
        QCOMPARE(view.strFilePath, QStringLiteral("/DCIM/100APPLE/IMG_0001.JPG"));
        QCOMPARE(view.llTime, qint64(600000000));
        QCOMPARE(view.llFileSize, qint64(5000000000LL));
        QVERIFY(view.bIsChecked);
        QVERIFY(view.bFlag1);
        QVERIFY(!view.bFlag2);
        QCOMPARE(view.nValue1, -7);
        QCOMPARE(view.nFileIndex, 42);
        QCOMPARE(view.strText1, QStringLiteral("text"));
        QCOMPARE(view.strLocalPath, QStringLiteral("/tmp/copy.jpg"));
        QCOMPARE(view.nFileType, 1);
        QCOMPARE(view.nValue2, 9);
        // Fields of the pages stay as they were.
        QCOMPARE(view.nValue3, 3);
        QCOMPARE(view.strText2, QStringLiteral("page"));
        QVERIFY(view.bIsHidden);
        QCOMPARE(view.llValue2, qint64(11));

        CScanFileInfo back;
        // Preset values that must outlast the transfer back: it leaves strText2 at "kept" and
        // nIsDeleted at 5, although driver had 1.
        back.strText2 = "kept";
        back.nIsDeleted = 5;
        CGlobalData::InfoTransferToBaseType(back, view);
        QCOMPARE(back.strFilePath, driver.strFilePath);
        QCOMPARE(back.strText1, driver.strText1);
        QCOMPARE(back.strLocalPath, driver.strLocalPath);
        QCOMPARE(back.llTime, driver.llTime);
        QCOMPARE(back.llFileSize, driver.llFileSize);
        QCOMPARE(back.llValue1, driver.llValue1);
        QCOMPARE(back.bIsChecked, driver.bIsChecked);
        QCOMPARE(back.bFlag1, driver.bFlag1);
        QCOMPARE(back.nValue1, driver.nValue1);
        QCOMPARE(back.nFileIndex, driver.nFileIndex);
        QCOMPARE(back.nFileType, driver.nFileType);
        QCOMPARE(back.nValue2, driver.nValue2);
        QCOMPARE(back.strText2, std::string("kept"));
        QCOMPARE(back.nIsDeleted, 5);
    }

    void textTowardsTheDriverEndsAtZero()
    {
        ScanResultInfo view;
        // The text has seven characters with a zero in the middle. A std::string could hold them
        // all, so the expected "abc" shows that the conversion itself stops at the first zero.
        view.strFileName = QStringLiteral("abc") + QChar(0) + QStringLiteral("def");
        CScanFileInfo driver;
        CGlobalData::InfoTransferToBaseType(driver, view);
        QCOMPARE(driver.strFileName, std::string("abc"));
    }

    void appSizes_data()
    {
        // A negative size counts as 0, and the total is the sum of the corrected sizes, not of the
        // raw ones.
        QTest::addColumn<qlonglong>("appSize");
        QTest::addColumn<qlonglong>("dataSize");
        QTest::addColumn<qlonglong>("expectedApp");
        QTest::addColumn<qlonglong>("expectedData");
        QTest::addColumn<qlonglong>("expectedTotal");

        // The LL suffixes matter: Qt Test requires the type of each streamed value to match its
        // column, and a plain int does not match qlonglong.
        QTest::newRow("both positive") << 1000LL << 250LL << 1000LL << 250LL << 1250LL;
        QTest::newRow("negative data") << 1000LL << -1LL << 1000LL << 0LL << 1000LL;
        // The app size of -5 becomes 0, so the total is 0 + 300 = 300; adding the raw values would
        // give 295.
        QTest::newRow("negative app") << -5LL << 300LL << 0LL << 300LL << 300LL;
        QTest::newRow("both negative") << -5LL << -6LL << 0LL << 0LL << 0LL;
    }

    void appSizes()
    {
        QFETCH(qlonglong, appSize);
        QFETCH(qlonglong, dataSize);
        QFETCH(qlonglong, expectedApp);
        QFETCH(qlonglong, expectedData);
        QFETCH(qlonglong, expectedTotal);

        CScanAppInfo driver;
        driver.strAppId = "com.example.app";
        driver.strAppName = "Example";
        driver.strVersion = "1.2";
        // A negative number here must arrive unchanged, which shows that the correction to 0
        // applies to the sizes and not to this field.
        driver.llValue1 = -3;
        driver.llValue2 = 4;
        driver.llAppSize = appSize;
        driver.llDataSize = dataSize;
        AppResultInfo view;
        // Set beforehand to show that the transfer leaves the view's tick alone.
        view.bIsChecked = true;
        CGlobalData::InfoTransferToViewType(driver, view);
        QCOMPARE(view.strAppId, QStringLiteral("com.example.app"));
        QCOMPARE(view.strAppName, QStringLiteral("Example"));
        QCOMPARE(view.strVersion, QStringLiteral("1.2"));
        QCOMPARE(view.llValue1, qint64(-3));
        QCOMPARE(view.llValue2, qint64(4));
        QCOMPARE(view.llAppSize, qint64(expectedApp));
        QCOMPARE(view.llDataSize, qint64(expectedData));
        QCOMPARE(view.llTotalSize, qint64(expectedTotal));
        QVERIFY(view.bIsChecked);
    }

    void photoRoundTrip_data()
    {
        QTest::addColumn<int>("fileIndex");
        QTest::addColumn<quint64>("expectedId");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<bool>("expectedDeleted");
        QTest::addColumn<int>("deletedBack");

        QTest::newRow("existing") << 17 << quint64(17) << 0 << false << 0;
        // Any non-zero nIsDeleted becomes true in the photo, and true goes back as 1, so the 4
        // does not survive the round trip.
        QTest::newRow("deleted") << 3 << quint64(3) << 4 << true << 1;
        // The signed index is widened with its sign: -2 becomes 0xFFFFFFFFFFFFFFFE. On the way
        // back the low 32 bits, 0xFFFFFFFE, read as an int give -2 again.
        QTest::newRow("negative index") << -2 << quint64(0xFFFFFFFFFFFFFFFEULL) << 1 << true << 1;
    }

    void photoRoundTrip()
    {
        QFETCH(int, fileIndex);
        QFETCH(quint64, expectedId);
        QFETCH(int, deleted);
        QFETCH(bool, expectedDeleted);
        QFETCH(int, deletedBack);

        CScanFileInfo driver;
        driver.nFileIndex = fileIndex;
        driver.strFilePath = "/DCIM/IMG_0002.HEIC";
        driver.strFileName = "IMG_0002.HEIC";
        driver.strLocalPath = "/tmp/IMG_0002.HEIC";
        driver.llFileSize = 2048;
        driver.nIsDeleted = deleted;
        // PHOTO_INFO starts checked, so only false can prove that the flag was really carried
        // over.
        driver.bIsChecked = false;
        driver.llTime = 700000000;

        PHOTO_INFO photo;
        // The icon path and the date belong to the view; the transfer must keep what is already
        // there.
        photo.strIconPath = QStringLiteral("icon.png");
        photo.strDate = QStringLiteral("2023-03-07");
        CGlobalData::InfoTransferToViewType(driver, photo);
        QCOMPARE(photo.nID, expectedId);
        QCOMPARE(photo.strFilePath, QStringLiteral("/DCIM/IMG_0002.HEIC"));
        QCOMPARE(photo.strFileName, QStringLiteral("IMG_0002.HEIC"));
        QCOMPARE(photo.strLocalPath, QStringLiteral("/tmp/IMG_0002.HEIC"));
        QCOMPARE(photo.llFileSize, quint64(2048));
        QCOMPARE(photo.bIsDeleted, expectedDeleted);
        QVERIFY(!photo.bIsChecked);
        QCOMPARE(photo.llTime, qint64(700000000));
        QCOMPARE(photo.strIconPath, QStringLiteral("icon.png"));
        QCOMPARE(photo.strDate, QStringLiteral("2023-03-07"));

        // The path is changed before going back to show that a photo's strLocalPath is not written
        // to the driver record: back keeps its own. With ScanResultInfo the local path does travel
        // back.
        photo.strLocalPath = QStringLiteral("/elsewhere.heic");
        CScanFileInfo back;
        back.strLocalPath = "/driver/own.heic";
        CGlobalData::InfoTransferToBaseType(back, photo);
        QCOMPARE(back.nFileIndex, fileIndex);
        QCOMPARE(back.strFilePath, driver.strFilePath);
        QCOMPARE(back.strFileName, driver.strFileName);
        QCOMPARE(back.llFileSize, driver.llFileSize);
        QCOMPARE(back.nIsDeleted, deletedBack);
        QCOMPARE(back.bIsChecked, false);
        QCOMPARE(back.llTime, driver.llTime);
        QCOMPARE(back.strLocalPath, std::string("/driver/own.heic"));
    }

    void photoIdKeepsItsLow32Bits()
    {
        PHOTO_INFO photo;
        // This id needs 33 bits. The int index keeps the low 32, so the leading 1 is dropped and
        // 0x23456789 remains.
        photo.nID = 0x123456789ULL;
        CScanFileInfo back;
        CGlobalData::InfoTransferToBaseType(back, photo);
        QCOMPARE(back.nFileIndex, 0x23456789);
    }
};

TIDRA_TEST_MAIN(TestRecords)
#include "tst_records.moc"
