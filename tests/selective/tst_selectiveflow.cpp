// Erase Deleted Files and Erase Private Data through the real main window
// against the simulated driver, from the ticks on the scan result page to
// the finished, failure or stopped page, and a new scan after the run.

#include "../recordviewers/RecordViewerTools.h"
#include "SelectiveRunTest.h"

#include "AppStartup.h"
#include "CGlobalData.h"
#include "DriverTrace.h"
#include "CallLogView.h"
#include "Delays.h"
#include "DeviceRestartView.h"
#include "EraseSafeConfirm.h"
#include "EraseTabPage.h"
#include "KVCustomNOButton.h"
#include "LayoutFitCheck.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "ProgressHeaderProbe.h"
#include "Screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>

#include <memory>

using namespace SelectiveRun;

class TestSelectiveFlow : public SelectiveRunTest
{
    Q_OBJECT

private:
    int m_shot = 0;
    bool m_shooting = false;
    QMetaObject::Connection m_following;

    // Follows the model's pages from now on, saving the window at each one
    // of the run the screenshots show but those shot otherwise (mid-run).
    void followPages(int index, const QString& shots, const QList<int>& shotOtherwise = {})
    {
        m_pages.clear();
        disconnect(m_following);
        m_following = connect(ScanFixture::model(index)->findChild<QStackedWidget*>(), &QStackedWidget::currentChanged, this,
                [this, index, shots, shotOtherwise](int shown) {
                    m_pages << shown;
                    // Shot once the program's page switch has returned (never
                    // from inside it). A page passed while the window settles
                    // for a shot is not shot: the picture shows the page
                    // current by then.
                    if (!shots.isEmpty() && !m_shooting && !shotOtherwise.contains(shown)) {
                        m_shooting = true;
                        QTimer::singleShot(0, this, [this, shots, index] { shoot(shots, index); });
                    }
                });
    }

    // The window at one step of the run, once it has settled, checked for
    // clipped texts and saved as selective_run_<NN>_<name>[_page<N>] when
    // screenshots are asked for; an animated page once its animation ends.
    void shoot(const QString& name, int index = -1, bool animated = false)
    {
        if (!m_window)
            return;
        m_shooting = true;
        QCoreApplication::processEvents();
        m_shooting = false;
        LayoutFitCheck::verify(m_window.get(), __FILE__, __LINE__);
        const QString step = index < 0 ? name : QStringLiteral("%1_page%2").arg(name).arg(page(index));
        const QString picture = QStringLiteral("selective_run_%1_%2").arg(++m_shot, 2, 10, QLatin1Char('0')).arg(step);
        if (animated)
            QVERIFY2(Screenshot::saveAtLastFrame(m_window.get(), picture), qPrintable(picture));
        else
            Screenshot::save(m_window.get(), picture);
    }

    // Until the run has shown the page (m_pages, see followPages); a run of
    // the phone is at most a few minutes of the driver's time.
    bool waitForPage(int shown)
    {
        return QTest::qWaitFor([this, shown] { return m_pages.contains(shown); }, DriverTrace::hangTimeout(300000));
    }

    QPushButton* pageButton(int index, int shown)
    {
        return ScanFixture::model(index)->findChild<QStackedWidget*>()->widget(shown)->findChild<QPushButton*>();
    }

private slots:
    // ---- Whole runs ----

    // Erase Private Data at each level: the ticked records go, the unticked
    // records and the unticked category stay.
    void privateDataRun_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("fills");
        QTest::newRow("High") << 0 << 2;
        QTest::newRow("Medium") << 1 << 1;
        QTest::newRow("Low") << 2 << 0;
    }
    void privateDataRun()
    {
        QFETCH(int, level);
        QFETCH(int, fills);
        openWindow(phone());
        ProgressHeaderProbe headers(ScanFixture::model(3)->findChild<QStackedWidget*>());
        KVScanResultView* p = scan(3);
        CGlobalData& data = *CGlobalData::GetInstance();
        TIDRA_VERIFY_FITS(m_window.get());
        const bool shots = QTest::currentDataTag() == QByteArray("Medium");
        if (shots)
            shoot(QStringLiteral("scan_result"));

        // The user keeps the first call (untick in the viewer), the whole
        // calendar (its box) and four of the six WhatsApp chats; the rest
        // stays ticked.
        const QString keptCall = data.m_obLCallLogSession.first().strNumber;
        emit ScanFixture::tree(p)->itemClicked(ScanFixture::row(p, QStringLiteral("Call History")), 2);
        auto* calls = p->findChild<CallLogView*>();
        QVERIFY(calls && calls->isVisible());
        // Once the first row is filled.
        QTRY_VERIFY_WITH_TIMEOUT(RecordViewerTools::checkCell(calls->findChild<KVStyleTableWidget*>(), 0), 30000);
        RecordViewerTools::clickBox(RecordViewerTools::checkCell(calls->findChild<KVStyleTableWidget*>(), 0));
        QVERIFY(!data.m_obLCallLogSession.first().bIsChecked);
        QCOMPARE(p->m_pCallHistoryCheckBox->checkState(), Qt::PartiallyChecked);
        QStringList keptChats;
        for (int i = 0; i < data.m_obLWhatsAppSession.size(); ++i) {
            OTHER_APP& chat = data.m_obLWhatsAppSession[i];
            chat.bIsChecked = i == 1 || i == 4;
            if (!chat.bIsChecked)
                keptChats << chat.strName;
        }
        keptChats.sort();
        QCOMPARE(keptChats.size(), 4);
        QVERIFY(QMetaObject::invokeMethod(p, "synchronizeWhatsAppCheckSlot", Q_ARG(int, 1)));
        QTest::mousePress(p->m_pCalendarCheckBox->findChild<QLabel*>(QStringLiteral("label")), Qt::LeftButton, {},
                          QPoint(4, 4));
        QCOMPARE(p->m_pCalendarCheckBox->checkState(), Qt::Unchecked);
        const QStringList calendar = namesOf(data.m_obLCalendarInfo, [](const CALENDAR& c) { return c.strTitle; });
        QVERIFY(!calendar.isEmpty());

        KvDriverTesting::clearTrace();
        followPages(3, shots ? QStringLiteral("private") : QString(),
                    {ScanPages::Erasing, ScanPages::Restart, ScanPages::Fill, ScanPages::Finished});
        // The pictures of the erase, the restore and the fill are taken
        // while the driver holds each at a report.
        if (shots)
            KvDriverTesting::holdAfter("^OnStateChange dev0 Erase");
        confirm(m_window.get(), 3, level);
        if (shots) {
            const QVector<std::pair<const char*, int>> held{{"^OnStateChange dev0 RestoreDevData 75 ", ScanPages::Erasing},
                                                            {"^OnStateChange dev0 FillData 18 ", ScanPages::Restart},
                                                            {nullptr, ScanPages::Fill}};
            QString line = QStringLiteral("Held OnStateChange dev0 Erase");
            for (const auto& [next, shown] : held) {
                QVERIFY(DriverTrace::waitFor(line));
                QTRY_COMPARE(page(3), shown);
                shoot(QStringLiteral("held"), 3);
                if (next) {
                    KvDriverTesting::releaseAndHoldAfter(next);
                    line = QStringLiteral("Held ") + QString::fromLatin1(next + 1);
                } else {
                    KvDriverTesting::release();
                }
            }
        }
        QVERIFY(waitForPage(ScanPages::Finished));
        TIDRA_VERIFY_FITS(m_window.get());
        // The tick sits on the page's own ground.
        if (!LayoutFitCheck::verifyPictureGrounds(m_window.get(), __FILE__, __LINE__))
            return;
        if (shots) {
            shoot(QStringLiteral("finished"), 3, true);
            if (QTest::currentTestFailed())
                return;
        }
        // The run's pictures end here: the pages after it are the next scan's.
        disconnect(m_following);
        QCOMPARE(m_pages.mid(0, 2), (QList<int>{ScanPages::Confirm, ScanPages::Erasing}));
        QCOMPARE(m_pages.last(), 9);
        QVERIFY(m_pages.contains(5));
        QCOMPARE(m_pages.contains(6), fills > 0);
        QCOMPARE(runs("RestoreDevData"), 1);
        QCOMPARE(runs("FillData"), fills);
        QCOMPARE(ShellTest::enabledTabs(m_window.get()), TabMask::All);
        // Every progress page of the run, the scan's included, shows its
        // header the same way.
        QStringList progress{"KVScanResultView", "DeviceRestartView", "DeviceRestartView"};
        if (fills > 0)
            progress << "CompleteEraseView";
        QCOMPARE(headers.pages(), progress);
        QVERIFY2(headers.faults().isEmpty(), qPrintable(headers.faults().join(QLatin1Char('\n'))));
        // The erases ran in the order of the requests, the calendar's not at all.
        QStringList categories;
        for (const QString& call : eraseCalls())   // a WeChat call names its account
            categories << call.section(QLatin1Char(' '), 2, 2).remove(QRegularExpression(QStringLiteral("\\d+$")));
        QCOMPARE(categories.count(QStringLiteral("wechat")), 2);
        categories.removeDuplicates();
        QCOMPARE(categories, (QStringList{"sms", "calls", "safariHistory", "photos", "notes", "whatsapp", "wechat"}));
        QVERIFY(eraseCalls().at(1).endsWith(QLatin1String(" 1")));   // one of the two calls
        QVERIFY(eraseCalls().at(5).endsWith(QLatin1String(" 2")));   // two of the six chats

        // A new scan: the ticked records are gone, the kept ones are there.
        pageButton(3, 9)->click();
        QCOMPARE(page(3), ScanPages::Start);
        scan(3);
        if (shots)
            shoot(QStringLiteral("rescan_result"));
        QCOMPARE(data.m_obLSmsSession.size(), 0);
        QCOMPARE(namesOf(data.m_obLCallLogSession, [](const CALL_LOG_SESSION& c) { return c.strNumber; }),
                 QStringList{keptCall});
        QCOMPARE(namesOf(data.m_obLCalendarInfo, [](const CALENDAR& c) { return c.strTitle; }), calendar);
        QCOMPARE(data.m_obLNoteInfo.size(), 0);
        QCOMPARE(data.m_obLPhotoInfo.size(), 0);
        QCOMPARE(namesOf(data.m_obLWhatsAppSession, [](const OTHER_APP& c) { return c.strName; }), keptChats);
        QCOMPARE(wechatChats(0), QStringList());
        // The window closing after the test is no page of the run.
        disconnect(m_following);
    }

    // Erase Deleted Files: the ticked categories lose their deleted records
    // only; an unticked category keeps them.
    void deletedFilesRun()
    {
        openWindow(phone());
        KVScanResultView* p = scan(2);
        CGlobalData& data = *CGlobalData::GetInstance();
        QCOMPARE(data.m_obLCallLogSession.size(), 1);
        QCOMPARE(data.m_obLNoteInfo.size(), 1);
        QTest::mousePress(p->m_pCallHistoryCheckBox->findChild<QLabel*>(QStringLiteral("label")), Qt::LeftButton, {},
                          QPoint(4, 4));
        QCOMPARE(p->m_pCallHistoryCheckBox->checkState(), Qt::Unchecked);
        KvDriverTesting::clearTrace();
        followPages(2, QString());
        confirm(m_window.get(), 2, 2);
        QVERIFY(waitForPage(ScanPages::Finished));
        QCOMPARE(page(2), ScanPages::Finished);
        QCOMPARE(runs("RestoreDevData"), 1);
        QVERIFY(!eraseCalls().join(QLatin1Char(' ')).contains(QLatin1String("calls")));

        pageButton(2, 9)->click();
        scan(2);
        QCOMPARE(data.m_obLCallLogSession.size(), 1);   // unticked: still there
        QCOMPARE(data.m_obLNoteInfo.size(), 0);
        QCOMPARE(data.m_obLSmsSession.size(), 0);
        QCOMPARE(data.m_obLSafariHistory.size(), 0);
        QCOMPARE(data.m_obLWhatsAppSession.size(), 0);
        ScanFixture::page(2)->InitWhileLeave();
        ScanFixture::model(2)->SwitchPage(ScanPages::Start);
        // The existing records of the erased categories are all there.
        scan(3);
        QCOMPARE(data.m_obLSmsSession.size(), 2);
        QCOMPARE(data.m_obLNoteInfo.size(), 2);
        QCOMPARE(data.m_obLSafariHistory.size(), 1);
        QCOMPARE(data.m_obLWhatsAppSession.size(), 6);
        QCOMPARE(wechatChats(0).size() + wechatChats(1).size(), 4);
    }

    // The security level is the user's setting, taken by each run at its
    // start: set during a run (Help menu), it changes nothing of that run,
    // its restart's next step included, and the next run erases at it.
    void levelSetDuringARunActsFromTheNext()
    {
        openWindow(phone());
        scan(3);
        KvDriverTesting::holdAfter("^OnStateChange dev0 Erase\\S* sms 14 ");
        followPages(3, QString());
        confirm(m_window.get(), 3, 1);
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 Erase")));
        QVERIFY(QMetaObject::invokeMethod(m_window.get(), "slotMenuLevel", Q_ARG(int, 2)));
        KvDriverTesting::releaseAndHoldAfter("^OnStateChange dev0 RestoreDevData 27 ");
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 RestoreDevData 27 ")));
        auto* restart = qobject_cast<DeviceRestartView*>(pageWidget(3, ScanPages::Restart));
        auto nextStep = [restart] { return restart->findChild<QLabel*>(QStringLiteral("labelNoteText"))->text(); };
        QTRY_COMPARE_WITH_TIMEOUT(nextStep(), QStringLiteral("Next Process: Unrecoverable Erasure"), 20000);
        KvDriverTesting::release();
        QVERIFY(waitForPage(ScanPages::Finished));
        QCOMPARE(runs("FillData"), 1);

        // The next run, confirmed at the level now set.
        pageButton(3, ScanPages::Finished)->click();
        KvDriverTesting::clearTrace();
        KVScanResultView* p = scan(3);
        p->findChild<KVCustomNOButton*>(QStringLiteral("btnEraseNow"))->click();
        EraseSafeConfirm* confirmation = ScanFixture::model(3)->SafeConfirm();
        confirmation->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(QStringLiteral("delete"));
        KvDriverTesting::holdAfter("^OnStateChange dev0 RestoreDevData 27 ");
        followPages(3, QString());
        answerMessageBox(1);
        confirmation->findChild<QPushButton*>(QStringLiteral("EraseNowBtn"))->click();
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 RestoreDevData 27 ")));
        QTRY_COMPARE_WITH_TIMEOUT(nextStep(), QStringLiteral("Next Process: Finish"), 20000);
        KvDriverTesting::release();
        QVERIFY(waitForPage(ScanPages::Finished));
        QCOMPARE(runs("FillData"), 0);
        QVERIFY(!m_pages.contains(ScanPages::Fill));
    }
};

TIDRA_TEST_MAIN(TestSelectiveFlow)
#include "tst_selectiveflow.moc"
