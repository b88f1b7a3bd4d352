/*
 * Tests purgedir from outside, by running the built program on prepared home folders, and from
 * inside, by calling the functions of DeleteDir.h. For a run, buildTree fills a cache folder,
 * runPurgedir starts the program with a chosen password entry and time zone and splits its one
 * output line into a Run, and snapshots show what is left on disk. The program moves the cache to
 * a name ending in the local time and then deletes it there, so tests look at both names. Checks
 * inside helpers end the helper and not the test, which is why tests ask currentTestFailed()
 * before they use a result.
 */
#include "DeleteDir.h"
#include "RestrictedProcess.h"
#include "TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Lets QTest carry the type in a data column, where "no value" has to stay distinct from an empty
// byte array.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

const QString kCache = QStringLiteral("Kelvaro_backup_cache");
// A zone far from UTC and from the machine's, with a half-hour offset, so a
// stamp that is not in local time shows.
const char kZone[] = "<+1330>-13:30";
// POSIX zone strings count westwards, so the -13:30 in kZone lies east of UTC and the offset is
// positive: 13 * 3600 + 30 * 60 = 48600 seconds.
const qint64 kZoneOffsetSecs = 13 * 3600 + 30 * 60;

// exitCode is the status of the process and rc the number it prints. They differ on purpose: a run
// that could not remove the cache still exits with 0 and prints -1.
struct Run
{
    int exitCode = -1;
    QByteArray output;
    QString path;   // the path the line names
    int rc = 0;     // the value at its end
    QByteArray error; // standard error
    // UTC times around the run; the printed stamp has to lie between them.
    QDateTime before;
    QDateTime after;
};

QByteArray encoded(const QString& path)
{
    // The bytes the system calls expect. The pointer from constData() is good only as long as the
    // returned array, so callers use it within the same expression.
    return QFile::encodeName(path);
}

bool entryExists(const QString& path)
{
    struct stat info;
    // lstat looks at the entry itself, so a dangling link counts as existing; a check that follows
    // links would miss it.
    return ::lstat(encoded(path).constData(), &info) == 0;
}

void makeDir(const QString& path)
{
    // Creates missing parents and accepts a folder that is already there. On failure it marks the
    // test as failed and returns to the caller, which goes on.
    QVERIFY2(QDir().mkpath(path), qPrintable(path));
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // Opening for writing empties an existing file; the content is flushed when file goes out of
    // scope.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

void makeLink(const QString& target, const QString& link)
{
    // The target is stored as given and need not exist. A relative one is resolved from the folder
    // that holds the link.
    QVERIFY2(::symlink(encoded(target).constData(), encoded(link).constData()) == 0, qPrintable(link));
}

// Every entry below root, links not followed: relative path, kind, and the
// content of files or the target of links.
QStringList snapshot(const QString& root)
{
    QStringList entries;
    // Hidden brings in dot files, and System brings in fifos and dangling links, which would
    // otherwise be missing from the list without notice.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QString entry = QDir(root).relativeFilePath(path) + QLatin1Char('|');
        // Links are asked for first because isDir() and isFile() answer for the target. A file "a"
        // in folder "00" gives "00/3a7c|file:a".
        if (info.isSymLink()) {
            entry += QStringLiteral("link:") + info.symLinkTarget();
        } else if (info.isDir()) {
            entry += QStringLiteral("dir");
        } else if (info.isFile()) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            entry += QStringLiteral("file:") + QString::fromUtf8(file.readAll());
        } else {
            // Fifos end up here unopened; reading one without a writer would block the test.
            entry += QStringLiteral("other");
        }
        entries << entry;
    }
    // The iterator promises no order, and snapshots are compared as lists.
    entries.sort();
    return entries;
}

// A fresh folder below the test's temporary root.
QString freshDir(const QString& name)
{
    static int counter = 0;
    // The number makes the parent folder new on each call, so equal names do not collide:
    // "/case1/tester", then "/case2/tester". The name is added after arg(), which leaves percent
    // signs in it alone.
    const QString path = TestEnvironment::rootDir() + QStringLiteral("/case%1/").arg(++counter) + name;
    makeDir(path);
    return path;
}

// The defaults describe a plain run: the test's own limits and user, and silence on standard
// error.
struct Limits
{
    int openFiles = 0;        // 0: the test's own limit
    bool unprivileged = false; // as "nobody" when the test runs as root
    bool quiet = true;         // nothing may appear on standard error
};

// Runs the built purgedir with the password database answering pwHome (no
// entry when empty) and the local time in kZone.
Run runPurgedir(const std::optional<QByteArray>& pwHome, const Limits& limits = Limits())
{
    Run run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The preloaded library answers getpwuid, which is how the program is led to a home folder
    // below the temporary root.
    env.insert(QStringLiteral("LD_PRELOAD"), qEnvironmentVariable("PURGEDIR_FAKEPW"));
    // The stand-in comes before the sanitizer runtime in the preload list.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    env.insert(QStringLiteral("TZ"), QString::fromLatin1(kZone));
    // Three cases reach the library: no value unsets the variable and gives no password entry, an
    // empty value gives an entry with an empty home, and any other value is the home folder.
    if (pwHome)
        env.insert(QStringLiteral("PURGEDIR_TEST_PW_DIR"), QFile::decodeName(*pwHome));
    else
        env.remove(QStringLiteral("PURGEDIR_TEST_PW_DIR"));

    RestrictedProcess process;
    process.setOpenFileLimit(limits.openFiles);
    process.setUnprivileged(limits.unprivileged);
    process.setProcessEnvironment(env);
    // A relative home folder would be resolved here, and a command run by mistake from a file name
    // would leave its file here, where cleanup() looks for it.
    process.setWorkingDirectory(TestEnvironment::rootDir());
    // The output must be exactly one line, so messages on standard error are kept apart from it.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // Taken right before the start and right after the end, so that the stamp is bracketed as
    // closely as possible.
    run.before = QDateTime::currentDateTimeUtc();
    process.start(TestEnvironment::buildDir() + QStringLiteral("/purgedir"), QStringList());
    const bool finished = process.waitForFinished(120000);
    run.after = QDateTime::currentDateTimeUtc();
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    run.error = process.readAllStandardError();
    // The QTest macros contain a plain return, which does not compile in a function returning Run.
    // Within the lambda a failed check is recorded and the function goes on to return what it has.
    [&] {
        QVERIFY2(finished, "purgedir did not end");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        if (limits.quiet)
            QCOMPARE(run.error, QByteArray());
    }();
    run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput();

    // Anchored at both ends, so text before or after the line fails the match. The path may be
    // empty, as it is when there is no usable home folder.
    static const QRegularExpression line(
        QStringLiteral("\\Acmd=========================(.*)=======execValue====(-?\\d+)\\n\\z"));
    const QRegularExpressionMatch match = line.match(QFile::decodeName(run.output));
    [&] { QVERIFY2(match.hasMatch(), run.output.constData()); }();
    run.path = match.captured(1);
    // After a failed match this is 0, the same as success, so rc may be trusted only once
    // currentTestFailed() has been checked.
    run.rc = match.captured(2).toInt();
    return run;
}

// The line names home's cache folder followed by the local time of the run.
void verifyStampedPath(const Run& run, const QString& home)
{
    const QString base = home + QLatin1Char('/') + kCache;
    QVERIFY2(run.path.startsWith(base), qPrintable(run.path));
    const QString stamp = run.path.mid(base.size());
    // Exactly fourteen digits, eight for the date and six for the time; digits that make no real
    // date are caught by isValid() below.
    QVERIFY2(QRegularExpression(QStringLiteral("\\A\\d{14}\\z")).match(stamp).hasMatch(), qPrintable(stamp));
    const QDateTime wallClock(QDate::fromString(stamp.left(8), QStringLiteral("yyyyMMdd")),
                              QTime::fromString(stamp.mid(8), QStringLiteral("HHmmss")), Qt::UTC);
    QVERIFY2(wallClock.isValid(), qPrintable(stamp));
    // The local time was read as if it were UTC, so the offset is taken off again: 09:05:02 in
    // kZone is 19:35:02 UTC on the day before. A stamp made in UTC or in the machine's zone falls
    // outside the window.
    const qint64 secs = wallClock.toSecsSinceEpoch() - kZoneOffsetSecs;
    // time() may read a coarse clock a tick behind the one read here.
    QVERIFY2(secs >= run.before.toSecsSinceEpoch() - 1 && secs <= run.after.toSecsSinceEpoch(), qPrintable(stamp));
}

// depth nested folders "d" below root, made without long paths.
bool makeChain(const QString& root, int depth)
{
    int fd = ::open(encoded(root).constData(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < depth && fd >= 0; ++i) {
        // Each folder is made and opened relative to the one above, so at most two descriptors are
        // open at a time. If either call fails, next is -1, and the loop ends after closing the
        // parent.
        const int next = ::mkdirat(fd, "d", 0755) == 0 ? ::openat(fd, "d", O_RDONLY | O_DIRECTORY) : -1;
        ::close(fd);
        fd = next;
    }
    // Negative when the root or a level could not be opened; otherwise fd is the innermost folder,
    // still to be closed.
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void buildTree(const QString& root, const QString& shape)
{
    // A shape that matches no branch, such as "empty", leaves just this folder.
    makeDir(root);
    if (shape == QLatin1String("nested")) {
        writeFile(root + QStringLiteral("/Manifest.db"), "manifest");
        writeFile(root + QStringLiteral("/.hidden"), "hidden");
        for (const char* sub : {"00", "3d", "ff/inner", "ff/inner/empty"})
            makeDir(root + QLatin1Char('/') + QLatin1String(sub));
        writeFile(root + QStringLiteral("/00/3a7c"), "a");
        writeFile(root + QStringLiteral("/ff/inner/91be"), "b");
    } else if (shape == QLatin1String("odd names")) {
        // Names that would be taken for options, patterns, commands or line ends if they passed
        // through a shell, one close to the special dot names, and one of 255 characters, the
        // usual limit for a single name.
        const QStringList names = {QStringLiteral("-rf"), QStringLiteral(" lead"), QStringLiteral("a b"),
                                   QStringLiteral("*"), QStringLiteral("$(touch pwned)"),
                                   QStringLiteral("new\nline"), QStringLiteral("..."),
                                   QStringLiteral("\u00fcn\u00efcode"), QString(255, QLatin1Char('n'))};
        for (const QString& name : names) {
            writeFile(root + QLatin1Char('/') + name, "x");
            // A folder beside each file. Cutting the name to 200 characters keeps the longest at
            // 201 with the "d" in front, within the limit.
            makeDir(root + QStringLiteral("/d") + name.left(200));
        }
    } else if (shape == QLatin1String("deep")) {
        QString dir = root;
        // 300 levels with a file in each, so every folder has to be emptied before it can go.
        for (int level = 0; level < 300; ++level) {
            dir += QStringLiteral("/d");
            makeDir(dir);
            writeFile(dir + QStringLiteral("/f"), "x");
        }
    } else if (shape == QLatin1String("wide")) {
        makeDir(root + QStringLiteral("/sub"));
        // 3000 files at each of two levels, 6000 in all: an entry skipped while a long listing is
        // worked through would keep its folder from being removed.
        for (int i = 0; i < 3000; ++i) {
            writeFile(root + QStringLiteral("/file%1").arg(i), "x");
            writeFile(root + QStringLiteral("/sub/file%1").arg(i), "x");
        }
    } else if (shape == QLatin1String("special entries")) {
        // Has no writer, so a program that opens it for reading would hang until the run times
        // out.
        QVERIFY(::mkfifo(encoded(root + QStringLiteral("/fifo")).constData(), 0600) == 0);
        makeLink(QStringLiteral("nowhere"), root + QStringLiteral("/dangling"));
        // Points to itself; calls that follow links fail on it, and it can be handled only as a
        // link.
        makeLink(QStringLiteral("loop"), root + QStringLiteral("/loop"));
        // Leads to the home folder, whose keep.txt would be lost if the link were followed.
        makeLink(QStringLiteral(".."), root + QStringLiteral("/parent"));
        makeDir(root + QStringLiteral("/sub"));
        // Leads back to the top of the tree, so following it would go round in circles.
        makeLink(root, root + QStringLiteral("/sub/top"));
        writeFile(root + QStringLiteral("/readonly"), "x");
        // Removing a file needs write permission on its folder and not on the file, so this one
        // must go like the others.
        QVERIFY(QFile::setPermissions(root + QStringLiteral("/readonly"), QFile::ReadOwner));
    }
}

} // namespace

class TestPurgedir : public QObject
{
    Q_OBJECT

private:
    // The folder HOME names, which differs from the home folder the password entry gives to a run.
    QString m_decoyHome;
    QStringList m_decoyBefore;

private slots:
    void initTestCase()
    {
        // Without the program or the preload library no run means anything, so a failure here
        // stops the whole test.
        QVERIFY(QFileInfo(TestEnvironment::buildDir() + QStringLiteral("/purgedir")).isExecutable());
        QVERIFY(QFileInfo::exists(qEnvironmentVariable("PURGEDIR_FAKEPW")));
        // HOME holds a cache too: the program must take the home folder
        // from the password database and leave this one alone.
        m_decoyHome = TestEnvironment::homeDir();
        buildTree(m_decoyHome + QLatin1Char('/') + kCache, QStringLiteral("nested"));
        // Taken once the tree is complete; cleanup() compares against it after each test and each
        // data row.
        m_decoyBefore = snapshot(m_decoyHome);
    }

    void cleanup()
    {
        QCOMPARE(snapshot(m_decoyHome), m_decoyBefore);
        // The odd names and one of the home paths contain a command that creates this file; it
        // appears if a name is ever passed to a shell.
        QVERIFY(!entryExists(TestEnvironment::rootDir() + QStringLiteral("/pwned")));
    }

    void removesTheStampedCache_data()
    {
        QTest::addColumn<QString>("homeName");
        QTest::addColumn<QString>("shape");
        QTest::newRow("empty cache") << "tester" << "empty";
        QTest::newRow("folders and files") << "tester" << "nested";
        QTest::newRow("odd names") << "tester" << "odd names";
        QTest::newRow("deep tree") << "tester" << "deep";
        QTest::newRow("wide folders") << "tester" << "wide";
        QTest::newRow("fifo, links, read-only file") << "tester" << "special entries";
        // The quote, the semicolon and the backticks would break or run as a command in a shell
        // line built from the path.
        QTest::newRow("shell characters in the home path")
            << "it's me; $(touch pwned) `touch pwned` & *" << "nested";
    }

    void removesTheStampedCache()
    {
        QFETCH(QString, homeName);
        QFETCH(QString, shape);
        const QString home = freshDir(homeName);
        // A neighbour of the cache that has to survive, so removing too much shows as clearly as
        // removing too little.
        writeFile(home + QStringLiteral("/keep.txt"), "keep");
        buildTree(home + QLatin1Char('/') + kCache, shape);
        // A failed check in buildTree only leaves that helper; running on a half-built tree would
        // give misleading results.
        if (QTest::currentTestFailed())
            return;

        const Run run = runPurgedir(encoded(home));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.rc, 0);
        verifyStampedPath(run, home);
        QVERIFY(!entryExists(run.path));
        // Covers the original name too: nothing but the neighbour is left, under either name.
        QCOMPARE(snapshot(home), QStringList{QStringLiteral("keep.txt|file:keep")});
        QVERIFY(!entryExists(QFileInfo(home).path() + QStringLiteral("/pwned")));
    }

    void missingCacheReportsMinusOne()
    {
        const QString home = freshDir(QStringLiteral("tester"));
        writeFile(home + QStringLiteral("/keep.txt"), "keep");

        const Run run = runPurgedir(encoded(home));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(run.exitCode, 0);
        // With nothing to move the printed value is -1, while the process still ends normally with
        // 0.
        QCOMPARE(run.rc, -1);
        // Checks the raw bytes as well, independent of the pattern runPurgedir uses to take the
        // line apart.
        QVERIFY(run.output.endsWith("=======execValue====-1\n"));
        verifyStampedPath(run, home);
        QCOMPARE(snapshot(home), QStringList{QStringLiteral("keep.txt|file:keep")});
    }

    void withoutAUsableHomeNothingIsTouched_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("pwHome");
        QTest::newRow("no password entry") << std::optional<QByteArray>();
        QTest::newRow("empty home folder") << std::optional<QByteArray>(QByteArray());
        // The child runs in the temporary root, where this folder lies.
        QTest::newRow("relative home folder") << std::optional<QByteArray>(QByteArray("relhome"));
    }

    void withoutAUsableHomeNothingIsTouched()
    {
        QFETCH(std::optional<QByteArray>, pwHome);
        // The place a relative "relhome" would lead to from the child's working folder. With a
        // real cache there, a program that accepts the relative path is caught by the snapshot.
        const QString relativeCache = TestEnvironment::rootDir() + QStringLiteral("/relhome/") + kCache;
        buildTree(relativeCache, QStringLiteral("nested"));
        const QStringList before = snapshot(relativeCache);

        const Run run = runPurgedir(pwHome);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.rc, -1);
        // Without a usable home folder the line is still printed, with nothing between its two
        // markers.
        QCOMPARE(run.path, QString());
        QCOMPARE(snapshot(relativeCache), before);
    }

    void linksAreRemovedButNotFollowed()
    {
        const QString outside = freshDir(QStringLiteral("outside"));
        writeFile(outside + QStringLiteral("/file.txt"), "outside file");
        makeDir(outside + QStringLiteral("/sub"));
        writeFile(outside + QStringLiteral("/sub/deep.txt"), "outside deep");
        const QStringList outsideBefore = snapshot(outside);

        const QString home = freshDir(QStringLiteral("tester"));
        const QString cache = home + QLatin1Char('/') + kCache;
        makeDir(cache + QStringLiteral("/nested"));
        makeLink(outside, cache + QStringLiteral("/to-dir"));
        makeLink(outside + QStringLiteral("/file.txt"), cache + QStringLiteral("/to-file"));
        makeLink(outside + QStringLiteral("/sub"), cache + QStringLiteral("/nested/to-sub"));
        // The target is worked out from "nested", the folder that holds the link, because that is
        // where it will be resolved.
        makeLink(QDir(cache + QStringLiteral("/nested")).relativeFilePath(outside), cache + QStringLiteral("/nested/relative"));
        // Shows that the relative link really reaches the outside folder; a dangling one would
        // leave it untouched in any case and prove nothing.
        QVERIFY(QFileInfo(cache + QStringLiteral("/nested/relative/file.txt")).isFile());
        // A second name for the same file. Removing the name leaves the outside file whole, but
        // emptying the file first would show in its snapshot.
        QVERIFY(::link(encoded(outside + QStringLiteral("/file.txt")).constData(),
                       encoded(cache + QStringLiteral("/hard")).constData()) == 0);

        const Run run = runPurgedir(encoded(home));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(snapshot(outside), outsideBefore);
        QCOMPARE(run.rc, 0);
        QVERIFY(!entryExists(run.path));
        QVERIFY(!entryExists(cache));
    }

    void aCacheThatIsALinkIsRemovedAsALink()
    {
        const QString outside = freshDir(QStringLiteral("outside"));
        writeFile(outside + QStringLiteral("/file.txt"), "outside file");
        const QStringList outsideBefore = snapshot(outside);
        const QString home = freshDir(QStringLiteral("tester"));
        // Here the cache itself is the link, so both the move and the removal have to act on the
        // link and not on the folder behind it.
        makeLink(outside, home + QLatin1Char('/') + kCache);

        const Run run = runPurgedir(encoded(home));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(snapshot(outside), outsideBefore);
        QCOMPARE(run.rc, 0);
        QVERIFY(!entryExists(run.path));
        // The filter includes System so that a dangling link left behind would count as an entry.
        QVERIFY(QDir(home).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    }

    void anEarlierStampIsLeftAlone_data()
    {
        QTest::addColumn<bool>("withCache");
        QTest::newRow("beside a current cache") << true;
        QTest::newRow("without a current cache") << false;
    }

    void anEarlierStampIsLeftAlone()
    {
        QFETCH(bool, withCache);
        const QString home = freshDir(QStringLiteral("tester"));
        // One stamp in the past and one far in the future, so neither age nor order makes a
        // stamped folder fair game.
        for (const char* stamp : {"20200101000000", "99991231235959"})
            buildTree(home + QLatin1Char('/') + kCache + QLatin1String(stamp), QStringLiteral("nested"));
        // Taken before the current cache is built, so the same list is right for both rows: the
        // new cache must vanish and the old ones must stay.
        const QStringList before = snapshot(home);
        if (withCache)
            buildTree(home + QLatin1Char('/') + kCache, QStringLiteral("nested"));

        const Run run = runPurgedir(encoded(home));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(run.rc, withCache ? 0 : -1);
        verifyStampedPath(run, home);
        QCOMPARE(snapshot(home), before);
    }

    void whatCannotBeRemovedStaysUnderTheStamp()
    {
        const QString home = freshDir(QStringLiteral("tester"));
        const QString cache = home + QLatin1Char('/') + kCache;
        buildTree(cache, QStringLiteral("nested"));
        makeDir(cache + QStringLiteral("/locked"));
        writeFile(cache + QStringLiteral("/locked/kept"), "kept");
        // Root is bound by no permission: the run is made as "nobody".
        QVERIFY(Unprivileged::handOver(home));
        // Without write permission the folder can be listed and entered, but the file in it cannot
        // be removed. The file then keeps "locked" from being removed, and that in turn the
        // stamped folder.
        QVERIFY(QFile::setPermissions(cache + QStringLiteral("/locked"),
                                      QFile::ReadOwner | QFile::ExeOwner));

        Limits limits;
        limits.unprivileged = true;
        // The message about the file is expected on standard error and compared below.
        limits.quiet = false;
        const Run run = runPurgedir(encoded(home), limits);
        // Done before the early return, so the tree can be cleared away even after a failed run.
        // The folder has moved with the cache, hence the path from the output.
        QVERIFY(QFile::setPermissions(run.path + QStringLiteral("/locked"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.rc, -1); // something is left
        // Names just the file that resisted, and not the two folders that stay because of it.
        QCOMPARE(run.error, QByteArray("purgedir: not removed: ") + encoded(run.path) + "/locked/kept\n");
        // The rest of the tree is gone: one failure does not stop the removal. "locked/kept" comes
        // first because "/" sorts before "|".
        QCOMPARE(snapshot(run.path), (QStringList{QStringLiteral("locked/kept|file:kept"),
                                                  QStringLiteral("locked|dir")}));
    }

    void anEntryWithTheStampedNameStays_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("a folder") << true;
        QTest::newRow("a file") << false;
    }

    void anEntryWithTheStampedNameStays()
    {
        QFETCH(bool, folder);
        const QString home = freshDir(QStringLiteral("tester"));
        const QString cache = home + QLatin1Char('/') + kCache;
        buildTree(cache, QStringLiteral("nested"));
        // Every stamp the run can take is already there.
        const QDateTime now = QDateTime::currentDateTimeUtc().addSecs(kZoneOffsetSecs);
        // Thirteen names, from two seconds back to ten ahead, so the run meets a taken name if it
        // reads its clock within about ten seconds.
        for (int second = -2; second <= 10; ++second) {
            // Adding the offset to a UTC time and printing it as UTC gives the wall clock of
            // kZone, which is what the child puts in its stamp.
            const QString taken = cache + now.addSecs(second).toString(QStringLiteral("yyyyMMddHHmmss"));
            if (folder)
                buildTree(taken, QStringLiteral("nested"));
            else
                writeFile(taken, "someone else's");
        }
        const QStringList before = snapshot(home);

        const Run run = runPurgedir(encoded(home));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(run.exitCode, 0);
        // The program does not try another name: the cache stays where it was, and the entry in
        // the way keeps its content.
        QCOMPARE(run.rc, -1);
        verifyStampedPath(run, home);
        QCOMPARE(snapshot(home), before);
    }

    void deepCacheWithFewDescriptors()
    {
        const QString home = freshDir(QStringLiteral("tester"));
        const QString cache = home + QLatin1Char('/') + kCache;
        makeDir(cache);
        // Far more levels than the 64 descriptors allowed below, so holding one open for each
        // level on the way down would fail.
        QVERIFY(makeChain(cache, 1000));
        writeFile(home + QStringLiteral("/keep.txt"), "keep");

        Limits limits;
        limits.openFiles = 64;
        const Run run = runPurgedir(encoded(home), limits);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(run.rc, 0);
        QVERIFY(!entryExists(run.path));
        QCOMPARE(snapshot(home), QStringList{QStringLiteral("keep.txt|file:keep")});
    }

    void timeStamp_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("single digits padded")
            << QDateTime(QDate(2025, 3, 7), QTime(9, 5, 2)) << "20250307090502";
        // December is 11 in std::tm and the year 99, so both offsets have to be added back.
        QTest::newRow("last second of a year")
            << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)) << "19991231235959";
        QTest::newRow("midnight") << QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)) << "20000101000000";
    }

    void timeStamp()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, stamp);
        // Zeroed first because only six fields are set. The year counts from 1900 and the month
        // from 0: the first row becomes 125 and 2 and must print as 2025 and 03.
        std::tm broken{};
        broken.tm_year = time.date().year() - 1900;
        broken.tm_mon = time.date().month() - 1;
        broken.tm_mday = time.date().day();
        broken.tm_hour = time.time().hour();
        broken.tm_min = time.time().minute();
        broken.tm_sec = time.time().second();
        QCOMPARE(QString::fromStdString(get_time_stamp(broken)), stamp);
    }

    void filePath_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("separator added") << "/Users/a" << "b" << "/Users/a/b";
        QTest::newRow("separator kept") << "/Users/a/" << "b" << "/Users/a/b";
        // The root already ends in a separator, which must not be doubled.
        QTest::newRow("root") << "/" << "b" << "/b";
        // 20001 characters, so a result cut to a fixed size shows.
        const QString longDir = QLatin1Char('/') + QString(20000, QLatin1Char('d'));
        QTest::newRow("longer than any fixed buffer") << longDir << "b" << longDir + "/b";
    }

    void filePath()
    {
        QFETCH(QString, dir);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(QString::fromStdString(get_file_path(dir.toStdString(), name.toStdString())), path);
    }

    void entryKinds_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("dir");
        QTest::addColumn<bool>("file");
        QTest::newRow("folder") << "folder" << true << false;
        QTest::newRow("file") << "file" << false << true;
        // Links are neither folder nor file here, whatever they lead to; that is what keeps a
        // removal from entering them.
        QTest::newRow("link to a folder") << "to-folder" << false << false;
        QTest::newRow("link to a file") << "to-file" << false << false;
        QTest::newRow("fifo") << "fifo" << false << false;
        // A missing entry gives false twice and not an error.
        QTest::newRow("missing") << "missing" << false << false;
    }

    void entryKinds()
    {
        QFETCH(QString, entry);
        QFETCH(bool, dir);
        QFETCH(bool, file);
        const QString root = freshDir(QStringLiteral("kinds"));
        makeDir(root + QStringLiteral("/folder"));
        writeFile(root + QStringLiteral("/file"), "x");
        makeLink(root + QStringLiteral("/folder"), root + QStringLiteral("/to-folder"));
        makeLink(root + QStringLiteral("/file"), root + QStringLiteral("/to-file"));
        QVERIFY(::mkfifo(encoded(root + QStringLiteral("/fifo")).constData(), 0600) == 0);

        const QByteArray path = encoded(root + QLatin1Char('/') + entry);
        QCOMPARE(is_dir(path.constData()), dir);
        QCOMPARE(is_file(path.constData()), file);
    }

    void specialNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("special");
        QTest::newRow("dot") << "." << true;
        QTest::newRow("dot dot") << ".." << true;
        // Begins with both special names, so a check of the first characters alone would wrongly
        // skip it, as it would "..a".
        QTest::newRow("three dots") << "..." << false;
        QTest::newRow("hidden") << ".a" << false;
        QTest::newRow("dot dot name") << "..a" << false;
        QTest::newRow("empty") << "" << false;
    }

    void specialNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, special);
        QCOMPARE(is_special_dir(name.toLatin1().constData()), special);
    }

    void deleteFileEmptiesAFolderAndKeepsIt()
    {
        const QString root = freshDir(QStringLiteral("folder"));
        buildTree(root, QStringLiteral("nested"));
        // Given a real folder, the function removes what is in it, at all levels, and leaves the
        // folder itself to the caller.
        delete_file(encoded(root).constData());
        QVERIFY(QFileInfo(root).isDir());
        QCOMPARE(snapshot(root), QStringList());
    }

    void deleteFileRemovesALinkAndNotItsTarget()
    {
        const QString target = freshDir(QStringLiteral("target"));
        buildTree(target, QStringLiteral("nested"));
        const QStringList before = snapshot(target);
        const QString link = TestEnvironment::rootDir() + QStringLiteral("/link-to-target");
        makeLink(target, link);
        // Given a link to a folder, it removes the link itself; treating it as a folder would
        // empty the target.
        delete_file(encoded(link).constData());
        QVERIFY(!entryExists(link));
        QCOMPARE(snapshot(target), before);
    }
};

TIDRA_TEST_MAIN(TestPurgedir)
#include "tst_purgedir.moc"
