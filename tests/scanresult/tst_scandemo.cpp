// Erase Deleted Files and Erase Private Data on the simulated driver's
// demo phone, through the real main window: backup, the thirteen loads in
// the plan's order and the counts of the demo data.

#include "../recordviewers/RecordViewerTools.h"
#include "AppStartup.h"
#include "CGlobalData.h"
#include "CImageShowWid.h"
#include "CTaskCallback.h"
#include "CallLogView.h"
#include "CommomImgCtrlLabel.h"
#include "CommonImgCtrl.h"
#include "EraseImageControls.h"
#include "EraseTabPage.h"
#include "ImageGraphicsGroup.h"
#include "ImageItemLoader.h"
#include "ImageListGraphicsView.h"
#include "ImagePreviewControls.h"
#include "KVCustomNOButton.h"
#include "KVStyleCheckBoxDH.h"
#include "KVStyleCheckBoxSubImageWidget.h"
#include "KVStyleTabelWidgetCheckBox.h"
#include "KVStyleTableWidget.h"
#include "LayoutFitCheck.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "Note.h"
#include "PhotoView.h"
#include "ProgramTranslation.h"
#include "SafariCache.h"
#include "ScanPageFixture.h"
#include "VoiceMemos.h"

#include <QAbstractItemView>
#include <QCheckBox>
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

// A user click on a category's box in the tree.
void clickBox(CStrangeCheckbox* box)
{
    QTest::mousePress(box->findChild<QLabel*>(QStringLiteral("label")), Qt::LeftButton, {}, QPoint(4, 4));
}

// The one viewer of that class the page shows.
template <typename Viewer>
Viewer* shownViewer(KVScanResultView* page)
{
    Viewer* shown = nullptr;
    for (Viewer* viewer : page->findChildren<Viewer*>()) {
        if (viewer->isVisible()) {
            if (shown)
                return nullptr;
            shown = viewer;
        }
    }
    return shown;
}

// Opens a category's row as the user does.
void open(KVScanResultView* page, const QString& key)
{
    QTreeWidgetItem* item = row(page, key);
    QVERIFY2(item, qPrintable(key));
    emit tree(page)->itemClicked(item, 2);
    QCoreApplication::processEvents();
}

template <typename List>
int checkedCount(const List& list)
{
    int checked = 0;
    for (const auto& record : list)
        checked += record.bIsChecked ? 1 : 0;
    return checked;
}
} // namespace

class TestScanDemo : public ScanWindowTest
{
    Q_OBJECT

private:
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
        // The skin and the translation of the running program.
        AppStartup::ConfigureSkin();
        QVERIFY(ProgramTranslation::install());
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
            model(index)->SwitchPage(ScanPages::Start);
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
        TIDRA_VERIFY_FITS(m_window.get());
        shoot(QStringLiteral("scan_result_demo_%1").arg(feature));

        // The call history opens its viewer; a tick there and the row's box
        // stay in step with the records.
        emit tree(p)->itemClicked(row(p, QStringLiteral("Call History")), 2);
        auto* calls = p->findChild<CallLogView*>();
        QVERIFY(calls && calls->isVisible());
        TIDRA_VERIFY_FITS(m_window.get());
        shoot(QStringLiteral("scan_result_demo_%1_call_history").arg(feature));
        QList<CALL_LOG_SESSION>& records = CGlobalData::GetInstance()->m_obLCallLogSession;
        if (index == 3) {
            // The user unticks the first row's box, once the row is filled.
            auto* table = calls->findChild<QAbstractItemView*>();
            KVStyleTabelWidgetCheckBox* cell = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT(
                (cell = qobject_cast<KVStyleTabelWidgetCheckBox*>(table->indexWidget(table->model()->index(0, 0)))),
                30000);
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
        QCOMPARE(currentPage(index), ScanPages::Confirm);

        // Cancel on the confirmation keeps the scan; Back then drops it and
        // gives the tabs back.
        model(index)->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
        QCOMPARE(currentPage(index), ScanPages::Result);
        QCOMPARE(tree(p)->topLevelItem(0)->text(2).replace(QLatin1Char('\n'), QLatin1Char(' ')), rows.first());
        answerMessageBox(1);
        button(p, "btnBack")->click();
        QCOMPARE(currentPage(index), ScanPages::Start);
        QVERIFY(tabsEnabled());
    }


    // Erase Private Data: every kind of viewer opens from its row; a tick
    // in the viewer reaches the records and turns the row's box partial,
    // and the row's box reaches the viewer and the records.
    void privateViewersFollowTicks()
    {
        KVScanResultView* p = scan(3);
        CGlobalData& data = *CGlobalData::GetInstance();
        TIDRA_VERIFY_FITS(m_window.get());

        // Photo & Video: a day's box in the panel.
        open(p, QStringLiteral("Photo & Video"));
        auto* panel = shownViewer<CImageShowWid>(p);
        QVERIFY(panel);
        auto* grid = panel->findChild<ImageListGraphicsView*>(QStringLiteral("graphicsView"));
        // The thumbnails in view arrive from the loader's thread.
        QTRY_VERIFY_WITH_TIMEOUT(grid->loader()->pendingItems().isEmpty(), 10000);
        TIDRA_VERIFY_FITS(m_window.get());
        shoot(QStringLiteral("scan_result_demo_private_photos"));
        QVERIFY(grid->groups().size() > 1);
        ImageGraphicsGroup* day = grid->groups().first();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->mapFromScene(day->mapToScene(QPointF(20, 16))));
        QCOMPARE(p->m_pPhotoCheckBox->checkState(), Qt::PartiallyChecked);
        for (const PHOTO_INFO& photo : data.m_obLPhotoInfo)
            QCOMPARE(photo.bIsChecked, photo.strDate != day->date());
        clickBox(p->m_pPhotoCheckBox);
        QCOMPARE(p->m_pPhotoCheckBox->checkState(), Qt::Checked);
        QCOMPARE(checkedCount(data.m_obLPhotoInfo), data.m_obLPhotoInfo.size());
        QCOMPARE(grid->selectedCount(), data.m_obLPhotoInfo.size());

        // An attachment row: the day grid built at load.
        open(p, QStringLiteral("WhatsApp Attachment"));
        auto* attachments = shownViewer<PhotoView>(p);
        QVERIFY(attachments);
        TIDRA_VERIFY_FITS(m_window.get());
        shoot(QStringLiteral("scan_result_demo_private_attachments"));
        QList<PHOTO_INFO>& files = p->m_obLWhatsAppAttachPhoto;
        ImagePreviewControls* group = attachments->groups().first();
        group->findChild<QCheckBox*>(QStringLiteral("checkBox_Date"))->click();
        const QString first = attachments->days().first();
        int others = 0;
        for (const PHOTO_INFO& file : files) {
            QCOMPARE(file.bIsChecked, file.strDate != first);
            others += file.strDate != first ? 1 : 0;
        }
        QCOMPARE(p->m_pWhatsAppAttachmentCheckBox->checkState(), others ? Qt::PartiallyChecked : Qt::Unchecked);
        clickBox(p->m_pWhatsAppAttachmentCheckBox);
        QCOMPARE(p->m_pWhatsAppAttachmentCheckBox->checkState(), Qt::Checked);
        QCOMPARE(checkedCount(files), files.size());
        QCOMPARE(attachments->findChild<QCheckBox*>(QStringLiteral("checkBox_selectAll"))->checkState(), Qt::Checked);
        clickBox(p->m_pWhatsAppAttachmentCheckBox);
        QCOMPARE(checkedCount(files), 0);
        QCOMPARE(group->cells().first()->getCheckboxState(), false);

        // WeChat's first account's attachments: a cell.
        open(p, QStringLiteral("WeChat Attachment"));
        auto* wechat = shownViewer<PhotoView>(p);
        QVERIFY(wechat && wechat != attachments);
        QList<PHOTO_INFO>& wechatFiles = p->m_obLWechatAttachPhoto.first().obLPhotoInfo;
        QTest::mouseClick(wechat->groups().first()->cells().first()->findChild<QWidget*>(QStringLiteral("label")),
                          Qt::LeftButton);
        QCOMPARE(checkedCount(wechatFiles), wechatFiles.size() - 1);
        QCOMPARE(p->m_pWechatAttachmentCheckBox->checkState(), Qt::PartiallyChecked);

        // Notes: a row's box, and the store's flag.
        open(p, QStringLiteral("Note"));
        auto* notes = shownViewer<Note>(p);
        QVERIFY(notes);
        TIDRA_VERIFY_FITS(m_window.get());
        shoot(QStringLiteral("scan_result_demo_private_notes"));
        RecordViewerTools::clickBox(RecordViewerTools::checkCell(notes->findChild<KVStyleTableWidget*>(), 0));
        QVERIFY(!data.m_obLNoteInfo.first().bIsChecked);
        QCOMPARE(p->m_pNotesCheckBox->checkState(), Qt::PartiallyChecked);

        // Safari Cache: an item row's box.
        open(p, QStringLiteral("Safari Cache"));
        auto* cache = shownViewer<SafariCache>(p);
        QVERIFY(cache);
        TIDRA_VERIFY_FITS(m_window.get());
        shoot(QStringLiteral("scan_result_demo_private_safari_cache"));
        clickBox(p->m_pSafariCacheCheckBox);
        QCOMPARE(checkedCount(data.m_obLSafariCache), 0);
        RecordViewerTools::clickBox(RecordViewerTools::checkCell(cache->findChild<KVStyleTableWidget*>(), 0));
        QCOMPARE(p->m_pSafariCacheCheckBox->checkState(), Qt::PartiallyChecked);
        QCOMPARE(checkedCount(data.m_obLSafariCache), 1);

        // Erase Now then leads on with the ticks as they stand.
        QVERIFY(button(p, "btnEraseNow")->isEnabled());
        answerMessageBox(1);
        button(p, "btnBack")->click();
        QCOMPARE(currentPage(3), ScanPages::Start);
    }

    // Erase Deleted Files shows the same viewers read-only.
    void deletedFilesViewersAreReadOnly()
    {
        KVScanResultView* p = scan(2);
        open(p, QStringLiteral("Voice Memo"));
        auto* memos = shownViewer<VoiceMemos>(p);
        QVERIFY(memos);
        TIDRA_VERIFY_FITS(m_window.get());
        shoot(QStringLiteral("scan_result_demo_deleted_voice_memos"));
        QVERIFY(memos->findChildren<CommonImgCtrl*>().isEmpty());
        QVERIFY(!memos->findChildren<CommomImgCtrlLabel*>().isEmpty());

        open(p, QStringLiteral("Photo & Video"));
        auto* panel = shownViewer<CImageShowWid>(p);
        QVERIFY(panel);
        TIDRA_VERIFY_FITS(m_window.get());
        QVERIFY(!panel->findChild<QWidget*>(QStringLiteral("widget"))->isVisible());
        auto* grid = panel->findChild<ImageListGraphicsView*>(QStringLiteral("graphicsView"));
        ImageGraphicsGroup* day = grid->groups().first();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->mapFromScene(day->mapToScene(QPointF(20, 16))));
        QCOMPARE(p->m_pPhotoCheckBox->checkState(), Qt::Checked);
        QCOMPARE(checkedCount(CGlobalData::GetInstance()->m_obLPhotoInfo),
                 CGlobalData::GetInstance()->m_obLPhotoInfo.size());

        open(p, QStringLiteral("Call History"));
        auto* calls = shownViewer<CallLogView>(p);
        QVERIFY(calls);
        TIDRA_VERIFY_FITS(m_window.get());
        QVERIFY(!RecordViewerTools::checkCell(calls->findChild<KVStyleTableWidget*>(), 0)
                || !RecordViewerTools::checkCell(calls->findChild<KVStyleTableWidget*>(), 0)->isVisible());
        answerMessageBox(1);
        button(p, "btnBack")->click();
        QCOMPARE(currentPage(2), ScanPages::Start);
    }

    // In Erase Deleted Files the category box is the choice: the chat
    // viewers show no box, and no click on a conversation row unticks it.
    void deletedFilesChatViewersAreReadOnly_data()
    {
        QTest::addColumn<QString>("key");
        for (const char* key : {"Message", "WhatsApp", "Viber", "LINE", "Kik", "WeChat", "WeChat-2"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void deletedFilesChatViewersAreReadOnly()
    {
        QFETCH(QString, key);
        KVScanResultView* p = scan(2);
        CStrangeCheckbox* box = boxOf(p, row(p, key));
        QVERIFY(box);
        QCOMPARE(box->checkState(), Qt::Checked);
        open(p, key);
        QWidget* viewer = nullptr;
        for (QWidget* child : p->findChild<QWidget*>(QStringLiteral("widget_2"))->findChildren<QWidget*>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() && child->findChild<KVStyleTableWidget*>())
                viewer = child;
        }
        QVERIFY(viewer);
        KVStyleTableWidget* rows = viewer->findChild<KVStyleTableWidget*>(QStringLiteral("table_Rough"));
        if (!rows)
            rows = viewer->findChild<KVStyleTableWidget*>(QStringLiteral("roughTWdg"));
        QVERIFY(rows);
        // The boxes are looked for once the first row is filled.
        auto firstRowFilled = [rows] {
            for (int column = 0; column < rows->columnCount(); ++column) {
                if (rows->rowCount() > 0 && rows->cellWidget(0, column))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(firstRowFilled(), 30000);

        QStringList shown;
        for (QWidget* tick : viewer->findChildren<KVStyleCheckBoxSubImageWidget*>())
            shown << (tick->isVisible() ? QStringLiteral("row box") : QString());
        for (QWidget* tick : viewer->findChildren<QCheckBox*>())
            shown << (tick->isVisible() ? QStringLiteral("message box") : QString());
        // A list's own box; the row cells hold one as the frame of their avatar.
        for (QWidget* tick : viewer->findChildren<KVStyleCheckBoxDH*>()) {
            if (!qobject_cast<KVStyleTabelWidgetCheckBox*>(tick->parentWidget()))
                shown << (tick->isVisible() ? QStringLiteral("header box") : QString());
        }
        shown.removeAll(QString());
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1String(", "))));

        // Clicks where a box would be, and on every conversation row.
        QVERIFY(rows->rowCount() > 0);
        for (int r = 0; r < rows->rowCount(); ++r) {
            for (int column = 0; column < rows->columnCount(); ++column) {
                if (rows->isColumnHidden(column))
                    continue;
                const QRect rect = rows->visualRect(rows->model()->index(r, column));
                QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rect.topLeft() + QPoint(8, 8));
                QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
            }
        }
        QCOMPARE(box->checkState(), Qt::Checked);
    }
};

TIDRA_TEST_MAIN(TestScanDemo)
#include "tst_scandemo.moc"
