// Erase Deleted Files and Erase Private Data on the simulated driver's
// demo phone, through the real main window: backup, the thirteen loads in
// the plan's order and the counts of the demo data.

#include "AppStartup.h"
#include "CGlobalData.h"
#include "CTaskCallback.h"
#include "CallLogView.h"
#include "EraseTabPage.h"
#include "KVCustomNOButton.h"
#include "KVStyleTabelWidgetCheckBox.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "ScanPageFixture.h"

#include <QAbstractItemView>
#include <QDir>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

using namespace ScanFixture;

namespace {
// The rows of the demo phone after each feature's scan (line breaks shown
// as blanks). Worked out from the demo data: e.g. deleted messages in four
// conversations (Bank holds deleted ones only, the Arabic one none);
// calls 1 + every 6th of 30 generated; photos every 10th of 48 generated;
// WeChat: each account has one conversation with a deleted message, the
// first account's four media messages are its attachments.
const QStringList kDemoDeleted = {"Message (4)", "Contact (3)", "Calendar, Reminder (1)", "Call History (6)",
                                  "Note (1)", "Safari History (3)", "Bookmark (1)", "Photo & Video (4)",
                                  "Voice Memo (1)", "Kik (1)", "Viber (1)", "LINE (1)", "WhatsApp (4)",
                                  "WeChat-1 (1)", "WeChat-2 (1)"};
const QStringList kDemoPrivate = {"Message (4)", "Calendar, Reminder (4)", "Call History (28)", "Safari Cookie (12)",
                                  "Safari Cache (4)", "Safari History (10)", "Photo & Video (46)", "Note (3)",
                                  "Message  Attachment (2)", "Note  Attachment (2)", "Kik (2)",
                                  "Kik  Attachment (1)", "Viber (2)", "LINE (2)", "WhatsApp (5)",
                                  "WhatsApp Attachment (7)", "WeChat-1 (2)", "WeChat Attachment-1 (4)",
                                  "WeChat-2 (1)", "WeChat Attachment-2 (0)"};

KVCustomNOButton* button(KVScanResultView* page, const char* name)
{
    return page->findChild<KVCustomNOButton*>(QLatin1String(name));
}
} // namespace

class TestScanDemo : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainView> m_window;

    QList<QPushButton*> tabs()
    {
        return m_window->findChild<QWidget*>(QStringLiteral("widgetLeft"))->findChildren<QPushButton*>();
    }
    bool tabsEnabled()
    {
        for (QPushButton* tab : tabs()) {
            if (!tab->isEnabled())
                return false;
        }
        return true;
    }
    void shoot(const QString& name)
    {
        const QString dir = qEnvironmentVariable("TIDRA_SCREENSHOTS");
        if (dir.isEmpty() || !m_window)
            return;
        QCoreApplication::processEvents();
        m_window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    KVScanResultView* scan(int index)
    {
        tabs().at(index)->click();
        model(index)->findChild<EraseTabPage*>()->findChild<QPushButton*>(QStringLiteral("pushButton_scan"))->click();
        KVScanResultView* p = page(index);
        (void)QTest::qWaitFor([p] { return button(p, "btnBack")->isEnabled(); }, 60000);
        return p;
    }

private slots:
    void initTestCase()
    {
        AppStartup::ConfigureSkin();
        QVERIFY(KvDriverTesting::reset(std::string()));
        m_window.reset(new MainView);
        m_window->show();
        QTRY_VERIFY_WITH_TIMEOUT(tabsEnabled() && m_window->GetCurrentModelIndex() == 0, 60000);
    }
    void init() { ModalGate::clearAnswers(); }
    void cleanup()
    {
        // Back to the start page for the next feature.
        for (int index : {2, 3})
            model(index)->SwitchPage(0);
        QCOMPARE(ModalGate::pendingAnswers(), 0);
    }
    void cleanupTestCase()
    {
        // The last scan's records go with a reset, as when the user leaves.
        for (int index : {2, 3})
            page(index)->InitWhileLeave();
        freeWeChat();
        m_window.reset();
    }

    // The demo phone: the backup's percent stays below 100, the thirteen
    // loads run in the plan's order, the rows end with the demo data's
    // counts, the first category with records is open and the tabs are on.
    void demoPhone_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("plan");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("deleted files")
            << 2
            << QStringList{"Sms", "Calendar", "CallLog", "Note", "SafariHistory", "Bookmark", "PhotoVideo",
                           "VoiceMemo", "WhatsApp", "Viber", "Line", "Kik", "WechatAccout"}
            << kDemoDeleted;
        QTest::newRow("private data")
            << 3
            << QStringList{"Sms", "Calendar", "PhotoVideo", "Note", "CallLog", "WhatsApp", "SafariHistory",
                           "SafariCookie", "SafariCache", "Viber", "Line", "Kik", "WechatAccout"}
            << kDemoPrivate;
    }
    void demoPhone()
    {
        QFETCH(int, index);
        QFETCH(QStringList, plan);
        QFETCH(QStringList, rows);
        QStringList percents;
        QObject watching;
        connect(CTaskCallback::GetInstance(), &CTaskCallback::signalBackupDevData, &watching, [&percents, index](int notify, int) {
            if (notify == 73)
                percents << page(index)->findChild<QWidget*>(QStringLiteral("widget_6"))->findChild<QLabel*>(
                    QStringLiteral("label"))->text();
        });
        KvDriverTesting::clearTrace();
        KVScanResultView* p = scan(index);
        QVERIFY(button(p, "btnBack")->isEnabled());
        QVERIFY(!percents.isEmpty());
        for (const QString& percent : percents)
            QVERIFY2(percent.chopped(1).toInt() <= 99, qPrintable(percent));
        QStringList loads;
        for (const std::string& line : KvDriverTesting::trace()) {
            const QString text = QString::fromStdString(line);
            if (!text.startsWith(QLatin1String("Get")) || !text.contains(QLatin1String("Manager ")))
                continue;
            const QString manager = text.section(QLatin1Char(' '), 0, 0).mid(3).chopped(7);
            if (manager != QLatin1String("Contact") && manager != QLatin1String("BackupData")
                && (loads.isEmpty() || loads.last() != manager))
                loads << manager;
        }
        QCOMPARE(loads, plan);
        QStringList shown;
        for (int i = 0; i < tree(p)->topLevelItemCount(); ++i)
            shown << tree(p)->topLevelItem(i)->text(2).replace(QLatin1Char('\n'), QLatin1Char(' '));
        QCOMPARE(shown, rows);
        QTreeWidgetItem* first = nullptr;
        for (int i = 0; i < tree(p)->topLevelItemCount() && !first; ++i) {
            if (tree(p)->topLevelItem(i)->flags() & Qt::ItemIsEnabled)
                first = tree(p)->topLevelItem(i);
        }
        QVERIFY(first && first->isSelected());
        QVERIFY(tabsEnabled());
        const QString feature = index == 2 ? QStringLiteral("deleted") : QStringLiteral("private");
        shoot(QStringLiteral("scan_result_demo_%1").arg(feature));

        // The call history opens its viewer; a tick there and the row's box
        // stay in step with the records.
        emit tree(p)->itemClicked(row(p, QStringLiteral("Call History")), 2);
        auto* calls = p->findChild<CallLogView*>();
        QVERIFY(calls && calls->isVisible());
        shoot(QStringLiteral("scan_result_demo_%1_call_history").arg(feature));
        QList<CALL_LOG_SESSION>& records = CGlobalData::GetInstance()->m_obLCallLogSession;
        if (index == 3) {
            // The user unticks the first row's box.
            QTest::qWait(20);
            auto* table = calls->findChild<QAbstractItemView*>();
            auto* cell = qobject_cast<KVStyleTabelWidgetCheckBox*>(table->indexWidget(table->model()->index(0, 0)));
            QVERIFY(cell);
            cell->setChecked(false);
            QVERIFY(QMetaObject::invokeMethod(calls, "isCheckedRow", Q_ARG(int, 0), Q_ARG(int, 0)));
            QCOMPARE(p->m_pCallHistoryCheckBox->checkState(), Qt::PartiallyChecked);
            QVERIFY(!records.first().bIsChecked);
            QVERIFY(records.last().bIsChecked);
        }
        QTest::mousePress(p->m_pCallHistoryCheckBox->findChild<QLabel*>(QStringLiteral("label")), Qt::LeftButton, {},
                          QPoint(4, 4));
        QCOMPARE(p->m_pCallHistoryCheckBox->checkState(), index == 3 ? Qt::Checked : Qt::Unchecked);
        QCOMPARE(calls->CheckedCount(), index == 3 ? records.size() : 0);
        for (const CALL_LOG_SESSION& call : records)
            QCOMPARE(call.bIsChecked, index == 3);

        QVERIFY(button(p, "btnEraseNow")->isEnabled());
        button(p, "btnEraseNow")->click();
        QCOMPARE(currentPage(index), 3);

        // Cancel on the confirmation keeps the scan; Back then drops it and
        // gives the tabs back.
        model(index)->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
        QCOMPARE(currentPage(index), 2);
        QCOMPARE(tree(p)->topLevelItem(0)->text(2).replace(QLatin1Char('\n'), QLatin1Char(' ')), rows.first());
        answerMessageBox(1);
        button(p, "btnBack")->click();
        QCOMPARE(currentPage(index), 0);
        QVERIFY(tabsEnabled());
    }

};

TIDRA_TEST_MAIN(TestScanDemo)
#include "tst_scandemo.moc"
