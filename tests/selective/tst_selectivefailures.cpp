// Erase Private Data runs that do not finish, through the real main window
// against the simulated driver: a failed category and Stop.

#include "SelectiveRunTools.h"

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

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>

#include <memory>

using namespace SelectiveRun;

class TestSelectiveFailures : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainView> m_window;

    int page(int index) { return ScanFixture::currentPage(index); }
    void openWindow(const QByteArray& device) { SelectiveRun::openWindow(m_window, device); }
    KVScanResultView* scan(int index) { return SelectiveRun::scan(m_window.get(), index); }

private slots:
    void initTestCase() { AppStartup::ConfigureSkin(); }
    void init() { SelectiveRun::prepareRun(); }
    void cleanup()
    {
        SelectiveRun::closeWindow(m_window);
        QCOMPARE(ModalGate::pendingAnswers(), 0);
    }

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
        QTRY_COMPARE_WITH_TIMEOUT(page(3), 8, 30000);
        QVERIFY2(failure.text.contains(QLatin1String("-7")), qPrintable(failure.text));
        TIDRA_VERIFY_FITS(m_window.get());
        QTest::qWait(300);
        QCOMPARE(page(3), 8);
        QCOMPARE(runs("RestoreDevData"), 0);
        QCOMPARE(ShellTest::enabledTabs(m_window.get()), 0x1f);
    }

    // Stop on the restart page ends on "Stopped by user".
    void stopEndsOnStoppedByUser()
    {
        // The restore outlasts the test: the device does not restart under it.
        openWindow(phone(R"("restore": {"durationMs": 20000000, "steps": 20000}, )"));
        scan(3);
        confirm(m_window.get(), 3, 2);
        QTRY_COMPARE_WITH_TIMEOUT(page(3), 5, 30000);
        answerMessageBox(1);
        ScanFixture::model(3)->m_pRestartView->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(page(3), 7, 30000);
        auto* stopped = ScanFixture::model(3)->findChild<QStackedWidget*>()->widget(7);
        QCOMPARE(stopped->findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Stopped by user"));
        TIDRA_VERIFY_FITS(m_window.get());
        QCOMPARE(ShellTest::enabledTabs(m_window.get()), 0x1f);
    }
};

TIDRA_TEST_MAIN(TestSelectiveFailures)
#include "tst_selectivefailures.moc"
