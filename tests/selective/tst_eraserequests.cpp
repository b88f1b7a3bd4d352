// Each ticked category of the scan result page becomes its erase request:
// the requests of Erase Deleted Files and Erase Private Data for the ticks,
// against the simulated driver.

#include "SelectiveRunTools.h"

#include "AppStartup.h"
#include "CGlobalData.h"
#include "EraseSafeConfirm.h"
#include "ModalGate.h"

#include <memory>

namespace {
// The alias also keeps the comma of the template arguments out of the macros below, which would
// otherwise split the type into two arguments.
typedef QMap<QString, bool> PostedMap;
}

Q_DECLARE_METATYPE(PostedMap)

class TestEraseRequests : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainView> m_window;

private slots:
    void initTestCase() { AppStartup::ConfigureSkin(); }
    // Answers left over from an earlier row are dropped, so that the count taken in cleanup
    // belongs to this row alone.
    void init() { ModalGate::clearAnswers(); }
    void cleanup()
    {
        // The window goes first, so a box raised while closing can still take its answer; one left
        // after that was scripted but never used, and fails the row.
        SelectiveRun::closeWindow(m_window);
        QCOMPARE(ModalGate::pendingAnswers(), 0);
    }

    // The posted map is compared whole, so an absent key differs from a false one: with its box
    // off, Message has no entry in the WhatsApp row, while WeChat and WeChatAttachment stand there
    // as false. The calls are only beginnings of trace lines.
    void requestsOfTicks_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<PostedMap>("posted");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("deleted files, messages only")
            << 2 << "messages only" << PostedMap{{"Message", true}, {"WeChat", false}, {"WeChatAttachment", false}}
            << QStringList{"EraseAll dev0 sms 0"};
        // The Message box itself is not unticked here; only its threads are, and that alone must
        // turn the entry false and start no erase.
        QTest::newRow("private data, every thread unticked")
            << 3 << "no thread" << PostedMap{{"Message", false}, {"WeChat", false}, {"WeChatAttachment", false}}
            << QStringList{};
        QTest::newRow("private data, WhatsApp chats 2 and 5")
            << 3 << "chats 2 and 5" << PostedMap{{"WhatsApp", true}, {"WeChat", false}, {"WeChatAttachment", false}}
            << QStringList{"EraseItems dev0 whatsapp 2"};
        QTest::newRow("private data, WeChat's second account")
            << 3 << "second account" << PostedMap{{"WeChat", true}, {"WeChatAttachment", false}}
            << QStringList{"EraseItems dev0 wechat"};
    }
    void requestsOfTicks()
    {
        QFETCH(int, index);
        QFETCH(QString, ticks);
        QFETCH(PostedMap, posted);
        QFETCH(QStringList, calls);
        SelectiveRun::openWindow(m_window, SelectiveRun::phone());
        KVScanResultView* p = SelectiveRun::scan(m_window.get(), index);
        CGlobalData& data = *CGlobalData::GetInstance();
        // Every box off but the one the row is about.
        const QList<CStrangeCheckbox*> boxes = p->findChildren<CStrangeCheckbox*>();
        // With nullptr no box is spared, so the second account row rests on the session flags
        // alone.
        CStrangeCheckbox* kept = ticks == QLatin1String("chats 2 and 5") ? p->m_pWhatsAppCheckBox
                               : ticks == QLatin1String("second account") ? nullptr
                                                                           : p->m_pMessageCheckBox;
        for (CStrangeCheckbox* box : boxes) {
            if (box != kept)
                box->setCheckState(Qt::Unchecked);
        }
        // Chat ticks live in the global data and attachment ticks on the page, so both are
        // cleared; this comes before the row's own ticks, which it would wipe.
        for (WeChatAccount& account : data.m_obLWeChatAccount) {
            for (WeChatSession* session : account.vSession)
                session->bIsChecked = false;
        }
        for (WeChatAccountAttachment& account : p->m_obLWechatAttachPhoto) {
            for (PHOTO_INFO& file : account.obLPhotoInfo)
                file.bIsChecked = false;
        }
        if (ticks == QLatin1String("no thread")) {
            for (SMS_SESSION& session : data.m_obLSmsSession)
                session.bIsChecked = false;
        } else if (ticks == QLatin1String("chats 2 and 5")) {
            // Guards the positions used below: chats 2 and 5 are indexes 1 and 4.
            QCOMPARE(data.m_obLWhatsAppSession.size(), 6);
            for (int i = 0; i < data.m_obLWhatsAppSession.size(); ++i) {
                OTHER_APP& chat = data.m_obLWhatsAppSession[i];
                chat.bIsChecked = i == 1 || i == 4;
            }
        } else if (ticks == QLatin1String("second account")) {
            QCOMPARE(data.m_obLWeChatAccount.size(), 2);
            for (WeChatSession* session : data.m_obLWeChatAccount[1].vSession)
                session->bIsChecked = true;
        }
        // Drops what the scan traced, leaving only lines from the posting on.
        KvDriverTesting::clearTrace();
        EraseSafeConfirm* confirmation = ScanFixture::model(index)->SafeConfirm();
        confirmation->m_mapEraseItems.clear();
        if (index == 2)
            confirmation->PostDeletedFilesRequests();
        else
            confirmation->PostPrivateDataRequests();
        // Compared without waiting: the map must be complete when the posting returns, whereas the
        // driver calls may follow later.
        QCOMPARE(confirmation->m_mapEraseItems, posted);
        QTRY_COMPARE_WITH_TIMEOUT(SelectiveRun::eraseCalls().size(), calls.size(), 10000);
        const QStringList made = SelectiveRun::eraseCalls();
        // The sizes matched above, so each index is valid; the order of the calls counts too.
        for (int i = 0; i < calls.size(); ++i)
            QVERIFY2(made.at(i).startsWith(calls.at(i)), qPrintable(made.join(QLatin1String(" | "))));
        // The expected beginning stops at the category, so the end of the line is checked on its
        // own.
        if (ticks == QLatin1String("second account"))
            QVERIFY2(made.first().endsWith(QLatin1String(" 2")), qPrintable(made.first()));
        // Each request ends before the window goes.
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Erase")}));
    }
};

TIDRA_TEST_MAIN(TestEraseRequests)
#include "tst_eraserequests.moc"
