// Erase Deleted Files and Erase Private Data through the real main window
// against the simulated driver: the scan result page's life from the start
// page's Scan to Erase Now, Back, leaving and the device going away.

#include "AppStartup.h"
#include "CGlobalData.h"
#include "Delays.h"
#include "DriverTrace.h"
#include "EraseTabPage.h"
#include "ImagePreviewControls.h"
#include "KVCustomNOButton.h"
#include "KVStyleTabelWidgetCheckBox.h"
#include "KVWechatView.h"
#include "KvOtherappView.h"
#include "LayoutFitCheck.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "PhotoView.h"
#include "ProgramTranslation.h"
#include "ScanPageFixture.h"
#include "ScanningData.h"
#include "WeChatContentShow.h"

#include <QTreeWidget>

#include <QAbstractItemView>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

using namespace ScanFixture;

namespace {
// A phone with a little of everything, deleted and existing, and two
// WeChat accounts.
const QByteArray kPhone = R"({"name": "Scan Phone", "arriveAfterMs": -1, "data": {
  "sms": {"items": [
    {"name": "Anna", "handle": "+15550100001", "messages": [
      {"time": 738800000, "text": "hello"}, {"time": 738700000, "text": "old", "deleted": true}]},
    {"name": "Ben", "handle": "+15550100002", "messages": [{"time": 738800100, "text": "hi"}]}]},
  "contacts": {"items": [{"first": "Anna", "phones": ["+1 555 010 0001"]},
                         {"first": "Gone", "phones": ["+1 555 010 0009"], "deleted": true}]},
  "calls": {"items": [{"number": "+15550100001", "time": 738815000, "duration": 5, "type": 1},
                      {"number": "+15550100003", "time": 738715000, "duration": 5, "type": 2, "deleted": true}]},
  "notes": {"items": [{"title": "Shopping", "body": "Milk", "created": 738600000, "modified": 738800000}]},
  "wechat": {"items": [
    {"name": "wxid_a", "threads": [{"name": "Li", "handle": "wxid_li", "messages": [
      {"time": 738820000, "type": 1, "text": "hi"}, {"time": 738000000, "type": 1, "text": "gone", "deleted": true}]}]},
    {"name": "wxid_b", "threads": [{"name": "Group", "handle": "1@chatroom", "messages": [
      {"time": 738810500, "type": 1, "text": "meeting"},
      {"time": 738810600, "type": 3, "text": "", "attachments": [{"name": "pic.jpg", "size": 1000}]}]}]}]}
}})";

// WhatsApp chats without attachments and three WeChat accounts.
const QByteArray kChatPhone = R"({"name": "Chat Phone", "arriveAfterMs": -1, "data": {
  "whatsapp": {"items": [{"name": "Dana", "handle": "+15550100004", "messages": [
    {"time": 738800000, "text": "see you"}, {"time": 738800100, "text": "at six", "sent": true}]}]},
  "wechat": {"items": [
    {"name": "wxid_a", "threads": [{"name": "Li", "handle": "wxid_li", "messages": [
      {"time": 738820000, "type": 1, "text": "hi"}]}]},
    {"name": "wxid_b", "threads": [{"name": "Wu", "handle": "wxid_wu", "messages": [
      {"time": 738810500, "type": 1, "text": "meeting"}]}]},
    {"name": "wxid_c", "threads": [{"name": "Zhao", "handle": "wxid_zhao", "messages": [
      {"time": 738810600, "type": 1, "text": "lunch?"}, {"time": 738810700, "type": 1, "text": "at noon", "sent": true}]}]}]}
}})";

template <typename Viewer>
Viewer* shownViewer(KVScanResultView* page)
{
    return ScanFixture::visibleViewer<Viewer>(page);
}

KVStyleTabelWidgetCheckBox* conversationCell(KVWechatView* view, int row)
{
    auto* table = view->findChild<QAbstractItemView*>(QStringLiteral("roughTWdg"));
    return qobject_cast<KVStyleTabelWidgetCheckBox*>(table->indexWidget(table->model()->index(row, 0)));
}

KVCustomNOButton* button(KVScanResultView* page, const char* name)
{
    return page->findChild<KVCustomNOButton*>(QLatin1String(name));
}
} // namespace

class TestScanResultFlow : public ScanWindowTest
{
    Q_OBJECT

private:
    void openWindow(const QByteArray& phone = kPhone)
    {
        playProfile(phone);
        m_window.reset(new MainView);
        m_window->show();
        KvDriverTesting::plug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), 0, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(tabsEnabled(), 30000);
    }

    // The feature's tab and its Scan button, up to the end of loading.
    KVScanResultView* scan(int index, bool waitForEnd = true)
    {
        tabs().at(index)->click();
        model(index)->findChild<EraseTabPage*>()->findChild<QPushButton*>(QStringLiteral("pushButton_scan"))->click();
        KVScanResultView* p = page(index);
        if (currentPage(index) != ScanPages::Result)
            return p;
        if (waitForEnd)
            (void)QTest::qWaitFor([p] { return button(p, "btnBack")->isEnabled(); }, 30000);
        return p;
    }

    // Every row at count 0 and only the fixed rows.
    void verifyReset(KVScanResultView* p, int fixedRows)
    {
        QCOMPARE(tree(p)->topLevelItemCount(), fixedRows);
        for (int i = 0; i < fixedRows; ++i)
            QVERIFY2(tree(p)->topLevelItem(i)->text(2).endsWith(QLatin1String(" (0)")),
                     qPrintable(tree(p)->topLevelItem(i)->text(2)));
        QVERIFY(!p->IsShow());
        QVERIFY(!ScanIsOverFlag);
        QVERIFY(!button(p, "btnEraseNow")->isEnabled());
        QVERIFY(p->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->isVisibleTo(p));
    }

private slots:
    void initTestCase()
    {
        // The skin and the translation of the running program.
        AppStartup::ConfigureSkin();
        QVERIFY(ProgramTranslation::install());
    }
    void init() { ModalGate::clearAnswers(); }
    void cleanup()
    {
        playProfile(QByteArray());
        DriverTrace::waitForDeviceEvents();
        m_window.reset();
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        ModalGate::clearAnswers();
    }

    void scanShowsCountsAndErasesNowKeepsThem_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("rows");
        QTest::newRow("deleted files") << 2 << "Message (1)" << 14;
        QTest::newRow("private data") << 3 << "Message (2)" << 20;
    }
    void scanShowsCountsAndErasesNowKeepsThem()
    {
        QFETCH(int, index);
        QFETCH(QString, message);
        QFETCH(int, rows);
        openWindow();
        const QString feature = index == 2 ? QStringLiteral("deleted") : QStringLiteral("private");
        KVScanResultView* p = scan(index, false);
        QCOMPARE(currentPage(index), ScanPages::Result);
        QVERIFY(p->IsShow());
        TIDRA_VERIFY_FITS(m_window.get());
        shoot(QStringLiteral("scan_result_%1_waiting").arg(feature));
        QTRY_VERIFY_WITH_TIMEOUT(button(p, "btnBack")->isEnabled(), 30000);
        QVERIFY(tabsEnabled());
        QCOMPARE(row(p, QStringLiteral("Message"))->text(2), message);
        QCOMPARE(tree(p)->topLevelItemCount(), rows);
        TIDRA_VERIFY_FITS(m_window.get());
        shoot(QStringLiteral("scan_result_%1_counts").arg(feature));

        // Erase Now keeps results and placeholder for the way back.
        const QStringList texts = [p] {
            QStringList all;
            for (int i = 0; i < tree(p)->topLevelItemCount(); ++i)
                all << tree(p)->topLevelItem(i)->text(2);
            return all;
        }();
        ScanningData* placeholder = p->findChild<ScanningData*>();
        QVERIFY(placeholder);
        button(p, "btnEraseNow")->click();
        QCOMPARE(currentPage(index), ScanPages::Confirm);
        model(index)->SwitchPage(ScanPages::Result);
        QCOMPARE(p->findChild<ScanningData*>(), placeholder);
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(tree(p)->topLevelItem(i)->text(2), texts.at(i));
        QVERIFY(ScanIsOverFlag);
    }

    // The first click on the tab builds the start page alone; each page is
    // built as the run reaches it, and the pages that take an erase run's
    // reports with the confirmation, before the run is posted.
    void pagesAreBuiltAsTheRunReachesThem()
    {
        openWindow();
        tabs().at(eErasePrivateDataModel)->click();
        KVEraseScanModel* feature = model(eErasePrivateDataModel);
        auto built = [feature] {
            QList<int> pages;
            for (int index = 0; index < 10; ++index) {
                if (feature->BuiltPage(index))
                    pages << index;
            }
            return pages;
        };
        QCOMPARE(built(), QList<int>{ScanPages::Start});
        KVScanResultView* p = scan(eErasePrivateDataModel);
        QVERIFY(button(p, "btnBack")->isEnabled());
        QCOMPARE(built(), (QList<int>{ScanPages::Start, ScanPages::Result}));
        button(p, "btnEraseNow")->click();
        QCOMPARE(currentPage(eErasePrivateDataModel), ScanPages::Confirm);
        QCOMPARE(built(), (QList<int>{ScanPages::Start, ScanPages::Result, ScanPages::Confirm, ScanPages::Erasing,
                                      ScanPages::Restart, ScanPages::Fill}));
    }

    // No attachment grid is made by the loads' ends: opening a row makes
    // its own grid only, with its first day group.
    void attachmentGridsWaitToBeShown()
    {
        openWindow();
        KVScanResultView* p = scan(3);
        QVERIFY(button(p, "btnBack")->isEnabled());
        QVERIFY(p->findChildren<PhotoView*>().isEmpty());
        emit tree(p)->itemClicked(row(p, QStringLiteral("WeChat Attachment-2")), 2);
        PhotoView* grid = shownViewer<PhotoView>(p);
        QVERIFY(grid);
        QCOMPARE(p->findChildren<PhotoView*>().size(), 1);
        QCOMPARE(grid->findChildren<ImagePreviewControls*>().size(), 1);
        QCOMPARE(p->findChildren<ImagePreviewControls*>().size(), 1);
    }

    // Through the real viewers: the empty "WhatsApp Attachment" row falls
    // through to the WhatsApp chats; "WeChat-2" and "WeChat-3" open the
    // viewers of the second and third accounts, each built once, and their
    // ticks and tree boxes reach their own account only.
    void rowsOpenTheirViewers()
    {
        openWindow(kChatPhone);
        KVScanResultView* p = scan(3);
        QVERIFY(button(p, "btnBack")->isEnabled());
        QVERIFY(row(p, QStringLiteral("WhatsApp Attachment")));
        QVERIFY(p->m_obLWhatsAppAttachPhoto.isEmpty());
        emit tree(p)->itemClicked(row(p, QStringLiteral("WhatsApp")), 2);
        KvOtherappView* chats = shownViewer<KvOtherappView>(p);
        QVERIFY(chats);
        emit tree(p)->itemClicked(row(p, QStringLiteral("WeChat")), 2);
        QVERIFY(!chats->isVisible());
        emit tree(p)->itemClicked(row(p, QStringLiteral("WhatsApp Attachment")), 2);
        QCOMPARE(shownViewer<KvOtherappView>(p), chats);
        tree(p)->scrollToItem(row(p, QStringLiteral("WhatsApp Attachment")));
        TIDRA_VERIFY_FITS(m_window.get());
        shoot(QStringLiteral("scan_result_private_whatsapp_attachment_empty"));

        QList<WeChatAccount>& accounts = CGlobalData::GetInstance()->m_obLWeChatAccount;
        QCOMPARE(accounts.size(), 3);
        QCOMPARE(p->findChildren<KVWechatView*>().size(), 1);   // account 1 only, opened above
        emit tree(p)->itemClicked(row(p, QStringLiteral("WeChat-3")), 2);
        KVWechatView* third = shownViewer<KVWechatView>(p);
        QVERIFY(third);
        QCOMPARE(third->AccountIndex(), 2);
        QCOMPARE(third->CurrentKey(), accounts.at(2).vSession.first()->strName);
        QCOMPARE(third->ShownRows().size(), 2);
        tree(p)->scrollToItem(row(p, QStringLiteral("WeChat-3")));
        TIDRA_VERIFY_FITS(m_window.get());
        shoot(QStringLiteral("scan_result_private_wechat_3"));
        emit tree(p)->itemClicked(row(p, QStringLiteral("WeChat-2")), 2);
        KVWechatView* second = shownViewer<KVWechatView>(p);
        QVERIFY(second && second != third);
        QCOMPARE(second->AccountIndex(), 1);
        emit tree(p)->itemClicked(row(p, QStringLiteral("WeChat-3")), 2);
        QCOMPARE(shownViewer<KVWechatView>(p), third);
        QCoreApplication::processEvents();
        QCOMPARE(p->findChildren<KVWechatView*>().size(), 3);

        // A conversation unticked in the third account's viewer.
        KVStyleTabelWidgetCheckBox* cell = conversationCell(third, 0);
        QVERIFY(cell);
        cell->setChecked(false);
        QVERIFY(QMetaObject::invokeMethod(third, "isCheckedRow", Q_ARG(int, 0), Q_ARG(int, 0)));
        QCOMPARE(boxOf(p, row(p, QStringLiteral("WeChat-3")))->checkState(), Qt::Unchecked);
        QCOMPARE(boxOf(p, row(p, QStringLiteral("WeChat-2")))->checkState(), Qt::Checked);
        QCOMPARE(p->m_pWechatCheckBox->checkState(), Qt::Checked);
        for (const WeChatSMSBase* message : accounts.at(2).vSession.first()->vWeChatMsgs)
            QVERIFY(!message->bIsChecked);
        QVERIFY(accounts.at(1).vSession.first()->vWeChatMsgs.first()->bIsChecked);

        // The "WeChat-2" tree box reaches the second account's viewer only.
        CStrangeCheckbox* box = boxOf(p, row(p, QStringLiteral("WeChat-2")));
        QTest::mousePress(box->findChild<QLabel*>(QStringLiteral("label")), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(box->checkState(), Qt::Unchecked);
        QCOMPARE(conversationCell(second, 0)->checkState(), Qt::Unchecked);
        QVERIFY(!second->ShownRows().first()->getCheckBoxState());
        QVERIFY(!accounts.at(1).vSession.first()->vWeChatMsgs.first()->bIsChecked);
        QVERIFY(accounts.first().vSession.first()->vWeChatMsgs.first()->bIsChecked);
        QCOMPARE(conversationCell(third, 0)->checkState(), Qt::Unchecked);
        QVERIFY(button(p, "btnEraseNow")->isEnabled());
        p->InitWhileLeave();
        freeWeChat();
    }

    void backAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("no") << 2;
        QTest::newRow("closed") << 0;
        QTest::newRow("yes") << 1;
    }
    void backAsksFirst()
    {
        QFETCH(int, answer);
        openWindow();
        KVScanResultView* p = scan(2);
        QSignalSpy switched(p, &KVScanResultView::SignalSwitchPage);
        SeenMessageBox seen;
        answerMessageBox(answer, &seen);
        button(p, "btnBack")->click();
        QCOMPARE(seen.text,
                 QStringLiteral("If you go back, the scanning result won't be saved. Are you sure you want to go back?"));
        QCOMPARE(seen.title, QStringLiteral("Warning"));
        QCOMPARE(seen.buttons, 3);
        if (answer != 1) {
            QCOMPARE(currentPage(2), ScanPages::Result);
            QCOMPARE(switched.count(), 0);
            QCOMPARE(row(p, QStringLiteral("Message"))->text(2), QStringLiteral("Message (1)"));
            QVERIFY(ScanIsOverFlag);
            return;
        }
        QCOMPARE(switched.count(), 1);
        QCOMPARE(currentPage(2), ScanPages::Start);
        QVERIFY(tabsEnabled());
        verifyReset(p, 14);
        QVERIFY(!p->findChild<ScanningData*>());
        // The next show builds a fresh placeholder.
        model(2)->SwitchPage(ScanPages::Result);
        QVERIFY(p->findChild<ScanningData*>());
    }

    // Leaving the page while the backup runs drops the scan and unlocks the
    // tabs; the backup's end is not followed any more.
    void leavingDuringBackupResets()
    {
        openWindow();
        KVScanResultView* p = scan(3, false);
        QCOMPARE(currentPage(3), ScanPages::Result);
        QVERIFY(!tabsEnabled());
        model(3)->SwitchPage(ScanPages::Start);
        QVERIFY(tabsEnabled());
        verifyReset(p, 18);
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("BackupDevData")}));
        QVERIFY(tabsEnabled());
        QCOMPARE(row(p, QStringLiteral("Message"))->text(2), QStringLiteral("Message (0)"));
    }

    // The device going away resets both pages, also the one not shown.
    void removalResetsBothPages()
    {
        openWindow();
        KVScanResultView* privatePage = scan(3);
        QCOMPARE(tree(privatePage)->topLevelItemCount(), 20);
        button(privatePage, "btnEraseNow")->click();
        QCOMPARE(currentPage(3), ScanPages::Confirm);
        // The confirmation page locks the other tabs; the test moves on all the same.
        m_window->SetControlWidgetEnabled(true);
        KVScanResultView* deletedPage = scan(2);
        QCOMPARE(row(deletedPage, QStringLiteral("Message"))->text(2), QStringLiteral("Message (1)"));
        KvDriverTesting::unplug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel), 20000);
        verifyReset(deletedPage, 14);
        verifyReset(privatePage, 18);
        QVERIFY(ModalGate::history().isEmpty());
    }
    // A scan that follows another, of the same feature or of the other
    // one (whose result page, left by its tab, waits to be reset until it
    // is shown again), starts with nothing of the last one: loading not
    // over and no messages cached, until its own loading ends.
    void nextScanStartsWithNothingOfTheLast_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("firstChats");
        QTest::addColumn<int>("secondChats");
        QTest::newRow("private, then deleted files") << 3 << 2 << 2 << 1;
        QTest::newRow("deleted files, then private") << 2 << 3 << 1 << 2;
        QTest::newRow("private, back, private") << 3 << 3 << 2 << 2;
    }
    void nextScanStartsWithNothingOfTheLast()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, firstChats);
        QFETCH(int, secondChats);
        openWindow();
        // Both pages exist before the first scan.
        model(2);
        model(3);
        KVScanResultView* firstPage = scan(first);
        QVERIFY(ScanIsOverFlag);
        QCOMPARE(getDataPacket(nullptr)->size(), firstChats);

        // The next scan is held at its backup's end, before any load.
        KvDriverTesting::clearTrace();
        KvDriverTesting::holdAfter("^OnStateChange dev0 BackupDevData 25 ");
        answerMessageBox(1);   // the first result is left
        if (first == second)
            button(firstPage, "btnBack")->click();
        KVScanResultView* p = scan(second, false);
        QCOMPARE(currentPage(second), ScanPages::Result);
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 BackupDevData 25 ")));
        const bool overWhileLoading = ScanIsOverFlag;
        const int cachedWhileLoading = getDataPacket(nullptr)->size();
        KvDriverTesting::release();
        QTRY_VERIFY_WITH_TIMEOUT(button(p, "btnBack")->isEnabled(), 30000);
        QVERIFY(!overWhileLoading);
        QCOMPARE(cachedWhileLoading, 0);
        QVERIFY(ScanIsOverFlag);
        QCOMPARE(getDataPacket(nullptr)->size(), secondChats);
    }

    // Nothing of the feature's kind: the placeholder says so and Erase Now
    // stays off.
    void noData()
    {
        playProfile(R"({"name": "Empty Phone", "arriveAfterMs": -1})");
        m_window.reset(new MainView);
        m_window->show();
        KvDriverTesting::plug(0);
        QTRY_VERIFY_WITH_TIMEOUT(tabsEnabled() && m_window->GetCurrentModelIndex() == 0, 30000);
        KVScanResultView* p = scan(3);
        QVERIFY(button(p, "btnBack")->isEnabled());
        QVERIFY(!button(p, "btnEraseNow")->isEnabled());
        auto* placeholder = p->findChild<ScanningData*>();
        QVERIFY(placeholder && placeholder->isVisible());
        QVERIFY(placeholder->findChild<QWidget*>(QStringLiteral("widget"))->isVisible());
        QCOMPARE(placeholder->findChild<QLabel*>(QStringLiteral("labelTitle"))->text(), QStringLiteral("No data scanned"));
        TIDRA_VERIFY_FITS(m_window.get());
        shoot(QStringLiteral("scan_result_private_no_data"));
    }

    // Further WeChat accounts: every account has its two rows with their
    // boxes, and an account's attachment grid is made only when its row is
    // opened, with the account's attachments and the tick its box has then.
    void furtherAccountsAndTheirGrids()
    {
        playProfile(R"({"name": "Accounts Phone", "arriveAfterMs": -1, "data": {"seed": 3,
            "wechat": {"generate": {"accounts": 4, "threads": 2, "messages": 4, "attachmentEvery": 2}}}})");
        m_window.reset(new MainView);
        m_window->show();
        KvDriverTesting::plug(0);
        QTRY_VERIFY_WITH_TIMEOUT(tabsEnabled() && m_window->GetCurrentModelIndex() == 0, 30000);
        KVScanResultView* p = scan(3);
        const QStringList keys = rowKeys(p);
        for (int account = 2; account <= 4; ++account) {
            for (const QString& key : {QStringLiteral("WeChat-%1"), QStringLiteral("WeChat Attachment-%1")}) {
                QTreeWidgetItem* item = row(p, key.arg(account));
                QVERIFY2(item, qPrintable(key.arg(account)));
                QVERIFY(boxOf(p, item));
                QCOMPARE(tree(p)->visualItemRect(item).height(), tree(p)->visualItemRect(tree(p)->topLevelItem(0)).height());
            }
        }
        QCOMPARE(keys.indexOf(QStringLiteral("WeChat Attachment-2")), keys.indexOf(QStringLiteral("WeChat-2")) + 1);
        const int before = p->findChildren<PhotoView*>().size();

        // The fourth account's attachments unticked by its box before its grid exists.
        const QList<WeChatAccountAttachment>& attachments = p->m_obLWechatAttachPhoto;
        QVERIFY(attachments.size() == 4 && !attachments.at(3).obLPhotoInfo.isEmpty());
        CStrangeCheckbox* box = boxOf(p, row(p, QStringLiteral("WeChat Attachment-4")));
        QVERIFY(boxEnabled(box));
        box->findChild<QCheckBox*>(QStringLiteral("checkBox"))->click();
        QCOMPARE(box->checkState(), Qt::Unchecked);
        QCOMPARE(p->findChildren<PhotoView*>().size(), before);

        emit tree(p)->itemClicked(row(p, QStringLiteral("WeChat Attachment-4")), 2);
        auto* grid = visibleViewer<PhotoView>(p);
        QVERIFY(grid);
        // Only this account's grid was made.
        QCOMPARE(p->findChildren<PhotoView*>().size(), before + 1);
        QVERIFY(!grid->days().isEmpty());
        for (const PHOTO_INFO& photo : attachments.at(3).obLPhotoInfo)
            QVERIFY(!photo.bIsChecked);
        // Opened again, the same grid.
        emit tree(p)->itemClicked(row(p, QStringLiteral("WeChat")), 2);
        emit tree(p)->itemClicked(row(p, QStringLiteral("WeChat Attachment-4")), 2);
        QCOMPARE(visibleViewer<PhotoView>(p), grid);
        TIDRA_VERIFY_FITS(m_window.get());
        p->InitWhileLeave();
        freeWeChat();
    }

    // The device going away while the categories load resets both pages
    // and says the scan did not finish.
    void removalWhileLoading()
    {
        openWindow();
        // The loads wait behind the backup's end until the phone has gone
        // (a hold of an earlier test's scan is no longer in the trace).
        KvDriverTesting::clearTrace();
        KvDriverTesting::holdAfter("^OnStateChange dev0 BackupDevData 25 ");
        KVScanResultView* p = scan(2, false);
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 BackupDevData 25 ")));
        // The window hears the backup's end (and posts the loads) before the removal.
        SeenMessageBox seen;
        answerMessageBox(4, &seen);
        KvDriverTesting::unplug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel), 20000);
        KvDriverTesting::release();
        DriverTrace::waitForDeviceEvents();
        verifyReset(p, 14);
        verifyReset(page(3), 18);
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 20000);
        QCOMPARE(seen.text, QStringLiteral("The Erase Deleted Files scan did not finish: the device was disconnected "
                                           "while it was running. Connect your device and scan again."));
    }
};

TIDRA_TEST_MAIN(TestScanResultFlow)
#include "tst_scanresultflow.moc"
