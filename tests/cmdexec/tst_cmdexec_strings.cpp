/*
 * Checks the string helpers and the dotted-version comparison with fixed inputs and expected
 * results. Larger sets of cases sit in a _data function whose rows the test of the same name
 * fetches one by one. Narrow helpers end in A and wide ones in W; several tests put both through
 * the same cases, while numbers pins down where the two differ. Nothing is shared between the
 * tests, so they can run in any order.
 */
#include "TestEnvironment.h"

#include "CVerSringCompare.h"
#include "std_string.h"

#include <QtTest>

#include <cstdlib>

namespace {
// Gives the result the type of the expected column, so that QCOMPARE can compare the two directly.
QStringList toList(const std::vector<std::string>& pieces)
{
    QStringList list;
    for (const std::string& piece : pieces)
        list << QString::fromStdString(piece);
    return list;
}
} // namespace

class TestCmdexecStrings : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void splitWide();
    void compareNoCase_data();
    void compareNoCase();
    void caseMappingKeepsHighBytes();
    void replaceAll_data();
    void replaceAll();
    void format();
    void formatLongTextIsWhole();
    void trimAndMid();
    void lastChar();
    void numbers();
    void urlDecoding_data();
    void urlDecoding();
    void mallocFills();
    void versionCompare_data();
    void versionCompare();
    void versionParts();
};

void TestCmdexecStrings::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separators");
    QTest::addColumn<QStringList>("pieces");
    // Empty pieces are kept, so n separators always give n + 1 pieces: "a||b" has two and yields
    // three.
    QTest::newRow("adjacent") << "a||b" << "|" << QStringList{"a", "", "b"};
    QTest::newRow("leading") << "|a" << "|" << QStringList{"", "a"};
    QTest::newRow("trailing") << "a|" << "|" << QStringList{"a", ""};
    QTest::newRow("lone separator") << "|" << "|" << QStringList{"", ""};
    QTest::newRow("no separator") << "-deletefile" << "|" << QStringList{"-deletefile"};
    // Even an empty text gives one piece, an empty one, so the result has a first element in all
    // of these rows.
    QTest::newRow("empty text") << "" << "|" << QStringList{""};
    // The separators are a set of single characters, not one string to look for.
    QTest::newRow("two separators") << "a.b|c" << ".|" << QStringList{"a", "b", "c"};
    QTest::newRow("empty separators") << "a|b" << "" << QStringList{"a|b"};
}

void TestCmdexecStrings::split()
{
    QFETCH(QString, text);
    QFETCH(QString, separators);
    QFETCH(QStringList, pieces);
    // The old content shows that the call replaces the vector and does not append to it.
    std::vector<std::string> out{"stale", "pieces"};
    STD_SplitA(text.toStdString(), separators.toStdString(), out);
    QCOMPARE(toList(out), pieces);
}

void TestCmdexecStrings::splitWide()
{
    std::vector<std::wstring> out{L"stale"};
    STD_SplitW(L"a||b", L"|", out);
    QCOMPARE(out, (std::vector<std::wstring>{L"a", L"", L"b"}));
    // Joining puts back what the split took out, but for the separator: the empty piece shows as
    // two adjacent commas.
    QCOMPARE(STD_FormatVectorW(out, L","), std::wstring(L"a,,b"));
    QCOMPARE(STD_FormatVectorA({}, ","), std::string());
    QCOMPARE(STD_FormatVectorA({"one"}, ","), std::string("one"));
    QCOMPARE(STD_FormatVectorA({"a", "b", "c"}, ", "), std::string("a, b, c"));
}

void TestCmdexecStrings::compareNoCase_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same") << "deleteFile" << "deleteFile" << true;
    QTest::newRow("upper") << "deleteFile" << "DELETEFILE" << true;
    QTest::newRow("mixed") << "deleteFile" << "DeLeTeFiLe" << true;
    QTest::newRow("length only") << "deleteFile" << "deleteFil" << false;
    QTest::newRow("other") << "deleteFile" << "deleteDir" << false;
}

void TestCmdexecStrings::compareNoCase()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, equal);
    // Only equality is checked; the sign for unequal texts is not settled here.
    QCOMPARE(STD_CompareNoCaseA(first.toStdString(), second.toStdString()) == 0, equal);
    QCOMPARE(STD_CompareNoCaseW(first.toStdWString(), second.toStdWString()) == 0, equal);
}

void TestCmdexecStrings::caseMappingKeepsHighBytes()
{
    // The bytes C3 84 are one letter in UTF-8 and FF is not valid in it at all. Case mapping must
    // change ASCII letters only, or it would break such sequences.
    std::string text = "AbC\xC3\x84\xFF-Z";
    STD_ToLower(text);
    QCOMPARE(text, std::string("abc\xC3\x84\xFF-z"));
    STD_ToUpper(text);
    QCOMPARE(text, std::string("ABC\xC3\x84\xFF-Z"));
    std::wstring wide = L"ab\u00e4";
    STD_ToUpper(wide);
    QCOMPARE(wide, std::wstring(L"AB\u00e4"));
}

void TestCmdexecStrings::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("result");
    QTest::newRow("two slashes") << "a//b" << "//" << "/" << "a/b";
    // The search goes on behind the replacement and does not look at it again: the first two
    // slashes become one, the third is left over, and "a//b" results.
    QTest::newRow("three slashes") << "a///b" << "//" << "/" << "a//b";
    QTest::newRow("four slashes") << "a////b" << "//" << "/" << "a//b";
    QTest::newRow("itself") << "abab" << "ab" << "ab" << "abab";
    // Rescanning the replacement would find "a" again and never end.
    QTest::newRow("replacement holds search") << "aXa" << "a" << "aa" << "aaXaa";
    // An empty search text matches everywhere; it must leave the text alone.
    QTest::newRow("empty search") << "abc" << "" << "x" << "abc";
    QTest::newRow("not found") << "abc" << "z" << "y" << "abc";
}

void TestCmdexecStrings::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(QString, result);
    std::string narrow = text.toStdString();
    STD_ReplaceAllA(narrow, search.toStdString(), replacement.toStdString());
    QCOMPARE(QString::fromStdString(narrow), result);
    std::wstring wide = text.toStdWString();
    STD_ReplaceAllW(wide, search.toStdWString(), replacement.toStdWString());
    QCOMPARE(QString::fromStdWString(wide), result);
}

void TestCmdexecStrings::format()
{
    QCOMPARE(STD_FormatA(nullptr), std::string());
    QCOMPARE(STD_FormatA("temp%d", 3), std::string("temp3"));
    // A section and a key joined by a colon, the form in which iniparser looks up an entry.
    QCOMPARE(STD_FormatA("%s:%s", "delete_dir", "temp1"), std::string("delete_dir:temp1"));
    QCOMPARE(STD_FormatW(nullptr), std::wstring());
    QCOMPARE(STD_FormatW(L"temp%d", 12), std::wstring(L"temp12"));
}

void TestCmdexecStrings::formatLongTextIsWhole()
{
    const std::string part(3000, 'p');
    const std::string text = STD_FormatA("%s/%s", part.c_str(), part.c_str());
    // 3000 + 1 + 3000 characters: the result must be neither cut nor limited by a fixed buffer.
    QCOMPARE(text.size(), size_t(6001));
    QCOMPARE(text, part + "/" + part);
    // In a wide format %ls takes a wide string, while plain %s would expect a narrow one.
    const std::wstring wide = STD_FormatW(L"%ls|%d", std::wstring(5000, L'w').c_str(), 7);
    QCOMPARE(wide, std::wstring(5000, L'w') + L"|7");
}

void TestCmdexecStrings::trimAndMid()
{
    std::string text = "  \tvalue  ";
    STD_TrimA(text);
    // Only blanks are trimmed; the tab stops the trimming at the front and stays.
    QCOMPARE(text, std::string("\tvalue"));
    text = "   ";
    STD_TrimA(text);
    QCOMPARE(text, std::string());
    std::wstring wide = L" w ";
    STD_TrimW(wide);
    QCOMPARE(wide, std::wstring(L"w"));

    QCOMPARE(STD_GetMidStrA("<a> inner </a>", "<a>", "</a>", 0), std::string("inner"));
    // The end mark counts only behind the start mark. Here it comes first, so nothing is found.
    QCOMPARE(STD_GetMidStrA("x</a> <a>y", "<a>", "</a>", 0), std::string());
    QCOMPARE(STD_GetMidStrA("<a>x</a>", "<a>", "</a>", -1), std::string());
    // Searching from index 1 misses the first "<a>", which begins at 0, and finds the next one at
    // 8. Negative starts and starts beyond the text give an empty result.
    QCOMPARE(STD_GetMidStrA("<a>x</a><a>y</a>", "<a>", "</a>", 1), std::string("y"));
    QCOMPARE(STD_GetMidStrA("<a>x</a>", "", "</a>", 0), std::string());
    QCOMPARE(STD_GetMidStrA("<a>x</a>", "<a>", "</a>", 100), std::string());
    QCOMPARE(STD_GetMidStrW(L"[ w ]", L"[", L"]", 0), std::wstring(L"w"));
}

void TestCmdexecStrings::lastChar()
{
    std::string text;
    STD_EnsureLastCharExistA(text, ';');
    QCOMPARE(text, std::string(";"));
    STD_EnsureLastCharExistA(text, ';');
    QCOMPARE(text, std::string(";"));
    text = "a;;";
    // One call takes away one character, even if the same one comes before it.
    STD_RemoveLastCharIfExistA(text, ';');
    QCOMPARE(text, std::string("a;"));
    text.clear();
    STD_RemoveLastCharIfExistA(text, ';');
    QCOMPARE(text, std::string());
    std::wstring wide = L"a";
    STD_EnsureLastCharExistW(wide, '/');
    QCOMPARE(wide, std::wstring(L"a/"));
    STD_RemoveLastCharIfExistW(wide, '/');
    QCOMPARE(wide, std::wstring(L"a"));
}

void TestCmdexecStrings::numbers()
{
    QVERIFY(STD_IsNumA("0123"));
    QVERIFY(!STD_IsNumA(""));
    QVERIFY(!STD_IsNumA("-1"));
    QVERIFY(!STD_IsNumA("1.5"));
    QVERIFY(!STD_IsNumA(" 1"));
    // Reads leading blanks, a sign and digits, then stops at the first letter; a text without
    // digits gives 0, the same as a real zero.
    QCOMPARE(STD_GetNumA("  -42abc"), -42);
    QCOMPARE(STD_GetNumA("abc"), 0);
    // The wide forms do not follow the narrow ones: "x" passes as a number, "12" yields 0, and the
    // two conversions below return empty text. Callers cannot rely on them for values.
    QVERIFY(STD_IsNumW(L"x"));
    QVERIFY(!STD_IsNumW(L""));
    QCOMPARE(STD_GetNumW(L"12"), 0);
    QCOMPARE(STD_CA2W("abc"), std::wstring());
    QCOMPARE(STD_CW2A(L"abc"), std::string());
    QCOMPARE(STD_ToUtf8A("\xC3\xA4"), std::string("\xC3\xA4"));
}

void TestCmdexecStrings::urlDecoding_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("decoded");
    // The plus sign is not turned into a blank, unlike in decoding of HTML form data.
    QTest::newRow("plus stays") << QByteArray("a+b") << QByteArray("a+b");
    QTest::newRow("space") << QByteArray("a%20b") << QByteArray("a b");
    QTest::newRow("upper hex") << QByteArray("%C3%A4") << QByteArray("\xC3\xA4");
    // Wrong digits are neither refused nor copied: the three characters still become one byte.
    QTest::newRow("no hex digits") << QByteArray("%zz") << QByteArray("\xEF");
    // An escape needs two characters after the percent sign; with fewer left, the rest is copied
    // as it stands.
    QTest::newRow("trailing percent") << QByteArray("abc%") << QByteArray("abc%");
    QTest::newRow("one digit left") << QByteArray("abc%4") << QByteArray("abc%4");
    QTest::newRow("decoded then percent") << QByteArray("%41%") << QByteArray("A%");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestCmdexecStrings::urlDecoding()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, decoded);
    // Bytes are compared as QByteArray because a QString would have to decode them first, and a
    // lone EF is not valid UTF-8.
    QCOMPARE(QByteArray::fromStdString(STD_UrlDecodingA(text.toStdString())), decoded);
}

void TestCmdexecStrings::mallocFills()
{
    unsigned char* memory = static_cast<unsigned char*>(STD_Malloc(16, 0xAB));
    QVERIFY(memory);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(memory[i], static_cast<unsigned char>(0xAB));
    // The caller owns the memory and releases it with free, not delete.
    std::free(memory);
    // Converted to size_t, -1 would be the largest size there is; the call must return null.
    QVERIFY(!STD_Malloc(-1, 0));
}

void TestCmdexecStrings::versionCompare_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("sign");
    // Parts compare as numbers, so 10 is above 9 although "10" sorts before "9" as text.
    QTest::newRow("1.10 > 1.9") << "1.10" << "1.9" << 1;
    QTest::newRow("1.9 < 1.10") << "1.9" << "1.10" << -1;
    QTest::newRow("1.2 = 1.2.0.0") << "1.2" << "1.2.0.0" << 0;
    // Four parts count; missing ones are 0 and a fifth has no effect.
    QTest::newRow("fifth part ignored") << "1.2.3.4" << "1.2.3.4.5" << 0;
    QTest::newRow("empty") << "" << "0.0.0.0" << 0;
    QTest::newRow("no digits") << "a.b" << "0" << 0;
    QTest::newRow("adjacent dots") << "1..2" << "1.0.2.0" << 0;
    // Each part is held in one byte, modulo 256: 256 becomes 0, 300 becomes 300 - 256 = 44, and -1
    // becomes 255.
    QTest::newRow("256 wraps") << "256" << "0" << 0;
    QTest::newRow("300 is 44") << "300" << "44" << 0;
    QTest::newRow("-1 is 255") << "-1" << "255" << 0;
    QTest::newRow("trailing letters") << "2b" << "2" << 0;
    QTest::newRow("later part") << "6.0.0.4" << "6.0.0.10" << -1;
}

void TestCmdexecStrings::versionCompare()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, sign);
    const int result = STD_CompareVerionA(first.toStdString(), second.toStdString());
    // Reduces the result to -1, 0 or 1, since its size depends on the parts compared.
    QCOMPARE((result > 0) - (result < 0), sign);
}

void TestCmdexecStrings::versionParts()
{
    QCOMPARE(STD_CompareVerionA("1.10", "1.9"), 1);
    // The result is the difference of the first parts that differ, here 0 - 255; above it was 10 -
    // 9 = 1.
    QCOMPARE(STD_CompareVerionA("0.0.0.0", "255"), -255);
    const CVerSringCompare version("1..2");
    QCOMPARE(int(version.getIndex(0)), 1);
    QCOMPARE(int(version.getIndex(1)), 0);
    QCOMPARE(int(version.getIndex(2)), 2);
    // An index outside 0 to 3 gives 0, which cannot be told from a part that is zero.
    QCOMPARE(int(version.getIndex(-1)), 0);
    QCOMPARE(int(version.getIndex(4)), 0);
}

TIDRA_TEST_MAIN(TestCmdexecStrings)
#include "tst_cmdexec_strings.moc"
