// Every viewer and the category tree as the user sees them: inside the real
// main window at its own size, after a scan of a phone with records in every
// category, long names, chat bubbles on both sides and every WeChat message
// kind. The layout fit check looks at the whole window each time, and so
// does the look for rules that draw nothing.

#include "AppStartup.h"
#include "EraseTabPage.h"
#include "KVCustomNOButton.h"
#include "KVWechatView.h"
#include "LayoutFitCheck.h"
#include "MessageBoxScript.h"
#include "ProgramTranslation.h"
#include "RichPhone.h"
#include "ScanPageFixture.h"
#include "WeChatContentShow.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTreeWidget>

#include <memory>

using namespace ScanFixture;

namespace {
// The viewer the page shows now in its right-hand area.
QWidget* shownViewer(KVScanResultView* page)
{
    QWidget* area = page->findChild<QWidget*>(QStringLiteral("widget_2"));
    for (QWidget* child : area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisible())
            return child;
    }
    return nullptr;
}

// A user click on a conversation's name in a chat viewer's list.
void openConversation(QWidget* viewer, int row)
{
    auto* table = viewer->findChild<QAbstractItemView*>(QStringLiteral("roughTWdg"));
    if (!table)
        table = viewer->findChild<QAbstractItemView*>(QStringLiteral("table_Rough"));
    QVERIFY(table);
    QVERIFY(row < table->model()->rowCount());
    table->scrollTo(table->model()->index(row, 2));
    const QRect cell = table->visualRect(table->model()->index(row, table->model()->columnCount() - 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCoreApplication::processEvents();
}
// The faults of the window at every place of the viewer's scrolled lists
// and panes, top to bottom, each told once; the lists are put back where
// they were.
QStringList faultsThroughout(QWidget* window, QWidget* viewer)
{
    QStringList faults;
    const auto add = [&faults, window] {
        QCoreApplication::processEvents();
        const QStringList found = LayoutFitCheck::clippedWidgets(window) + LayoutFitCheck::unseenRules(window);
        for (const QString& fault : found) {
            if (!faults.contains(fault))
                faults << fault;
        }
    };
    add();
    for (QAbstractScrollArea* area : viewer->findChildren<QAbstractScrollArea*>()) {
        QScrollBar* bar = area->verticalScrollBar();
        if (!area->isVisible() || bar->maximum() <= bar->minimum())
            continue;
        const int was = bar->value();
        for (int value = bar->minimum();; value = qMin(value + qMax(1, bar->pageStep() / 2), bar->maximum())) {
            bar->setValue(value);
            add();
            if (value == bar->maximum())
                break;
        }
        bar->setValue(was);
    }
    QCoreApplication::processEvents();
    return faults;
}
} // namespace

class TestWindowLooks : public ScanWindowTest
{
    Q_OBJECT

private:
    QSet<int> m_scanned;

    // The feature's scan of the phone, once per feature.
    KVScanResultView* scanned(int index)
    {
        KVScanResultView* p = page(index);
        if (m_scanned.contains(index) && currentPage(index) == ScanPages::Result
            && m_window->GetCurrentModelIndex() == index)
            return p;
        // Leaving the other feature's results is confirmed.
        const int shown = m_window->GetCurrentModelIndex();
        if (m_scanned.contains(shown) && page(shown)->IsShow())
            answerMessageBox(1);
        m_scanned.remove(shown);
        tabs().at(index)->click();
        if (ModalGate::pendingAnswers() != 0)
            return nullptr;
        model(index)->findChild<EraseTabPage*>()->findChild<QPushButton*>(QStringLiteral("pushButton_scan"))->click();
        p = page(index);
        if (!QTest::qWaitFor([p] { return p->findChild<KVCustomNOButton*>(QStringLiteral("btnBack"))->isEnabled(); },
                             120000))
            return nullptr;
        m_scanned << index;
        return p;
    }

private slots:
    void initTestCase()
    {
        // The skin and the translation of the running program.
        AppStartup::ConfigureSkin();
        QVERIFY(ProgramTranslation::install());
        playProfile(richPhoneDevice());
        m_window.reset(new MainView);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTRY_VERIFY_WITH_TIMEOUT(tabsEnabled() && m_window->GetCurrentModelIndex() == 0, 60000);
        QCOMPARE(m_window->size(), QSize(1013, 662));
    }
    void cleanupTestCase()
    {
        for (int index : m_scanned)
            page(index)->InitWhileLeave();
        freeWeChat();
        m_window.reset();
    }

    // Each category's viewer as the window shows it once opened from the
    // tree (a chat viewer with the conversation named by its row).
    void viewerInWindow_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("conversation");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("kind"); // the WeChat message kind the picture shows
        const int deleted = eEraseDeletedDataModel;
        const int existing = eErasePrivateDataModel;
        QTest::newRow("private calendar") << existing << "Calendar" << -1 << "viewer_calendar" << 0;
        QTest::newRow("private call history") << existing << "Call History" << -1 << "viewer_call_history" << 0;
        QTest::newRow("private safari history") << existing << "Safari History" << -1 << "viewer_safari_history" << 0;
        QTest::newRow("private safari cookies") << existing << "Safari Cookie" << -1 << "viewer_safari_cookies" << 0;
        QTest::newRow("private safari cache") << existing << "Safari Cache" << -1 << "viewer_safari_cache" << 0;
        QTest::newRow("private notes") << existing << "Note" << -1 << "viewer_notes" << 0;
        QTest::newRow("private photos") << existing << "Photo & Video" << -1 << "photo_viewer_photos_and_videos" << 0;
        QTest::newRow("private message attachments") << existing << "SMS Attachment" << -1
                                                     << "photo_viewer_attachments" << 0;
        QTest::newRow("private note attachments") << existing << "Memo Attachment" << -1 << "" << 0;
        QTest::newRow("private kik attachments") << existing << "MKik Attachment" << -1 << "" << 0;
        QTest::newRow("private whatsapp attachments") << existing << "WhatsApp Attachment" << -1 << "" << 0;
        QTest::newRow("private wechat attachments") << existing << "WeChat Attachment" << -1 << "" << 0;
        QTest::newRow("private messages") << existing << "Message" << 0 << "" << 0;
        QTest::newRow("private whatsapp") << existing << "WhatsApp" << 0 << "" << 0;
        QTest::newRow("private viber") << existing << "Viber" << 0 << "viewer_viber" << 0;
        QTest::newRow("private line") << existing << "LINE" << 0 << "" << 0;
        QTest::newRow("private kik") << existing << "Kik" << 0 << "viewer_kik" << 0;
        QTest::newRow("private wechat, calls") << existing << "WeChat" << 0 << "viewer_wechat_calls" << 50350;
        QTest::newRow("private wechat, money") << existing << "WeChat" << 0 << "viewer_wechat_money" << 60049;
        QTest::newRow("private wechat, places") << existing << "WeChat" << 0 << "viewer_wechat_kinds" << 50049;
        QTest::newRow("private wechat, files and links") << existing << "WeChat" << 1 << "viewer_wechat_files"
                                                         << 100049;
        QTest::newRow("deleted calendar") << deleted << "Calendar" << -1 << "viewer_calendar_deleted" << 0;
        QTest::newRow("deleted contacts") << deleted << "Contact" << -1 << "viewer_contacts" << 0;
        QTest::newRow("deleted call history") << deleted << "Call History" << -1 << "" << 0;
        QTest::newRow("deleted safari history") << deleted << "Safari History" << -1 << "" << 0;
        QTest::newRow("deleted bookmarks") << deleted << "Bookmark" << -1 << "viewer_bookmarks" << 0;
        QTest::newRow("deleted notes") << deleted << "Note" << -1 << "" << 0;
        QTest::newRow("deleted voice memos") << deleted << "Voice Memo" << -1 << "viewer_voice_memos" << 0;
        QTest::newRow("deleted photos") << deleted << "Photo & Video" << -1 << "" << 0;
        QTest::newRow("deleted messages") << deleted << "Message" << 0 << "" << 0;
        QTest::newRow("deleted kik") << deleted << "Kik" << 0 << "" << 0;
        QTest::newRow("deleted wechat") << deleted << "WeChat" << 0 << "" << 0;
    }
    void viewerInWindow()
    {
        QFETCH(int, index);
        QFETCH(QString, key);
        QFETCH(int, conversation);
        QFETCH(QString, picture);
        QFETCH(int, kind);
        KVScanResultView* p = scanned(index);
        QVERIFY(p);
        QTreeWidgetItem* item = row(p, key);
        QVERIFY2(item, qPrintable(key));
        QVERIFY2(item->flags() & Qt::ItemIsEnabled, qPrintable(item->text(2)));
        emit tree(p)->itemClicked(item, 2);
        QWidget* viewer = shownViewer(p);
        QVERIFY(viewer);
        if (conversation >= 0) {
            openConversation(viewer, conversation);
            if (auto* wechat = qobject_cast<KVWechatView*>(viewer))
                QTRY_VERIFY(!wechat->ShownRows().isEmpty());
        }
        QCoreApplication::processEvents();
        const QStringList faults = faultsThroughout(m_window.get(), viewer);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("scrolled through:\n    ") + faults.join(QStringLiteral("\n    "))));
        if (kind != 0) {
            auto* wechat = qobject_cast<KVWechatView*>(viewer);
            QVERIFY(wechat);
            WeChatContentShow* shown = nullptr;
            for (WeChatContentShow* message : wechat->ShownRows()) {
                if (message->Message()->nMsgType == kind && !shown)
                    shown = message;
            }
            QVERIFY(shown);
            QScrollArea* pane = nullptr;
            for (QWidget* w = shown->parentWidget(); w && !pane; w = w->parentWidget())
                pane = qobject_cast<QScrollArea*>(w);
            QVERIFY(pane);
            // The pane goes back to its newest message while its pictures
            // come in; the row is brought into view until it stays, the
            // message before it whole at the top of the pane.
            const auto y = [pane](QWidget* row) { return row->mapTo(pane->widget(), QPoint()).y(); };
            WeChatContentShow* top = shown;
            for (WeChatContentShow* message : wechat->ShownRows()) {
                if (y(message) < y(shown) && (top == shown || y(message) > y(top)))
                    top = message;
            }
            for (int round = 0; round < 5; ++round) {
                pane->verticalScrollBar()->setValue(y(top));
                QCoreApplication::processEvents();
            }
            QCOMPARE(pane->verticalScrollBar()->value(),
                     qMin(y(top), pane->verticalScrollBar()->maximum()));
        }
        if (!picture.isEmpty())
            shoot(picture);
    }

    // The category tree scrolled to its end: its rows end at its bottom and
    // none is cut at the top.
    void treeScrolledToEnd_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("deleted files") << int(eEraseDeletedDataModel);
        QTest::newRow("private data") << int(eErasePrivateDataModel);
    }
    void treeScrolledToEnd()
    {
        QFETCH(int, index);
        KVScanResultView* p = scanned(index);
        QVERIFY(p);
        QTreeWidget* t = tree(p);
        QScrollBar* bar = t->verticalScrollBar();
        QVERIFY2(bar->maximum() > 0, "the rich phone's tree fits without scrolling");
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        shoot(QStringLiteral("scan_result_tree_end_%1").arg(index == eEraseDeletedDataModel ? "deleted" : "private"));
        TIDRA_VERIFY_FITS(m_window.get());
        const QStringList rules = LayoutFitCheck::unseenRules(m_window.get());
        QVERIFY2(rules.isEmpty(), qPrintable(rules.join(QLatin1Char('\n'))));
        bar->setValue(0);
    }
};

TIDRA_TEST_MAIN(TestWindowLooks)
#include "tst_windowlooks.moc"
