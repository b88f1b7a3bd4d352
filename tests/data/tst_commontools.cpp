/*
 * Checks the CommonTools helpers for size texts, space totals, the per-device settings files,
 * process killing and driver text against fixed expected values. A function ending in _data fills
 * a table, and Qt Test runs its partner once per row. The settings tests follow one route: plant
 * an ini file in the current application folder, read or write records through CommonTools, then
 * inspect the outcome through a second read, QSettings or the raw bytes. The application folder
 * and the device details are process-wide state, so cleanup() puts both back after every test.
 */
#include "AppPaths.h"
#include "CGlobalData.h"
#include "CommonTools.h"
#include "RecordingProcessRunner.h"
#include "RestrictedProcess.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace {
// The hyphen survives GetSafeDeviceKey, so this key can stand unchanged as an ini group name. It
// also sorts before OTHERDEVICE, because '0' precedes 'O', and the checks on record order rely on
// that.
const char kDevice[] = "00008030-001A2D3E0C38802E";

// Asks for the folder at call time, so the path lies in the temporary folder only between init()
// and cleanup(). A path kept beyond one test would point into a deleted folder.
QString appFile(const QString& name)
{
    return AppPaths::executableDir() + QLatin1Char('/') + name;
}

// Replaces the whole content. QVERIFY and QCOMPARE return from the enclosing function, which
// therefore has to be void; after a failure the test is marked as failed, but its remaining
// statements still run. The file is closed when this returns, so the code under test sees all
// bytes.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
}

// Gives the same empty result for an empty file and for one that can't be opened. A test that must
// tell the two apart also has to check QFile::exists, as makeFile() does.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Stands for a device that is not connected. Its group holds just three keys, so a write that
// filled in defaults for it or dropped it would show up at once.
const char kOtherDeviceGroup[] = "[OTHERDEVICE]\n"
                                 "WhatsAppSpaceSize=111\n"
                                 "WeChatSpaceSize=222\n"
                                 "LastDevUsedSpaceSize=333\n";
} // namespace

class TestCommonTools : public QObject
{
    Q_OBJECT

private:
    // Each test gets its own folder beside the "executable", so settings
    // files never carry over from one test to the next.
    std::unique_ptr<QTemporaryDir> m_appDir;

    // Starts from a default-built record so that nothing from an earlier call remains. The cache
    // tests depend on the difference of the two numbers: 64000000000 total and 40000000000 free
    // mean 24000000000 bytes in use.
    static void setDevice(qint64 total, qint64 free)
    {
        DEVICE_DETAIL_INFO& device = CGlobalData::GetInstance()->m_obDeviceDetailInfo;
        device = DEVICE_DETAIL_INFO();
        device.strDeviceKey = QLatin1String(kDevice);
        device.llTotalSpace = total;
        device.llFreeSpace = free;
    }

private slots:
    void init()
    {
        m_appDir.reset(new QTemporaryDir(TestEnvironment::rootDir() + QStringLiteral("/app-XXXXXX")));
        QVERIFY(m_appDir->isValid());
        AppPaths::setExecutableDir(m_appDir->path());
    }

    // Points the application folder back to the shared one before the temporary folder is deleted,
    // so the global path never names a folder that is gone.
    void cleanup()
    {
        AppPaths::setExecutableDir(TestEnvironment::appDir());
        m_appDir.reset();
        CGlobalData::GetInstance()->m_obDeviceDetailInfo = DEVICE_DETAIL_INFO();
    }

    // The rows pin the unit switch: a value moves to the next unit only when it is above 1024, not
    // at 1024. So 1024 stays "1024.00Byte", while 1025 becomes 1025 / 1024 = 1.00 and reads
    // "1.00KB". TB is the last unit, which is why 3 PiB reads as 3072 TB.
    void sizeText_data()
    {
        QTest::addColumn<quint64>("size");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");

        QTest::newRow("zero") << quint64(0) << 2 << "0.00Byte";
        QTest::newRow("1024 stays bytes") << quint64(1024) << 2 << "1024.00Byte";
        QTest::newRow("1025") << quint64(1025) << 2 << "1.00KB";
        QTest::newRow("1536") << quint64(1536) << 2 << "1.50KB";
        QTest::newRow("1536 one decimal") << quint64(1536) << 1 << "1.5KB";
        QTest::newRow("1 MiB stays KB") << quint64(1048576) << 2 << "1024.00KB";
        QTest::newRow("123456789") << quint64(123456789) << 2 << "117.74MB";
        QTest::newRow("1 GiB stays MB") << quint64(1073741824) << 2 << "1024.00MB";
        QTest::newRow("64000000000") << quint64(64000000000ULL) << 2 << "59.60GB";
        // Rounded, not cut off: 64000000000 / 1073741824 is about 59.60, which gives 60 without
        // decimals.
        QTest::newRow("no decimals") << quint64(64000000000ULL) << 0 << "60GB";
        QTest::newRow("1 TiB stays GB") << (quint64(1) << 40) << 2 << "1024.00GB";
        QTest::newRow("2 TiB") << (quint64(2) << 40) << 2 << "2.00TB";
        QTest::newRow("3 PiB stays TB") << (quint64(3) << 50) << 2 << "3072.00TB";
        // The top of the quint64 range: just under 2^64 divided by 2^40 rounds to 2^24 = 16777216.
        // A signed conversion on the way would turn this value negative.
        QTest::newRow("largest") << ~quint64(0) << 0 << "16777216TB";
    }

    void sizeText()
    {
        QFETCH(quint64, size);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(CommonTools::GetSizeText(size, decimals), expected);
    }

    // An empty list has to give 0 for each of the three overloads. The file sizes add up to 2 *
    // 5000000000 + 1, which does not fit in 32 bits, so a narrower running sum would fail here.
    void totals()
    {
        QList<ScanResultInfo> files;
        QCOMPARE(CommonTools::getTotalSize(files), quint64(0));
        ScanResultInfo file;
        file.llFileSize = 5000000000LL;
        files << file << file;
        file.llFileSize = 1;
        files << file;
        QCOMPARE(CommonTools::getTotalSize(files), quint64(10000000001ULL));

        QList<PHOTO_INFO> photos;
        QCOMPARE(CommonTools::getTotalSize(photos), quint64(0));
        PHOTO_INFO photo;
        photo.llFileSize = 300;
        photos << photo << photo;
        QCOMPARE(CommonTools::getTotalSize(photos), quint64(600));

        QList<AppResultInfo> apps;
        QCOMPARE(CommonTools::getTotalSize(apps), quint64(0));
        AppResultInfo app;
        app.llAppSize = 10;
        app.llDataSize = 20;
        // The total equals app plus data, as 10 + 20 = 30. Two apps must give 60; adding all three
        // fields would count the space twice and give 120.
        app.llTotalSize = 30;
        apps << app << app;
        QCOMPARE(CommonTools::getTotalSize(apps), quint64(60));
    }

    // Two rules meet here, both based on used = total - free. Without a usable record the result
    // is (used - 2 GiB) / 40, here (24000000000 - 2147483648) / 40 = 546312908 after dropping the
    // fraction. With a record it is the change in used space since then, divided by 40, and 0 when
    // that change is under 1 GiB.
    void cacheSize_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<quint64>("expected");

        const QByteArray device(kDevice);
        QTest::newRow("first clean") << qint64(64000000000LL) << qint64(40000000000LL) << QByteArray()
                                     << quint64(546312908);
        QTest::newRow("record of 0 counts as first clean")
            << qint64(64000000000LL) << qint64(40000000000LL)
            << "[" + device + "]\nLastDevUsedSpaceSize=0\n" << quint64(546312908);
        QTest::newRow("other device only") << qint64(64000000000LL) << qint64(40000000000LL)
                                           << QByteArray("[ANOTHER]\nLastDevUsedSpaceSize=1000\n")
                                           << quint64(546312908);
        // Used space is 5500000000 against a recorded 5000000000, a change of 500000000 bytes and
        // so below the 1 GiB threshold.
        QTest::newRow("less than 1 GiB of change") << qint64(64000000000LL) << qint64(58500000000LL)
                                                   << "[" + device + "]\nLastDevUsedSpaceSize=5000000000\n"
                                                   << quint64(0);
        // Used space is 1 GiB + 1000 and the record says 1000, so the change is exactly 1 GiB. The
        // threshold itself still counts, and the division gives 26843545.
        QTest::newRow("exactly 1 GiB of change") << qint64(64000000000LL) << qint64(64000000000LL - 1073741824LL - 1000)
                                                 << "[" + device + "]\nLastDevUsedSpaceSize=1000\n"
                                                 << quint64(1073741824ULL / 40);
        QTest::newRow("grown by 2 GB") << qint64(64000000000LL) << qint64(57000000000LL)
                                       << "[" + device + "]\nLastDevUsedSpaceSize=5000000000\n"
                                       << quint64(50000000);
        // The direction of the change doesn't matter: used space fell from 10000000000 to
        // 5000000000, and the distance of 5000000000 / 40 gives 125000000. An unsigned subtraction
        // without ordering the operands would wrap around.
        QTest::newRow("shrunk by 5 GB") << qint64(64000000000LL) << qint64(59000000000LL)
                                        << "[" + device + "]\nLastDevUsedSpaceSize=10000000000\n"
                                        << quint64(125000000);
        QTest::newRow("key in other letter case")
            << qint64(64000000000LL) << qint64(57000000000LL)
            << "[" + device.toLower() + "]\nLastDevUsedSpaceSize=5000000000\n" << quint64(50000000);
        // Text that is no number acts as a recorded 0 but, unlike a literal 0, does not lead to
        // the first-clean rule: 4000000000 / 40 = 100000000. Under that rule the same usage, 6.25
        // percent of the capacity, would give 0.
        QTest::newRow("recorded value not a number")
            << qint64(64000000000LL) << qint64(60000000000LL)
            << "[" + device + "]\nLastDevUsedSpaceSize=lots\n" << quint64(100000000);
        // Half of the capacity is used, but 2000000000 bytes lie below 2 GiB = 2147483648. The
        // next row is the reverse: enough bytes but only 6.25 percent. Both conditions must hold
        // on a first clean.
        QTest::newRow("20 percent but not above 2 GiB") << qint64(4000000000LL) << qint64(2000000000LL)
                                                         << QByteArray() << quint64(0);
        QTest::newRow("above 2 GiB but under 20 percent") << qint64(64000000000LL) << qint64(60000000000LL)
                                                           << QByteArray() << quint64(0);
        // Taken at face value, a free space of -1 would mean 64000000001 bytes used and pass both
        // first-clean conditions. The expected 0 shows that it has to be caught before the
        // subtraction counts.
        QTest::newRow("no device answered") << qint64(64000000000LL) << qint64(-1) << QByteArray() << quint64(0);
        QTest::newRow("no capacity") << qint64(0) << qint64(0) << QByteArray() << quint64(0);
    }

    void cacheSize()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, free);
        QFETCH(QByteArray, config);
        QFETCH(quint64, expected);

        // A null QByteArray means that no settings file is created at all, which is a different
        // case from an existing file that lacks the device.
        if (!config.isNull())
            writeFile(appFile(QStringLiteral("CleanSizeConfig.ini")), config);
        setDevice(total, free);
        QCOMPARE(CommonTools::getCacheSize(), expected);
    }

    // Writing must merge into the file, not replace it. The record of the other device is removed
    // from the list before the write, yet its group has to be there afterwards with its three
    // values.
    void historyForANewDevice()
    {
        const QString path = appFile(QStringLiteral("clean.ini"));
        writeFile(path, kOtherDeviceGroup);

        std::vector<DEV_HISTORY_RECORD> records;
        CommonTools::ReadDevHistoryRecord(records);
        QCOMPARE(records.size(), size_t(1));
        records.push_back(DEV_HISTORY_RECORD(QLatin1String(kDevice)));
        // Drops the OTHERDEVICE record that was just read, leaving only the new device in the list
        // to write.
        records.erase(records.begin());
        CommonTools::WriteDevHistoryRecord(records);

        QSettings file(path, QSettings::IniFormat);
        QCOMPARE(file.childGroups(), QStringList({QLatin1String(kDevice), QStringLiteral("OTHERDEVICE")}));
        file.beginGroup(QLatin1String(kDevice));
        const QStringList keys = {"WhatsAppSpaceSize", "WeChatSpaceSize", "SnapchatSpaceSize", "KikSpaceSize",
                                  "SpotifySpaceSize", "InstagramSpaceSize", "FacebookSpaceSize",
                                  "TwitterSpaceSize", "YoutubeSpaceSize", "TelegramSpaceSize",
                                  "ViberSpaceSize", "SkypeSpaceSize", "ChromeSpaceSize", "LineSpaceSize",
                                  "FirefoxSpaceSize", "TangoSpaceSize", "MessengerSpaceSize",
                                  "LastDevUsedSpaceSize"};
        // The count catches surplus keys, and the loop below catches missing or wrong ones, since
        // a missing key would read as an empty text and not as "-1", the value a new record starts
        // with.
        QCOMPARE(file.childKeys().size(), keys.size());
        for (const QString& key : keys)
            QCOMPARE(file.value(key).toString(), QStringLiteral("-1"));
        file.endGroup();
        file.beginGroup(QStringLiteral("OTHERDEVICE"));
        QCOMPARE(file.childKeys().size(), 3);
        QCOMPARE(file.value("WhatsAppSpaceSize").toString(), QStringLiteral("111"));
        QCOMPARE(file.value("WeChatSpaceSize").toString(), QStringLiteral("222"));
        QCOMPARE(file.value("LastDevUsedSpaceSize").toString(), QStringLiteral("333"));
    }

    // Gives keys distinct values and leaves others out, so a field wired to a neighbour's key
    // shows either a wrong number or an unexpected empty text.
    void historyReadsEachKeyIntoItsField()
    {
        writeFile(appFile(QStringLiteral("clean.ini")),
                  "[DEV]\nSpotifySpaceSize=4\nKikSpaceSize=5\nMessengerSpaceSize=17\nLastDevUsedSpaceSize=18\n");
        std::vector<DEV_HISTORY_RECORD> records;
        CommonTools::ReadDevHistoryRecord(records);
        QCOMPARE(records.size(), size_t(1));
        const DEV_HISTORY_RECORD& record = records.front();
        QCOMPARE(record.strDeviceKey, QStringLiteral("DEV"));
        QCOMPARE(record.strSpotifySpaceSize, QStringLiteral("4"));
        QCOMPARE(record.strKikSpaceSize, QStringLiteral("5"));
        QCOMPARE(record.strMessengerSpaceSize, QStringLiteral("17"));
        QCOMPARE(record.strLastDevUsedSpaceSize, QStringLiteral("18"));
        // Missing keys read empty.
        QCOMPARE(record.strWhatsAppSpaceSize, QString());
        QVERIFY(record.strTangoSpaceSize.isEmpty());

        // Round trip keeps every field on its own key.
        DEV_HISTORY_RECORD changed = record;
        changed.strWhatsAppSpaceSize = QStringLiteral("1");
        CommonTools::WriteDevHistoryRecord({changed});
        std::vector<DEV_HISTORY_RECORD> again;
        CommonTools::ReadDevHistoryRecord(again);
        QCOMPARE(again.size(), size_t(1));
        QCOMPARE(again.front().strWhatsAppSpaceSize, QStringLiteral("1"));
        QCOMPARE(again.front().strSpotifySpaceSize, QStringLiteral("4"));
        QCOMPARE(again.front().strKikSpaceSize, QStringLiteral("5"));
    }

    // The two files treat a repeated device key in opposite ways: in the history the first record
    // of the list wins, in the time settings the last one. Sharing one write loop between them
    // would break one half of this test.
    void repeatedKeys()
    {
        DEV_HISTORY_RECORD front(QStringLiteral("DEV"));
        front.strWeChatSpaceSize = QStringLiteral("front");
        DEV_HISTORY_RECORD back(QStringLiteral("DEV"));
        back.strWeChatSpaceSize = QStringLiteral("back");
        CommonTools::WriteDevHistoryRecord({front, back});
        std::vector<DEV_HISTORY_RECORD> history;
        CommonTools::ReadDevHistoryRecord(history);
        QCOMPARE(history.size(), size_t(1));
        QCOMPARE(history.front().strWeChatSpaceSize, QStringLiteral("front"));

        tagLCInfo first(QStringLiteral("DEV"));
        first.strAllCleanSize = QStringLiteral("1");
        tagLCInfo last(QStringLiteral("DEV"));
        last.strAllCleanSize = QStringLiteral("2");
        CommonTools::WriteTimeConfig({first, last});
        std::vector<tagLCInfo> times;
        CommonTools::ReadTimeConfig(times);
        QCOMPARE(times.size(), size_t(1));
        QCOMPARE(times.front().strAllCleanSize, QStringLiteral("2"));
    }

    // Starts with a file that lacks LastDevUsedSpaceSize, which reads as empty, then adds a second
    // device. Fields never set in a new record are written as "0", so after the round trip they
    // differ from keys that were missing in the file.
    void lastCleanRoundTrip()
    {
        writeFile(appFile(QStringLiteral("CleanSizeConfig.ini")),
                  "[OTHERDEVICE]\nLastAllCleanDate=01-02-2024 10:11:12\nAllCleanSize=999\n");
        std::vector<tagLCInfo> records;
        CommonTools::ReadTimeConfig(records);
        QCOMPARE(records.size(), size_t(1));
        QCOMPARE(records.front().strLastAllCleanDate, QStringLiteral("01-02-2024 10:11:12"));
        QCOMPARE(records.front().strAllCleanSize, QStringLiteral("999"));
        QCOMPARE(records.front().strLastDevUsedSpaceSize, QString());

        tagLCInfo mine{QLatin1String(kDevice)};
        mine.strLastAllCleanDate = QStringLiteral("12-31-2025 23:59:58");
        CommonTools::WriteTimeConfig({mine});

        std::vector<tagLCInfo> again;
        CommonTools::ReadTimeConfig(again);
        QCOMPARE(again.size(), size_t(2));
        // The order comes from the sorted group names, not from the order of writing: the device
        // added last is read first.
        QCOMPARE(again[0].strDeviceKey, QLatin1String(kDevice));
        QCOMPARE(again[0].strLastAllCleanDate, QStringLiteral("12-31-2025 23:59:58"));
        QCOMPARE(again[0].strAllCleanSize, QStringLiteral("0"));
        QCOMPARE(again[0].strLastDevUsedSpaceSize, QStringLiteral("0"));
        QCOMPARE(again[1].strDeviceKey, QStringLiteral("OTHERDEVICE"));
        QCOMPARE(again[1].strAllCleanSize, QStringLiteral("999"));
    }

    // Letters, digits, '-' and '_' pass, while the other characters in these rows turn into one
    // '_' each. Dots are among them, so ".." becomes "__" and can't name a parent folder. An empty
    // key becomes "_", which keeps the result usable as a name.
    void safeDeviceKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        QTest::newRow("current form") << QString(kDevice) << QString(kDevice);
        QTest::newRow("40 hex digits") << "a1b2c3d4e5f60718293a4b5c6d7e8f9012345678"
                                       << "a1b2c3d4e5f60718293a4b5c6d7e8f9012345678";
        QTest::newRow("underscore") << "dev_1" << "dev_1";
        QTest::newRow("slash") << "a/b" << "a_b";
        QTest::newRow("backslash") << "a\\b" << "a_b";
        QTest::newRow("parent folder") << ".." << "__";
        QTest::newRow("absolute") << "/etc" << "_etc";
        QTest::newRow("blank and umlaut") << QString("d \u00e4") << "d__";
        QTest::newRow("empty") << "" << "_";
    }

    void safeDeviceKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const QString safe = CommonTools::GetSafeDeviceKey(key);
        QCOMPARE(safe, expected);
        // Cleaning a cleaned key must change nothing; otherwise a key read back from a file and
        // written again would land in another group.
        QCOMPARE(CommonTools::GetSafeDeviceKey(safe), safe);
    }

    void keyWithSeparatorsStaysOneGroup_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("slash") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("empty") << "";
    }

    // QSettings takes '/' and '\' in a key as group separators, so a raw "a/b" would be split into
    // nested groups. The record must instead appear as a single group under its cleaned name,
    // beside the untouched other one.
    void keyWithSeparatorsStaysOneGroup()
    {
        QFETCH(QString, key);
        const QString path = appFile(QStringLiteral("clean.ini"));
        writeFile(path, kOtherDeviceGroup);
        CommonTools::WriteDevHistoryRecord({DEV_HISTORY_RECORD(key)});

        std::vector<DEV_HISTORY_RECORD> records;
        CommonTools::ReadDevHistoryRecord(records);
        QCOMPARE(records.size(), size_t(2));
        // Groups come back sorted.
        QCOMPARE(records[0].strDeviceKey, QStringLiteral("OTHERDEVICE"));
        QCOMPARE(records[0].strWhatsAppSpaceSize, QStringLiteral("111"));
        QCOMPARE(records[1].strDeviceKey, CommonTools::GetSafeDeviceKey(key));
        QCOMPARE(records[1].strLastDevUsedSpaceSize, QStringLiteral("-1"));
        // QSettings stores keys without a group under [General] in ini files. Finding that word
        // would mean that the empty device key had been used as no group at all.
        QVERIFY(!readFile(path).contains("General"));
    }

    void malformedSettings_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("groups");

        QTest::newRow("missing") << false << QByteArray() << QStringList();
        QTest::newRow("empty") << true << QByteArray() << QStringList();
        QTest::newRow("xml") << true << QByteArray("<?xml version=\"1.0\"?><root><a/></root>\n") << QStringList();
        // The length is given because the data contains zero bytes: building from the bare literal
        // would stop at the first one and leave 8 of the 18 bytes.
        QTest::newRow("binary") << true << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18) << QStringList();
        QTest::newRow("garbage around a group")
            << true << QByteArray("\x01\x02 noise\n[OTHERDEVICE]\nLastDevUsedSpaceSize=333\nno equals sign\n[broken\n")
            << QStringList({"OTHERDEVICE"});
        QTest::newRow("keys without group") << true << QByteArray("LastDevUsedSpaceSize=5\n") << QStringList();
    }

    // A damaged file reads as what it still holds and takes new records
    // without losing the groups it had.
    void malformedSettings()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, groups);

        // Both files get the same content, so the two readers can be held against one list of
        // groups.
        for (const char* name : {"clean.ini", "CleanSizeConfig.ini"}) {
            if (exists)
                writeFile(appFile(QLatin1String(name)), content);
        }
        std::vector<DEV_HISTORY_RECORD> history;
        CommonTools::ReadDevHistoryRecord(history);
        std::vector<tagLCInfo> times;
        CommonTools::ReadTimeConfig(times);
        QStringList historyKeys;
        for (const DEV_HISTORY_RECORD& record : history)
            historyKeys << record.strDeviceKey;
        QStringList timeKeys;
        for (const tagLCInfo& record : times)
            timeKeys << record.strDeviceKey;
        QCOMPARE(historyKeys, groups);
        QCOMPARE(timeKeys, groups);

        setDevice(64000000000LL, 40000000000LL);
        // None of the contents holds a group for the connected device, so each row has to fall
        // back to the first-clean result for 24000000000 used bytes.
        QCOMPARE(CommonTools::getCacheSize(), quint64(546312908));

        CommonTools::WriteDevHistoryRecord({DEV_HISTORY_RECORD(QLatin1String(kDevice))});
        CommonTools::WriteTimeConfig({tagLCInfo(QLatin1String(kDevice))});
        history.clear();
        CommonTools::ReadDevHistoryRecord(history);
        times.clear();
        CommonTools::ReadTimeConfig(times);
        QStringList expected = groups;
        expected << QLatin1String(kDevice);
        // Matches the sorted order of the groups: appended last, the device key has to move in
        // front of OTHERDEVICE.
        expected.sort();
        historyKeys.clear();
        for (const DEV_HISTORY_RECORD& record : history)
            historyKeys << record.strDeviceKey;
        timeKeys.clear();
        for (const tagLCInfo& record : times)
            timeKeys << record.strDeviceKey;
        QCOMPARE(historyKeys, expected);
        QCOMPARE(timeKeys, expected);
    }

    // A write has to read the old groups first in order to keep them. If that read fails, nothing
    // may be written, or the other device's record would be lost.
    void unreadableFileIsNotOverwritten()
    {
        const QString path = appFile(QStringLiteral("clean.ini"));
        writeFile(path, kOtherDeviceGroup);
        // Root reads every file: the write is made as "nobody" then.
        QVERIFY(Unprivileged::handOver(AppPaths::executableDir()));
        // Leaves the owner write access only. With neither right, the write would fail anyway and
        // the test would prove nothing about the failed read.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        QCOMPARE(Unprivileged::call([] {
                     CommonTools::WriteDevHistoryRecord({DEV_HISTORY_RECORD(QLatin1String(kDevice))});
                     return 0;
                 }),
                 0);
        // Read access has to return before the comparison, because readFile() gives an empty array
        // for a file it can't open.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(readFile(path), QByteArray(kOtherDeviceGroup));
    }

    // Creates a missing file empty and leaves the content of an existing one alone. It does not
    // create missing parent folders, and an empty path has to pass without a crash.
    void makeFile()
    {
        const QString path = appFile(QStringLiteral("config.ini"));
        CommonTools::MakeFile(path);
        QVERIFY(QFile::exists(path));
        QCOMPARE(readFile(path), QByteArray());

        writeFile(path, "[Keep]\nA=1\n");
        CommonTools::MakeFile(path);
        QCOMPARE(readFile(path), QByteArray("[Keep]\nA=1\n"));

        CommonTools::MakeFile(appFile(QStringLiteral("no-such-folder/clean.ini")));
        QVERIFY(!QFile::exists(appFile(QStringLiteral("no-such-folder/clean.ini"))));
        CommonTools::MakeFile(QString());
    }

    void killProcess_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("calls");
        QTest::newRow("backup process") << "MobileBackupMac" << 1;
        // The whole name has to arrive as one element of the argument list. Passed through a
        // shell, the part after the semicolon would run as a command of its own.
        QTest::newRow("name with blanks stays one argument") << "crash reporter; rm -rf" << 1;
        QTest::newRow("empty") << "" << 0;
    }

    void killProcess()
    {
        QFETCH(QString, name);
        QFETCH(int, calls);
        // Must exist before KillProcess runs, because it is not handed over as a parameter and
        // still has to record the start.
        RecordingProcessRunner runner;
        CommonTools::KillProcess(name);
        QCOMPARE(runner.calls.size(), calls);
        if (calls) {
            QCOMPARE(runner.calls.first().program, QStringLiteral("pkill"));
            // With -x, pkill matches the whole process name; without it, a name that merely
            // contains this text would be hit too.
            QCOMPARE(runner.calls.first().arguments, QStringList({"-x", name}));
            // Not waited for: the callers are on the GUI thread.
            QVERIFY(runner.calls.first().detached);
        }
    }

    void driverText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ascii") << QByteArray("IMG_0001.JPG") << "IMG_0001.JPG";
        QTest::newRow("utf-8") << QByteArray("Caf\xc3\xa9 \xe4\xbd\xa0\xe5\xa5\xbd") << QString("Caf\u00e9 \u4f60\u597d");
        QTest::newRow("empty") << QByteArray() << "";
    }

    void driverText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        // Built with an explicit length, so the byte count comes from the array and not from a
        // search for a terminating zero.
        const std::string text(bytes.constData(), size_t(bytes.size()));
        QCOMPARE(CommonTools::fromStdTString(text), expected);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this .cpp file and not
// in a header.
TIDRA_TEST_MAIN(TestCommonTools)
#include "tst_commontools.moc"
