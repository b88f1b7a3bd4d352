// What the viewers of Erase Private Data show of the simulated driver's
// records after a real scan, and the unlock notice around the restart.

#include "SelectiveRunTest.h"

#include "AfterTimer.h"
#include "CController.h"
#include "CGlobalData.h"
#include "CallLogView.h"
#include "Delays.h"
#include "EraseTipDialog.h"
#include "KVStyleTableWidget.h"
#include "PhotoView.h"

#include <QDateTime>
#include <QPushButton>

using namespace SelectiveRun;

namespace {
// Opens the category's viewer as a click on its row does.
void openRow(KVScanResultView* page, const QString& key)
{
    emit ScanFixture::tree(page)->itemClicked(ScanFixture::row(page, key), 2);
    QCoreApplication::processEvents();
}

// Counts the unlock notices shown while it lives, and asks the device at
// each whether it is locked (askDevice; a time lock only, as a question
// counts against a lock of a number of questions).
class NoticeWatch : public QObject
{
public:
    NoticeWatch() { qApp->installEventFilter(this); }
    ~NoticeWatch() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<EraseTipDialog*>(watched))
            ++shown;
        return false;
    }
};
} // namespace

class TestSelectiveViewers : public SelectiveRunTest
{
    Q_OBJECT

private slots:
    // The profile's call types (1 in, 2 out, 3 missed) read as such in the
    // call viewer.
    void callTypesReadInTheViewer_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("shown");
        QTest::newRow("in") << 1 << "incoming";
        QTest::newRow("out") << 2 << "outgoing";
        QTest::newRow("missed") << 3 << "incoming missed";
        QTest::newRow("other") << 7 << "unknown";
    }
    void callTypesReadInTheViewer()
    {
        QFETCH(int, type);
        QFETCH(QString, shown);
        openWindow(ShellTest::device("Call Phone", QByteArray(R"("data": {"calls": {"items": [{"number": "+15550100001",
            "time": 738815000, "duration": 5, "type": )" + QByteArray::number(type) + "}]}}").constData()));
        KVScanResultView* p = scan(3);
        openRow(p, QStringLiteral("Call History"));
        auto* calls = ScanFixture::visibleViewer<CallLogView>(p);
        QVERIFY(calls);
        auto* table = calls->findChild<KVStyleTableWidget*>();
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("+15550100001"));
        QCOMPARE(table->item(0, 5)->text(), shown);
    }

    // A note's attachment is filed under the day of its note, not today.
    void noteAttachmentsTakeTheirNotesDay()
    {
        const qint64 modified = 700000000;   // in 2023
        openWindow(ShellTest::device("Note Phone", QByteArray(R"("data": {"notes": {"items": [{"title": "Trip",
            "body": "Oslo )" "\xEF\xBF\xBC" R"(", "created": 690000000, "modified": )" + QByteArray::number(modified)
            + R"(, "attachments": [{"name": "map.jpg", "size": 2000}]}]}})").constData()));
        KVScanResultView* p = scan(3);
        openRow(p, QStringLiteral("Memo Attachment"));
        PhotoView* attachments = ScanFixture::visibleViewer<PhotoView>(p);
        QVERIFY(attachments);
        const QString day = QDateTime::fromSecsSinceEpoch(modified + 978307200).toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(attachments->days(), QList<QString>{day});
    }

    // The unlock notice shows only while the restarted device says it is
    // locked, and is gone once it is unlocked.
    void unlockNoticeFollowsTheDevice_data()
    {
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<bool>("noticed");
        QTest::newRow("never locks") << QByteArray() << false;
        QTest::newRow("locked for two questions") << QByteArray(R"("lockAfterRestart": {"polls": 2}, )") << true;
    }
    void unlockNoticeFollowsTheDevice()
    {
        QFETCH(QByteArray, lock);
        QFETCH(bool, noticed);
        openWindow(phone(lock));
        scan(3);
        NoticeWatch watch;
        confirm(m_window.get(), 3, 2);
        QTRY_COMPARE_WITH_TIMEOUT(page(3), 9, 60000);
        // The poller's last answer (unlocked) has come and been acted on.
        QTRY_VERIFY_WITH_TIMEOUT(ShellTest::traceHas("needInputPassword dev0 = false"), 30000);
        // Any poll still running has had three more rounds.
        AfterTimer polled(3 * Delays::scaled(Delays::LockPoll));
        QVERIFY(polled.wait());
        QCOMPARE(watch.shown > 0, noticed);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<EraseTipDialog*>(widget))
                QTRY_VERIFY_WITH_TIMEOUT(!widget->isVisible(), 10000);
        }
    }
};

TIDRA_TEST_MAIN(TestSelectiveViewers)
#include "tst_selectiveviewers.moc"
