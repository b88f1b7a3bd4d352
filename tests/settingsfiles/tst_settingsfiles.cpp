// The files the program reads ("Level", "clean.ini", "CleanSizeConfig.ini",
// "config.ini" beside the executable, "./Nofile.qss" in the working folder):
// each is read only when it is a regular file of a bounded size. A FIFO, a
// link to a device or an oversized file is left unread, as a missing file.

#include "AppPaths.h"
#include "BoundedFile.h"
#include "CommonTools.h"
#include "ImageCompressionFinshed.h"
#include "LargeFilesCleanView.h"
#include "LevelFile.h"
#include "OneKeyClearPageIndex.h"
#include "TestEnvironment.h"
#include "UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
enum Kind { Plain, Fifo, DeviceLink, Oversized };

// Feeds a FIFO once someone opens it for reading (until stopped): the
// reader gets `content` and an end of file.
class FifoFeeder
{
public:
    FifoFeeder(const QString& path, const QByteArray& content)
        : m_thread([this, path, content] {
              const QByteArray name = QFile::encodeName(path);
              while (!m_stop) {
                  const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd < 0) {
                      std::this_thread::yield();
                      continue;
                  }
                  ssize_t written = ::write(fd, content.constData(), size_t(content.size()));
                  Q_UNUSED(written)
                  ::close(fd);
                  return;
              }
          })
    {
    }
    ~FifoFeeder()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Puts `content` at `path` as the given kind.
bool plant(const QString& path, Kind kind, const QByteArray& content)
{
    QFile::remove(path);
    switch (kind) {
    case Fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case DeviceLink:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Plain:
    case Oversized: {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return false;
        // Sparse zeros after the content take no room on disk.
        return kind == Plain || file.resize(BoundedFile::MaxBytes + 1);
    }
    }
    return false;
}

QString besideProgram(const char* name)
{
    return AppPaths::executableDir() + QLatin1Char('/') + QLatin1String(name);
}
} // namespace

class TestSettingsFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A feeder that meets a reader gone at once must not end the run.
        std::signal(SIGPIPE, SIG_IGN);
    }

    void onlyRegularFilesOfBoundedSizeAreRead_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("read");
        const char* const files[] = {"Level", "clean.ini", "CleanSizeConfig.ini", "config.ini", "Nofile.qss"};
        for (const char* file : files) {
            QTest::newRow(qPrintable(QStringLiteral("%1 plain").arg(file))) << file << int(Plain) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 FIFO").arg(file))) << file << int(Fifo) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 oversized").arg(file))) << file << int(Oversized) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 link to /dev/zero").arg(file)))
                << file << int(DeviceLink) << false;
        }
    }

    void onlyRegularFilesOfBoundedSizeAreRead()
    {
        QFETCH(QString, file);
        QFETCH(int, kind);
        QFETCH(bool, read);
        QTemporaryDir work;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work.path()));
        struct Restore
        {
            QString folder;
            ~Restore() { QDir::setCurrent(folder); }
        } restore{previous};

        // Each file with what its reader shows when it reads it.
        QByteArray content;
        QString path;
        std::function<bool()> wasRead;
        if (file == QLatin1String("Level")) {
            content = "2";
            path = LevelFile::Path();
            wasRead = [] { return LevelFile::StartupLevel(1) == 2; };
        } else if (file == QLatin1String("clean.ini")) {
            content = "[dev1]\nWeChatSpaceSize=5\n";
            path = besideProgram("clean.ini");
            wasRead = [] {
                std::vector<DEV_HISTORY_RECORD> records;
                CommonTools::ReadDevHistoryRecord(records);
                return !records.empty();
            };
        } else if (file == QLatin1String("CleanSizeConfig.ini")) {
            content = "[dev1]\nAllCleanSize=5\n";
            path = besideProgram("CleanSizeConfig.ini");
            wasRead = [] {
                std::vector<tagLCInfo> records;
                CommonTools::ReadTimeConfig(records);
                return !records.empty();
            };
        } else if (file == QLatin1String("config.ini")) {
            content = "[OneClick]\nHarvellLink=https://tool.example/\n";
            path = besideProgram("config.ini");
            wasRead = [] {
                UrlCatcher urls;
                ImageCompressionFinshed page(nullptr, ePageCompressDone);
                page.slotHarvellLink();
                return !urls.urls.isEmpty();
            };
        } else {
            content = "QTableView { color: red; }";
            path = QDir::current().filePath(QStringLiteral("Nofile.qss"));
            wasRead = [] {
                LargeFilesCleanView page;
                return !page.findChild<QTableView*>()->styleSheet().isEmpty();
            };
        }
        QVERIFY(plant(path, Kind(kind), content));
        {
            std::unique_ptr<FifoFeeder> feeder(kind == Fifo ? new FifoFeeder(path, content) : nullptr);
            QCOMPARE(wasRead(), read);
        }
        // The program's creation and writing of its files leaves what was
        // planted alone and never waits on it (a FIFO without a reader
        // blocks a writer's open: if it does, a reader frees it).
        std::atomic<bool> written{false};
        std::thread writer([&] {
            if (file == QLatin1String("Level")) {
                LevelFile::CreateDefault();
                LevelFile::Write(0);
            } else {
                CommonTools::MakeFile(path);
            }
            written = true;
        });
        const bool finished = QTest::qWaitFor([&] { return written.load(); }, 20000);
        if (!finished) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            writer.join();
            ::close(fd);
        } else {
            writer.join();
        }
        QVERIFY(finished);
        const QFileInfo planted(path);
        QCOMPARE(planted.isSymLink(), kind == DeviceLink);
        if (kind == Fifo) {
            struct stat info;
            QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
            QVERIFY(S_ISFIFO(info.st_mode));
        }
        QFile::remove(path);
    }
};

TIDRA_TEST_MAIN(TestSettingsFiles)
#include "tst_settingsfiles.moc"
