// Erase Private Fragments from the scan to the finished page through the
// real main window against the simulated driver.

#include "../shell/ShellTestTools.h"

#include "AppPaths.h"
#include "AppShowWidget.h"
#include "AppStartup.h"
#include "CSkin.h"
#include "CGlobalData.h"
#include "CommonTools.h"
#include "Delays.h"
#include "DeviceRestartView.h"
#include "EraseSafeConfirm.h"
#include "EraseTabPage.h"
#include "KVEraseFragmentDataModel.h"
#include "KVFragmentAppView.h"
#include "LayoutFitCheck.h"
#include "MessageBoxScript.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include "JStyleTableWidget.h"
#include <QLineEdit>
#include <QRegularExpression>

using namespace ShellTest;

namespace {
const char* const kKey = "FRAG-KEY-1";

// A chat app's conversations: one existing and one deleted message each; the
// deleted one carries a picture of 100000 bytes in the first chat.
QByteArray chats(const char* name)
{
    return QByteArray("{\"items\": [{\"name\": \"") + name + " friend\", \"handle\": \"u1\", \"messages\": ["
           "{\"time\": 100, \"text\": \"hello\"},"
           "{\"time\": 90, \"text\": \"secret\", \"deleted\": true, \"attachments\": [{\"name\": \"s.jpg\", \"size\": 100000}]}]},"
           "{\"name\": \"Second\", \"handle\": \"u2\", \"messages\": [{\"time\": 80, \"text\": \"hi\"},"
           "{\"time\": 70, \"text\": \"gone\", \"deleted\": true}]}]}";
}

// The bytes an erase of the deleted records of chats() takes.
const qint64 kDeletedBytes = 6 + 100000 + 4;

QByteArray phone(int eraseMs = 0)
{
    return device("Fragment Phone",
                  (QByteArray("\"deviceKey\": \"") + kKey + "\", \"restore\": {\"durationMs\": 400000, \"steps\": 4}, \"data\": {\"eraseMs\": " + QByteArray::number(eraseMs)
                   + ", \"whatsapp\": " + chats("WhatsApp") + ", \"viber\": " + chats("Viber")
                   + ", \"kik\": " + chats("Kik")
                   + ", \"apps\": {\"items\": ["
                     "{\"id\": \"w\", \"name\": \"WhatsApp\", \"appSize\": 1000, \"dataSize\": 9000000},"
                     "{\"id\": \"x\", \"name\": \"微信\", \"appSize\": 1000, \"dataSize\": 50000000},"
                     "{\"id\": \"k\", \"name\": \"Kik\", \"appSize\": 1000, \"dataSize\": 2000000},"
                     "{\"id\": \"v\", \"name\": \"Viber\", \"appSize\": 1000, \"dataSize\": 5000000},"
                     "{\"id\": \"s\", \"name\": \"Snapchat\", \"appSize\": 1000, \"dataSize\": 4000000}]}}")
                      .constData());
}

// The operations the driver ran, in order.
QStringList ranOperations()
{
    static const QRegularExpression kept(
        QStringLiteral("^(FillData|EraseAll whatsapp|EraseAll kik|EraseDeletedItems viber|Scan apps|RestoreDevData|BackupDevData)$"));
    QStringList ops;
    for (const std::string& line : KvDriverTesting::trace()) {
        const QString text = QString::fromStdString(line);
        if (!text.startsWith(QStringLiteral("Run dev0 ")))
            continue;
        const QString op = text.mid(9);
        if (kept.match(op).hasMatch())
            ops << op;
    }
    return ops;
}

QMap<QString, quint64> tileSizes()
{
    QMap<QString, quint64> sizes;
    for (const PHOTO_INFO& tile : CGlobalData::GetInstance()->m_obLFragmentApp) {
        if (tile.llFileSize > 0)
            sizes.insert(tile.strFileName, tile.llFileSize);
    }
    return sizes;
}
} // namespace

class TestFragmentsFlow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainView> m_window;
    QList<int> m_pages;
    int m_shot = 0;
    QElapsedTimer m_clock;

    KVEraseFragmentDataModel* model() { return KVEraseFragmentDataModel::GetInstance(); }
    int page() { return ShellTest::page(m_window.get(), eEraseFragmentDataModel); }

    void shoot(const QString& step)
    {
        const QString dir = qEnvironmentVariable("TIDRA_SCREENSHOTS");
        if (dir.isEmpty() || !m_window || QTest::currentDataTag() != QByteArray("Medium"))
            return;
        QCoreApplication::processEvents();
        m_window->grab().save(QStringLiteral("%1/fragments_%2_%3.png").arg(dir).arg(++m_shot, 2, 10, QLatin1Char('0')).arg(step));
    }

    void openFeature(const QByteArray& devices)
    {
        playProfile("{\"devices\": [" + devices + "]}");
        m_window.reset(new MainView(nullptr));
        m_window->show();
        KvDriverTesting::plug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), int(eOneKeyClearModel), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(enabledTabs(m_window.get()), 0x1f, 30000);
        tabs(m_window.get()).at(eEraseFragmentDataModel)->click();
        QCOMPARE(page(), 0);
        KvDriverTesting::clearTrace();
        m_pages.clear();
        connect(model()->findChild<QStackedWidget*>(), &QStackedWidget::currentChanged, this, [this](int index) {
            m_pages << index;
            shoot(QStringLiteral("page%1").arg(index));
        });
        shoot(QStringLiteral("start"));
    }

    // Scan from the start page to the app page.
    void scan()
    {
        model()->findChild<EraseTabPage*>()->findChild<QPushButton*>(QStringLiteral("pushButton_scan"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(page(), 2, 30000);
    }

    AppShowWidget* tileOf(int index)
    {
        auto* table = model()->m_pFragmentAppView->findChild<JStyleTableWidget*>();
        return qobject_cast<AppShowWidget*>(table->cellWidget(index / 5, index % 5));
    }

    void confirm()
    {
        model()->m_pFragmentAppView->findChild<QPushButton*>(QStringLiteral("pushButton_eraseNow"))->click();
        QCOMPARE(page(), 3);
        model()->m_pEraseSafeConfirm->findChild<QLineEdit*>()->setText(QStringLiteral("delete"));
        answerMessageBox(1);
        model()->m_pEraseSafeConfirm->findChild<QPushButton*>(QStringLiteral("EraseNowBtn"))->click();
    }

    static DEV_HISTORY_RECORD written()
    {
        std::vector<DEV_HISTORY_RECORD> records;
        CommonTools::ReadDevHistoryRecord(records);
        for (const DEV_HISTORY_RECORD& record : records) {
            if (record.strDeviceKey == QLatin1String(kKey))
                return record;
        }
        return DEV_HISTORY_RECORD(QStringLiteral("none"));
    }

private slots:
    void initTestCase() { AppStartup::ConfigureSkin(); }
    void init()
    {
        ModalGate::clearAnswers();
        // The restart wait must outlast a slow machine; the driver keeps its own scale.
        Delays::setScale(0.05);
        QFile::remove(AppPaths::executableDir() + QStringLiteral("/clean.ini"));
    }
    void cleanup()
    {
        finish(m_window);
        QCOMPARE(ModalGate::pendingAnswers(), 0);
    }

    void wholeRun_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("Medium")
            << 1
            << QStringList{"FillData", "EraseAll whatsapp", "EraseDeletedItems viber", "Scan apps", "RestoreDevData"}
            << QList<int>{3, 7, 4, 5, 9};
        QTest::newRow("Low") << 2
                             << QStringList{"EraseAll whatsapp", "EraseDeletedItems viber", "Scan apps", "RestoreDevData"}
                             << QList<int>{3, 4, 5, 9};
    }
    void wholeRun()
    {
        QFETCH(int, level);
        QFETCH(QStringList, operations);
        QFETCH(QList<int>, pages);
        openFeature(phone());
        MainView::s_iSetLevel = level;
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
        QTRY_COMPARE_WITH_TIMEOUT(page(), 9, 60000);
        qDebug() << "pages" << m_pages << "took" << m_clock.elapsed();
        QCOMPARE(m_pages, pages);
        TIDRA_VERIFY_FITS(m_window.get());
        QCOMPARE(ranOperations(), operations);
        QCOMPARE(enabledTabs(m_window.get()), 0x1f);

        const DEV_HISTORY_RECORD history = written();
        QCOMPARE(history.strWhatsAppSpaceSize, QString::number(9000000 - kDeletedBytes));
        QCOMPARE(history.strViberSpaceSize, QString::number(5000000 - kDeletedBytes));
        QCOMPARE(history.strSnapchatSpaceSize, QStringLiteral("4000000"));
        QCOMPARE(history.strWeChatSpaceSize, QStringLiteral("-1"));
        QCOMPARE(history.strKikSpaceSize, QStringLiteral("-1"));
        QCOMPARE(history.strChromeSpaceSize, QStringLiteral("-1"));

        // A new scan finds the erased apps clean and WeChat as before.
        model()->findChild<QStackedWidget*>()->widget(9)->findChild<QPushButton*>()->click();
        QCOMPARE(page(), 0);
        scan();
        QCOMPARE(tileSizes(), (QMap<QString, quint64>{{"WeChat", 50000001 / 10240}}));
        QVERIFY(!tileOf(0)->findChild<QCheckBox*>()->isChecked());
        QVERIFY(!tileOf(0)->findChild<QCheckBox*>()->isEnabled());
        QCOMPARE(CGlobalData::GetInstance()->m_obLFragmentApp.at(0).strFilePath,
                 gSkin.GetImagePath() + QStringLiteral("fragments_whatsapp_no_data.png"));
    }

    void stopWhileAnAppEraseRunsThenRunAgain()
    {
        // Each app erase takes two seconds; the restore page comes before it ends.
        openFeature(phone(2000000));
        MainView::s_iSetLevel = 2;
        scan();
        confirm();
        QTRY_COMPARE_WITH_TIMEOUT(page(), 5, 30000);
        answerMessageBox(1);
        model()->m_pRestartView->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(page(), 6, 30000);
        TIDRA_VERIFY_FITS(m_window.get());
        QCOMPARE(enabledTabs(m_window.get()), 0x1f);
        QTest::qWait(2500);
        QVERIFY(!ranOperations().contains(QStringLiteral("RestoreDevData")));

        // The next run is not held up by the erase the stop left behind.
        model()->findChild<QStackedWidget*>()->widget(6)->findChild<QPushButton*>()->click();
        QCOMPARE(page(), 0);
        scan();
        confirm();
        QTRY_COMPARE_WITH_TIMEOUT(page(), 9, 60000);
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
        QTRY_COMPARE_WITH_TIMEOUT(page(), 8, 30000);
        QCOMPARE(failure.title, QStringLiteral("Data Erasing Failed"));
        QVERIFY(failure.text.endsWith(QStringLiteral("(Error code: -35)")));
        QTest::qWait(500);
        QCOMPARE(page(), 8);
        TIDRA_VERIFY_FITS(m_window.get());
        QVERIFY(!ranOperations().contains(QStringLiteral("RestoreDevData")));
        QCOMPARE(enabledTabs(m_window.get()), 0x1f);
    }
};

TIDRA_TEST_MAIN(TestFragmentsFlow)
#include "tst_fragmentsflow.moc"
