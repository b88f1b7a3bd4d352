// Erase Private Fragments from the scan to the finished or failure page
// through the real main window against the simulated driver.

#include "FragmentsFlowTest.h"

#include "ProgressHeaderProbe.h"

using namespace ShellTest;
using namespace FragmentsFlow;

class TestFragmentsFlow : public FragmentsFlowTest
{
    Q_OBJECT

private slots:
    void wholeRun_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("Medium")
            << 1
            << QStringList{"FillData", "EraseAll whatsapp", "EraseDeletedItems viber", "Scan apps", "RestoreDevData"}
            << QList<int>{FragmentPages::Confirm, FragmentPages::Fill, FragmentPages::Erasing, FragmentPages::Restore,
                          FragmentPages::Finished};
        QTest::newRow("Low") << 2
                             << QStringList{"EraseAll whatsapp", "EraseDeletedItems viber", "Scan apps", "RestoreDevData"}
                             << QList<int>{FragmentPages::Confirm, FragmentPages::Erasing, FragmentPages::Restore,
                                           FragmentPages::Finished};
    }
    void wholeRun()
    {
        QFETCH(int, level);
        QFETCH(QStringList, operations);
        QFETCH(QList<int>, pages);
        openFeature(phone());
        MainView::s_iSetLevel = level;
        ProgressHeaderProbe headers(model()->findChild<QStackedWidget*>());
        scan();
        TIDRA_VERIFY_FITS(m_window.get());
        // No history yet: every size is compared with -1.
        const QMap<QString, quint64> first{{"WhatsApp", 9000001 / 10240}, {"WeChat", 50000001 / 10240},
                                           {"Viber", 5000001 / 10240}, {"Snapchat", 4000001 / 10240}};
        QCOMPARE(tileSizes(), first);
        QCOMPARE(tileOf(0)->findChild<QLabel*>(QStringLiteral("lbAppName"))->text(), QStringLiteral("WhatsApp(878)"));
        QVERIFY(!tileOf(3)->findChild<QCheckBox*>()->isEnabled()); // Kik: under 3 MiB
        // WeChat stays as it is; Snapchat has no erase of its own.
        tileOf(1)->findChild<QCheckBox*>()->click();
        shoot(QStringLiteral("apps"));
        TIDRA_VERIFY_FITS(m_window.get());
        KvDriverTesting::clearTrace();
        m_pages.clear();
        m_clock.start();
        confirm();
        QTRY_COMPARE_WITH_TIMEOUT(page(), FragmentPages::Finished, 60000);
        qDebug() << "pages" << m_pages << "took" << m_clock.elapsed();
        // The tick sits on the page's own ground.
        if (!LayoutFitCheck::verifyPictureGrounds(m_window.get(), __FILE__, __LINE__))
            return;
        QVERIFY(saveFinished());
        QCOMPARE(m_pages, pages);
        TIDRA_VERIFY_FITS(m_window.get());
        QCOMPARE(ranOperations(), operations);
        QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
        // The measuring, fill, erasing and restore pages show their headers
        // the same way.
        QStringList progress{"ScanAnalyzeView"};
        if (level == 1)
            progress << "CompleteEraseView";
        progress << "EraseDataView"
                 << "DeviceRestartView";
        QCOMPARE(headers.pages(), progress);
        QVERIFY2(headers.faults().isEmpty(), qPrintable(headers.faults().join(QLatin1Char('\n'))));

        const DEV_HISTORY_RECORD history = written();
        QCOMPARE(history.strWhatsAppSpaceSize, QString::number(9000000 - kDeletedBytes));
        QCOMPARE(history.strViberSpaceSize, QString::number(5000000 - kDeletedBytes));
        QCOMPARE(history.strSnapchatSpaceSize, QStringLiteral("4000000"));
        QCOMPARE(history.strWeChatSpaceSize, QStringLiteral("-1"));
        QCOMPARE(history.strKikSpaceSize, QStringLiteral("-1"));
        QCOMPARE(history.strChromeSpaceSize, QStringLiteral("-1"));

        // A new scan finds the erased apps clean and WeChat as before.
        model()->findChild<QStackedWidget*>()->widget(FragmentPages::Finished)->findChild<QPushButton*>()->click();
        QCOMPARE(page(), FragmentPages::Start);
        scan();
        QCOMPARE(tileSizes(), (QMap<QString, quint64>{{"WeChat", 50000001 / 10240}}));
        QVERIFY(!tileOf(0)->findChild<QCheckBox*>()->isChecked());
        QVERIFY(!tileOf(0)->findChild<QCheckBox*>()->isEnabled());
        QCOMPARE(CGlobalData::GetInstance()->m_obLFragmentApp.at(0).strFilePath,
                 gSkin.GetImagePath() + QStringLiteral("fragments_whatsapp_no_data.png"));
        if (level != 1)
            return;   // the scans of the other features once: the Low run leaves the device the same

        // Erase Deleted Files no longer finds the erased apps' deleted
        // messages; Kik, not erased, keeps them.
        CGlobalData& data = *CGlobalData::GetInstance();
        answerMessageBox(1);   // leave the app page
        SelectiveRun::scan(m_window.get(), eEraseDeletedDataModel);
        QCOMPARE(data.m_obLWhatsAppSession.size(), 0);
        QCOMPARE(data.m_obLViberSession.size(), 0);
        QCOMPARE(data.m_obLKikSession.size(), 2);
        ScanFixture::page(eEraseDeletedDataModel)->InitWhileLeave();
        ScanFixture::model(eEraseDeletedDataModel)->SwitchPage(ScanPages::Start);
        // Erase Private Data still lists their existing chats.
        SelectiveRun::scan(m_window.get(), eErasePrivateDataModel);
        QCOMPARE(SelectiveRun::namesOf(data.m_obLWhatsAppSession, [](const OTHER_APP& c) { return c.strName; }),
                 (QStringList{"Second", "WhatsApp friend"}));
        QCOMPARE(data.m_obLViberSession.size(), 2);
        QCOMPARE(data.m_obLKikSession.size(), 2);
    }

    // The phone leaves while "Are you sure to continue?" is open and another
    // phone is connected meanwhile: Continue then only closes the box; the
    // other phone is neither filled nor erased, the tabs follow it.
    void continueAnsweredAfterThePhoneLeft()
    {
        openFeature(phone() + ", " + device("Other Phone", R"("deviceKey": "OTHER-KEY")"));
        MainView::s_iSetLevel = 1;
        scan();
        model()->m_pFragmentAppView->findChild<QPushButton*>(QStringLiteral("pushButton_eraseNow"))->click();
        QCOMPARE(page(), FragmentPages::Confirm);
        model()->m_pEraseSafeConfirm->findChild<QLineEdit*>()->setText(QStringLiteral("delete"));
        KvDriverTesting::clearTrace();
        bool placed = false;
        answerMessageBoxAfter(1, [&] {
            KvDriverTesting::unplug(0);
            KvDriverTesting::plug(1);
            placed = QTest::qWaitFor(
                [this] {
                    return m_window->GetCurrentModelIndex() == eOneKeyClearModel
                           && enabledTabs(m_window.get()) == TabMask::All;
                },
                30000);
        });
        model()->m_pEraseSafeConfirm->findChild<QPushButton*>(QStringLiteral("EraseNowBtn"))->click();
        QVERIFY(placed);
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Connect"), QStringLiteral("FillData"),
                                               QStringLiteral("Erase")}));
        for (const QString& line : DriverTrace::lines())
            QVERIFY2(!line.startsWith(QLatin1String("Run ")) || line.endsWith(QLatin1String(" Connect")), qPrintable(line));
        QCOMPARE(page(), FragmentPages::Start);
        QCOMPARE(m_window->GetCurrentModelIndex(), int(eOneKeyClearModel));
        QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
    }

    void failedAppEraseEndsOnTheFailurePage()
    {
        QByteArray device = phone();
        device.replace("\"viber\": {\"items\"", "\"viber\": {\"eraseFailure\": -35, \"items\"");
        openFeature(device);
        MainView::s_iSetLevel = 2;
        scan();
        KvDriverTesting::clearTrace();
        confirm();
        SeenMessageBox failure;
        answerMessageBox(4, &failure);
        QTRY_COMPARE_WITH_TIMEOUT(page(), FragmentPages::Failure, 30000);
        QCOMPARE(failure.title, QStringLiteral("Data Erasing Failed"));
        QVERIFY(failure.text.endsWith(QStringLiteral("(Error code: -35)")));
        // The other app erases end without moving the run on.
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("EraseAll"), QStringLiteral("EraseDeletedItems")}));
        QCOMPARE(page(), FragmentPages::Failure);
        TIDRA_VERIFY_FITS(m_window.get());
        QVERIFY(!ranOperations().contains(QStringLiteral("RestoreDevData")));
        QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
    }
};

TIDRA_TEST_MAIN(TestFragmentsFlow)
#include "tst_fragmentsflow.moc"
