/*
 * Tests how the shared CGlobalData store takes in results from the GUI thread and from workers,
 * and how its address book finds names. An update made on the GUI thread applies at once; one made
 * on a worker waits until the GUI thread handles its events, in the order in which it was sent.
 * The store is a single instance for the whole process, so init() empties the parts used here
 * before each test.
 */
#include "CGlobalData.h"
#include "TestEnvironment.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

// Receives a queued signal on the GUI thread and notes what the store held
// at that moment.
class EndReceiver : public QObject
{
    Q_OBJECT

public:
    // Starts at -1 so that a slot that hasn't run can be told apart from one that ran and found no
    // sessions.
    int seenSessions = -1;
    QString seenModel;

public slots:
    void slotLoaded()
    {
        seenSessions = CGlobalData::GetInstance()->m_obLSmsSession.size();
        seenModel = CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceModel;
    }
};

class Emitter : public QObject
{
    Q_OBJECT

signals:
    void signalLoaded();
};

namespace {
CONTACT_INFO contact(const QString& name, const QStringList& numbers)
{
    CONTACT_INFO info;
    info.strName = name;
    for (const QString& number : numbers)
        info.obLPhoneNumber.append(number);
    return info;
}
} // namespace

class TestGlobalData : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        CGlobalData* data = CGlobalData::GetInstance();
        data->m_obLSmsSession.clear();
        data->m_obDeviceDetailInfo = DEVICE_DETAIL_INFO();
        data->m_obAddressBook.m_bIsLoaded = false;
        data->m_obAddressBook.SetContacts({});
        // SetContacts marks the book as loaded, even for an empty list, so the flag has to be
        // cleared after the call.
        data->m_obAddressBook.m_bIsLoaded = false;
    }

    // Separators are dropped from the number before it is compared, so "+86 138-1234 5678" becomes
    // "+8613812345678" and contains Alice's second number. Below six characters only equality
    // counts: "123 45" finds Carol as "12345", whereas "012345" finds nobody although it contains
    // her number.
    void matchedContactName_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expected");

        const QString nbsp(QChar(0x00A0));
        QTest::newRow("11 digits contained") << QStringLiteral("+86 138-1234") + nbsp + QStringLiteral("5678")
                                             << QStringLiteral("Alice");
        QTest::newRow("4 digits contained, no match") << QStringLiteral("9999-5678") << QString();
        QTest::newRow("4 digits equal") << QStringLiteral("5678") << QStringLiteral("Bob");
        QTest::newRow("5 characters equal") << QStringLiteral("123 45") << QStringLiteral("Carol");
        QTest::newRow("5 characters in a longer number") << QStringLiteral("012345") << QString();
        QTest::newRow("6 characters inside a stored number") << QStringLiteral("234567") << QStringLiteral("Alice");
        QTest::newRow("earlier contact wins") << QStringLiteral("13812345678") << QStringLiteral("Alice");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("only separators") << QStringLiteral(" - ") + nbsp << QString();
        QTest::newRow("no contact") << QStringLiteral("44 20 7946 0000") << QString();
    }

    void matchedContactName()
    {
        QFETCH(QString, number);
        QFETCH(QString, expected);

        // Dave repeats Alice's number to show that the earlier contact wins, and Nobody's empty
        // number must not match an empty query.
        CGlobalData::GetInstance()->m_obAddressBook.SetContacts({
            contact(QStringLiteral("Nobody"), {QString()}),
            contact(QStringLiteral("Alice"), {QStringLiteral("555000111222"), QStringLiteral("13812345678")}),
            contact(QStringLiteral("Bob"), {QStringLiteral("5678")}),
            contact(QStringLiteral("Carol"), {QStringLiteral("12345")}),
            contact(QStringLiteral("Dave"), {QStringLiteral("13812345678")}),
        });
        const QString name = CGlobalData::GetInstance()->m_obAddressBook.GetMatchedContactName(number);
        QCOMPARE(name, expected);
    }

    void updateOnTheGuiThreadAppliesAtOnce()
    {
        SMS_SESSION session;
        session.nID = 7;
        // No events are processed between this call and the checks, so a queued update would not
        // have arrived yet and the test would fail.
        CGlobalData::Publish(&CGlobalData::m_obLSmsSession, QList<SMS_SESSION>{session});
        QCOMPARE(CGlobalData::GetInstance()->m_obLSmsSession.size(), 1);
        QCOMPARE(CGlobalData::GetInstance()->m_obLSmsSession.first().nID, quint64(7));
    }

    // A worker hands its results over and then signals their end; the page
    // slot must find them whole, and the worker never touched the members.
    void workerResultsArriveBeforeTheEndSignal()
    {
        EndReceiver receiver;
        Emitter emitter;
        // The connection type is chosen at emit time: the signal is emitted on the worker while
        // the receiver belongs to the GUI thread, so the slot call is queued behind the updates
        // posted earlier.
        QVERIFY(connect(&emitter, SIGNAL(signalLoaded()), &receiver, SLOT(slotLoaded())));

        std::unique_ptr<QThread> worker(QThread::create([&emitter] {
            QList<SMS_SESSION> sessions;
            for (int i = 0; i < 500; ++i) {
                SMS_SESSION session;
                session.nID = quint64(i);
                sessions.append(session);
            }
            // Sent before the signal on purpose. Events posted to one thread are handled in
            // posting order, so emitting first would let the slot see the store without the
            // results.
            CGlobalData::Publish(&CGlobalData::m_obLSmsSession, sessions);
            CGlobalData::Update([](CGlobalData& data) {
                data.m_obDeviceDetailInfo.strDeviceModel = QStringLiteral("iPhone X");
            });
            emit emitter.signalLoaded();
        }));
        worker->start();
        // Blocks without processing events, which leaves the queued updates pending for the check
        // below.
        QVERIFY(worker->wait(60000));
        // Nothing is applied until the GUI thread runs its events.
        QVERIFY(CGlobalData::GetInstance()->m_obLSmsSession.isEmpty());
        // Runs the event loop while waiting. The slot's own snapshot is compared, not the store,
        // since the store could also have been filled after the slot ran.
        QTRY_COMPARE_WITH_TIMEOUT(receiver.seenSessions, 500, 30000);
        QCOMPARE(receiver.seenModel, QStringLiteral("iPhone X"));
    }

    // The address book offers two views: name matching and the loaded flag are up to date as soon
    // as SetContacts returns on the worker, while the contact list for the GUI follows only with
    // the event loop.
    void contactsLoadedOnAWorker()
    {
        CAddressBookManager& book = CGlobalData::GetInstance()->m_obAddressBook;
        QString matchedOnWorker;
        std::unique_ptr<QThread> worker(QThread::create([&book, &matchedOnWorker] {
            book.SetContacts({contact(QStringLiteral("Erin"), {QStringLiteral("07700900123")})});
            // The message loader matches right after, on the same thread.
            matchedOnWorker = book.GetMatchedContactName(QStringLiteral("07700 900123"));
        }));
        worker->start();
        QVERIFY(worker->wait(60000));
        // Read only after wait() has returned, so the worker has finished writing the variable.
        QCOMPARE(matchedOnWorker, QStringLiteral("Erin"));
        QVERIFY(book.m_bIsLoaded);
        QTRY_COMPARE_WITH_TIMEOUT(book.m_obLContactInfo.size(), 1, 30000);
        QCOMPARE(book.m_obLContactInfo.first().strName, QStringLiteral("Erin"));
    }
};

TIDRA_TEST_MAIN(TestGlobalData)
#include "tst_globaldata.moc"
