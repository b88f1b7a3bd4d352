// App removal runs that do not go as asked, through the real main window
// against the simulated driver: a removal the device refuses, Cancel, and a
// device that leaves mid-run.

#include "AppManagerView.h"
#include "DriverTrace.h"
#include "AppStartup.h"
#include "CController.h"
#include "CGlobalData.h"
#include "CommonTools.h"
#include "Delays.h"
#include "ImageCompressionFinshed.h"
#include "KVStyleTableWidget.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "OneClickAppTest.h"
#include "OneClickTestTools.h"
#include "PostWatch.h"
#include "OneKeyCleanResultView.h"
#include "OneKeyCleanView.h"
#include "OneKeyClearPageIndex.h"
#include "OneScanResultSubWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QMovie>

using namespace OneClickApps;
using namespace OneClickTest;

class TestOneClickAppRuns : public OneClickAppTest
{
    Q_OBJECT

private slots:
    void removalTheDeviceRefusesIsNotCounted()
    {
        openWindow(m_window, phone(appsData("{\"itemMs\": 20000, \"removalFailures\": {\"com.b.notes\": -5}}")));
        scanApps();
        const QStringList listed = names();
        const qint64 before = freeSpace();
        removeTwo(1, 2);
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageAppRemoved), 20000);
        // The title says that not every app went; the figure counts those that did.
        QCOMPARE(label(oneClick()->Page(ePageAppRemoved), "label_row1"), QStringLiteral("Some apps could not be removed."));
        QCOMPARE(oneClick()->Page(ePageAppRemoved)->findChild<QLabel*>(QStringLiteral("label_compression_size"))->text(),
                 CommonTools::GetSizeText(quint64(total(2)), 2));
        QCOMPARE(shownFreeSpace() - before, total(2));
        QCOMPARE(freeSpace() - before, total(2));
        QCOMPARE(record("AllCleanSize"), QString::number(total(2)));
        oneClick()->Page(ePageAppRemoved)->findChild<QPushButton*>(QStringLiteral("pushButton_continue"))->click();
        QCOMPARE(table()->rowCount(), 4);
        // The refused app keeps its place and its warning mark.
        QStringList left = listed;
        left.removeAt(2);
        QCOMPARE(names(), left);
        const int notes = left.indexOf(QStringLiteral("Notes"));
        QCOMPARE(notes, 1);
        auto* mark = qobject_cast<QLabel*>(table()->cellWidget(notes, 4));
        QVERIFY(mark && !mark->movie());
        QCOMPARE(mark->toolTip(), QStringLiteral("The app could not be removed."));
        scanApps();
        QCOMPARE(names(), (QStringList{"Maps", "Notes", "Radio", "Paint"}));
    }

    // The end page's title says what the run removed, its figure what that freed.
    void endTitleSaysWhatWasRemoved_data()
    {
        QTest::addColumn<QByteArray>("failures");
        QTest::addColumn<QString>("title");
        QTest::addColumn<qint64>("freed");
        QTest::newRow("both removed") << QByteArray("{}") << "All selected apps have been removed."
                                      << total(0) + total(1);
        QTest::newRow("one refused") << QByteArray("{\"com.b.notes\": -5}") << "Some apps could not be removed."
                                     << total(0);
        QTest::newRow("both refused") << QByteArray("{\"com.a.maps\": -5, \"com.b.notes\": -9}")
                                      << "No apps were removed." << qint64(0);
    }
    void endTitleSaysWhatWasRemoved()
    {
        QFETCH(QByteArray, failures);
        QFETCH(QString, title);
        QFETCH(qint64, freed);
        openWindow(m_window, phone(appsData("{\"itemMs\": 0, \"removalFailures\": " + failures + "}")));
        scanApps();
        const qint64 before = freeSpace();
        removeTwo(0, 1);
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageAppRemoved), 20000);
        QCOMPARE(label(oneClick()->Page(ePageAppRemoved), "label_row1"), title);
        QCOMPARE(label(oneClick()->Page(ePageAppRemoved), "label_compression_size"),
                 CommonTools::GetSizeText(quint64(freed), 2));
        QCOMPARE(freeSpace() - before, freed);
        QCOMPARE(record("AllCleanSize"), QString::number(freed));
    }

    void cancelPostsNothing()
    {
        openWindow(m_window, phone(appsData()));
        scanApps();
        tickRow(0);
        answerMessageBox(2);
        KvDriverTesting::clearTrace();
        PostWatch watch;
        removeButton()->click();
        QVERIFY(!watch.posted());
        QVERIFY(!apps()->IsRunning());
        QVERIFY(removeButton()->isEnabled());
        for (const std::string& line : KvDriverTesting::trace())
            QVERIFY2(line.find("UninstallApp") == std::string::npos, line.c_str());
        QCOMPARE(names().size(), 5);
    }

    // The phone leaves while "Remove the selected apps?" is open and
    // another phone holding the same apps is connected meanwhile: Remove
    // then only closes the box; no app of the other phone goes.
    void removeAnsweredAfterThePhoneLeft()
    {
        QByteArray other = phone(appsData());
        other.replace("Clean Phone", "Other Phone").replace("cleanphone0001", "otherphone0002");
        openWindow(m_window, phone(appsData()) + ", " + other);
        scanApps();
        tickRow(0);
        KvDriverTesting::clearTrace();
        bool placed = false;
        answerMessageBoxAfter(1, [&] {
            KvDriverTesting::unplug(0);
            KvDriverTesting::plug(1);
            placed = QTest::qWaitFor(
                [this] {
                    return tabsEnabled(m_window.get())
                           && CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceName == QLatin1String("Other Phone");
                },
                30000);
        });
        removeButton()->click();
        QVERIFY(placed);
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Connect"), QStringLiteral("UninstallApp")}));
        for (const std::string& line : KvDriverTesting::trace())
            QVERIFY2(line.find("UninstallApp") == std::string::npos, line.c_str());
        QVERIFY(!apps()->IsRunning());
        QCOMPARE(current(), int(ePageHome));
        QVERIFY(tabsEnabled(m_window.get()));
    }

    // The app removed before the phone left is counted: written to the
    // record and shown on the home page once the phone is back.
    void deviceLeavingMidRunAndALaterRun()
    {
        openWindow(m_window, phone(appsData("{\"itemMs\": 60000}")));
        scanApps();
        const qint64 before = freeSpace();
        KvDriverTesting::clearTrace();
        // The run waits after its first app until the phone has left.
        KvDriverTesting::holdAfter("^OnStateChange dev0 UninstallApp ");
        removeTwo(0, 1);
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 UninstallApp ")));
        // The removal cut off is told once the window is usable.
        answerMessageBox(4);
        KvDriverTesting::unplug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), 5, 20000);
        KvDriverTesting::release();
        QCOMPARE(current(), int(ePageHome));
        // The uninstalls under way end with the device gone; none moves a page.
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("UninstallApp")}, DriverTrace::hangTimeout(5 * 60000)));
        QVERIFY(current() != ePageAppRemoved);
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 20000);
        KvDriverTesting::plug(0);
        QTRY_VERIFY_WITH_TIMEOUT(tabsEnabled(m_window.get()), 20000);
        QCOMPARE(freeSpace() - before, total(0));
        QCOMPARE(record("AllCleanSize"), QString::number(total(0)));
        QCOMPARE(current(), int(ePageHome));
        QCOMPARE(label(oneClick()->Page(ePageHome), "labelSize2"), CommonTools::GetSizeText(quint64(total(0)), 2));
        scanApps();
        QVERIFY(!apps()->IsRunning());
        QVERIFY(backButton()->isEnabled());
        const int rows = table()->rowCount();
        QVERIFY(rows > 0);
        tickRow(rows - 1);
        answerMessageBox(1);
        removeButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageAppRemoved), 20000);
        QVERIFY(tabsEnabled(m_window.get()));
    }
};

TIDRA_TEST_MAIN(TestOneClickAppRuns)
#include "tst_oneclickappruns.moc"
