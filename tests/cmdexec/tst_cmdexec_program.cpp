/*
 * Runs the built cmdexec as a child process on small directory trees and checks its exit code, its
 * error output and what is left on disk. The program takes one argument of words parted by bars;
 * the word after -deletefile names a list whose DELETE_DIR section gives directories to remove,
 * and the list itself is removed after them. init gives each test and each data row a fresh
 * directory, the test fills it, and run or runList starts the program with that directory as its
 * working directory. Decoys beside the listed names show whether anything else was touched.
 */
#include "RestrictedProcess.h"
#include "TestEnvironment.h"
#include "TreeHelper.h"

#include <QtTest>

#include <sys/stat.h>

using namespace TreeHelper;

namespace {

struct Run
{
    // Stays -1 if the program did not start or did not end in time; run sets -2 for a crash.
    // Neither can be mistaken for a real exit code, which is 0 to 255.
    int exitCode = -1;
    QByteArray standardError;
};

} // namespace

// Runs the built cmdexec on temporary trees.
class TestCmdexecProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before every data row as well, so rows of one table do not see each
    // other's files.
    void init();

    void exitCodes_data();
    void exitCodes();
    void removesListedDirectoriesThenTheList();
    void onlyTheFirstSwitchAndCountedKeys();
    void countsVariants_data();
    void countsVariants();
    void missingEntryIsPassedOver();
    void innerLinksNeverReachOutside();
    void listedLinkIsOnlyUnlinked_data();
    void listedLinkIsOnlyUnlinked();
    void missingListIsCreatedAndRemoved();
    void unreadableListPaths_data();
    void unreadableListPaths();
    void malformedListRemovesNothing();
    void longPathIsHandledWhole();
    void backslashIsPartOfTheName();
    void onlyARegularFileIsAList_data();
    void onlyARegularFileIsAList();
    void noPauseForWhatIsNotThere();
    void deepTreeWithFewDescriptors();

private:
    Run run(const QStringList& arguments, int openFileLimit = 0, const QByteArray& timeScale = QByteArray());
    Run runList(const QByteArray& content);

    QString m_program;
    QString m_dir;
    QString m_list;
    // Counts on through the whole run and is never reset, which keeps the directory names apart
    // although none is removed in between.
    int m_case = 0;
};

void TestCmdexecProgram::initTestCase()
{
    m_program = TestEnvironment::buildDir() + QStringLiteral("/cmdexec/cmdexec");
    // A failure here makes Qt Test skip the remaining tests, so a missing build shows up once and
    // not as a failure in each.
    QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program));
}

void TestCmdexecProgram::init()
{
    m_dir = TestEnvironment::rootDir() + QStringLiteral("/case%1").arg(++m_case);
    makeDir(m_dir);
    m_list = m_dir + QStringLiteral("/List.ini");
}

Run TestCmdexecProgram::run(const QStringList& arguments, int openFileLimit, const QByteArray& timeScale)
{
    RestrictedProcess process;
    process.setOpenFileLimit(openFileLimit);
    if (!timeScale.isEmpty()) {
        // setProcessEnvironment replaces the whole environment, so the copy starts from the
        // current one and changes a single variable.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TIDRA_TIME_SCALE"), QString::fromLatin1(timeScale));
        process.setProcessEnvironment(env);
    }
    // Lists may name directories relative to this one, as "deep", "kept" and "#hash" do in the
    // tests below.
    process.setWorkingDirectory(m_dir);
    process.start(m_program, arguments);
    Run result;
    if (!process.waitForFinished(60000)) {
        // The second wait reaps the killed child before process goes out of scope; result still
        // holds -1.
        process.kill();
        process.waitForFinished();
        return result;
    }
    // After a crash QProcess's exit code has no meaning, so -2 takes its place.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.standardError = process.readAllStandardError();
    return result;
}

Run TestCmdexecProgram::runList(const QByteArray& content)
{
    makeFile(m_list, content);
    return run({QStringLiteral("cmd|-deletefile|") + m_list});
}

void TestCmdexecProgram::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // 106 answers a first argument that is absent or has no bar. Any bar is enough for 0, even
    // with no switch to act on.
    QTest::newRow("no argument") << QStringList() << 106;
    QTest::newRow("switch without bar") << QStringList{"-deletefile"} << 106;
    QTest::newRow("plain word") << QStringList{"hello"} << 106;
    QTest::newRow("other words") << QStringList{"a|b"} << 0;
    QTest::newRow("lone bar") << QStringList{"|"} << 0;
    // The bar in the second argument does not count: only the first argument is looked at.
    QTest::newRow("bar only in second argument") << QStringList{"x", "a|b"} << 106;
}

void TestCmdexecProgram::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    makeFile(m_dir + "/kept/file");
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY(result.standardError.isEmpty());
    QVERIFY(present(m_dir + "/kept/file"));
}

void TestCmdexecProgram::removesListedDirectoriesThenTheList()
{
    const QStringList names{"with space", "it's", "say \"hi\"", "$HOME", "a;b", "#hash"};
    for (const QString& name : names)
        makeFile(m_dir + "/" + name + "/inner/file");
    // These are the names a shell or a careless split would make of the listed ones: "with space"
    // cut to "with", "a;b" to "a" and "b", "$HOME" without its dollar sign.
    for (const char* other : {"with", "a", "b", "HOME", "kept"})
        makeFile(m_dir + "/" + other + "/file");

    // The list also mixes in a comment line, CRLF line ends and blanks around the equals sign,
    // none of which may end up in a path.
    QByteArray list = "; written by the caller\r\n[DELETE_DIR]\r\nCounts = 6\r\n";
    list += "temp1 = " + QFile::encodeName(m_dir) + "/with space\r\n";
    list += "temp2 = \"" + QFile::encodeName(m_dir) + "/it's\"\r\n";
    list += "temp3 = '" + QFile::encodeName(m_dir) + "/say \"hi\"'\r\n";
    list += "temp4 = " + QFile::encodeName(m_dir) + "/$HOME\r\n";
    // The quotes matter here and in temp6: outside them a semicolon or a hash sign can begin a
    // comment and cut the value short.
    list += "temp5 = \"" + QFile::encodeName(m_dir) + "/a;b\"\r\n";
    list += "temp6 = \"#hash\"\r\n"; // relative to the working directory
    makeFile(m_list, list);
    // The switch is found in any letter case, and the words before it and after the list's path
    // have no effect.
    const Run result = run({QStringLiteral("first|-DeleteFile|") + m_list + QStringLiteral("|ignored")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.standardError, QByteArray());
    for (const QString& name : names)
        QVERIFY2(!present(m_dir + "/" + name), qPrintable(name));
    for (const char* other : {"with", "a", "b", "HOME", "kept"})
        QVERIFY2(present(m_dir + "/" + other + "/file"), other);
    QVERIFY(!present(m_list));
}

void TestCmdexecProgram::onlyTheFirstSwitchAndCountedKeys()
{
    for (const char* name : {"one", "two", "three"})
        makeDir(m_dir + "/" + name);
    makeFile(m_dir + "/second.ini", "[DELETE_DIR]\nCounts=1\ntemp1=" + QFile::encodeName(m_dir) + "/three\n");
    // Section and key names match in any letter case. Counts = 1 ends the work before temp2, and
    // temp1 of [other] must not be mistaken for the one in [delete_dir].
    makeFile(m_list, "[delete_dir]\nCOUNTS = 1\nTemp1 = " + QFile::encodeName(m_dir) + "/one\ntemp2 = "
                         + QFile::encodeName(m_dir) + "/two\n[other]\ntemp1 = " + QFile::encodeName(m_dir) + "/three\n");
    // The second switch is well formed and its list would remove "three"; both that directory and
    // second.ini must survive.
    const Run result = run({QStringLiteral("-deletefile|") + m_list + QStringLiteral("|-deletefile|") + m_dir + "/second.ini"});
    QCOMPARE(result.exitCode, 0);
    QVERIFY(!present(m_dir + "/one"));
    QVERIFY(present(m_dir + "/two"));
    QVERIFY(present(m_dir + "/three"));
    QVERIFY(present(m_dir + "/second.ini"));
    QVERIFY(!present(m_list));
}

void TestCmdexecProgram::countsVariants_data()
{
    QTest::addColumn<QByteArray>("counts");
    QTest::addColumn<int>("removed");
    QTest::newRow("absent") << QByteArray() << 0;
    QTest::newRow("empty") << QByteArray("Counts =\n") << 0;
    QTest::newRow("not a number") << QByteArray("Counts = many\n") << 0;
    QTest::newRow("zero") << QByteArray("Counts = 0\n") << 0;
    QTest::newRow("negative") << QByteArray("Counts = -2\n") << 0;
    QTest::newRow("hexadecimal") << QByteArray("Counts = 0x2\n") << 2;
    QTest::newRow("decimal") << QByteArray("Counts = 3\n") << 3;
    // Read as octal, 08 would stop at the invalid digit 8 and give 0.
    QTest::newRow("leading zero is decimal") << QByteArray("Counts = 08\n") << 3;
    // 4294967297 is 2^32 + 1; cut to 32 bits it would be 1 and remove only d1.
    QTest::newRow("one above 32 bits") << QByteArray("Counts = 4294967297\n") << 3;
    // The list has three entries, yet the run must end within the 60 seconds that run allows,
    // however far the count goes past them.
    QTest::newRow("largest int") << QByteArray("Counts = 2147483647\n") << 3;
    QTest::newRow("beyond 64 bits") << QByteArray("Counts = 99999999999999999999999\n") << 3;
    QTest::newRow("two of three") << QByteArray("Counts = 2\n") << 2;
}

void TestCmdexecProgram::countsVariants()
{
    QFETCH(QByteArray, counts);
    QFETCH(int, removed);
    QByteArray list = "[DELETE_DIR]\n" + counts;
    for (int i = 1; i <= 3; ++i) {
        makeDir(m_dir + QStringLiteral("/d%1").arg(i));
        list += "temp" + QByteArray::number(i) + " = " + QFile::encodeName(m_dir) + "/d" + QByteArray::number(i) + "\n";
    }
    QCOMPARE(runList(list).exitCode, 0);
    // Directory i must remain exactly when i is above removed: for Counts = 2, d1 and d2 go and d3
    // stays.
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(present(m_dir + QStringLiteral("/d%1").arg(i)), i > removed);
    // The list goes in each of these rows, even where the count let no directory be removed.
    QVERIFY(!present(m_list));
}

void TestCmdexecProgram::missingEntryIsPassedOver()
{
    makeDir(m_dir + "/first");
    makeDir(m_dir + "/third");
    makeFile(m_dir + "/kept/file");
    // temp2 is left out on purpose. The gap must not end the loop before temp3, nor become an
    // empty path that stands for the working directory, which would cost kept/file.
    const Run result = runList("[DELETE_DIR]\nCounts = 3\ntemp1 = " + QFile::encodeName(m_dir) + "/first\ntemp3 = "
                               + QFile::encodeName(m_dir) + "/third\n");
    QCOMPARE(result.exitCode, 0);
    QVERIFY(!present(m_dir + "/first"));
    QVERIFY(!present(m_dir + "/third"));
    QVERIFY(present(m_dir + "/kept/file"));
}

void TestCmdexecProgram::innerLinksNeverReachOutside()
{
    makeFile(m_dir + "/outside/precious");
    makeFile(m_dir + "/outside/sub/precious");
    makeFile(m_dir + "/listed/own/file");
    // The links cover a directory link at the top, and a file link and a directory link one level
    // down. Each must be unlinked as an entry and not followed into "outside".
    makeLink(m_dir + "/outside", m_dir + "/listed/dirlink");
    makeLink(m_dir + "/outside/precious", m_dir + "/listed/own/filelink");
    makeLink(m_dir + "/outside/sub", m_dir + "/listed/own/sublink");
    QCOMPARE(runList("[DELETE_DIR]\nCounts = 1\ntemp1 = " + QFile::encodeName(m_dir) + "/listed\n").exitCode, 0);
    QVERIFY(!present(m_dir + "/listed"));
    QVERIFY(present(m_dir + "/outside/precious"));
    QVERIFY(present(m_dir + "/outside/sub/precious"));
}

void TestCmdexecProgram::listedLinkIsOnlyUnlinked_data()
{
    QTest::addColumn<QByteArray>("suffix");
    // A trailing slash makes the system resolve a link to its target, so "link/" would mean the
    // target directory. Longer runs are tried too, since turning "//" into "/" once would still
    // leave two slashes of three.
    QTest::newRow("no slash") << QByteArray();
    QTest::newRow("one slash") << QByteArray("/");
    QTest::newRow("two slashes") << QByteArray("//");
    QTest::newRow("three slashes") << QByteArray("///");
}

void TestCmdexecProgram::listedLinkIsOnlyUnlinked()
{
    QFETCH(QByteArray, suffix);
    makeFile(m_dir + "/target/precious");
    makeFile(m_dir + "/target/sub/precious");
    makeLink(m_dir + "/target", m_dir + "/link");
    QCOMPARE(runList("[DELETE_DIR]\nCounts = 1\ntemp1 = " + QFile::encodeName(m_dir) + "/link" + suffix + "\n").exitCode, 0);
    QVERIFY(!present(m_dir + "/link"));
    QVERIFY(present(m_dir + "/target/precious"));
    QVERIFY(present(m_dir + "/target/sub/precious"));
}

void TestCmdexecProgram::missingListIsCreatedAndRemoved()
{
    makeFile(m_dir + "/kept/file");
    // Taken before the run, hidden entries included, so that the comparison below also notices a
    // list or temporary file left behind.
    const QStringList before = QDir(m_dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const Run result = run({QStringLiteral("|-deletefile|") + m_list});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.standardError, QByteArray());
    QCOMPARE(QDir(m_dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    QVERIFY(present(m_dir + "/kept/file"));
}

void TestCmdexecProgram::unreadableListPaths_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("message");
    // With no word after the switch the path is empty, which is why the message ends in a blank
    // before its line break.
    QTest::newRow("switch last") << "x|-deletefile" << QByteArray("iniparser: cannot open \n");
    QTest::newRow("empty last word") << "x|-deletefile|" << QByteArray("iniparser: cannot open \n");
    // An empty word counts as the path; it is not skipped in favour of list.ini, the next word.
    QTest::newRow("empty middle word") << "-deletefile||list.ini" << QByteArray("iniparser: cannot open \n");
    QTest::newRow("missing folder") << "-deletefile|no/such/list.ini" << QByteArray("iniparser: cannot open no/such/list.ini\n");
}

void TestCmdexecProgram::unreadableListPaths()
{
    QFETCH(QString, argument);
    QFETCH(QByteArray, message);
    // This list is valid and names "kept", so both would disappear if the program picked it up by
    // mistake.
    makeFile(m_dir + "/list.ini", "[DELETE_DIR]\nCounts = 1\ntemp1 = kept\n");
    makeFile(m_dir + "/kept/file");
    const Run result = run({argument});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.standardError, message);
    QVERIFY(present(m_dir + "/kept/file"));
    QVERIFY(present(m_dir + "/list.ini"));
}

void TestCmdexecProgram::malformedListRemovesNothing()
{
    makeDir(m_dir + "/kept");
    // The broken line is the fourth, the number expected in the message. temp1 is complete before
    // it, yet one bad line voids the whole list.
    const QByteArray content = "[DELETE_DIR]\nCounts = 1\ntemp1 = " + QFile::encodeName(m_dir) + "/kept\nbroken line\n";
    const Run result = runList(content);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.standardError, QFile::encodeName(QStringLiteral("iniparser: syntax error in %1 (4):\n-> broken line\n").arg(m_list)));
    QVERIFY(present(m_dir + "/kept"));
    // The file is not a list: it stays as it was.
    QCOMPARE(readFile(m_list), content);
}

void TestCmdexecProgram::longPathIsHandledWhole()
{
    // A 1 500-character path; the folder named by its first 1 015 characters
    // (what a 1 024-byte line buffer would have left of the value) must stay.
    QString path = m_dir + "/long";
    while (path.size() < 1500)
        path += "/" + QString(qMin(120, 1500 - path.size() - 1), QLatin1Char('p'));
    QCOMPARE(path.size(), 1500);
    // "temp1 = " takes 8 characters, so a 1 024-byte buffer with its closing null has room for 1
    // 023 - 8 = 1 015 characters of the path.
    const QString cut = path.left(1015);
    makeFile(path + "/file");
    makeFile(cut + "/decoy");
    // Guards the setup: the cut must fall inside a name. On a boundary the decoy would lie in a
    // real parent of the listed path and prove nothing.
    QVERIFY(cut != path && !path.startsWith(cut + "/"));

    QCOMPARE(runList("[DELETE_DIR]\nCounts = 1\ntemp1 = " + QFile::encodeName(path) + "\n").exitCode, 0);
    QVERIFY(!present(path));
    // Only the last directory of the path is removed, not the parents that lead to it.
    QVERIFY(present(QFileInfo(path).path()));
    QVERIFY(present(cut + "/decoy"));
    QVERIFY(!present(m_list));
}

void TestCmdexecProgram::backslashIsPartOfTheName()
{
    // "x\y" and "keep\" are names of their own; "x/y" and "keep" are decoys.
    makeFile(m_dir + "/x\\y/inner/file", "listed");
    makeFile(m_dir + "/keep\\/file", "listed");
    makeFile(m_dir + "/x/y/decoy", "decoy");
    makeFile(m_dir + "/keep/decoy", "decoy");
    const QByteArray decoyX = treeHash(m_dir + "/x");
    const QByteArray decoyKeep = treeHash(m_dir + "/keep");

    // temp2 ends in a backslash right before the line break, where it must not join the next line
    // to the value. Turning backslashes into slashes would hit x/y and "keep" instead.
    const Run result = runList("[DELETE_DIR]\nCounts = 2\ntemp1 = " + QFile::encodeName(m_dir) + "/x\\y\ntemp2 = "
                               + QFile::encodeName(m_dir) + "/keep\\\n");
    QCOMPARE(result.exitCode, 0);
    QVERIFY(!present(m_dir + "/x\\y"));
    QVERIFY(!present(m_dir + "/keep\\"));
    QCOMPARE(treeHash(m_dir + "/x"), decoyX);
    QCOMPARE(treeHash(m_dir + "/keep"), decoyKeep);
    QVERIFY(!present(m_list));
}

void TestCmdexecProgram::onlyARegularFileIsAList_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty directory") << "directory";
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("link to a list") << "link";
}

void TestCmdexecProgram::onlyARegularFileIsAList()
{
    QFETCH(QString, kind);
    makeFile(m_dir + "/kept/file", "decoy");
    const QByteArray decoy = treeHash(m_dir + "/kept");
    const QString realList = m_dir + "/real.ini";
    // The list is valid and relative to the working directory, so following the link would remove
    // "kept" and change its hash.
    makeFile(realList, "[DELETE_DIR]\nCounts = 1\ntemp1 = kept\n");
    if (kind == QLatin1String("directory"))
        makeDir(m_list);
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(local(m_list).c_str(), 0600), 0);
    else
        makeLink(realList, m_list);

    // Opening a fifo for reading blocks while it has no writer, so a program that opened it first
    // would run into the time limit and give -1.
    const Run result = run({QStringLiteral("-deletefile|") + m_list});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.standardError, QFile::encodeName(QStringLiteral("cmdexec: not a regular file: %1\n").arg(m_list)));
    QVERIFY(present(m_list));
    // In the link row the entry must still be a link, not replaced by a file; in the other rows it
    // must not be one.
    QCOMPARE(kind == QLatin1String("link"), isLink(m_list));
    QVERIFY(present(realList));
    QCOMPARE(treeHash(m_dir + "/kept"), decoy);
}

void TestCmdexecProgram::noPauseForWhatIsNotThere()
{
    // At the program's own pace: one second after each directory removed,
    // none after an entry that names nothing.
    makeDir(m_dir + "/present");
    QByteArray list = "[DELETE_DIR]\nCounts = 6\ntemp1 = " + QFile::encodeName(m_dir) + "/present\n";
    for (int i = 2; i <= 6; ++i)
        list += "temp" + QByteArray::number(i) + " = " + QFile::encodeName(m_dir) + "/absent" + QByteArray::number(i) + "\n";
    makeFile(m_list, list);
    QElapsedTimer timer;
    timer.start();
    // The scale is set explicitly so that the pauses have full length. One removal costs about 1
    // s; a pause for all six entries would take 6 s and break the 3.5 s limit.
    const Run result = run({QStringLiteral("-deletefile|") + m_list}, 0, "1");
    QCOMPARE(result.exitCode, 0);
    QVERIFY(!present(m_dir + "/present"));
    QVERIFY2(timer.elapsed() < 3500, qPrintable(QString::number(timer.elapsed())));
}

void TestCmdexecProgram::deepTreeWithFewDescriptors()
{
    makeDir(m_dir + "/deep");
    QVERIFY(makeDeepChain(m_dir + "/deep", 1000));
    makeFile(m_dir + "/beside/file", "decoy");
    const QByteArray decoy = treeHash(m_dir + "/beside");
    makeFile(m_list, "[DELETE_DIR]\nCounts = 1\ntemp1 = deep\n");
    // With 64 descriptors for 1000 nested levels, a removal that kept one open per level would
    // fail long before reaching the bottom.
    const Run result = run({QStringLiteral("-deletefile|") + m_list}, 64);
    QCOMPARE(result.exitCode, 0);
    QVERIFY(!present(m_dir + "/deep"));
    QCOMPARE(treeHash(m_dir + "/beside"), decoy);
    QVERIFY(!present(m_list));
}

TIDRA_TEST_MAIN(TestCmdexecProgram)
#include "tst_cmdexec_program.moc"
