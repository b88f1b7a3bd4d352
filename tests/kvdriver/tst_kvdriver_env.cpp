/*
 * Checks the driver against a profile picked outside the process, so one binary serves both good
 * and broken profiles. The two environment variables steer a single test: it creates the manager,
 * registers a recorder, then either expects an error and silence or plugs the stated number of
 * devices and waits for their events.
 */
#include "ArrivalRecorder.h"
#include "KvDriverTesting.h"
#include "TestEnvironment.h"
#include "kvdriver.h"

#include <QDir>
#include <QtTest>

// The profile named by TIDRA_DEVICE_PROFILE is played from the first call
// on; KVTEST_DEVICES says how many devices it should bring, or "error".
class TestKvDriverEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void profileFromTheEnvironment()
    {
        const QString profile = QString::fromLocal8Bit(qgetenv("TIDRA_DEVICE_PROFILE"));
        const QByteArray expected = qgetenv("KVTEST_DEVICES");
        const bool broken = expected == "error";
        if (broken) {
            // QTest::ignoreMessage has to come before the call that logs the warning, and the test
            // fails if the message never appears.
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("^kvdriver: device profile \"" + QRegularExpression::escape(profile)
                                                    + "\": malformed JSON"));
        }
        IDeviceManager* manager = nullptr;
        QCOMPARE(CreateDeviceManager(&manager) != 0, broken);
        QVERIFY(manager);   // even a broken profile gives a manager that plays nothing

        ArrivalRecorder arrivals;
        QCOMPARE(manager->SetDeviceConnectCallBack(&arrivals, nullptr), 0);
        if (broken) {
            QCOMPARE(KvDriverTesting::deviceCount(), 0);
            QVERIFY(QString::fromStdString(KvDriverTesting::lastError()).contains(profile));
            // Gives a device that should not exist time to show up before the list is checked.
            KvDriverTesting::waitForDeviceEvents();
            QVERIFY(arrivals.events().isEmpty());
            QCOMPARE(manager->SetDeviceConnectCallBack(nullptr, nullptr), 0);
            return;
        }
        const int count = expected.toInt();
        QCOMPARE(KvDriverTesting::deviceCount(), count);
        for (int i = 0; i < count; ++i)
            KvDriverTesting::plug(i);
        // The test is >= and not ==, so extra events during the wait do no harm.
        QTRY_VERIFY_WITH_TIMEOUT(arrivals.events().size() >= count, 20000);
        QCOMPARE(manager->SetDeviceConnectCallBack(nullptr, nullptr), 0);
    }
};

TIDRA_TEST_MAIN(TestKvDriverEnvironment)
#include "tst_kvdriver_env.moc"
