// Erase Private Data runs that do not finish, through the real main window
// against the simulated driver: failed steps and Stop.

#include "SelectiveRunTest.h"

#include "AppStartup.h"
#include "CGlobalData.h"
#include "Delays.h"
#include "DeviceRestartView.h"
#include "EraseSafeConfirm.h"
#include "EraseTabPage.h"
#include "KVCustomNOButton.h"
#include "LayoutFitCheck.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "Screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>

#include <memory>

using namespace SelectiveRun;

class TestSelectiveFailures : public SelectiveRunTest
{
    Q_OBJECT

private slots:
    // A category whose erase fails ends the run on the failure page with its
    // code; no restore follows.
    void failedCategoryEndsOnTheFailurePage()
    {
        QByteArray device = phone();
        device.replace("\"notes\": {\"items\"", "\"notes\": {\"eraseFailure\": -7, \"items\"");
        openWindow(device);
        scan(3);
        KvDriverTesting::clearTrace();
        confirm(m_window.get(), 3, 2);
        SeenMessageBox failure;
        answerMessageBox(4, &failure);
        QTRY_COMPARE_WITH_TIMEOUT(page(3), ScanPages::Failure, 30000);
        QVERIFY2(failure.text.contains(QLatin1String("-7")), qPrintable(failure.text));
        TIDRA_VERIFY_FITS(m_window.get());
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Erase")}));
        QCOMPARE(page(3), ScanPages::Failure);
        QCOMPARE(runs("RestoreDevData"), 0);
        QCOMPARE(ShellTest::enabledTabs(m_window.get()), TabMask::All);
    }

    // The failure page lists what the failed run was doing: the feature's
    // erase, and the fill only when the level asks for one.
    void failurePageNamesTheRun_data()
    {
        QTest::addColumn<int>("feature");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("eraseLine");
        QTest::addColumn<bool>("fillLine");
        QTest::newRow("deleted files, Low") << 2 << 2 << "Erase deleted files" << false;
        QTest::newRow("deleted files, Medium") << 2 << 1 << "Erase deleted files" << true;
        QTest::newRow("private data, Medium") << 3 << 1 << "Erase private data" << true;
    }
    void failurePageNamesTheRun()
    {
        QFETCH(int, feature);
        QFETCH(int, level);
        QFETCH(QString, eraseLine);
        QFETCH(bool, fillLine);
        openWindow(phone(R"("restore": {"durationMs": 400, "steps": 4, "failure": {"percent": 50, "code": -35}}, )"));
        scan(feature);
        confirm(m_window.get(), feature, level);
        answerMessageBox(4);
        QTRY_COMPARE_WITH_TIMEOUT(page(feature), ScanPages::Failure, 30000);
        QWidget* failure = pageWidget(feature, ScanPages::Failure);
        QCOMPARE(failure->findChild<QLabel*>(QStringLiteral("label_5"))->text().trimmed(), eraseLine);
        QCOMPARE(failure->findChild<QLabel*>(QStringLiteral("label_warnning3"))->isVisible(), fillLine);
        TIDRA_VERIFY_FITS(m_window.get());
    }

    // Stop on the restart page ends on "Stopped by user".
    void stopEndsOnStoppedByUser()
    {
        // The restore outlasts the test: the device does not restart under it.
        openWindow(phone(R"("restore": {"durationMs": 20000000, "steps": 20000}, )"));
        scan(3);
        confirm(m_window.get(), 3, 2);
        QTRY_COMPARE_WITH_TIMEOUT(page(3), ScanPages::Restart, 30000);
        answerMessageBox(1);
        ScanFixture::model(3)->RestartView()->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(page(3), ScanPages::Stopped, 30000);
        auto* stopped = ScanFixture::model(3)->findChild<QStackedWidget*>()->widget(ScanPages::Stopped);
        QCOMPARE(stopped->findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Stopped by user"));
        TIDRA_VERIFY_FITS(m_window.get());
        QCOMPARE(ShellTest::enabledTabs(m_window.get()), TabMask::All);
    }

    // A failed restore or fill ends on the failure page with the driver's
    // code; Stop on the erase wait page or the fill page ends on "Stopped by
    // user". Neither ever reaches the finished page.
    void runEndsWithoutFinishing_data()
    {
        QTest::addColumn<QByteArray>("extra");   // keys of the device
        QTest::addColumn<bool>("slow");          // every erase takes a while
        QTest::addColumn<QString>("heldAfter");  // the report the driver waits after until the Stop is answered
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("stopOn");         // the page whose Stop is pressed, -1 none
        QTest::addColumn<int>("stopAnswer");     // the button that confirms that Stop
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("title");      // the failure box's title and text
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("restores");
        QTest::addColumn<int>("fills");
        QTest::newRow("restore fails")
            << QByteArray(R"("restore": {"durationMs": 400, "steps": 4, "failure": {"percent": 50, "code": -35}}, )")
            << false << QString() << 1 << -1 << 0 << ScanPages::Failure << QStringLiteral("Data Erasing Failed")
            << QStringLiteral("Tidra Pro could not erase your device because it's locked with a passcode. You must "
                              "enter your passcode on the device before it can be erased. (Error code: -35)")
            << 1 << 0;
        QTest::newRow("fill fails")
            << QByteArray(R"("fill": {"durationMs": 400, "steps": 4, "failure": {"percent": 50, "code": 12}}, )")
            << false << QString() << 1 << -1 << 0 << ScanPages::Failure << QStringLiteral("warning")
            << QStringLiteral("Sorry, Fill failed!(Error code: 12)") << 1 << 1;
        QTest::newRow("Stop while erasing") << QByteArray() << true << QStringLiteral("OnStateChange dev0 Erase") << 1
                                            << ScanPages::Erasing << 1 << ScanPages::Stopped << QString() << QString()
                                            << 0 << 0;
        QTest::newRow("Stop while filling") << QByteArray(R"("fill": {"durationMs": 1000000, "steps": 1000}, )")
                                            << false << QStringLiteral("OnStateChange dev0 FillData ") << 0
                                            << ScanPages::Fill << 4 << ScanPages::Stopped << QString() << QString() << 1
                                            << 1;
    }
    void runEndsWithoutFinishing()
    {
        QFETCH(QByteArray, extra);
        QFETCH(bool, slow);
        QFETCH(QString, heldAfter);
        QFETCH(int, level);
        QFETCH(int, stopOn);
        QFETCH(int, stopAnswer);
        QFETCH(int, end);
        QFETCH(QString, title);
        QFETCH(QString, failure);
        QFETCH(int, restores);
        QFETCH(int, fills);
        const QByteArray device = phone(extra);
        openWindow(slow ? slowErase(device) : device);
        scan(3);
        KvDriverTesting::clearTrace();
        recordPages(this, 3, &m_pages);
        // The run waits there until its Stop has been answered.
        if (!heldAfter.isEmpty())
            KvDriverTesting::holdAfter("^" + QRegularExpression::escape(heldAfter).toStdString());
        confirm(m_window.get(), 3, level);
        SeenMessageBox seen;
        if (stopOn >= 0) {
            QVERIFY(QTest::qWaitFor([this, stopOn] { return m_pages.contains(stopOn); },
                                    DriverTrace::hangTimeout(1000000)));
            QVERIFY(DriverTrace::waitFor("Held " + heldAfter));
            QCOMPARE(page(3), stopOn);
            answerMessageBox(stopAnswer);
            pageWidget(3, stopOn)->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
        } else {
            answerMessageBox(4, &seen);
        }
        QTRY_COMPARE_WITH_TIMEOUT(page(3), end, 30000);
        KvDriverTesting::release();
        TIDRA_VERIFY_FITS(m_window.get());
        Screenshot::save(m_window.get(), QStringLiteral("selective_end_%1")
                                             .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
        QCOMPARE(ShellTest::enabledTabs(m_window.get()), TabMask::All);
        if (end == ScanPages::Failure) {
            QCOMPARE(seen.title, title);
            QCOMPARE(seen.text, failure);
        } else {
            QCOMPARE(pageWidget(3, ScanPages::Stopped)->findChild<QLabel*>(QStringLiteral("label"))->text(),
                     QStringLiteral("Stopped by user"));
        }
        // Whatever the driver still had under way ends without moving the run.
        QVERIFY(DriverTrace::waitForRunsToEnd(
            {QStringLiteral("Erase"), QStringLiteral("RestoreDevData"), QStringLiteral("FillData")},
            DriverTrace::hangTimeout(1000000)));
        QCOMPARE(page(3), end);
        qDebug() << "pages shown" << m_pages;
        QVERIFY(!m_pages.contains(9));
        QCOMPARE(runs("RestoreDevData"), restores);
        QCOMPARE(runs("FillData"), fills);
        QVERIFY(!ShellTest::traceHas("OnStateChange dev0 FillData 14 "));
    }
};

TIDRA_TEST_MAIN(TestSelectiveFailures)
#include "tst_selectivefailures.moc"
