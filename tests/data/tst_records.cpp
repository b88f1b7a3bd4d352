#include "CGlobalData.h"
#include "CommonTools.h"
#include "MessageRecords.h"
#include "ScanRecords.h"
#include "TestEnvironment.h"

#include <QTest>

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void storeStartsEmpty()
    {
        CGlobalData* data = CGlobalData::GetInstance();
        QVERIFY(data);
        QCOMPARE(CGlobalData::GetInstance(), data);
        QVERIFY(data->m_obLSmsSession.isEmpty());
        QVERIFY(!data->m_obAddressBook.m_bIsLoaded);
        QCOMPARE(data->m_obDeviceDetailInfo.llFreeSpace, qint64(0));
    }
};

TIDRA_TEST_MAIN(TestRecords)
#include "tst_records.moc"
