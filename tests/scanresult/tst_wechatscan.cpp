// The WeChat accounts of the demo phone in Erase Private Data, through the
// real main window: each account's viewer, avatars from a loopback server,
// and ticks of a conversation and of one message reaching the page's tree,
// the records and the driver's selected flags.

#include "AppPaths.h"
#include "AppStartup.h"
#include "CHeadDownload.h"
#include "EraseTabPage.h"
#include "KVCustomNOButton.h"
#include "KVStyleTabelWidgetCheckBox.h"
#include "KVWechatView.h"
#include "LayoutFitCheck.h"
#include "LoopbackServer.h"
#include "ModalGate.h"
#include "ProgramTranslation.h"
#include "ScanPageFixture.h"
#include "Screenshot.h"
#include "WeChatAttachmentReader.h"
#include "WeChatContentShow.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QThread>

#include <memory>

using namespace ScanFixture;

namespace {
// The PNG is encoded in memory, so the test needs no image files. The buffer owns its bytes, and
// the returned array stays valid after it is gone.
QByteArray Avatar(const QColor& colour)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// This reads the flag back from the driver rather than from the record in memory. A failed read
// also gives false, so a true result beforehand is what gives a later false its meaning.
bool DriverFlag(const WeChatSMSBase* message)
{
    WeChatAttachmentMessage read;
    return WeChatAttachmentReader::Read(message->nID, &read) && read.bIsChecked;
}

// Column 0 holds the row's check box as an index widget. The cast gives null when the row has no
// such widget.
KVStyleTabelWidgetCheckBox* Cell(KVWechatView* view, int row)
{
    auto* table = view->findChild<QAbstractItemView*>(QStringLiteral("roughTWdg"));
    return qobject_cast<KVStyleTabelWidgetCheckBox*>(table->indexWidget(table->model()->index(row, 0)));
}
} // namespace

// Window, server and thread are shared and live from initTestCase to cleanupTestCase. The thread
// is declared last and so destroyed first, which is why it must have ended by then.
class TestWeChatScan : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainView> m_window;
    // After moveToThread the server belongs to m_serverThread, so the pointer must be released and
    // the object deleted over there, not simply reset here.
    std::unique_ptr<LoopbackServer> m_server;
    // The server answers on its own thread, whatever the window is busy with.
    QThread m_serverThread;

    QList<QPushButton*> tabs()
    {
        return m_window->findChild<QWidget*>(QStringLiteral("widgetLeft"))->findChildren<QPushButton*>();
    }

    // The tree's signal is emitted directly instead of a mouse click. The result is the first
    // visible viewer, which relies on the page showing one at a time; null means that none opened.
    KVWechatView* open(KVScanResultView* p, const QString& key)
    {
        emit tree(p)->itemClicked(row(p, key), 2);
        for (KVWechatView* view : p->findChildren<KVWechatView*>()) {
            if (view->isVisible())
                return view;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // The skin and the translation of the running program.
        AppStartup::ConfigureSkin();
        QVERIFY(ProgramTranslation::install());
        m_server.reset(new LoopbackServer);
        // The replies are set while the server still belongs to this thread, before it moves and
        // starts to answer.
        m_server->setReply(QStringLiteral("/avatar/0"), Avatar(QColor(230, 120, 60)), 200, QByteArray(), "image/png");
        m_server->setReply(QStringLiteral("/avatar/1"), Avatar(QColor(60, 150, 230)), 200, QByteArray(), "image/png");
        m_server->moveToThread(&m_serverThread);
        m_serverThread.start();
        // The driver is reset before the main window exists, so the window cannot pick up anything
        // from an earlier state.
        QVERIFY(KvDriverTesting::reset(std::string()));
        m_window.reset(new MainView);
        m_window->show();
        // Start-up goes on after show(). The test may begin only when the fourth tab, the private
        // data one, is enabled, and up to a minute is allowed for that.
        QTRY_VERIFY_WITH_TIMEOUT(tabs().at(3)->isEnabled(), 60000);
    }

    void cleanupTestCase()
    {
        // The page is left while its window and the account records still exist; the records go
        // next and the window last.
        page(eErasePrivateDataModel)->InitWhileLeave();
        freeWeChat();
        m_window.reset();
        // The server goes on its own thread.
        LoopbackServer* server = m_server.release();
        // The deletion runs in the server thread's event loop while this thread waits for it. It
        // must therefore come before quit(), since without a running loop the call would never
        // return.
        QMetaObject::invokeMethod(server, [server] { delete server; }, Qt::BlockingQueuedConnection);
        m_serverThread.quit();
        m_serverThread.wait();
    }

    void accountsOfTheDemoPhone()
    {
        tabs().at(3)->click();
        model(3)->findChild<EraseTabPage*>()->findChild<QPushButton*>(QStringLiteral("pushButton_scan"))->click();
        KVScanResultView* p = page(3);
        // The back button becoming enabled serves as the sign that the scan is over; the account
        // list is read only after that.
        QTRY_VERIFY_WITH_TIMEOUT(p->findChild<KVCustomNOButton*>(QStringLiteral("btnBack"))->isEnabled(), 60000);
        QList<WeChatAccount>& accounts = CGlobalData::GetInstance()->m_obLWeChatAccount;
        QCOMPARE(accounts.size(), 2);
        // The device's avatar addresses, served here.
        int served = 0;
        // The addresses are replaced before the first viewer opens. The counter runs on across
        // accounts, so conversations get 0, 1, 0, 1 in turn and the third shares its address with
        // the first.
        for (const WeChatAccount& account : accounts) {
            for (WeChatSession* session : account.vSession)
                session->strText4 = m_server->base() + QStringLiteral("/avatar/%1").arg(served++ % 2);
        }

        KVWechatView* first = open(p, QStringLiteral("WeChat"));
        QVERIFY(first);
        QCOMPARE(first->AccountIndex(), 0);
        WeChatSession* lina = accounts.first().vSession.first();
        // Opening an account selects its first conversation without a further click.
        QCOMPARE(first->CurrentKey(), lina->strName);
        // The field is empty until the avatar has arrived and then holds the path of the saved
        // file, so it doubles as the sign that the download is done.
        QTRY_VERIFY_WITH_TIMEOUT(!lina->strText5.isEmpty(), 10000);
        QVERIFY(lina->strText5.startsWith(AppPaths::executableDir() + QStringLiteral("/WeChatImage/")));
        QCoreApplication::processEvents();
        Screenshot::save(m_window.get(), QStringLiteral("wechat_account_1"));
        TIDRA_VERIFY_FITS(m_window.get());

        // One message unticked: the conversation and the tree box go partial,
        // the driver's flag of the message goes to 0.
        WeChatContentShow* shown = first->ShownRows().first();
        WeChatSMSBase* message = shown->Message();
        QVERIFY(DriverFlag(message));
        KvDriverTesting::clearTrace();
        // Which of the two boxes belongs to the message depends on nIsAccept: "checkBox" when it
        // is set, "checkBox_2" otherwise.
        shown->findChild<QCheckBox*>(QLatin1String(message->nIsAccept ? "checkBox" : "checkBox_2"))->click();
        QVERIFY(!message->bIsChecked);
        QVERIFY(!DriverFlag(message));
        QCOMPARE(Cell(first, 0)->checkState(), Qt::PartiallyChecked);
        QCOMPARE(p->m_pWechatCheckBox->checkState(), Qt::PartiallyChecked);
        // The record has no third state: a conversation with some messages still ticked stays true
        // and shows as partial only in the boxes.
        QVERIFY(lina->bIsChecked);
        Screenshot::save(m_window.get(), QStringLiteral("wechat_account_1_message_unticked"));

        // The second conversation unticked as a whole.
        WeChatSession* second = accounts.first().vSession.at(1);
        KVStyleTabelWidgetCheckBox* cell = Cell(first, 1);
        QVERIFY(cell);
        cell->setChecked(false);
        // setChecked alters the box, and the slot is then run by name for the same row to carry
        // the change to the records, the messages and the driver.
        QVERIFY(QMetaObject::invokeMethod(first, "isCheckedRow", Q_ARG(int, 1), Q_ARG(int, 0)));
        QVERIFY(!second->bIsChecked);
        for (WeChatSMSBase* other : second->vWeChatMsgs) {
            QVERIFY(!other->bIsChecked);
            QVERIFY(!DriverFlag(other));
        }
        // The first conversation still has ticked messages, so the tree box stays partial and does
        // not drop to unchecked.
        QCOMPARE(p->m_pWechatCheckBox->checkState(), Qt::PartiallyChecked);

        // The second account has its own viewer and tree row.
        KVWechatView* other = open(p, QStringLiteral("WeChat-2"));
        QVERIFY(other && other != first);
        QCOMPARE(other->AccountIndex(), 1);
        WeChatSession* group = accounts.at(1).vSession.first();
        QTRY_VERIFY_WITH_TIMEOUT(!group->strText5.isEmpty(), 10000);
        QCoreApplication::processEvents();
        Screenshot::save(m_window.get(), QStringLiteral("wechat_account_2"));
        TIDRA_VERIFY_FITS(m_window.get());
        Cell(other, 0)->setChecked(false);
        QVERIFY(QMetaObject::invokeMethod(other, "isCheckedRow", Q_ARG(int, 0), Q_ARG(int, 0)));
        // Unticking this one row takes the second account's tree box straight to unchecked, while
        // the first account's box keeps its partial state: the two are counted apart.
        QCOMPARE(boxOf(p, row(p, QStringLiteral("WeChat-2")))->checkState(), Qt::Unchecked);
        QCOMPARE(p->m_pWechatCheckBox->checkState(), Qt::PartiallyChecked);
        // One avatar address, one download.
        QCOMPARE(m_server->requests().count(QStringLiteral("/avatar/0")), 2);
    }
};

TIDRA_TEST_MAIN(TestWeChatScan)
#include "tst_wechatscan.moc"
