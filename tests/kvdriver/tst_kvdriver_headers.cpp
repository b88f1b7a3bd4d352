/*
 * Guards the binary layout of a public record and the one-manager rule of CreateDeviceManager.
 */
#include "TestEnvironment.h"
#include "kvdriver.h"

#include <QtTest>

// The public headers compile together and the entry points link.
class TestKvDriverHeaders : public QObject
{
    Q_OBJECT

private slots:
    void deviceInfoKeepsItsLayout()
    {
        // From llFreeSpace to the end there are 6520 - 6504 = 16 bytes; a field added before it
        // moves both numbers.
        QCOMPARE(offsetof(IOS_DEVICE_INFO, llFreeSpace), size_t(6504));
        QCOMPARE(sizeof(IOS_DEVICE_INFO), size_t(6520));
    }

    void createDeviceManagerHandsOutOneManager()
    {
        IDeviceManager* first = nullptr;
        IDeviceManager* second = nullptr;
        CreateDeviceManager(&first);
        CreateDeviceManager(&second);
        QVERIFY(first);
        QCOMPARE(first, second);
    }
};

TIDRA_TEST_MAIN(TestKvDriverHeaders)
#include "tst_kvdriver_headers.moc"
