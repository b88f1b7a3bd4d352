// Erase Private Data on the simulated driver's demo phone, through the real
// main window: the text messages and the WhatsApp and LINE chats open in
// their viewers, unticking a conversation turns the category's box partial
// and clears the record's flag, and LINE texts show as text bubbles.

#include "AppStartup.h"
#include "CGlobalData.h"
#include "EraseTabPage.h"
#include "KVStyleCheckBoxSubImageWidget.h"
#include "KVStyleTabelWidgetCheckBox.h"
#include "KVStyleTableWidget.h"
#include "KvOtherappView.h"
#include "LayoutFitCheck.h"
#include "MessageBoxScript.h"
#include "MessageView.h"
#include "ModalGate.h"
#include "MyMessageControl.h"
#include "ProgramTranslation.h"
#include "ScanPageFixture.h"
#include "Screenshot.h"

#include <QPushButton>
#include <QSignalSpy>

#include <memory>

using namespace ScanFixture;

namespace {
// A user click on the box of a row's check cell.
void untick(KVStyleTableWidget* table, int row)
{
    // Column 0 holds the check cell. The cast gives null when no such widget sits there yet, so
    // the row must be filled before this is called.
    auto* cell = qobject_cast<KVStyleTabelWidgetCheckBox*>(table->cellWidget(row, 0));
    QVERIFY(cell);
    QCOMPARE(cell->checkState(), Qt::Checked);
    // The click goes to the small image widget inside the cell, so the new state has to come
    // through the cell's own click handling and not from a setter.
    QTest::mouseClick(cell->findChild<KVStyleCheckBoxSubImageWidget*>(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    QCOMPARE(cell->checkState(), Qt::Unchecked);
}

// A user click on a row's name cell.
void clickName(KVStyleTableWidget* table, int row)
{
    // visualRect answers in viewport coordinates, which is why the click is sent to the viewport
    // and not to the table. The last column is used to stay clear of the box in column 0.
    const QRect cell = table->visualRect(table->model()->index(row, table->columnCount() - 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // Delivers events still queued by the click before the caller reads the bubbles.
    QCoreApplication::processEvents();
}

// Line breaks are taken out so that a comparison doesn't depend on where the bubble breaks its
// text. The label itself is unchanged, as text() returns a copy.
QString bubbleText(MyMessageControl* bubble)
{
    return bubble->findChild<QLabel*>(QStringLiteral("label"))->text().remove(QLatin1Char('\n'));
}
} // namespace

class TestScanChats : public ScanWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The skin and the translation of the running program.
        AppStartup::ConfigureSkin();
        QVERIFY(ProgramTranslation::install());
        QVERIFY(KvDriverTesting::reset(std::string()));
        m_window.reset(new MainView);
        m_window->show();
        // The test clicks a tab straight away, so setup ends only once the tabs are enabled and
        // the first one is current, within 60 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(tabsEnabled() && m_window->GetCurrentModelIndex() == 0, 60000);
    }
    void cleanupTestCase()
    {
        // The page is reset and switched to its start while the window still exists; the window is
        // destroyed last.
        page(eErasePrivateDataModel)->InitWhileLeave();
        model(eErasePrivateDataModel)->SwitchPage(ScanPages::Start);
        freeWeChat();
        m_window.reset();
    }

    // One scan serves all three viewers, and the sections build on each other: the WhatsApp part
    // checks that the message viewer is gone, the LINE part that its view isn't the WhatsApp one.
    void messagesAndChats()
    {
        const int index = eErasePrivateDataModel;
        tabs().at(index)->click();
        model(index)->findChild<EraseTabPage*>()->findChild<QPushButton*>(QStringLiteral("pushButton_scan"))->click();
        KVScanResultView* p = page(index);
        // An enabled Back button marks the end of the scan; the record lists are read only after
        // that.
        QTRY_VERIFY_WITH_TIMEOUT(p->findChild<QWidget*>(QStringLiteral("btnBack"))->isEnabled(), 60000);
        CGlobalData& data = *CGlobalData::GetInstance();

        // Text messages: the conversations, the first one's bubbles.
        emit tree(p)->itemClicked(row(p, QStringLiteral("Message")), 2);
        auto* messages = p->findChild<MessageView*>();
        QVERIFY(messages && messages->isVisible());
        KVStyleTableWidget* smsTable = messages->findChild<KVStyleTableWidget*>();
        QCOMPARE(smsTable->rowCount(), data.m_obLSmsSession.size());
        // The first conversation may already be shown. Waiting for the signal then could run into
        // the 20 second limit, so the wait happens only while there are no bubbles.
        if (messages->Bubbles().isEmpty())
            QVERIFY(QSignalSpy(messages, &MessageView::conversationShown).wait(20000));
        QVERIFY(!messages->Bubbles().isEmpty());
        // The list index doubles as the table row below. -1 means no match, and the check after
        // the loop stops the test before it is used as an index.
        int chinese = -1;
        for (int i = 0; i < data.m_obLSmsSession.size(); ++i) {
            if (data.m_obLSmsSession.at(i).strAddress.startsWith(QLatin1String("+8613812345678")))
                chinese = i;
        }
        QVERIFY(chinese >= 0);
        clickName(smsTable, chinese);
        QCOMPARE(bubbleText(messages->Bubbles().last()), QStringLiteral("好的，收到 👍"));
        untick(smsTable, chinese);
        QCOMPARE(p->m_pMessageCheckBox->checkState(), Qt::PartiallyChecked);
        QVERIFY(!data.m_obLSmsSession.at(chinese).bIsChecked);
        // Picks some other conversation to prove that its flag stayed set: row 1 if the unticked
        // one is row 0, otherwise row 0. This needs at least two conversations.
        QVERIFY(data.m_obLSmsSession.at(chinese == 0 ? 1 : 0).bIsChecked);
        Screenshot::save(m_window.get(), QStringLiteral("viewer_messages"));
        TIDRA_VERIFY_FITS(m_window.get());

        // WhatsApp: untick the first chat.
        emit tree(p)->itemClicked(row(p, QStringLiteral("WhatsApp")), 2);
        auto* whatsApp = p->findChild<KvOtherappView*>();
        QVERIFY(whatsApp && whatsApp->isVisible() && !messages->isVisible());
        KVStyleTableWidget* chatTable = whatsApp->findChild<KVStyleTableWidget*>();
        QCOMPARE(chatTable->rowCount(), data.m_obLWhatsAppSession.size());
        untick(chatTable, 0);
        QCOMPARE(p->m_pWhatsAppCheckBox->checkState(), Qt::PartiallyChecked);
        QVERIFY(!data.m_obLWhatsAppSession.first().bIsChecked);
        // The last chat stands for those left ticked, so the list must hold more than one.
        QVERIFY(data.m_obLWhatsAppSession.last().bIsChecked);
        Screenshot::save(m_window.get(), QStringLiteral("viewer_whatsapp"));
        TIDRA_VERIFY_FITS(m_window.get());

        // LINE: texts as text bubbles, the picture as a picture.
        emit tree(p)->itemClicked(row(p, QStringLiteral("LINE")), 2);
        // WhatsApp and LINE share one view class, so findChild could return the WhatsApp view
        // again. The visible one is taken instead.
        KvOtherappView* line = nullptr;
        for (KvOtherappView* view : p->findChildren<KvOtherappView*>()) {
            if (view->isVisible())
                line = view;
        }
        QVERIFY(line && line != whatsApp);
        KVStyleTableWidget* lineTable = line->findChild<KVStyleTableWidget*>();
        int sakura = -1;
        for (int i = 0; i < lineTable->rowCount(); ++i) {
            // The name comes from the page's LINE list at the same index as the row; rows without
            // an item in column 1 are skipped.
            if (lineTable->item(i, 1) && p->m_obLLineOtherApp.at(i).strName == QStringLiteral("さくら"))
                sakura = i;
        }
        QVERIFY(sakura >= 0);
        clickName(lineTable, sakura);
        QStringList texts;
        int pictures = 0;
        for (MyMessageControl* bubble : line->Bubbles()) {
            // A label without a picture returns a null pixmap, which sorts the bubbles into texts
            // and pictures.
            if (bubble->findChild<QLabel*>(QStringLiteral("label"))->pixmap(Qt::ReturnByValue).isNull())
                texts << bubbleText(bubble);
            else
                ++pictures;
        }
        // LINE keeps the driver's order: message 0 at the bottom.
        QCOMPARE(texts, (QStringList{QStringLiteral("本当に！散歩に行こう"), QStringLiteral("おはよう！今日はいい天気だね ☀️")}));
        QCOMPARE(pictures, 1);
        Screenshot::save(m_window.get(), QStringLiteral("viewer_line"));
        TIDRA_VERIFY_FITS(m_window.get());

        // Back keeps nothing of the scan.
        answerMessageBox(1);
        p->findChild<QPushButton*>(QStringLiteral("btnBack"))->click();
        // The answer was queued before the click; zero left shows that Back really asked its
        // question.
        QCOMPARE(ModalGate::pendingAnswers(), 0);
    }
};

TIDRA_TEST_MAIN(TestScanChats)
#include "tst_scanchats.moc"
