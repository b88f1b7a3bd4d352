/*
 * Checks that property lists survive the trip between QVariant values and XML, and that bad input
 * ends in a warning and an invalid QVariant. Most tests build XML with document(), read it with
 * parse() and compare the value, or send a value through toPList() and back. The later ones work
 * on real files under the test folder: record files, the preferences and a QSettings format built
 * on the same reader and writer. Expected warnings are announced before the call that causes them.
 */
#include "PListParser.h"
#include "PListSerializer.h"
#include "TestEnvironment.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

namespace {
// Runs the parser on text in memory. The buffer is opened here, so the parser gets a device that
// is ready to read.
QVariant parse(const QByteArray& text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return PListParser::parsePList(&buffer);
}

// Wraps a body in the XML header and the plist element. The version can be changed to test how the
// parser treats a format it does not know.
QByteArray document(const QByteArray& body, const QByteArray& version = "1.0")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"" + version + "\">" + body + "</plist>\n";
}

// One map with a value of each kind the round trip must keep, including an empty dictionary, a
// list inside a list and text full of characters that XML has to escape.
QVariantMap everyKind()
{
    QVariantMap nested;
    nested.insert(QStringLiteral("FirstEnter"), QStringLiteral("1"));
    nested.insert(QStringLiteral("empty"), QVariantMap());
    QVariantMap map;
    map.insert(QStringLiteral("dict"), nested);
    map.insert(QStringLiteral("array"), QVariantList{1, QStringLiteral("two"), QVariantList{false}});
    map.insert(QStringLiteral("string"), QStringLiteral("<Anna's \"iPhone\"> & ü 中文"));
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end: three raw bytes, a space and six letters make 10.
    map.insert(QStringLiteral("data"), QByteArray("\x00\x01\xff binary", 10));
    map.insert(QStringLiteral("date"), QDateTime(QDate(2026, 12, 17), QTime(1, 2, 3), Qt::UTC));
    map.insert(QStringLiteral("integer"), -42);
    // 2 to the power 40 is 1099511627776, too large for an int, so it has to come back as a long
    // long.
    map.insert(QStringLiteral("big integer"), qlonglong(1) << 40);
    map.insert(QStringLiteral("real"), 3.141592653589793);
    map.insert(QStringLiteral("true"), true);
    map.insert(QStringLiteral("false"), false);
    return map;
}
} // namespace

class TestPList : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsEveryKind()
    {
        const QVariantMap original = everyKind();
        const QVariant back = parse(PListSerializer::toPList(original));
        // QVariant compares numbers across types, so an int read back as a long long would still
        // pass here. The userType checks below close that gap.
        QCOMPARE(back.toMap(), original);
        // The types come back as written, not merely as equal text.
        const QVariantMap map = back.toMap();
        QCOMPARE(map.value(QStringLiteral("data")).userType(), int(QMetaType::QByteArray));
        QCOMPARE(map.value(QStringLiteral("date")).userType(), int(QMetaType::QDateTime));
        QCOMPARE(map.value(QStringLiteral("integer")).userType(), int(QMetaType::Int));
        QCOMPARE(map.value(QStringLiteral("big integer")).userType(), int(QMetaType::LongLong));
        QCOMPARE(map.value(QStringLiteral("real")).userType(), int(QMetaType::Double));
        QCOMPARE(map.value(QStringLiteral("true")).userType(), int(QMetaType::Bool));
    }

    void writesThePublishedFormat()
    {
        const QByteArray text = PListSerializer::toPList(QVariantMap{{QStringLiteral("k"), true}});
        QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QVERIFY(text.contains("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
        QVERIFY(text.contains("<plist version=\"1.0\">"));
        QVERIFY(text.contains("<key>k</key>"));
        QVERIFY(text.contains("<true/>"));
    }

    void readsApplesLayout()
    {
        // Written as Apple's tools write it, including a date and Base64 over lines.
        const QVariant value = parse(document("\n<dict>\n\t<key>FirstEnter</key>\n\t<string>1</string>\n"
                                              "\t<key>when</key>\n\t<date>2001-01-01T00:00:00Z</date>\n"
                                              "\t<key>blob</key>\n\t<data>\n\tAAEC\n\tAwQ=\n\t</data>\n"
                                              "\t<key>n</key>\n\t<integer> 7 </integer>\n</dict>\n"));
        const QVariantMap map = value.toMap();
        QCOMPARE(map.value(QStringLiteral("FirstEnter")).toString(), QStringLiteral("1"));
        // 2001-01-01T00:00:00Z in seconds since 1970. Reading the date as local time would shift
        // this by the zone's offset.
        QCOMPARE(map.value(QStringLiteral("when")).toDateTime().toSecsSinceEpoch(), qint64(978307200));
        // AAEC decodes to 00 01 02 and AwQ= to 03 04; the line break and tabs around them must not
        // count as data.
        QCOMPARE(map.value(QStringLiteral("blob")).toByteArray(), QByteArray("\x00\x01\x02\x03\x04", 5));
        // The element holds " 7 ", so blanks around a number have to be ignored.
        QCOMPARE(map.value(QStringLiteral("n")).toInt(), 7);
    }

    void malformedInputGivesWarningAndInvalidValue_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("unclosed") << QByteArray("<plist version=\"1.0\"><dict><key>a</key>");
        // Eight characters and five raw bytes, one of them zero, hence the explicit 13.
        QTest::newRow("binary") << QByteArray("bplist00\xd1\x01\x02\x00\xff", 13);
        QTest::newRow("mismatched") << document("<array><string>x</array></string>");
    }

    void malformedInputGivesWarningAndInvalidValue()
    {
        QFETCH(QByteArray, text);
        // ignoreMessage does more than hide a warning: the test fails if the message never
        // arrives. So both the general warning and the line with the position are required.
        QTest::ignoreMessage(QtWarningMsg, "PListParser Warning: Could not parse PList file!");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Error at line")));
        QVERIFY(!parse(text).isValid());
    }

    void unknownTagGivesWarningAndInvalidValue()
    {
        // A plain string must match the whole message, including the two spaces and the quotes
        // around the tag name.
        QTest::ignoreMessage(QtWarningMsg, "PListParser Warning: Invalid tag found:  \"uid\"");
        QVERIFY(!parse(document("<uid>3</uid>")).isValid());
        // Inside a container only the unknown entry is lost.
        QTest::ignoreMessage(QtWarningMsg, "PListParser Warning: Invalid tag found:  \"blob\"");
        const QVariantList list = parse(document("<array><integer>1</integer><blob/></array>")).toList();
        // The unknown entry stays in the list as an invalid value and is not dropped, so entries
        // after it would keep their index.
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).toInt(), 1);
        QVERIFY(!list.at(1).isValid());
    }

    void unknownVersionWarnsButParses()
    {
        QTest::ignoreMessage(QtWarningMsg,
                             "PListParser Warning: plist is using an unknown format version, parsing might fail "
                             "unexpectedly");
        // Only the version differs from the normal header; the value must still be read as usual.
        QCOMPARE(parse(document("<string>x</string>", "2.0")).toString(), QStringLiteral("x"));
    }

    void deepNestingIsRefused_data()
    {
        QTest::addColumn<QByteArray>("open");
        QTest::addColumn<QByteArray>("close");
        QTest::newRow("arrays") << QByteArray("<array>") << QByteArray("</array>");
        // A nested dictionary is the value of a key, so each level has to open with a key of its
        // own.
        QTest::newRow("dicts") << QByteArray("<dict><key>k</key>") << QByteArray("</dict>");
    }

    void deepNestingIsRefused()
    {
        QFETCH(QByteArray, open);
        QFETCH(QByteArray, close);
        // A reader that calls itself once per level without a limit could run out of stack at this
        // depth, so the parser has to stop with an ordinary error instead.
        const int depth = 100000;
        const QByteArray body = open.repeated(depth) + close.repeated(depth);
        QTest::ignoreMessage(QtWarningMsg, "PListParser Warning: Could not parse PList file!");
        // The pattern asks for the nesting text as well, so a failure for some other reason does
        // not pass.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Error at line.*nested too deeply")));
        QVERIFY(!parse(document(body)).isValid());
        // A list nested as deep as real files are is read whole.
        const QByteArray shallow = open.repeated(100) + "<string>leaf</string>" + close.repeated(100);
        // The leaf also gives the innermost key of the dict row its value. Together the two checks
        // place the limit above 100 levels and below 100000.
        QVERIFY(parse(document(shallow)).isValid());
    }

    void whatIsReadIsWrittenBackTheSame_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QVariant>("expected");
        // A reader that skips text made only of white space would return an empty string here and
        // in the next row.
        QTest::newRow("blanks only") << QByteArray("<string>   </string>") << QVariant(QStringLiteral("   "));
        QTest::newRow("line end only") << QByteArray("<string>\n\t</string>") << QVariant(QStringLiteral("\n\t"));
        // XML readers turn a raw carriage return and line feed into one line feed. The carriage
        // return survives only as a character reference, so the writer must produce one too.
        QTest::newRow("carriage return") << QByteArray("<string>a&#13;\nb</string>") << QVariant(QStringLiteral("a\r\nb"));
        // This is 2 to the power 64 minus 1. The largest signed 64-bit value is
        // 9223372036854775807, so the number needs the unsigned type.
        QTest::newRow("above the signed range") << QByteArray("<integer>18446744073709551615</integer>")
                                                << QVariant(Q_UINT64_C(18446744073709551615));
        QTest::newRow("milliseconds") << QByteArray("<date>2024-05-06T07:08:09.123Z</date>")
                                      << QVariant(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 123), Qt::UTC));
        // One character beyond U+FFFF, which QString keeps as two surrogates. The writer must
        // treat the pair as valid text and not as two lone halves.
        QTest::newRow("astral characters") << QByteArray("<string>\xf0\x9f\x98\x80</string>")
                                           << QVariant(QString::fromUtf8("\xf0\x9f\x98\x80"));
    }

    void whatIsReadIsWrittenBackTheSame()
    {
        QFETCH(QByteArray, element);
        QFETCH(QVariant, expected);
        // The entry after the tested element shows that the parser stopped at the right place and
        // carried on.
        const QVariantMap read = parse(document("<dict><key>v</key>" + element + "<key>other</key><true/></dict>")).toMap();
        QCOMPARE(read.value(QStringLiteral("v")), expected);
        // The value just read is written and read a second time, so a loss in the writer shows up
        // even if the first reading was right.
        const QVariantMap again = parse(PListSerializer::toPList(read)).toMap();
        QCOMPARE(again, read);
        QCOMPARE(again.value(QStringLiteral("v")).userType(), expected.userType());
    }

    void textXmlCannotHoldKeepsTheFileReadable()
    {
        QVariantMap values;
        // U+FFFE, a control character and half a surrogate pair, with a valid x among them. XML
        // 1.0 allows none of the three.
        values.insert(QStringLiteral("bad"), QString(QChar(0xFFFE)) + QStringLiteral("x") + QChar(0x1) + QChar(0xD800));
        values.insert(QStringLiteral("other"), 5);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("characters XML cannot hold")));
        const QVariantMap back = parse(PListSerializer::toPList(values)).toMap();
        QCOMPARE(back.value(QStringLiteral("other")).toInt(), 5);
        const QChar r(QChar::ReplacementCharacter);
        // Each forbidden character becomes one replacement character, so the text keeps its length
        // of four and the x its place.
        QCOMPARE(back.value(QStringLiteral("bad")).toString(), QString(r) + QStringLiteral("x") + r + r);
    }

    void writeRecordReplacesTheFile()
    {
        const QString path = TestEnvironment::rootDir() + QStringLiteral("/records/info.plist");
        QVERIFY(PListSerializer::WriteRecordPList(path, QVariantMap{{QStringLiteral("a"), 1}}));
        // The second record has a list at its root where the first had a map. Anything left over
        // from the first write would spoil the comparison below.
        QVERIFY(PListSerializer::WriteRecordPList(path, QVariantList{QStringLiteral("b")}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(PListParser::parsePList(&file).toList(), QVariantList{QStringLiteral("b")});
    }

    void languageKeyKeepsTheOtherPreferences()
    {
        QVERIFY(PListSerializer::WriteToPList(QVariantMap{{QStringLiteral("other"), 5}}));
        // Sets one key in the existing preferences; writing a fresh map with only the language
        // would lose the entry stored above.
        QVERIFY(PListSerializer::WriteLanguageToPList(QStringLiteral("French")));
        QFile file(PListSerializer::PreferencesFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QVariantMap map = PListParser::parsePList(&file).toMap();
        QCOMPARE(map.value(QStringLiteral("CurrentLanguage")).toString(), QStringLiteral("French"));
        QCOMPARE(map.value(QStringLiteral("other")).toInt(), 5);
    }

    void settingsFormatReadsAndWritesThePList()
    {
        // The bundle's information list read and written as the program does.
        const QString path = TestEnvironment::rootDir() + QStringLiteral("/Contents/info.plist");
        QVERIFY(PListSerializer::WriteRecordPList(
            path, QVariantMap{{QStringLiteral("FirstEnter"), QStringLiteral("1")},
                              {QStringLiteral("CFBundleVersion"), QStringLiteral("6.0.0.4")}}));
        {
            // QSettings writes pending changes at the latest when it is destroyed. The inner block
            // ends its life before the file is read again below.
            QSettings settings(path, PListSerializer::settingsFormat());
            QCOMPARE(settings.value(QStringLiteral("FirstEnter")).toString(), QStringLiteral("1"));
            settings.setValue(QStringLiteral("FirstEnter"), QStringLiteral("0"));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QVariantMap map = PListParser::parsePList(&file).toMap();
        QCOMPARE(map.value(QStringLiteral("FirstEnter")).toString(), QStringLiteral("0"));
        // This key was never touched through QSettings, so it shows that saving writes the whole
        // map back.
        QCOMPARE(map.value(QStringLiteral("CFBundleVersion")).toString(), QStringLiteral("6.0.0.4"));
    }

    void settingsFormatLeavesAMalformedFileAlone()
    {
        const QString path = TestEnvironment::rootDir() + QStringLiteral("/broken.plist");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("<plist><dict>");
        out.close();
        QTest::ignoreMessage(QtWarningMsg, "PListParser Warning: Could not parse PList file!");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Error at line")));
        // QSettings reads the file while it is constructed, so the expected warnings have to be
        // announced before this line.
        QSettings settings(path, PListSerializer::settingsFormat());
        QVERIFY(!settings.contains(QStringLiteral("FirstEnter")));
        // QSettings reports FormatError when the read function of a custom format returns false.
        QCOMPARE(settings.status(), QSettings::FormatError);
    }
};

TIDRA_TEST_MAIN(TestPList)
#include "tst_plist.moc"
