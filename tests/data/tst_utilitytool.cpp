/*
 * Tests how UtilityTool::ReadDeviceInfoFromXML turns a product type such as iPhone10,3 into a
 * model name, using an XML file in the folder set as the executable's. Before each test or data
 * row, init() points that process-wide setting at a new temporary folder, and cleanup() puts it
 * back. Tests either write their own XML there or switch to the build folder to check the file
 * shipped with the program. Where no usable entry matches, the expected answer is "iPhone". The
 * last test checks that the log calls leave no file behind.
 */
#include "AppPaths.h"
#include "TestEnvironment.h"
#include "UtilityTool.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// An entry counts only if it has exactly two child nodes, the name and then the list of types; the
// odd entries each break one such rule. The lists use both ";" and "|" because the lookup searches
// the list as text and does not split it.
const char kModels[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<config>
  <devices>
    <devieType><name>iPhone X</name><types>iPhone10,3;iPhone10,6</types></devieType>
    <devieType><name>iPhone 8</name><types>iPhone10,1|iPhone10,4</types></devieType>
    <devieType><name>Shadowed</name><types>iPhone10,4</types></devieType>
    <devieType><name>One child</name></devieType>
    <devieType><name>Three children</name><types>iPad7,5</types><extra/></devieType>
    <devieType><name>With comment</name><!-- note --><types>iPad8,1</types></devieType>
    <devieType>text<types>iPad9,1</types></devieType>
    <model><name>Wrong element</name><types>iPod9,1</types></model>
  </devices>
  <Devices>
    <devieType><name>Wrong case</name><types>iPad11,1</types></devieType>
  </Devices>
  <devices/>
  <devices>
    <devieType><name>iPhone 8 (later)</name><types>iPhone10,4</types></devieType>
  </devices>
</config>
)";
} // namespace

class TestUtilityTool : public QObject
{
    Q_OBJECT

private:
    // Owns the folder: resetting the pointer deletes it with the files written during the test.
    std::unique_ptr<QTemporaryDir> m_appDir;

    // Writes into the current executable folder, so init() must have run. A failed check returns
    // from this helper only; the test is marked as failed while its caller goes on.
    static void writeFile(const QString& name, const QByteArray& content)
    {
        QFile file(AppPaths::executableDir() + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), qint64(content.size()));
    }

private slots:
    void init()
    {
        // The X's are replaced by random characters. A new folder for each data row keeps a file
        // written by one row from being found by the next, on which fileChoice() depends.
        m_appDir.reset(new QTemporaryDir(TestEnvironment::rootDir() + QStringLiteral("/app-XXXXXX")));
        QVERIFY(m_appDir->isValid());
        AppPaths::setExecutableDir(m_appDir->path());
    }

    void cleanup()
    {
        // The setting is restored before the folder is deleted, so it does not name a folder that
        // is gone.
        AppPaths::setExecutableDir(TestEnvironment::appDir());
        m_appDir.reset();
    }

    void modelName_data()
    {
        QTest::addColumn<QString>("productType");
        QTest::addColumn<QString>("expected");

        QTest::newRow("first of two types") << "iPhone10,3" << "iPhone X";
        QTest::newRow("second of two types") << "iPhone10,6" << "iPhone X";
        // iPhone10,4 is listed in the first and the last <devices> element. The search goes on
        // after a match, so the last one decides.
        QTest::newRow("later devices element wins") << "iPhone10,4" << "iPhone 8 (later)";
        QTest::newRow("first match in its element") << "iPhone10,1" << "iPhone 8";
        // "Phone10,1" is found inside "iPhone10,1|iPhone10,4": part of a type is enough for a
        // match.
        QTest::newRow("contained text matches") << "Phone10,1" << "iPhone 8";
        QTest::newRow("case-sensitive") << "iphone10,3" << "iPhone";
        QTest::newRow("not listed") << "iPhone15,2" << "iPhone";
        // Every string contains the empty one, so a bare text search would match the first usable
        // entry; an empty type must give the default instead.
        QTest::newRow("empty") << "" << "iPhone";
        QTest::newRow("entry with one child") << "One child" << "iPhone";
        QTest::newRow("entry with three children") << "iPad7,5" << "iPhone";
        // A comment is a child node too, which brings this entry to three.
        QTest::newRow("entry with a comment") << "iPad8,1" << "iPhone";
        QTest::newRow("entry with text beside") << "iPad9,1" << "iPhone";
        QTest::newRow("other element") << "iPod9,1" << "iPhone";
        QTest::newRow("devices in other case") << "iPad11,1" << "iPhone";
    }

    void modelName()
    {
        QFETCH(QString, productType);
        QFETCH(QString, expected);
        writeFile(QStringLiteral("deviceType_config.xml"), kModels);
        QCOMPARE(UtilityTool::ReadDeviceInfoFromXML(productType), expected);
    }

    void fileChoice_data()
    {
        // Null and empty differ here: a null array means the file is not created, an empty one
        // means a file of zero bytes.
        QTest::addColumn<QByteArray>("primary");   // null: no such file
        QTest::addColumn<QByteArray>("fallback");  // null: no such file
        QTest::addColumn<QString>("expected");

        // The children are called n and t here, not name and types: the lookup goes by their
        // position, not by their names.
        const QByteArray a("<r><devices><devieType><n>Primary</n><t>iPhone9,1</t></devieType></devices></r>");
        const QByteArray b("<r><devices><devieType><n>Fallback</n><t>iPhone9,1</t></devieType></devices></r>");
        QTest::newRow("only the primary") << a << QByteArray() << "Primary";
        QTest::newRow("only the fallback") << QByteArray() << b << "Fallback";
        QTest::newRow("both: primary only") << a << b << "Primary";
        // The fallback is read only if the primary file is missing. An empty primary cannot be
        // parsed, yet it still ends the search.
        QTest::newRow("empty primary hides the fallback") << QByteArray("") << b << "iPhone";
        QTest::newRow("neither") << QByteArray() << QByteArray() << "iPhone";
        QTest::newRow("not xml") << QByteArray("iPhone9,1 = Primary\n") << QByteArray() << "iPhone";
        QTest::newRow("unclosed") << QByteArray("<r><devices><devieType><n>P</n><t>iPhone9,1</t>") << QByteArray()
                                  << "iPhone";
        // The length is given because the data starts with a zero byte, at which a plain C string
        // would end.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe<r/>", 7) << QByteArray() << "iPhone";
        QTest::newRow("root only") << QByteArray("<r/>") << QByteArray() << "iPhone";
    }

    void fileChoice()
    {
        QFETCH(QByteArray, primary);
        QFETCH(QByteArray, fallback);
        QFETCH(QString, expected);
        // Must be isNull(): isEmpty() would also skip the zero-byte file and turn that row into
        // "only the fallback".
        if (!primary.isNull())
            writeFile(QStringLiteral("deviceType_config.xml"), primary);
        if (!fallback.isNull())
            writeFile(QStringLiteral("deviceTypeConfig.xml"), fallback);
        QCOMPARE(UtilityTool::ReadDeviceInfoFromXML(QStringLiteral("iPhone9,1")), expected);
    }

    // The file the build installs beside the program.
    void shippedModelNames_data()
    {
        QTest::addColumn<QString>("productType");
        QTest::addColumn<QString>("expected");
        QTest::newRow("demo phone") << "iPhone12,1" << "iPhone 11";
        QTest::newRow("iPhone X") << "iPhone10,3" << "iPhone X";
        QTest::newRow("iPhone XR") << "iPhone11,8" << "iPhone XR";
        QTest::newRow("start of a longer type") << "iPad13,1" << "iPad Air (4th generation)";
        QTest::newRow("the longer type") << "iPad13,10" << "iPad Pro (12.9-inch, 5th generation)";
        QTest::newRow("iPod touch") << "iPod9,1" << "iPod touch (7th generation)";
        QTest::newRow("unknown") << "iPhone99,9" << "iPhone";
    }
    void shippedModelNames()
    {
        QFETCH(QString, productType);
        QFETCH(QString, expected);
        // Replaces the empty folder from init() for this row; cleanup() sets the usual one again.
        AppPaths::setExecutableDir(TestEnvironment::buildDir());
        QCOMPARE(UtilityTool::ReadDeviceInfoFromXML(productType), expected);
    }

    // The lookup takes the first entry whose list contains the type, so an
    // entry listing iPad13,10 before the one of iPad13,1 would steal it.
    void everyShippedTypeFindsItsOwnEntry()
    {
        AppPaths::setExecutableDir(TestEnvironment::buildDir());
        QFile file(TestEnvironment::buildDir() + QStringLiteral("/deviceType_config.xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDomDocument document;
        QVERIFY(document.setContent(&file));
        int types = 0;
        const QDomNodeList entries = document.elementsByTagName(QStringLiteral("devieType"));
        for (int i = 0; i < entries.count(); ++i) {
            const QDomNodeList parts = entries.at(i).childNodes();
            // The lookup passes over entries with any other number of nodes, so even a comment
            // inside a shipped entry would make its types unknown.
            QCOMPARE(parts.count(), 2);
            const QString name = parts.at(0).toElement().text();
            // A stray ";" at either end would yield an empty type, for which the lookup answers
            // "iPhone", and the comparison would fail.
            for (const QString& type : parts.at(1).toElement().text().split(QLatin1Char(';'))) {
                QCOMPARE(UtilityTool::ReadDeviceInfoFromXML(type), name);
                ++types;
            }
        }
        // Without entries the loops above would check nothing and pass; this makes an empty or
        // badly shortened file fail.
        QVERIFY(types > 100);
    }

    void logCallsWriteNothing()
    {
        UtilityTool::WriteToLogFile("%s %d", "back up data start.", 1);
        UtilityTool::WriteToOutputWindow("IBaseDevice:%08x", 0x1234);
        // init() left the folder empty, so any file listed here would come from the two calls
        // above.
        QCOMPARE(QDir(AppPaths::executableDir()).entryList(QDir::Files), QStringList());
    }
};

TIDRA_TEST_MAIN(TestUtilityTool)
#include "tst_utilitytool.moc"
