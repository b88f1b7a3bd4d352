/*
 * Exercises the INI parser, the dictionary under it and the CIniObj wrapper through Qt Test. A
 * typical test writes INI text to a fresh file under the test root, loads it, then compares
 * looked-up values, reported messages or the bytes written back. The parser's messages run through
 * a callback into one shared string, which is emptied before each test function and each data row,
 * so a test sees just its own messages. Dictionaries are held by a smart pointer, so a check that
 * returns early still frees them.
 */
#include "TestEnvironment.h"
#include "TreeHelper.h"

#include "CIniObj.h"
#include "dictionary.h"
#include "iniparser.h"
#include "iniparser_dump.h"

#include <QtTest>

#include <cstdarg>
#include <cstdio>
#include <memory>

#include <sys/stat.h>

using namespace TreeHelper;

namespace {

// Filled by captureMessage and compared as a whole text, so one unexpected extra message is enough
// to fail a test.
std::string g_messages;

// Stands in for the parser's printf-like reporter: formats the message, appends it to g_messages
// and returns the printf-style length. It has to be a plain function because the callback takes no
// context, hence the global string.
int captureMessage(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    char* text = nullptr;
    const int length = vasprintf(&text, format, args);
    va_end(args);
    // On failure vasprintf returns a negative length and leaves the pointer's content unspecified,
    // so the text is neither read nor freed then.
    if (length >= 0) {
        g_messages += text;
        std::free(text);
    }
    return length;
}

// Lets unique_ptr release a dictionary with the library's own function. unique_ptr skips the
// deleter for a null pointer, so a failed load can be put into a DictionaryPtr as it is.
struct DictionaryDeleter
{
    void operator()(dictionary* d) const { iniparser_freedict(d); }
};
using DictionaryPtr = std::unique_ptr<dictionary, DictionaryDeleter>;

// What a stream writer puts out, through a temporary file.
template <typename Writer>
QByteArray written(Writer write)
{
    FILE* out = std::tmpfile();
    write(out);
    // A stream that was written must be flushed or repositioned before it is read; the rewind also
    // makes the read start at the first byte.
    std::fflush(out);
    std::rewind(out);
    QByteArray text;
    char chunk[256];
    size_t got;
    // The byte count from fread limits each append, so a short last chunk adds no stale bytes: 600
    // bytes arrive as 256, 256 and 88, then 0 ends the loop.
    while ((got = std::fread(chunk, 1, sizeof(chunk), out)) > 0)
        text.append(chunk, int(got));
    std::fclose(out);
    return text;
}

} // namespace

// Qt Test runs the private slots as tests, pairing a slot with the one of the same name plus _data
// for its rows. init() and cleanup() run around each row, not just around each function.
class TestCmdexecIni : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lineFilter_data();
    void lineFilter();
    void lines_data();
    void lines();

    void loadsSectionsAndKeys();
    void byteOrderMarkAndCrLf();
    void shortFilesAreReadFromTheStart_data();
    void shortFilesAreReadFromTheStart();
    void syntaxErrorsAreReportedWithLineNumbers();
    void cannotOpenIsReported();
    void longLinesAreReadWhole();
    void repeatedKeyKeepsItsSlot();
    void dictionaryGrows();

    void getint_data();
    void getint();
    void getboolean_data();
    void getboolean();
    void otherGetters();
    void sectionQueries();
    void dictionaryBasics();
    void dumps();

    void objectLoadCreatesMissingFile();
    void objectNormalisesPath();
    void objectSecondLoadReplaces();
    void objectReadsAndWrites();
    void objectSaveWritesSortedSections();
    void savedValuesReadBack_data();
    void savedValuesReadBack();
    void writerLeavesOutWhatCannotBeRead();
    void onlyRegularFilesAreRead();
    void manyKeysStayFindable();

private:
    // Stores content in a new numbered file and returns its path. The number is raised first, so
    // the names begin with ini1.ini and two files made in one test do not overwrite each other.
    QString write(const QByteArray& content);
    // One test object serves the whole run, so the count goes on from test to test and is not
    // reset in init().
    int m_fileNumber = 0;
};

void TestCmdexecIni::init()
{
    g_messages.clear();
    iniparser_set_error_callback(captureMessage);
}

// Detaches captureMessage, so that messages raised between tests do not land in g_messages.
void TestCmdexecIni::cleanup()
{
    iniparser_set_error_callback(nullptr);
}

QString TestCmdexecIni::write(const QByteArray& content)
{
    const QString path = TestEnvironment::rootDir() + QStringLiteral("/ini%1.ini").arg(++m_fileNumber);
    makeFile(path, content);
    return path;
}

// The filter trims the line in place and returns 0 for a line to parse, -2 for a blank one and -3
// for a semicolon comment. A comment is trimmed as well, not emptied.
void TestCmdexecIni::lineFilter_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("stripped");
    QTest::newRow("value") << QByteArray(" \tk = v \r\n") << 0 << QByteArray("k = v");
    QTest::newRow("blank") << QByteArray(" \t\v\f\r\n") << -2 << QByteArray();
    QTest::newRow("semicolon comment") << QByteArray("   ; note\n") << -3 << QByteArray("; note");
    // The filter knows just the semicolon; a hash line goes on with 0 and is recognised as a
    // comment later, by iniparser_line, as the "hash" row in lines_data() shows.
    QTest::newRow("hash comment passes") << QByteArray("# note") << 0 << QByteArray("# note");
}

void TestCmdexecIni::lineFilter()
{
    QFETCH(QByteArray, line);
    QFETCH(int, result);
    QFETCH(QByteArray, stripped);
    // The filter changes its argument, so it gets a local copy, and the stripped text can be
    // compared after the call.
    std::string text = line.toStdString();
    QCOMPARE(iniparser_patch_2017_10_13(text), result);
    QCOMPARE(QByteArray::fromStdString(text), stripped);
}

// Each row gives one line, the kind expected for it, and the section, key and value that should
// result. Section and key names come out in lower case, while values keep their case.
void TestCmdexecIni::lines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    // The current section before every line is "old".
    QTest::newRow("empty") << QByteArray("  ") << int(LINE_EMPTY) << QByteArray("old") << QByteArray() << QByteArray();
    QTest::newRow("hash") << QByteArray("# c = d") << int(LINE_COMMENT) << QByteArray("old") << QByteArray() << QByteArray();
    QTest::newRow("semicolon") << QByteArray("; c") << int(LINE_COMMENT) << QByteArray("old") << QByteArray() << QByteArray();
    QTest::newRow("section") << QByteArray("[Delete_DIR]") << int(LINE_SECTION) << QByteArray("delete_dir") << QByteArray() << QByteArray();
    QTest::newRow("section blanks") << QByteArray("[  A b  ]") << int(LINE_SECTION) << QByteArray("a b") << QByteArray() << QByteArray();
    // Empty brackets keep the current section, but brackets with blanks inside, as in the next
    // row, set it to the empty name.
    QTest::newRow("section empty keeps") << QByteArray("[]") << int(LINE_SECTION) << QByteArray("old") << QByteArray() << QByteArray();
    QTest::newRow("section only blanks") << QByteArray("[   ]") << int(LINE_SECTION) << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("bare") << QByteArray("Key = Value") << int(LINE_VALUE) << QByteArray("old") << QByteArray("key") << QByteArray("Value");
    // An unquoted value ends at the comment sign and loses its outer blanks; the two blanks
    // between a and b would not be merged either if there were more, so only the ends matter here.
    QTest::newRow("bare comment") << QByteArray("k =  a b  ; c") << int(LINE_VALUE) << QByteArray("old") << QByteArray("k") << QByteArray("a b");
    QTest::newRow("bare hash") << QByteArray("k=v#c") << int(LINE_VALUE) << QByteArray("old") << QByteArray("k") << QByteArray("v");
    // Inside quotes, blanks and comment signs belong to the value. What follows the closing quote
    // is dropped, here "tail".
    QTest::newRow("double quoted") << QByteArray("k = \" a;b#c \" tail") << int(LINE_VALUE) << QByteArray("old") << QByteArray("k") << QByteArray(" a;b#c ");
    QTest::newRow("single quoted") << QByteArray("k = 'a \"b\"'") << int(LINE_VALUE) << QByteArray("old") << QByteArray("k") << QByteArray("a \"b\"");
    QTest::newRow("unclosed quote") << QByteArray("k = \"a b") << int(LINE_VALUE) << QByteArray("old") << QByteArray("k") << QByteArray("a b");
    // A pair of quotes with nothing between them means an empty value, not a value of two quote
    // characters. The writer has to allow for this, see savedValuesReadBack_data().
    QTest::newRow("two double quotes") << QByteArray("k = \"\"") << int(LINE_VALUE) << QByteArray("old") << QByteArray("k") << QByteArray();
    QTest::newRow("two single quotes") << QByteArray("k = ''") << int(LINE_VALUE) << QByteArray("old") << QByteArray("k") << QByteArray();
    QTest::newRow("nothing after equals") << QByteArray("k =") << int(LINE_VALUE) << QByteArray("old") << QByteArray("k") << QByteArray();
    QTest::newRow("comment after equals") << QByteArray("k =   ; c") << int(LINE_VALUE) << QByteArray("old") << QByteArray("k") << QByteArray();
    QTest::newRow("key with colon and blank") << QByteArray("A:B C = v") << int(LINE_VALUE) << QByteArray("old") << QByteArray("a:b c") << QByteArray("v");
    // The first equals sign splits key from value; later ones are part of the value.
    QTest::newRow("value keeps equals") << QByteArray("k = a=b") << int(LINE_VALUE) << QByteArray("old") << QByteArray("k") << QByteArray("a=b");
    QTest::newRow("no equals") << QByteArray("just text") << int(LINE_ERROR) << QByteArray("old") << QByteArray() << QByteArray();
    QTest::newRow("leading equals") << QByteArray("= v") << int(LINE_ERROR) << QByteArray("old") << QByteArray() << QByteArray();
    // The explicit length 9 keeps the NUL and the two bytes after it. Without it the array would
    // end at the NUL and the row would test "k = /a", which is a valid value line.
    QTest::newRow("embedded nul") << QByteArray("k = /a\0/b", 9) << int(LINE_ERROR) << QByteArray("old") << QByteArray() << QByteArray();
}

// The section is passed in and out, so it is checked for all kinds, including errors, which must
// leave it at "old". Key and value are compared for value lines alone.
void TestCmdexecIni::lines()
{
    QFETCH(QByteArray, line);
    QFETCH(int, kind);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    std::string current = "old";
    std::string outKey;
    std::string outValue;
    QCOMPARE(int(iniparser_line(line.toStdString(), current, outKey, outValue)), kind);
    QCOMPARE(QByteArray::fromStdString(current), section);
    if (kind == LINE_VALUE) {
        QCOMPARE(QByteArray::fromStdString(outKey), key);
        QCOMPARE(QByteArray::fromStdString(outValue), value);
    }
}

void TestCmdexecIni::loadsSectionsAndKeys()
{
    const QString path = write("top = before\n[Sec]\nKey = Value\n\n; c\n# d\n[Other]\nx = \"q ; r\"\n");
    DictionaryPtr d(iniparser_load(local(path).c_str()));
    QVERIFY(d);
    QCOMPARE(QByteArray(iniparser_getstring(d.get(), "SEC:KEY", "none")), QByteArray("Value"));
    // A key placed before the first section is stored under an empty section name, so its full
    // name starts with the colon.
    QCOMPARE(QByteArray(iniparser_getstring(d.get(), ":top", "none")), QByteArray("before"));
    QCOMPARE(QByteArray(iniparser_getstring(d.get(), "other:x", "none")), QByteArray("q ; r"));
    QVERIFY(!iniparser_getstring(d.get(), "sec", "none")); // a section entry has no value
    // Sections count as entries too: ":top", "sec", "sec:key", "other" and "other:x" make 5.
    QCOMPARE(d->count, 5);
    QVERIFY(g_messages.empty());
}

// The three-byte UTF-8 mark must be skipped, or the first line would not begin with a bracket. The
// carriage return must go as well, so that the value is "v" and not "v\r".
void TestCmdexecIni::byteOrderMarkAndCrLf()
{
    const QString path = write("\xEF\xBB\xBF[S]\r\nk = v\r\n");
    DictionaryPtr d(iniparser_load(local(path).c_str()));
    QVERIFY(d);
    QVERIFY(iniparser_find_entry(d.get(), "s"));
    QCOMPARE(QByteArray(iniparser_getstring(d.get(), "s:k", "")), QByteArray("v"));
}

void TestCmdexecIni::shortFilesAreReadFromTheStart_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("one byte") << QByteArray("x");
    QTest::newRow("two bytes") << QByteArray("x\n");
}

void TestCmdexecIni::shortFilesAreReadFromTheStart()
{
    QFETCH(QByteArray, content);
    const QString path = write(content);
    QVERIFY(!iniparser_load(local(path).c_str()));
    QCOMPARE(QString::fromStdString(g_messages),
             QStringLiteral("iniparser: syntax error in %1 (1):\n-> x\n").arg(path));
}

// Blank and comment lines count towards the reported number, so the faulty lines are 4 and 7. Both
// are reported: reading goes on after the first error, and the load as a whole then gives null.
void TestCmdexecIni::syntaxErrorsAreReportedWithLineNumbers()
{
    const QString path = write("[s]\n; c\n\n  bad line  \r\n# d\nk = v\n= nokey\n");
    // Counts the entries in the process's descriptor folder. Listing it opens a descriptor too,
    // but that is the same in both counts, so just their equality has a meaning.
    const auto openFiles = [] { return QDir(QStringLiteral("/proc/self/fd")).count(); };
    const uint filesBefore = openFiles();
    QVERIFY(!iniparser_load(local(path).c_str()));
    QCOMPARE(openFiles(), filesBefore); // the file is closed on the error path too
    QCOMPARE(QString::fromStdString(g_messages),
             QStringLiteral("iniparser: syntax error in %1 (4):\n-> bad line\n"
                            "iniparser: syntax error in %1 (7):\n-> = nokey\n").arg(path));
}

// The folder is missing as well, so opening must fail. Unlike CIniObj::load, this loader reports a
// missing file and does not create it.
void TestCmdexecIni::cannotOpenIsReported()
{
    const QString path = TestEnvironment::rootDir() + QStringLiteral("/missing/list.ini");
    QVERIFY(!iniparser_load(local(path).c_str()));
    QCOMPARE(QString::fromStdString(g_messages), QStringLiteral("iniparser: cannot open %1\n").arg(path));
}

void TestCmdexecIni::longLinesAreReadWhole()
{
    const std::string shortValue(1490, 'a');
    const std::string longValue(100000, 'b');
    const QString path = write(QByteArray("[s]\nk = ") + shortValue.c_str() + "\nl = " + longValue.c_str() + "\n");
    DictionaryPtr d(iniparser_load(local(path).c_str()));
    QVERIFY(d);
    QCOMPARE(std::string(iniparser_getstring(d.get(), "s:k", "")), shortValue);
    QCOMPARE(std::string(iniparser_getstring(d.get(), "s:l", "")), longValue);

    // A key longer than any former buffer is looked up whole, not by a prefix.
    const std::string longKey(1500, 'k');
    // The 1500-character key is stored directly. Its first 1100 characters must not find it, while
    // the full name must, even with the section in upper case.
    QCOMPARE(iniparser_set(d.get(), ("s:" + longKey).c_str(), "one"), 0);
    QVERIFY(!iniparser_find_entry(d.get(), ("s:" + longKey.substr(0, 1100)).c_str()));
    QCOMPARE(QByteArray(iniparser_getstring(d.get(), ("S:" + longKey).c_str(), "")), QByteArray("one"));
}

void TestCmdexecIni::repeatedKeyKeepsItsSlot()
{
    const QString path = write("[s]\nk = first\nk = second\n");
    DictionaryPtr d(iniparser_load(local(path).c_str()));
    QVERIFY(d);
    // One entry for the section and one for the key: the second assignment replaces the value and
    // adds no entry.
    QCOMPARE(d->count, 2);
    QCOMPARE(QByteArray(iniparser_getstring(d.get(), "s:k", "")), QByteArray("second"));
}

// Capacity goes up in doublings from the minimum of 128 that dictionaryBasics() checks. 300 keys
// and their section are 301 entries, too many for 256, so 512 is reached.
void TestCmdexecIni::dictionaryGrows()
{
    QByteArray content = "[s]\n";
    for (int i = 0; i < 300; ++i)
        content += "key" + QByteArray::number(i) + " = " + QByteArray::number(i * 7) + "\n";
    DictionaryPtr d(iniparser_load(local(write(content)).c_str()));
    QVERIFY(d);
    QCOMPARE(d->count, 301);
    QCOMPARE(d->capacity, 512);
    for (int i = 0; i < 300; ++i)
        QCOMPARE(iniparser_getint(d.get(), ("s:key" + std::to_string(i)).c_str(), -1), i * 7);

    DictionaryPtr small(dictionary_new(0));
    // One entry more than the minimum of 128 forces exactly one doubling, to 256.
    for (int i = 0; i < 129; ++i)
        QCOMPARE(dictionary_set(small.get(), std::to_string(i).c_str(), "v"), 0);
    QCOMPARE(small->capacity, 256);
}

// The prefix picks the base, so 010 is 8 and 0x1F is 31. Reading stops at the first character that
// does not fit, and text without a leading number gives 0, not the default.
void TestCmdexecIni::getint_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("hex") << QByteArray("0x1F") << 31;
    QTest::newRow("hex upper X") << QByteArray("0X10") << 16;
    QTest::newRow("octal") << QByteArray("010") << 8;
    QTest::newRow("trailing letters") << QByteArray("12abc") << 12;
    QTest::newRow("letters") << QByteArray("abc") << 0;
    QTest::newRow("negative") << QByteArray("-5") << -5;
    // The quotes keep the blank in the value, so the conversion itself has to skip it.
    QTest::newRow("blank first") << QByteArray("\" 7\"") << 7;
    QTest::newRow("empty") << QByteArray("") << 0;
}

void TestCmdexecIni::getint()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    DictionaryPtr d(iniparser_load(local(write("[s]\nk = " + value + "\n")).c_str()));
    QVERIFY(d);
    // -99 is not expected by any row, so a default returned by mistake would be noticed. An empty
    // value is still present and gives 0; the default is for the absent key.
    QCOMPARE(iniparser_getint(d.get(), "s:k", -99), expected);
    QCOMPARE(iniparser_getint(d.get(), "s:absent", -99), -99);
}

// The default 7 is neither 0 nor 1, so it shows that a word was not recognised. Unlike getint, an
// empty or unknown text gives the default here.
void TestCmdexecIni::getboolean_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("Yes") << QByteArray("Yes") << 1;
    QTest::newRow("true") << QByteArray("true") << 1;
    QTest::newRow("1") << QByteArray("1") << 1;
    QTest::newRow("false") << QByteArray("false") << 0;
    QTest::newRow("No") << QByteArray("No") << 0;
    QTest::newRow("0") << QByteArray("0") << 0;
    QTest::newRow("maybe") << QByteArray("maybe") << 7;
    QTest::newRow("empty") << QByteArray("") << 7;
}

void TestCmdexecIni::getboolean()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    DictionaryPtr d(iniparser_load(local(write("[s]\nk = " + value + "\n")).c_str()));
    QVERIFY(d);
    QCOMPARE(iniparser_getboolean(d.get(), "s:k", 7), expected);
    QCOMPARE(iniparser_getboolean(d.get(), "s:absent", 7), 7);
}

void TestCmdexecIni::otherGetters()
{
    DictionaryPtr d(iniparser_load(local(write("[s]\nd = 1.5x\nbig = 99999999999999999999999\nlow = -99999999999999999999999\n")).c_str()));
    QVERIFY(d);
    QCOMPARE(iniparser_getdouble(d.get(), "s:d", 0.0), 1.5);
    QCOMPARE(iniparser_getdouble(d.get(), "s:none", 2.5), 2.5);
    // Numbers out of range stop at the limits of long and do not wrap.
    QCOMPARE(iniparser_getlongint(d.get(), "s:big", 0), LONG_MAX);
    QCOMPARE(iniparser_getlongint(d.get(), "s:low", 0), LONG_MIN);
    // The value is first limited to LONG_MAX and then cut to int: with a 64-bit long,
    // 0x7FFFFFFFFFFFFFFF leaves 0xFFFFFFFF, which is -1.
    QCOMPARE(iniparser_getint(d.get(), "s:big", 0), -1); // low 32 bits
    // A section entry has no value: the getters give their default.
    QCOMPARE(iniparser_getint(d.get(), "s", 4), 4);
    QCOMPARE(iniparser_getstring(nullptr, "s:d", "def"), "def");
    QCOMPARE(iniparser_getint(nullptr, "s:d", 3), 3);
}

void TestCmdexecIni::sectionQueries()
{
    DictionaryPtr d(iniparser_load(local(write("[A]\nx = 1\ny = 2\n[b]\nz = 3\n[empty]\n")).c_str()));
    QVERIFY(d);
    QCOMPARE(iniparser_getnsec(d.get()), 3);
    QCOMPARE(iniparser_getnsec(nullptr), -1);
    QStringList names;
    for (int i = 0; i < 3; ++i)
        names << iniparser_getsecname(d.get(), i);
    // Sections are numbered from 0 in file order, not sorted, and one without keys counts too. An
    // index outside 0 to 2 gives null.
    QCOMPARE(names, (QStringList{"a", "b", "empty"}));
    QVERIFY(!iniparser_getsecname(d.get(), 3));
    QVERIFY(!iniparser_getsecname(d.get(), -1));
    QCOMPARE(iniparser_getsecnkeys(d.get(), "A"), 2);
    // An empty section and a missing one both count 0 keys, so the count cannot tell them apart;
    // iniparser_getseckeys gives null for the missing one.
    QCOMPARE(iniparser_getsecnkeys(d.get(), "empty"), 0);
    QCOMPARE(iniparser_getsecnkeys(d.get(), "missing"), 0);
    // The caller provides the array, with room for as many names as iniparser_getsecnkeys counts,
    // here 2. The call fills in full names such as "a:x" and returns the same array.
    const char* keys[2] = {nullptr, nullptr};
    QCOMPARE(iniparser_getseckeys(d.get(), "a", keys), keys);
    QCOMPARE(QByteArray(keys[0]), QByteArray("a:x"));
    QCOMPARE(QByteArray(keys[1]), QByteArray("a:y"));
    QVERIFY(!iniparser_getseckeys(d.get(), "missing", keys));

    iniparser_unset(d.get(), "A:X");
    QVERIFY(!iniparser_find_entry(d.get(), "a:x"));
    QCOMPARE(iniparser_getsecnkeys(d.get(), "a"), 1);
}

void TestCmdexecIni::dictionaryBasics()
{
    // A null key and an empty one share the hash 0, so neither is dereferenced past its end.
    QCOMPARE(dictionary_hash(nullptr), 0u);
    QCOMPARE(dictionary_hash(""), 0u);
    QVERIFY(dictionary_hash("a") != dictionary_hash("b"));
    DictionaryPtr d(dictionary_new(10));
    QCOMPARE(d->capacity, 128);
    QCOMPARE(dictionary_set(d.get(), nullptr, "v"), -1);
    QCOMPARE(dictionary_set(nullptr, "k", "v"), -1);
    QCOMPARE(dictionary_set(d.get(), "k", "v"), 0);
    QCOMPARE(dictionary_set(d.get(), "n", nullptr), 0);
    QCOMPARE(QByteArray(dictionary_get(d.get(), "k", "def")), QByteArray("v"));
    // An entry may hold a null value. It is found, so null comes back and not the default;
    // sections are stored this way.
    QVERIFY(!dictionary_get(d.get(), "n", "def"));
    // The dictionary compares names exactly. Ignoring case is the work of the iniparser functions
    // above it.
    QCOMPARE(QByteArray(dictionary_get(d.get(), "K", "def")), QByteArray("def"));
    dictionary_unset(d.get(), "k");
    // Removing an absent key, or removing from a null dictionary, must change nothing: the count
    // of 1 is the entry "n".
    dictionary_unset(d.get(), "k");
    dictionary_unset(nullptr, "k");
    QCOMPARE(d->count, 1);
    // The freed slot is found again.
    QCOMPARE(dictionary_set(d.get(), "again", "w"), 0);
    QCOMPARE(QByteArray(dictionary_get(d.get(), "again", "")), QByteArray("w"));

    const QByteArray dump = written([&](FILE* out) { dictionary_dump(d.get(), out); });
    // Names are right-aligned to 20 columns. Looking for single lines leaves the order of the
    // entries open.
    QVERIFY(dump.contains("               again\t[w]\n"));
    QVERIFY(dump.contains("                   n\t[UNDEF]\n"));
    DictionaryPtr empty(dictionary_new(0));
    QCOMPARE(written([&](FILE* out) { dictionary_dump(empty.get(), out); }), QByteArray("empty dictionary\n"));
}

// Compares the output formats: iniparser_dump and iniparser_dump_ini follow the file order, b
// before a, while iniparser_patch_dump_ini sorts the sections and does not pad the keys.
void TestCmdexecIni::dumps()
{
    DictionaryPtr d(iniparser_load(local(write("[b]\nk = 1\n[a]\nx = y\n")).c_str()));
    QVERIFY(d);
    QCOMPARE(written([&](FILE* out) { iniparser_dump(d.get(), out); }),
             QByteArray("[b]=UNDEF\n[b:k]=[1]\n[a]=UNDEF\n[a:x]=[y]\n"));
    QCOMPARE(written([&](FILE* out) { iniparser_dump_ini(d.get(), out); }),
             "\n[b]\n" + QByteArray("k").leftJustified(30) + " = 1\n\n"
             "\n[a]\n" + QByteArray("x").leftJustified(30) + " = y\n\n\n");
    // The heading is written as given, but "A" does not match the stored "a:x", so no key follows.
    QCOMPARE(written([&](FILE* out) { iniparser_dumpsection_ini(d.get(), "A", out); }), QByteArray("\n[A]\n\n"));
    QCOMPARE(written([&](FILE* out) { iniparser_patch_dump_ini(d.get(), out); }),
             QByteArray("[a]\nx = y\n\n[b]\nk = 1\n\n"));
}

void TestCmdexecIni::objectLoadCreatesMissingFile()
{
    const QString path = TestEnvironment::rootDir() + QStringLiteral("/created.ini");
    CIniObj ini;
    // A missing file counts as an empty list: load creates it and succeeds, and the getters then
    // give their defaults.
    QVERIFY(ini.load(local(path)));
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(ini.getIni_int("DELETE_DIR", "Counts", 5), 5);
    QCOMPARE(ini.getIni_string("DELETE_DIR", "temp1", "def"), std::string("def"));

    // A dangling link is not followed: its target is not created.
    const QString target = TestEnvironment::rootDir() + QStringLiteral("/elsewhere.ini");
    const QString link = TestEnvironment::rootDir() + QStringLiteral("/dangling.ini");
    makeLink(target, link);
    CIniObj viaLink;
    QVERIFY(!viaLink.load(local(link)));
    QVERIFY(!present(target));
}

void TestCmdexecIni::objectNormalisesPath()
{
    const QString folder = TestEnvironment::rootDir() + QStringLiteral("/norm");
    makeFile(folder + QStringLiteral("/a.ini"), "[s]\nk = v\n");
    std::string messy = local(folder);
    // Doubles each slash, so "/tmp/x" becomes "//tmp//x". The step of 2 passes both the inserted
    // slash and the old one; a smaller step would find the old one again and never end.
    for (size_t pos = messy.find('/'); pos != std::string::npos; pos = messy.find('/', pos + 2))
        messy.insert(pos, "/");
    CIniObj ini;
    QVERIFY(ini.load(messy + "///a.ini"));
    QCOMPARE(ini.getIni_string("S", "K", ""), std::string("v"));
    QVERIFY(ini.setIni_string("s", "k", "w"));
    // save() takes no path and writes to the file given to load(). The new text ends each section
    // with a blank line, even though the input had none.
    ini.save();
    QCOMPARE(readFile(folder + QStringLiteral("/a.ini")), QByteArray("[s]\nk = w\n\n"));
}

// A failed load drops the earlier content as well. After it the getters give defaults, setting is
// refused and save() touches neither file, so a list that could not be parsed is not overwritten.
void TestCmdexecIni::objectSecondLoadReplaces()
{
    const QString good = write("[s]\nk = 1\n");
    const QString bad = write("[s]\nbroken\n");
    CIniObj ini;
    QVERIFY(ini.load(local(good)));
    QCOMPARE(ini.getIni_int("s", "k", 0), 1);
    QVERIFY(!ini.load(local(bad)));
    QCOMPARE(ini.getIni_int("s", "k", 0), 0);
    QVERIFY(!ini.setIni_string("s", "k", "2"));
    ini.save();
    QCOMPARE(readFile(good), QByteArray("[s]\nk = 1\n"));
    QCOMPARE(readFile(bad), QByteArray("[s]\nbroken\n"));
}

void TestCmdexecIni::objectReadsAndWrites()
{
    CIniObj ini;
    QVERIFY(ini.load(local(write("top = 3\n[s]\nempty =\n"))));
    // The file does hold "top", but the object does not accept an empty section name, so the
    // default 9 is returned.
    QCOMPARE(ini.getIni_int("", "top", 9), 9);
    QCOMPARE(ini.getIni_string("s", "empty", "def"), std::string());
    QVERIFY(!ini.setIni_string("", "k", "v"));
    QVERIFY(ini.setIni_int("s", "n", -5));
    QCOMPARE(ini.getIni_string("s", "n", ""), std::string("-5"));

    // On failure the output string must keep its old content. A null key is allowed and gives the
    // section name alone, which is the name of the section's own entry.
    std::string key = "untouched";
    QVERIFY(!ini.formatIniKey(nullptr, "k", key));
    QVERIFY(!ini.formatIniKey("", "k", key));
    QCOMPARE(key, std::string("untouched"));
    QVERIFY(ini.formatIniKey("s", nullptr, key));
    QCOMPARE(key, std::string("s"));
    QVERIFY(ini.formatIniKey("s", "k", key));
    QCOMPARE(key, std::string("s:k"));
}

void TestCmdexecIni::objectSaveWritesSortedSections()
{
    const QString path = write("[b]\nk = \"v ; w\"\n[a]\nx = 1\n[lonely]\n");
    CIniObj ini;
    QVERIFY(ini.load(local(path)));
    QVERIFY(ini.setIni_string("New", "Key", "n"));
    QVERIFY(ini.setIni_string("a", "odd:name", "z"));
    ini.save();
    // Sections are sorted and new names are in lower case. The value with a semicolon is quoted
    // again, and neither the section without keys nor the key with a colon appears.
    QCOMPARE(readFile(path), QByteArray("[a]\nx = 1\n\n[b]\nk = \"v ; w\"\n\n[new]\nkey = n\n\n"));
}

// The second column tells whether setIni_string accepts the value. It must refuse what no single
// line can carry, and an accepted value must read back byte for byte.
void TestCmdexecIni::savedValuesReadBack_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("stored");
    QTest::newRow("plain") << QByteArray("C:/dir name/x") << true;
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("comment sign") << QByteArray("/data;old") << true;
    QTest::newRow("hash sign") << QByteArray("#1 and #2") << true;
    QTest::newRow("blanks at the ends") << QByteArray("  padded\t ") << true;
    QTest::newRow("double quotes") << QByteArray("\"quoted\"") << true;
    // Written bare, this value would be read back as empty, so it needs quotes of the other kind
    // around it.
    QTest::newRow("two double quotes") << QByteArray("\"\"") << true;
    QTest::newRow("single quotes") << QByteArray("'single'") << true;
    // Holds both kinds of quote but begins with neither and has no comment sign, so it can be
    // written without quotes.
    QTest::newRow("both quotes inside") << QByteArray("it's \"fine\"") << true;
    // The semicolon and the leading quote call for quoting, but both kinds of quote already occur
    // inside, so no form is left.
    QTest::newRow("both quotes and a comment sign") << QByteArray("'a' \"b\";") << false;
    QTest::newRow("closing bracket") << QByteArray("[x]") << true;
    QTest::newRow("line feed") << QByteArray("one\ntwo") << false;
    QTest::newRow("carriage return") << QByteArray("one\rtwo") << false;
}

void TestCmdexecIni::savedValuesReadBack()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, stored);
    const QString path = write("[s]\nbefore = 1\n");
    {
        CIniObj ini;
        QVERIFY(ini.load(local(path)));
        QCOMPARE(ini.setIni_string("s", "k", value.toStdString()), stored);
        // Set after the value under test, to show that a refused value blocks neither later
        // changes nor saving.
        QVERIFY(ini.setIni_string("s", "after", "2"));
        ini.save();
    }
    CIniObj again;
    QVERIFY2(again.load(local(path)), readFile(path).constData());
    QCOMPARE(QByteArray::fromStdString(again.getIni_string("s", "k", "absent")),
             stored ? value : QByteArray("absent"));
    QCOMPARE(again.getIni_int("s", "before", 0), 1);
    QCOMPARE(again.getIni_int("s", "after", 0), 2);
}

void TestCmdexecIni::writerLeavesOutWhatCannotBeRead()
{
    // Entries stored past the object (or read as they are) that no line can
    // hold are left out and reported; the rest of the file stays readable.
    DictionaryPtr d(iniparser_load(local(write("[s]\nk = 1\n[t]\nm = 2\n")).c_str()));
    QVERIFY(d);
    QCOMPARE(iniparser_set(d.get(), "s:broken", "a\n[evil]\nx = y"), 0);
    // A line splits at its first equals sign, so this key would come back as "a" with the value "b
    // = v".
    QCOMPARE(iniparser_set(d.get(), "s:a=b", "v"), 0);
    QCOMPARE(iniparser_set(d.get(), "bad]name:k", "v"), 0);
    const QString path = TestEnvironment::rootDir() + QStringLiteral("/rewritten.ini");
    FILE* out = std::fopen(local(path).c_str(), "w");
    QVERIFY(out);
    iniparser_patch_dump_ini(d.get(), out);
    std::fclose(out);
    // The unwritable section is reported once, by its heading, and its key not separately.
    // Sections come sorted, but keys keep their stored order, so "broken" precedes "a=b".
    QCOMPARE(QString::fromStdString(g_messages),
             QStringLiteral("iniparser: cannot write [bad]name]\n"
                            "iniparser: cannot write broken\n"
                            "iniparser: cannot write a=b\n"));

    DictionaryPtr back(iniparser_load(local(path).c_str()));
    QVERIFY2(back, readFile(path).constData());
    QCOMPARE(QByteArray(iniparser_getstring(back.get(), "s:k", "")), QByteArray("1"));
    QCOMPARE(QByteArray(iniparser_getstring(back.get(), "t:m", "")), QByteArray("2"));
    QVERIFY(!iniparser_find_entry(back.get(), "evil"));
    QVERIFY(!iniparser_find_entry(back.get(), "s:broken"));
    QCOMPARE(iniparser_getnsec(back.get()), 2);
}

// Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so the file
// type must be checked before any reading.
void TestCmdexecIni::onlyRegularFilesAreRead()
{
    const QString fifo = TestEnvironment::rootDir() + QStringLiteral("/list.fifo");
    QCOMPARE(mkfifo(local(fifo).c_str(), 0600), 0);
    const QString folder = TestEnvironment::rootDir() + QStringLiteral("/folder.ini");
    makeDir(folder);
    for (const QString& path : {fifo, folder, QStringLiteral("/dev/zero")}) {
        // init() runs once for the whole function, so the messages of the previous path must be
        // cleared here.
        g_messages.clear();
        QVERIFY(!iniparser_load(local(path).c_str())); // returns at once, reads nothing
        QCOMPARE(QString::fromStdString(g_messages), QStringLiteral("iniparser: not a regular file: %1\n").arg(path));
    }
}

void TestCmdexecIni::manyKeysStayFindable()
{
    // Large lists load in time proportional to their size; every key is
    // found and the file order is kept for writing.
    constexpr int kKeys = 200000;
    QByteArray content = "[DELETE_DIR]\n";
    // The longest line, "temp200000 = /d200000" with its line feed, has 22 bytes, so 24 per key
    // avoids repeated reallocation.
    content.reserve(kKeys * 24);
    for (int i = 1; i <= kKeys; ++i)
        content += "temp" + QByteArray::number(i) + " = /d" + QByteArray::number(i) + "\n";
    DictionaryPtr d(iniparser_load(local(write(content)).c_str()));
    QVERIFY(d);
    QCOMPARE(d->count, kKeys + 1);
    for (int i = 1; i <= kKeys; i += 997) {
        const std::string key = "delete_dir:temp" + std::to_string(i);
        QCOMPARE(std::string(iniparser_getstring(d.get(), key.c_str(), "")), "/d" + std::to_string(i));
    }
    // Removes the 100000 odd keys and adds as many new ones, which brings the count back to
    // 200001. Keys that stayed, such as temp2, must still be found.
    for (int i = 1; i <= kKeys; i += 2)
        iniparser_unset(d.get(), ("delete_dir:temp" + std::to_string(i)).c_str());
    for (int i = 1; i <= kKeys; i += 2)
        QCOMPARE(iniparser_set(d.get(), ("delete_dir:again" + std::to_string(i)).c_str(), "x"), 0);
    QCOMPARE(d->count, kKeys + 1);
    QVERIFY(!iniparser_find_entry(d.get(), "delete_dir:temp1"));
    QVERIFY(iniparser_find_entry(d.get(), "delete_dir:temp2"));
    QVERIFY(iniparser_find_entry(d.get(), "delete_dir:again1"));
    // 200001 entries need more than 131072, so 262144 is the next doubling. 300001 entries were
    // added over time, which would exceed it if the room of removed ones were not used again.
    QCOMPARE(d->capacity, 262144);
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
TIDRA_TEST_MAIN(TestCmdexecIni)
#include "tst_cmdexec_ini.moc"
