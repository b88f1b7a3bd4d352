#pragma once

// Base of the Erase Private Fragments flow tests: a phone with chat apps
// and their sizes, the main window on the feature, and the steps of a run.

#include "../shell/ShellTestTools.h"
#include "SelectiveRunTools.h"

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
#include "ProgramTranslation.h"
#include "ScanAnalyzeView.h"
#include "Screenshot.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include "JStyleTableWidget.h"
#include <QLineEdit>
#include <QRegularExpression>

#include <utility>

using namespace ShellTest;

namespace FragmentsFlow {
const char* const kKey = "FRAG-KEY-1";

// A chat app's conversations: one existing and one deleted message each; the
// deleted one carries a picture of 100000 bytes in the first chat.
inline QByteArray chats(const char* name)
{
    return QByteArray("{\"items\": [{\"name\": \"") + name + " friend\", \"handle\": \"u1\", \"messages\": ["
           "{\"time\": 100, \"text\": \"hello\"},"
           "{\"time\": 90, \"text\": \"secret\", \"deleted\": true, \"attachments\": [{\"name\": \"s.jpg\", \"size\": 100000}]}]},"
           "{\"name\": \"Second\", \"handle\": \"u2\", \"messages\": [{\"time\": 80, \"text\": \"hi\"},"
           "{\"time\": 70, \"text\": \"gone\", \"deleted\": true}]}]}";
}

// The bytes an erase of the deleted records of chats() takes.
const qint64 kDeletedBytes = 6 + 100000 + 4;

inline QByteArray phone(int eraseMs = 0)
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
inline QStringList ranOperations()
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

inline QMap<QString, quint64> tileSizes()
{
    QMap<QString, quint64> sizes;
    for (const PHOTO_INFO& tile : CGlobalData::GetInstance()->m_obLFragmentApp) {
        if (tile.llFileSize > 0)
            sizes.insert(tile.strFileName, tile.llFileSize);
    }
    return sizes;
}
} // namespace FragmentsFlow

class FragmentsFlowTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<MainView> m_window;
    QList<int> m_pages;
    int m_shot = 0;
    QElapsedTimer m_clock;
    QString m_finishedShot;
    bool m_runShot = false;

    KVEraseFragmentDataModel* model()
    {
        return qobject_cast<KVEraseFragmentDataModel*>(m_window->Model(eEraseFragmentDataModel));
    }
    int page() { return ShellTest::page(m_window.get(), eEraseFragmentDataModel); }

    // The finished page's tick is an animation: its picture is named as the
    // page comes and taken by saveFinished() once the animation has ended.
    void shoot(const QString& step, bool animated = false)
    {
        if (!m_window || QTest::currentDataTag() != QByteArray("Medium") || m_runShot)
            return;
        const QString name = QStringLiteral("fragments_%1_%2").arg(++m_shot, 2, 10, QLatin1Char('0')).arg(step);
        if (animated)
            m_finishedShot = name;
        else
            Screenshot::save(m_window.get(), name);
    }
    // False if the finished page's animation does not end. The run's
    // pictures end there: the pages after it are the next scan's.
    bool saveFinished()
    {
        const QString name = std::exchange(m_finishedShot, QString());
        m_runShot = !name.isEmpty();
        return name.isEmpty() || Screenshot::saveAtLastFrame(m_window.get(), name);
    }

    void openFeature(const QByteArray& devices)
    {
        playProfile("{\"devices\": [" + devices + "]}");
        m_window.reset(new MainView(nullptr));
        m_window->show();
        KvDriverTesting::plug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), int(eOneKeyClearModel), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(enabledTabs(m_window.get()), TabMask::All, 30000);
        tabs(m_window.get()).at(eEraseFragmentDataModel)->click();
        QCOMPARE(page(), FragmentPages::Start);
        KvDriverTesting::clearTrace();
        m_pages.clear();
        connect(model()->findChild<QStackedWidget*>(), &QStackedWidget::currentChanged, this, [this](int index) {
            m_pages << index;
            shoot(QStringLiteral("page%1").arg(index), index == FragmentPages::Finished);
        });
        shoot(QStringLiteral("start"));
    }

    // Scan from the start page to the app page.
    void scan()
    {
        model()->findChild<EraseTabPage*>()->findChild<QPushButton*>(QStringLiteral("pushButton_scan"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(page(), FragmentPages::Apps, 30000);
    }

    AppShowWidget* tileOf(int index)
    {
        auto* table = model()->m_pFragmentAppView->findChild<JStyleTableWidget*>();
        return qobject_cast<AppShowWidget*>(table->cellWidget(index / 5, index % 5));
    }

    void confirm()
    {
        model()->m_pFragmentAppView->findChild<QPushButton*>(QStringLiteral("pushButton_eraseNow"))->click();
        QCOMPARE(page(), FragmentPages::Confirm);
        model()->m_pEraseSafeConfirm->findChild<QLineEdit*>()->setText(QStringLiteral("delete"));
        answerMessageBox(1);
        model()->m_pEraseSafeConfirm->findChild<QPushButton*>(QStringLiteral("EraseNowBtn"))->click();
    }

    static DEV_HISTORY_RECORD written()
    {
        std::vector<DEV_HISTORY_RECORD> records;
        CommonTools::ReadDevHistoryRecord(records);
        for (const DEV_HISTORY_RECORD& record : records) {
            if (record.strDeviceKey == QLatin1String(FragmentsFlow::kKey))
                return record;
        }
        return DEV_HISTORY_RECORD(QStringLiteral("none"));
    }

private slots:
    void initTestCase()
    {
        // The skin and the translation of the running program.
        AppStartup::ConfigureSkin();
        QVERIFY(ProgramTranslation::install());
    }
    void init()
    {
        ModalGate::clearAnswers();
        // The restart wait must outlast a slow machine; the driver keeps its own scale.
        Delays::setScale(0.05);
        QFile::remove(AppPaths::executableDir() + QStringLiteral("/clean.ini"));
    }
    void cleanup()
    {
        // Also leaves the scan pages of the other features a test looked at.
        SelectiveRun::closeWindow(m_window);
        QCOMPARE(ModalGate::pendingAnswers(), 0);
    }
};
