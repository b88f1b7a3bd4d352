/*
 * Exercises the path, file, copy and SHA-1 functions against real files. init gives each test and
 * each data row a fresh numbered folder in m_dir, so leftovers of one case do not reach the next.
 * Tests build their trees with TreeHelper, make their calls and then look at the disk again, often
 * at a neighbour that must have survived. Functions ending in A take narrow strings and those
 * ending in W wide ones; several path functions are held to the same results in both forms, while
 * a number of wide file functions are pinned to fixed placeholder answers.
 */
#include "RestrictedProcess.h"
#include "TestEnvironment.h"
#include "TreeHelper.h"

#include "CSha1.h"
#include "CTreeRemover.h"
#include "std_file.h"
#include "std_objc.h"
#include "std_path.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

using namespace TreeHelper;

namespace {

// Turns the raw digest bytes into hex text, which QCOMPARE can print readably on a mismatch.
QString digestHex(const CSha1::Digest& digest)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest.data()), int(digest.size())).toHex());
}

// Runs body with the working directory set to folder.
template <typename Body>
void inFolder(const QString& folder, Body body)
{
    // Relative paths in body resolve against folder, and the old directory comes back afterwards
    // so that later tests are unaffected. A failing QVERIFY inside a lambda returns from the
    // lambda only, so the restore still runs.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    body();
    QDir::setCurrent(previous);
}

// Cuts prefix.size() characters off each item without comparing them, so every item has to lie
// below prefix. With a prefix ending in "/w/", the item ".../w/a/b" becomes "a/b".
QStringList toList(const std::vector<std::string>& items, const QString& prefix)
{
    QStringList list;
    for (const std::string& item : items)
        list << QString::fromStdString(item).mid(prefix.size());
    return list;
}

} // namespace

// A slot ending in _data fills a table, and the slot of the same name without that ending runs
// once for each row of it.
class TestCmdexecFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void formatPath_data();
    void formatPath();
    void removeAndAddSlash_data();
    void removeAndAddSlash();
    void parentAndName_data();
    void parentAndName();
    void existence();
    void driveStubsAndExePath();

    void deleteDirRemovesTree_data();
    void deleteDirRemovesTree();
    void deleteDirMissingAndEmptyPath();
    void deleteDirLinkToDirectory_data();
    void deleteDirLinkToDirectory();
    void deleteDirNeverFollowsInnerLinks();
    void deleteDirSpecialNames_data();
    void deleteDirSpecialNames();
    void deleteDirDeepTree();
    void deleteDirLongPath();
    void deleteDirRefusesDotNames();
    void deleteDirLeavesWhatItCannotRemove();
    void deleteFileAndEmptyDir();

    void ensureDirExist();
    void walkListsDepthFirst();
    void sizesCountLinksThemselves();
    void readAndWriteBuffers();
    void copyFile();
    void copyAndRenameDirectories();
    void nativeCopyReplacesDestination();
    void nativeCopyFailureKeepsDestination();
    void loadTextTemplate();

    void sha1Vectors_data();
    void sha1Vectors();
    void sha1Helpers();
    void wideTwinsArePlaceholders();

private:
    // The folder of the running case, without a trailing slash, so tests append "/name".
    QString m_dir;
    // Counts up over the whole run and is not reset, which keeps the folder names distinct; the
    // first case gets "case1".
    int m_case = 0;
};

// Qt Test calls this before each test function and again before each data row.
void TestCmdexecFiles::init()
{
    m_dir = TestEnvironment::rootDir() + QStringLiteral("/case%1").arg(++m_case);
    makeDir(m_dir);
}

void TestCmdexecFiles::formatPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("formatted");
    QTest::newRow("backslashes are name characters") << "C:\\a\\b" << "C:\\a\\b";
    QTest::newRow("double") << "/a//b" << "/a/b";
    QTest::newRow("triple") << "/a///b" << "/a/b";
    QTest::newRow("five trailing") << "link/////" << "link/";
    QTest::newRow("mixed run") << "a\\//\\\\b\\" << "a\\/\\\\b\\";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("clean") << "/usr/local" << "/usr/local";
}

void TestCmdexecFiles::formatPath()
{
    QFETCH(QString, path);
    QFETCH(QString, formatted);
    // The functions change the string in place, so each form gets a copy of its own.
    std::string narrow = path.toStdString();
    STD_PATH_FormatA(narrow);
    QCOMPARE(QString::fromStdString(narrow), formatted);
    std::wstring wide = path.toStdWString();
    STD_PATH_FormatW(wide);
    QCOMPARE(QString::fromStdWString(wide), formatted);
}

// Text of at most one character comes back unchanged from both functions: "/" keeps its slash, as
// the root would otherwise turn into an empty path, and "a" gains none. In longer text the whole
// trailing run counts as one slash, so "a//" gives "a" and "a/".
void TestCmdexecFiles::removeAndAddSlash_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("added");
    QTest::newRow("folder") << "a/b/" << "a/b" << "a/b/";
    QTest::newRow("no slash") << "a/b" << "a/b" << "a/b/";
    QTest::newRow("root") << "/" << "/" << "/";
    QTest::newRow("two trailing") << "a//" << "a" << "a/";
    QTest::newRow("three trailing") << "link///" << "link" << "link/";
    QTest::newRow("one character") << "a" << "a" << "a";
    QTest::newRow("empty") << "" << "" << "";
}

void TestCmdexecFiles::removeAndAddSlash()
{
    QFETCH(QString, path);
    QFETCH(QString, removed);
    QFETCH(QString, added);
    std::string narrow = path.toStdString();
    STD_PATH_RemoveSlashA(narrow);
    QCOMPARE(QString::fromStdString(narrow), removed);
    // The call above changed narrow, so the second function starts again from the original path.
    narrow = path.toStdString();
    STD_PATH_AddSlashA(narrow);
    QCOMPARE(QString::fromStdString(narrow), added);
    std::wstring wide = path.toStdWString();
    STD_PATH_RemoveSlashW(wide);
    QCOMPARE(QString::fromStdWString(wide), removed);
    wide = path.toStdWString();
    STD_PATH_AddSlashW(wide);
    QCOMPARE(QString::fromStdWString(wide), added);
}

// The split is at the last slash. "a/b/" therefore has the parent "a/b" and an empty name, and
// "/a" has a parent that is empty but still counts as found. Without a slash the parent call fails
// and the name is empty, not the whole text.
void TestCmdexecFiles::parentAndName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("hasParent");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("name");
    QTest::newRow("three levels") << "a/b/c" << true << "a/b" << "c";
    QTest::newRow("trailing slash") << "a/b/" << true << "a/b" << "";
    QTest::newRow("plain name") << "name" << false << "untouched" << "";
    QTest::newRow("top level") << "/a" << true << "" << "a";
    QTest::newRow("backslash inside a name") << "a/b\\c" << true << "a" << "b\\c";
}

void TestCmdexecFiles::parentAndName()
{
    QFETCH(QString, path);
    QFETCH(bool, hasParent);
    QFETCH(QString, parent);
    QFETCH(QString, name);
    // The preset value shows whether a failing call writes to its output; the "plain name" row
    // expects it back unchanged.
    std::string out = "untouched";
    QCOMPARE(STD_PATH_GetUpFolderA(path.toStdString(), out), hasParent);
    QCOMPARE(QString::fromStdString(out), parent);
    QCOMPARE(QString::fromStdString(STD_PATH_GetNameA(path.toStdString())), name);
    std::wstring wide = L"untouched";
    QCOMPARE(STD_PATH_GetUpFolderW(path.toStdWString(), wide), hasParent);
    QCOMPARE(QString::fromStdWString(wide), parent);
    QCOMPARE(QString::fromStdWString(STD_PATH_GetNameW(path.toStdWString())), name);
}

void TestCmdexecFiles::existence()
{
    makeDir(m_dir + "/sub");
    QVERIFY(STD_PATH_ExistA(local(m_dir + "/sub")));
    QVERIFY(STD_PATH_ExistA(local(m_dir + "/sub/")));
    // The backslash belongs to the name, so this asks for an entry beside the case folder, which
    // does not exist, and not for sub inside it.
    QVERIFY(!STD_PATH_ExistA(local(m_dir + "\\sub")));
    QVERIFY(!STD_PATH_ExistA(local(m_dir + "/none")));
    QVERIFY(!STD_PATH_ExistA(""));
    // The wide form answers false even for the root directory.
    QVERIFY(!STD_PATH_ExistW(L"/"));
    QCOMPARE(std::string(STD_PATH_GetDefaultSeparatorA()), std::string("/"));
}

void TestCmdexecFiles::driveStubsAndExePath()
{
    std::string drive = "untouched";
    // The drive functions report false or a size of 0 and leave their outputs as they were.
    QVERIFY(!STD_PATH_GetMaximumFreeSpaceDiskA(drive));
    QCOMPARE(drive, std::string("untouched"));
    std::vector<std::string> drives{"x"};
    QVERIFY(!STD_PATH_GetAllDriverPathA(drives));
    QCOMPARE(drives.size(), size_t(1));
    QCOMPARE(STD_PATH_GetDriverByteSizeA("/"), 0LL);

    const std::string exe = STD_PATH_GetExeDirA();
    // The result is the full path of the executable, file name included, and not just its folder;
    // the wide form gives an empty string.
    QCOMPARE(QString::fromStdString(exe), QCoreApplication::applicationFilePath());
    QVERIFY(STD_PATH_GetExeDirW().empty());
}

void TestCmdexecFiles::deleteDirRemovesTree_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("plain") << "";
    QTest::newRow("trailing slash") << "/";
    QTest::newRow("doubled slashes") << "//";
}

// The tree holds nested folders, a hidden file and an empty folder, so a removal that skips one of
// these kinds fails. The sibling shows that nothing beside the tree is touched, whatever slashes
// end the path.
void TestCmdexecFiles::deleteDirRemovesTree()
{
    QFETCH(QString, suffix);
    const QString tree = m_dir + "/tree";
    makeFile(tree + "/f");
    makeFile(tree + "/a/b/c/g");
    makeFile(tree + "/a/.hidden");
    makeDir(tree + "/empty");
    makeFile(m_dir + "/sibling");
    QVERIFY(STD_FILE_DeleteDirA(local(tree + suffix)));
    QVERIFY(!present(tree));
    QVERIFY(present(m_dir + "/sibling"));
}

void TestCmdexecFiles::deleteDirMissingAndEmptyPath()
{
    // Nothing to remove counts as success, whether only the last part is missing or its parent
    // too.
    QVERIFY(STD_FILE_DeleteDirA(local(m_dir + "/none")));
    QVERIFY(STD_FILE_DeleteDirA(local(m_dir + "/none/deeper")));
    makeFile(m_dir + "/kept");
    // An empty path must not come to mean the working directory. The case folder is entered first,
    // so "kept" would be the file to disappear if it did.
    inFolder(m_dir, [] { QVERIFY(STD_FILE_DeleteDirA("")); });
    QVERIFY(present(m_dir + "/kept"));
    QVERIFY(STD_FILE_DeleteEmptyDirA(local(m_dir + "/none")));

    makeFile(m_dir + "/file");
    // A plain file is removed as well, not refused.
    QVERIFY(STD_FILE_DeleteDirA(local(m_dir + "/file")));
    QVERIFY(!present(m_dir + "/file"));
}

void TestCmdexecFiles::deleteDirLinkToDirectory_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("no slash") << "";
    QTest::newRow("one slash") << "/";
    QTest::newRow("two slashes") << "//";
    QTest::newRow("three slashes") << "///";
}

// With a slash after its name, a link to a folder resolves to the folder itself. The link has to
// go and the target's content has to stay for any number of slashes, so they may not reach the
// system call that inspects the path.
void TestCmdexecFiles::deleteDirLinkToDirectory()
{
    QFETCH(QString, suffix);
    makeFile(m_dir + "/target/keep");
    makeLink(m_dir + "/target", m_dir + "/link");
    QVERIFY(STD_FILE_DeleteDirA(local(m_dir + "/link" + suffix)));
    QVERIFY(!present(m_dir + "/link"));
    QCOMPARE(readFile(m_dir + "/target/keep"), QByteArray("x"));
}

// The links lie at the top of the tree and deeper in it, and point to a folder, a file, a nested
// folder and nothing at all. Each has to be unlinked as an entry of its own; following one would
// cost a "keep" file outside the tree.
void TestCmdexecFiles::deleteDirNeverFollowsInnerLinks()
{
    makeFile(m_dir + "/outside/keep");
    makeFile(m_dir + "/outside/sub/keep");
    makeFile(m_dir + "/tree/a/file");
    makeLink(m_dir + "/outside", m_dir + "/tree/dirlink");
    makeLink(m_dir + "/outside/keep", m_dir + "/tree/a/filelink");
    makeLink(m_dir + "/outside/sub", m_dir + "/tree/a/sublink");
    makeLink(m_dir + "/nowhere", m_dir + "/tree/dangling");
    QVERIFY(STD_FILE_DeleteDirA(local(m_dir + "/tree")));
    QVERIFY(!present(m_dir + "/tree"));
    QVERIFY(present(m_dir + "/outside/keep"));
    QVERIFY(present(m_dir + "/outside/sub/keep"));
}

// Each name would mean something else to a shell or an option parser: "*" would match the
// neighbours, "-rf" would read as options, and the semicolon would start a second command.
void TestCmdexecFiles::deleteDirSpecialNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("space") << "a b";
    QTest::newRow("quotes") << "a'b\"c";
    QTest::newRow("dollar") << "$HOME";
    QTest::newRow("semicolon") << "a;rm -rf b";
    QTest::newRow("leading dash") << "-rf";
    QTest::newRow("glob") << "*";
}

void TestCmdexecFiles::deleteDirSpecialNames()
{
    QFETCH(QString, name);
    makeFile(m_dir + "/" + name + "/inner");
    // These are the folders that a split or expanded name would hit: "a b" cut at the space would
    // remove a and b instead of the folder "a b".
    for (const char* other : {"a", "b", "c", "HOME", "rf"})
        makeFile(m_dir + "/" + other + "/keep");
    QVERIFY(STD_FILE_DeleteDirA(local(m_dir + "/" + name)));
    QVERIFY(!present(m_dir + "/" + name));
    for (const char* other : {"a", "b", "c", "HOME", "rf"})
        QVERIFY2(present(m_dir + "/" + other + "/keep"), other);
}

void TestCmdexecFiles::deleteDirDeepTree()
{
    makeDir(m_dir + "/deep");
    // Each level adds the two bytes "/d", so 5000 levels make a path of over 10000 bytes. That is
    // past PATH_MAX, 4096 on Linux, and the removal cannot name the deepest folders by their full
    // path.
    QVERIFY(makeDeepChain(m_dir + "/deep", 5000));
    makeFile(m_dir + "/outside");
    QVERIFY(STD_FILE_DeleteDirA(local(m_dir + "/deep")));
    QVERIFY(!present(m_dir + "/deep"));
    QVERIFY(present(m_dir + "/outside"));
}

void TestCmdexecFiles::deleteDirLongPath()
{
    // A path longer than PATH_MAX, reached through relative steps.
    QString path = m_dir;
    const QString component(200, QLatin1Char('n'));
    int fd = open(local(m_dir).c_str(), O_RDONLY | O_DIRECTORY);
    // 25 names of 200 characters, each with a slash, add 25 * 201 = 5025 characters to m_dir. The
    // folders are made relative to the one above, since the system refuses the full path in a
    // single call.
    for (int i = 0; i < 25; ++i) {
        QVERIFY(mkdirat(fd, local(component).c_str(), 0755) == 0);
        const int next = openat(fd, local(component).c_str(), O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = next;
        path += "/" + component;
    }
    QVERIFY(mkdirat(fd, "leaf", 0755) == 0);
    QVERIFY(mkdirat(fd, "kept", 0755) == 0);
    QVERIFY(path.size() > 4096);
    // The long path is handed over whole, so the function has to get through it in shorter steps.
    QVERIFY(STD_FILE_DeleteDirA(local(path + "/leaf")));
    struct stat st;
    // fd still refers to the deepest folder, which lets the check avoid the long path: leaf is
    // gone and its neighbour is not.
    QCOMPARE(fstatat(fd, "leaf", &st, AT_SYMLINK_NOFOLLOW), -1);
    QCOMPARE(fstatat(fd, "kept", &st, AT_SYMLINK_NOFOLLOW), 0);
    close(fd);
    QVERIFY(STD_FILE_DeleteDirA(local(m_dir + "/" + component)));
    QVERIFY(!present(m_dir + "/" + component));
}

void TestCmdexecFiles::deleteDirRefusesDotNames()
{
    makeFile(m_dir + "/sub/keep");
    // "sub/.." is the case folder and "sub/." is sub itself, so removing either would take a
    // folder that the last name does not spell out. The third path shows that a trailing slash
    // does not hide the dot.
    QVERIFY(!STD_FILE_DeleteDirA(local(m_dir + "/sub/..")));
    QVERIFY(!STD_FILE_DeleteDirA(local(m_dir + "/sub/.")));
    QVERIFY(!STD_FILE_DeleteDirA(local(m_dir + "/sub/./")));
    QVERIFY(present(m_dir + "/sub/keep"));
}

void TestCmdexecFiles::deleteDirLeavesWhatItCannotRemove()
{
    makeFile(m_dir + "/tree/locked/inner");
    makeFile(m_dir + "/tree/free/inner");
    // Root is bound by no permission: the removal runs as "nobody" then.
    QVERIFY(Unprivileged::handOver(m_dir));
    // Unlinking an entry needs write permission on the folder that holds it. With 0555 inner
    // cannot be removed, so locked and tree stay as well.
    chmod(local(m_dir + "/tree/locked").c_str(), 0555);
    const std::string tree = local(m_dir + "/tree");
    // The outcome comes back as a number: 0 is the expected course, 1 means the first removal
    // claimed success, 2 that the second did, and 3 that a path other than inner was named as left
    // over.
    const int result = Unprivileged::call([&] {
        if (STD_FILE_DeleteDirA(tree))
            return 1;
        // A second try names what stays.
        std::string left;
        if (CTreeRemover::remove(tree, &left))
            return 2;
        return left == tree + "/locked/inner" ? 0 : 3;
    });
    // The permission is restored before the checks, because a failing check returns at once and
    // would leave a folder that cannot be emptied.
    chmod(local(m_dir + "/tree/locked").c_str(), 0755);
    QCOMPARE(result, 0);
    QVERIFY(present(m_dir + "/tree/locked/inner"));
    // One failure does not stop the rest: free is removed although locked is not.
    QVERIFY(!present(m_dir + "/tree/free"));
}

void TestCmdexecFiles::deleteFileAndEmptyDir()
{
    makeFile(m_dir + "/full/file");
    makeDir(m_dir + "/empty");
    QVERIFY(!STD_FILE_DeleteEmptyDirA(local(m_dir + "/full")));
    QVERIFY(present(m_dir + "/full/file"));
    QVERIFY(STD_FILE_DeleteEmptyDirA(local(m_dir + "/empty")));
    QVERIFY(!present(m_dir + "/empty"));

    makeDir(m_dir + "/emptyAgain");
    QVERIFY(STD_FILE_DeleteFileA(local(m_dir + "/full//file")));
    // The file function also takes an empty folder. Unlike the directory function, it reports a
    // missing path as a failure.
    QVERIFY(STD_FILE_DeleteFileA(local(m_dir + "/emptyAgain")));
    QVERIFY(!STD_FILE_DeleteFileA(local(m_dir + "/none")));
}

void TestCmdexecFiles::ensureDirExist()
{
    inFolder(m_dir, [] {
        // Creates all three levels in one call, from a relative path with a trailing slash.
        QVERIFY(STD_FILE_EnsureDirExistA("one/two/three/"));
    });
    QVERIFY(QFileInfo(m_dir + "/one/two/three").isDir());
    struct stat st;
    QCOMPARE(stat(local(m_dir + "/one/two").c_str(), &st), 0);
    // A folder made on the way has mode 0755 less the umask: 0755 under 022, 0700 under 077. The
    // umask can be read only by setting it, so the lambda sets 0 and puts the old value back at
    // once.
    QCOMPARE(st.st_mode & 0777, mode_t(0755) & ~[] { const mode_t m = umask(0); umask(m); return m; }());
    QVERIFY(!STD_FILE_EnsureDirExistA(""));
    // A folder that already exists counts as success.
    QVERIFY(STD_FILE_EnsureDirExistA(local(m_dir + "/one")));
}

void TestCmdexecFiles::walkListsDepthFirst()
{
    makeFile(m_dir + "/w/a/inner");
    makeFile(m_dir + "/w/a/b/deep");
    makeFile(m_dir + "/w/top");
    makeLink(m_dir + "/w/a", m_dir + "/w/alink");
    // The file list and the size start out filled, because the walk has to append to the one and
    // add to the other without resetting them.
    std::vector<std::string> files{"pre"};
    std::vector<std::string> dirs;
    long long size = 10;
    QVERIFY(STD_FILE_GetDirInfoA(local(m_dir + "/w/"), files, dirs, size, true));
    QCOMPARE(files.front(), std::string("pre"));
    files.erase(files.begin());
    const QString prefix = m_dir + "/w/";
    QStringList fileList = toList(files, prefix);
    // The order of files is up to the file system, so they are sorted before comparing. The
    // folders are not, since a has to come before a/b.
    fileList.sort();
    // alink stands among the files and nothing beneath it is listed, so the link to a folder was
    // not entered.
    QCOMPARE(fileList, (QStringList{"a/b/deep", "a/inner", "alink", "top"}));
    QCOMPARE(toList(dirs, prefix), (QStringList{"a", "a/b"}));
    QVERIFY(size > 10);

    // A directory always comes before the entries beneath it.
    std::vector<std::string> all;
    QVERIFY(STD_FILE_GetDirFileListA(local(m_dir + "/w"), all));
    // The four are deep, inner, alink and top; the folders a and a/b are left out of this list.
    QCOMPARE(all.size(), size_t(4));

    makeDir(m_dir + "/holder/emptysub");
    QVERIFY(!STD_FILE_IsDirEmptyA(local(m_dir + "/holder")));
    QVERIFY(STD_FILE_IsDirEmptyA(local(m_dir + "/holder/emptysub")));
    // A missing path and a plain file also count as empty, so a true answer does not prove that
    // there is a folder.
    QVERIFY(STD_FILE_IsDirEmptyA(local(m_dir + "/none")));
    QVERIFY(STD_FILE_IsDirEmptyA(local(m_dir + "/w/top")));
    QVERIFY(!STD_FILE_GetDirInfoA(local(m_dir + "/none"), files, dirs, size, true));
}

void TestCmdexecFiles::sizesCountLinksThemselves()
{
    makeFile(m_dir + "/big", QByteArray(5000, 'b'));
    makeFile(m_dir + "/s/small", "12345");
    makeLink(m_dir + "/big", m_dir + "/s/link");
    // The size of a symbolic link is the byte length of its target path. The total is therefore 5
    // for small plus that length, and not plus the 5000 bytes of the file it points to.
    const long long linkSize = QFile::encodeName(m_dir + "/big").size();
    QCOMPARE(STD_FILE_GetDirSizeA(local(m_dir + "/s")), 5 + linkSize);
    // Given a plain file, the directory function finds 0 bytes, while the two file functions below
    // give its real size.
    QCOMPARE(STD_FILE_GetDirSizeA(local(m_dir + "/big")), 0LL);
    QCOMPARE(STD_FILE_GetFileSizeA(local(m_dir + "/big")), 5000);
    QCOMPARE(STD_FILE_CalcSizeA(local(m_dir + "/big")), 5000);
    QCOMPARE(STD_FILE_GetFileSizeA(local(m_dir + "/none")), 0);
}

void TestCmdexecFiles::readAndWriteBuffers()
{
    // No read gives a negative length, so -7 still being there proves that failed reads do not
    // write it.
    int length = -7;
    makeFile(m_dir + "/empty", QByteArray());
    // An empty file gives null just as a missing one does; the caller cannot tell them apart by
    // the result.
    QVERIFY(!STD_FILE_ReadBufA(local(m_dir + "/empty"), &length));
    QVERIFY(!STD_FILE_ReadBufA(local(m_dir + "/none"), &length));
    QCOMPARE(length, -7);

    // The zero byte in the middle shows that the given length decides what is written, not the end
    // of a C string.
    QVERIFY(STD_FILE_WriteBufA(local(m_dir + "//three"), "a\0c", 3));
    char* buffer = STD_FILE_ReadBufA(local(m_dir + "/three"), &length);
    QVERIFY(buffer);
    QCOMPARE(length, 3);
    // Four bytes are compared for a length of three: a zero follows the data and is not counted in
    // length.
    QCOMPARE(QByteArray(buffer, 4), QByteArray("a\0c\0", 4));
    // The caller owns the buffer and releases it with free, not delete[].
    std::free(buffer);

    // A length of 0 still creates the file and ignores the data.
    QVERIFY(STD_FILE_WriteBufA(local(m_dir + "/zero"), "ignored", 0));
    QVERIFY(QFileInfo(m_dir + "/zero").exists());
    QCOMPARE(QFileInfo(m_dir + "/zero").size(), 0);
    QVERIFY(!STD_FILE_WriteBufA(local(m_dir + "/none/file"), "x", 1));

    FILE* file = STD_FILE_OpenA(local(m_dir + "/three"), "rb");
    QVERIFY(file);
    std::fclose(file);
    QVERIFY(!STD_FILE_OpenA(local(m_dir + "/none"), "rb"));
}

void TestCmdexecFiles::copyFile()
{
    QByteArray content;
    // A block copied to the wrong place would show, because the 26-letter cycle does not fit the
    // usual block sizes: 4096 % 26 is 14.
    for (int i = 0; i < 10000; ++i)
        content += char('a' + i % 26);
    makeFile(m_dir + "/src", content);
    makeFile(m_dir + "/dst", "old content that is longer than nothing");
    QVERIFY(STD_FILE_CopyFileA(local(m_dir + "/src"), local(m_dir + "//dst"), true));
    QCOMPARE(readFile(m_dir + "/dst"), content);

    makeFile(m_dir + "/kept", "kept");
    // The missing source has to be noticed before the destination is truncated, or "kept" would be
    // lost.
    QVERIFY(!STD_FILE_CopyFileA(local(m_dir + "/none"), local(m_dir + "/kept"), true));
    QCOMPARE(readFile(m_dir + "/kept"), QByteArray("kept"));
    QVERIFY(!STD_FILE_SHFileOperationA(0, "a", "b"));
}

void TestCmdexecFiles::copyAndRenameDirectories()
{
    makeFile(m_dir + "/-src/a/file", "data");
    // The relative name puts the dash first in the argument, where a command would read it as
    // options. The space in "moved dir" checks that the name stays one argument.
    inFolder(m_dir, [] {
        int pid = 0;
        QVERIFY(STD_FILE_CopyDirA("-src/", "copy", &pid));
        // The copy reports a process id, yet -src is renamed right after it, so the call may not
        // return before the copy is complete.
        QVERIFY(pid > 0);
        QVERIFY(STD_FILE_RenameDirA("-src", "moved dir"));
    });
    QCOMPARE(readFile(m_dir + "/copy/a/file"), QByteArray("data"));
    QCOMPARE(readFile(m_dir + "/moved dir/a/file"), QByteArray("data"));
    QVERIFY(!present(m_dir + "/-src"));
    QVERIFY(!STD_FILE_CopyDirA(local(m_dir + "/none"), local(m_dir + "/none2"), nullptr));
}

void TestCmdexecFiles::nativeCopyReplacesDestination()
{
    makeFile(m_dir + "/src", "new");
    makeFile(m_dir + "/dst", "old");
    // The outcome is read from the disk, as no result is looked at here. With no source, the old
    // file has to stay.
    STD_OBJC_FILE_CopyFile(local(m_dir + "/none").c_str(), local(m_dir + "/dst").c_str());
    QCOMPARE(readFile(m_dir + "/dst"), QByteArray("old"));
    STD_OBJC_FILE_CopyFile(local(m_dir + "/src").c_str(), local(m_dir + "/dst").c_str());
    QCOMPARE(readFile(m_dir + "/dst"), QByteArray("new"));

    makeFile(m_dir + "/srcdir/sub/f", "tree");
    makeFile(m_dir + "/dstdir/stale", "stale");
    STD_OBJC_FILE_CopyFile(local(m_dir + "/srcdir").c_str(), local(m_dir + "/dstdir").c_str());
    QCOMPARE(readFile(m_dir + "/dstdir/sub/f"), QByteArray("tree"));
    // The folder is replaced, not merged, so a file found only in the old destination is gone.
    QVERIFY(!present(m_dir + "/dstdir/stale"));
    // The exact listing shows that no temporary or set-aside entry remains beside the destination.
    QCOMPARE(QDir(m_dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"dst", "dstdir", "src", "srcdir"}));
}

void TestCmdexecFiles::nativeCopyFailureKeepsDestination()
{
    // A named pipe cannot be copied, so copying this folder fails part-way.
    makeFile(m_dir + "/src/a", "a");
    QCOMPARE(mkfifo(local(m_dir + "/src/pipe").c_str(), 0600), 0);
    makeFile(m_dir + "/dst/precious", "precious");
    STD_OBJC_FILE_CopyFile(local(m_dir + "/src").c_str(), local(m_dir + "/dst").c_str());
    // The old folder may go only once the copy is complete. The listing then shows that the
    // half-made copy was cleared away.
    QCOMPARE(readFile(m_dir + "/dst/precious"), QByteArray("precious"));
    QCOMPARE(QDir(m_dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"dst", "src"}));
}

void TestCmdexecFiles::loadTextTemplate()
{
    // With two arguments "$$10" is no placeholder of its own: its first three characters match
    // "$$1" and the 0 stays, which gives "one0".
    makeFile(m_dir + "/t.txt", "<$$1|$$2|$$1|$$10>");
    QCOMPARE(STD_FILE_LoadTextTempleteA(local(m_dir), "t.txt", 2, "one", "two"),
             std::string("<one|two|one|one0>"));
    // A placeholder inside an earlier argument is replaced in turn.
    QCOMPARE(STD_FILE_LoadTextTempleteA(local(m_dir + "/"), "t.txt", 2, "[$$2]", "B"),
             std::string("<[B]|B|[B]|[B]0>"));
    // A missing template and an empty one both give an empty string.
    QCOMPARE(STD_FILE_LoadTextTempleteA(local(m_dir), "none.txt", 1, "x"), std::string());
    makeFile(m_dir + "/empty.txt", QByteArray());
    QCOMPARE(STD_FILE_LoadTextTempleteA(local(m_dir), "empty.txt", 0), std::string());
    QCOMPARE(STD_FILE_LoadTextTempleteW(L"/", L"t.txt", 0), std::string());
}

// The lengths are chosen around the 64-byte block. 448 bits are 56 bytes, and with the 0x80 byte
// and the 8-byte length that makes 65, so the padding spills into a second block. The last row
// feeds 1000 bytes 1000 times; 1000 % 64 is 40, so updates keep ending inside a block.
void TestCmdexecFiles::sha1Vectors_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<QString>("digest");
    QTest::newRow("empty") << QByteArray() << 1 << "da39a3ee5e6b4b0d3255bfef95601890afd80709";
    QTest::newRow("abc") << QByteArray("abc") << 1 << "a9993e364706816aba3e25717850c26c9cd0d89d";
    QTest::newRow("448 bits") << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq") << 1
                              << "84983e441c3bd26ebaae4aa1f95129e5e54670f1";
    QTest::newRow("896 bits") << QByteArray("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu")
                              << 1 << "a49b2446a02c645bf419f995b67091253a04a259";
    QTest::newRow("million a") << QByteArray(1000, 'a') << 1000 << "34aa973cd4c4daa4f61eeb2bdbad27316534016f";
}

void TestCmdexecFiles::sha1Vectors()
{
    QFETCH(QByteArray, message);
    QFETCH(int, repeat);
    QFETCH(QString, digest);
    CSha1 sha;
    for (int i = 0; i < repeat; ++i)
        sha.update(message.constData(), size_t(message.size()));
    QCOMPARE(digestHex(sha.finish()), digest);
    // The string function takes its message in one piece, so only rows with a single update can be
    // compared with it.
    if (repeat == 1)
        QCOMPARE(QString::fromStdString(STD_FILE_CalcStringSha1A(message.toStdString())), digest);
}

void TestCmdexecFiles::sha1Helpers()
{
    void* raw = nullptr;
    int rawLength = 0;
    QCOMPARE(STD_FILE_CalcSha1A("abc", 3, &raw, &rawLength), std::string("a9993e364706816aba3e25717850c26c9cd0d89d"));
    QCOMPARE(rawLength, 20);
    QCOMPARE(QByteArray(static_cast<char*>(raw), 20).toHex(), QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d"));
    // The function allocates the raw digest and the caller releases it, as an array of unsigned
    // char.
    delete[] static_cast<unsigned char*>(raw);

    // Domain and path are joined with a dash before hashing.
    QCOMPARE(STD_FILE_CalcDomainPathSha1A("AppDomain", "Documents/a.txt"),
             STD_FILE_CalcStringSha1A("AppDomain-Documents/a.txt"));

    makeFile(m_dir + "/abc", "abc");
    QVERIFY(STD_FILE_CalcFileSha1A(local(m_dir + "/abc"), raw, rawLength));
    QCOMPARE(QByteArray(static_cast<char*>(raw), 20).toHex(), QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d"));
    delete[] static_cast<unsigned char*>(raw);

    makeFile(m_dir + "/empty", QByteArray());
    // The earlier digest has been deleted, so raw starts again from null. Both presets then show
    // that a failing call writes neither output.
    raw = nullptr;
    rawLength = -1;
    // An empty file is refused, although the empty message has a digest, as the first vector
    // shows.
    QVERIFY(!STD_FILE_CalcFileSha1A(local(m_dir + "/empty"), raw, rawLength));
    QVERIFY(!raw);
    QCOMPARE(rawLength, -1);

    // The wide twin fills the raw digest and gives the (placeholder) empty text.
    QVERIFY(STD_FILE_CalcSha1W("abc", 3, &raw, &rawLength).empty());
    QCOMPARE(rawLength, 20);
    delete[] static_cast<unsigned char*>(raw);
}

void TestCmdexecFiles::wideTwinsArePlaceholders()
{
    std::vector<std::wstring> files{L"keep"};
    std::vector<std::wstring> dirs;
    long long size = 3;
    QVERIFY(!STD_FILE_GetDirInfoW(L"/", files, dirs, size, true));
    QCOMPARE(files.size(), size_t(1));
    QCOMPARE(size, 3LL);
    QVERIFY(!STD_FILE_OpenW(L"/etc/hostname", L"r"));
    // The root directory has entries and cannot be removed, yet both calls answer true, so these
    // results say nothing about the disk.
    QVERIFY(STD_FILE_IsDirEmptyW(L"/"));
    QVERIFY(STD_FILE_DeleteEmptyDirW(L"/"));
    // The narrow form answers true for a missing path, the wide one false.
    QVERIFY(!STD_FILE_DeleteDirW(L"/nonexistent"));
    QCOMPARE(STD_PATH_InitConfigFileW(L"a"), std::wstring(L"a"));
    QCOMPARE(STD_PATH_InitConfigFileA("a"), std::string("a"));
}

TIDRA_TEST_MAIN(TestCmdexecFiles)
#include "tst_cmdexec_files.moc"
