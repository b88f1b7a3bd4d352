// What the viewers of Erase Private Data show of the simulated driver's
// records after a real scan, and the unlock notice around the restart.

#include "SelectiveRunTest.h"

#include "AfterTimer.h"
#include "CController.h"
#include "CGlobalData.h"
#include "CTaskCallback.h"
#include "KvDriverTesting.h"
#include "CallLogView.h"
#include "Delays.h"
#include "EraseTipDialog.h"
#include "KVStyleTableWidget.h"
#include "PhotoView.h"

#include <QComboBox>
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

// Counts the unlock notices shown while it lives, and those shown with no
// "locked" answer from the device since it last arrived (the driver's
// trace holds the answers the device gave, in order).
class NoticeWatch : public QObject
{
public:
    NoticeWatch() { qApp->installEventFilter(this); }
    ~NoticeWatch() override { qApp->removeEventFilter(this); }
    int shown = 0;
    int shownWithoutLockedAnswer = 0;

    static bool lockedSinceArrival()
    {
        bool locked = false;
        for (const std::string& entry : KvDriverTesting::trace()) {
            if (entry == "AppleDevCallback 1 dev0")
                locked = false;
            else if (entry == "needInputPassword dev0 = true")
                locked = true;
        }
        return locked;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<EraseTipDialog*>(watched)) {
            ++shown;
            if (!lockedSinceArrival())
                ++shownWithoutLockedAnswer;
        }
        return false;
    }
};

bool noticeVisible()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<EraseTipDialog*>(widget) && widget->isVisible())
            return true;
    }
    return false;
}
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

    // An attachment is filed under the day of the record that holds it (a
    // note's last change, else its creation; a message's time), and one
    // with no date under "unknown", never today.
    void attachmentsTakeTheirRecordsDay_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qint64>("time");   // seconds since 2001; -1: no date
        const QByteArray body = "\"body\": \"Oslo \xEF\xBF\xBC\", \"attachments\": [{\"name\": \"map.jpg\", \"size\": 2000}]";
        auto note = [&body](const char* times) {
            return "\"notes\": {\"items\": [{\"title\": \"Trip\", " + QByteArray(times) + body + "}]}";
        };
        auto chat = [](const char* app, qint64 time) {
            return "\"" + QByteArray(app) + "\": {\"items\": [{\"name\": \"Ann\", \"messages\": [{\"time\": "
                   + QByteArray::number(time)
                   + ", \"text\": \"look\", \"attachments\": [{\"name\": \"a.jpg\", \"size\": 2000}]}]}]}";
        };
        QTest::newRow("note changed") << "Memo Attachment" << note("\"created\": 690000000, \"modified\": 700000000, ")
                                      << qint64(700000000);
        QTest::newRow("note created only") << "Memo Attachment" << note("\"created\": 690000000, ") << qint64(690000000);
        QTest::newRow("note without times") << "Memo Attachment" << note("") << qint64(-1);
        QTest::newRow("Kik") << "MKik Attachment" << chat("kik", 650000000) << qint64(650000000);
        QTest::newRow("message") << "SMS Attachment" << chat("sms", 660000000) << qint64(660000000);
        QTest::newRow("WhatsApp") << "WhatsApp Attachment" << chat("whatsapp", 670000000) << qint64(670000000);
    }
    void attachmentsTakeTheirRecordsDay()
    {
        QFETCH(QString, row);
        QFETCH(QByteArray, data);
        QFETCH(qint64, time);
        openWindow(ShellTest::device("Attachment Phone", ("\"data\": {" + data + "}").constData()));
        KVScanResultView* p = scan(3);
        openRow(p, row);
        PhotoView* attachments = ScanFixture::visibleViewer<PhotoView>(p);
        QVERIFY(attachments);
        const QString day = time < 0 ? QString()
                                     : QDateTime::fromSecsSinceEpoch(time + 978307200).toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(attachments->days(), QList<QString>{day});
        auto* combo = attachments->findChild<QComboBox*>(QStringLiteral("comboBox"));
        QCOMPARE(combo->itemText(1), time < 0 ? QStringLiteral("unknown") : day);
    }

    // The unlock notice shows only while the restarted device says it is
    // locked, and is gone once it is unlocked or has left. The rows whose
    // lock the test ends unlock the device after its third "locked" answer
    // (read from the driver's trace), never after a time.
    void unlockNoticeFollowsTheDevice_data()
    {
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<bool>("noticed");
        QTest::addColumn<QString>("ending");
        const QByteArray untilUnlocked = R"("lockAfterRestart": {"ms": 86400000}, )";
        QTest::newRow("never locks") << QByteArray() << false << QString();
        QTest::newRow("locked for two questions") << QByteArray(R"("lockAfterRestart": {"polls": 2}, )") << true
                                                  << QString();
        QTest::newRow("unlocked after three answers") << untilUnlocked << true << QStringLiteral("unlock");
        // Unplugged while locked and plugged back unlocked: the restart goes on.
        QTest::newRow("leaves locked, back unlocked") << untilUnlocked << true << QStringLiteral("replug");
    }
    void unlockNoticeFollowsTheDevice()
    {
        QFETCH(QByteArray, lock);
        QFETCH(bool, noticed);
        QFETCH(QString, ending);
        openWindow(phone(lock));
        scan(3);
        // When the window has taken in a removal, the notice is no longer up.
        int visibleAfterRemoval = 0;
        int removals = 0;
        QObject removalWatch;
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), &CTaskCallback::singalDevDisconnFromPC, &removalWatch,
                                 [&](qulonglong) {
                                     ++removals;
                                     visibleAfterRemoval += noticeVisible() ? 1 : 0;
                                 }));
        NoticeWatch watch;
        confirm(m_window.get(), 3, 2);
        if (!ending.isEmpty()) {
            QVERIFY(DriverTrace::waitFor(QStringLiteral("needInputPassword dev0 = true"), 3));
            QTRY_VERIFY_WITH_TIMEOUT(watch.shown > 0, 30000);
            if (ending == QLatin1String("replug")) {
                // A connect under way when the phone goes fails with the
                // connection error box; it is answered if it comes.
                answerMessageBox(1);
                const int before = removals;
                KvDriverTesting::unplug(0);
                QTRY_VERIFY_WITH_TIMEOUT(removals > before, 30000);
            }
            KvDriverTesting::unlock(0);
            if (ending == QLatin1String("replug"))
                KvDriverTesting::plug(0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(page(3), ScanPages::Finished, 60000);
        ModalGate::clearAnswers();
        // The poller's last answer (unlocked) has come and been acted on.
        QTRY_VERIFY_WITH_TIMEOUT(ShellTest::traceHas("needInputPassword dev0 = false"), 30000);
        // Any poll still running has had three more rounds.
        AfterTimer polled(3 * Delays::scaled(Delays::LockPoll));
        QVERIFY(polled.wait());
        QCOMPARE(watch.shown > 0, noticed);
        QCOMPARE(watch.shownWithoutLockedAnswer, 0);
        QCOMPARE(visibleAfterRemoval, 0);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<EraseTipDialog*>(widget))
                QTRY_VERIFY_WITH_TIMEOUT(!widget->isVisible(), 10000);
        }
    }
};

TIDRA_TEST_MAIN(TestSelectiveViewers)
#include "tst_selectiveviewers.moc"
