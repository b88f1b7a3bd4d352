/*
 * Tests the update check from the version question to the download address, against a
 * LoopbackServer that plays the endpoint. A test sets replies by request target, runs a
 * libAutoUpdate or an AutoUpdate dialog, then compares the shown text, the buttons, the opened
 * addresses and the exact list of requests. init() makes a new server for each row and points the
 * client at it, so replies have to be set after that and before the client asks. The last test
 * uses raw sockets instead, because it needs an answer without end and a count of the bytes sent.
 */
#include "AutoUpdate.h"
#include "Delays.h"
#include "HttpGet.h"
#include "KVStyleButton.h"
#include "LoopbackServer.h"
#include "TestEnvironment.h"
#include "UrlCatcher.h"
#include "libAutoUpdate.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <fcntl.h>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {
// The longest a wait may take, in milliseconds, not a delay: the QTRY macros go on as soon as
// their condition holds.
const int kWait = 30000;
// The targets hold path and query exactly as the server logs them. They serve both as keys for
// setReply() and as expected entries of requests(), so the two can't drift apart.
const QString kVer = QStringLiteral("/verinfo.php?pid=" TIDRA_PRODUCT_CODE "&type=ver");
const QString kInfo = QStringLiteral("/verinfo.php?pid=" TIDRA_PRODUCT_CODE "&type=info");
const QString kPLink = QStringLiteral("/verinfo.php?pid=" TIDRA_PRODUCT_CODE "&type=plink");
const QString kExInfo = QStringLiteral("/verinfo.php?pid=" TIDRA_PRODUCT_CODE "&type=exinfo");
const QString kNotes = QStringLiteral("/whatsnew.txt");
const QString kDownload = QStringLiteral("https://downloads.example.com/tidradesk-6.0.0.5.dmg");
// One text for many causes: a refused status, an oversized or empty body, a time-out and an
// unusable description address all end in it.
const QString kFailure =
    QStringLiteral("Could not check for updates. Please check your network connection and try again later.");

// An answer without end on the loopback interface, sent from a thread of its
// own as fast as the client takes it in; counts what went out.
class EndlessServer
{
public:
    // The listener is ready before the thread starts, so a client may connect as soon as the
    // constructor returns.
    EndlessServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The zeroed address asks for port 0, which lets the system choose a free one;
        // getsockname() then writes the chosen port back into the same structure. If one of the
        // three calls fails, m_port stays 0.
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(m_listener, 1) == 0
            && ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~EndlessServer()
    {
        // The flag is set before the shutdown, which wakes a thread still waiting in accept(). A
        // thread in the send loop sees the flag after at most one poll() of 50 ms. The listener is
        // closed only after the join, so its descriptor can't be reused while serve() may still
        // need it.
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/endless").arg(m_port); }
    // Counts what the kernel has accepted, including bytes still in the socket buffers, so it can
    // be ahead of what the client has read.
    qint64 sent() const { return m_sent; }
    // The client takes nothing in: the connection is full and the sender waits.
    bool blocked() const { return m_blocked; }
    // The client has hung up (or the ceiling was reached): nothing more goes out.
    bool over() const { return m_over; }

private:
    // Runs on m_thread and serves a single client. It waits for a request, sends the head and then
    // chunks until the client hangs up, the ceiling is reached or the destructor sets m_stop.
    // Progress is told to the test's thread through the atomics alone.
    void serve()
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        char request[4096];
        if (::recv(client, request, sizeof request, 0) > 0) {
            // There is no Content-Length, so the body ends only with the connection and the client
            // can't refuse it by an announced size; it has to count what arrives.
            const QByteArray head("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
            const QByteArray chunk(64 * 1024, '7');
            // MSG_NOSIGNAL turns a client that hung up into an error return; otherwise SIGPIPE
            // would end the whole test program.
            bool open = ::send(client, head.constData(), head.size(), MSG_NOSIGNAL) > 0;
            ::fcntl(client, F_SETFL, ::fcntl(client, F_GETFL) | O_NONBLOCK);
            while (open && !m_stop && m_sent < kCeiling) {
                // The socket no longer blocks here, so a full connection comes back as EAGAIN and
                // can be reported through m_blocked instead of holding the thread inside send().
                const ssize_t n = ::send(client, chunk.constData(), chunk.size(), MSG_NOSIGNAL);
                if (n > 0) {
                    m_sent += n;
                    continue;
                }
                // EAGAIN means only that the buffer is full and keeps the connection open. Another
                // error, such as the one after a hang-up, ends the loop.
                open = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
                m_blocked = open;
                pollfd writable{client, POLLOUT, 0};
                // Waits for room in slices of 50 ms so that m_stop is noticed. A hang-up also ends
                // poll(), and the next send() then fails and tells the two apart.
                while (open && !m_stop && ::poll(&writable, 1, 50) == 0) {
                }
                m_blocked = false;
            }
        }
        m_over = true;
        ::close(client);
    }

    // 512 MiB, so the sending ends even if a client reads on without a limit of its own.
    static constexpr qint64 kCeiling = 512LL * 1024 * 1024;
    int m_listener = -1;
    quint16 m_port = 0;
    // Shared by the serving thread and the test's thread, hence atomic. m_listener and m_port need
    // no such care: they are written before the thread starts.
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    std::atomic<bool> m_blocked{false};
    std::atomic<bool> m_over{false};
    std::thread m_thread;
};

// Every network thread of this process (Qt names them "QNetworkAccessManager
// thread") is asleep: none of them is reading, nor about to.
bool networkThreadsAsleep()
{
    // Stays false when no network thread is found, so a look taken before the thread exists, or
    // after it has ended, does not pass for a reader that has stopped.
    bool any = false;
    QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        // Linux keeps 15 characters of a thread name, so "QNetworkAccessM" is what remains of it
        // to match. A thread that ended since the folder was listed can't be opened and is
        // skipped.
        if (!comm.open(QIODevice::ReadOnly) || !comm.readAll().startsWith("QNetworkAccessM"))
            continue;
        QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
        // A network thread whose state can't be read counts as awake, so doubt never ends the wait
        // in endlessReplyIsRefusedUnread() early.
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        // The state follows the name in parentheses.
        const int close = line.lastIndexOf(')');
        // In "12 (QNetworkAccessM) S 1" a blank follows the last ')' and then the state, hence
        // close + 2. The last parenthesis is taken because a thread name may contain one itself. S
        // is a sleep waiting for an event; a single thread in another state, such as R for
        // running, settles the answer.
        if (close < 0 || line.mid(close + 2, 1) != "S")
            return false;
        any = true;
    }
    return any;
}
} // namespace

class TestAutoUpdate : public QObject
{
    Q_OBJECT

private:
    // Replaced by init() and dropped by cleanup(), so neither replies nor the request log pass
    // from one row to the next.
    std::unique_ptr<LoopbackServer> m_server;
    // Catches tidra-helper too, so that an opened custom scheme from
    // unsafeDownloadAddressIsIgnored() would show up in urls instead of going to the desktop.
    UrlCatcher m_catcher{{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"), QStringLiteral("tidra-helper")}};

    // The endpoint answers a newer version whose notes lie on the server.
    void serveNewerVersion()
    {
        m_server->setReply(kVer, "6.0.0.5");
        m_server->setReply(kInfo, (m_server->base() + kNotes).toUtf8());
        m_server->setReply(kNotes, "Faster erase.\nNew device models.");
        m_server->setReply(kPLink, kDownload.toUtf8());
    }

    static QLabel* textOf(AutoUpdate& dialog)
    {
        return dialog.findChild<QLabel*>(QStringLiteral("label_what_new_text"));
    }
    static KVStyleButton* button(AutoUpdate& dialog, const char* name)
    {
        return dialog.findChild<KVStyleButton*>(QLatin1String(name));
    }
    int countOf(const QString& target) const { return m_server->requests().count(target); }

private slots:
    void init()
    {
        // A full-length time-out: loopback replies never hit it.
        Delays::setScale(1.0);
        m_server.reset(new LoopbackServer);
        QVERIFY(m_server->isListening());
        // The service base and the allowed schemes are static and outlast a row. Setting both here
        // also undoes the narrower list that unsafeDescriptionAddressIsNotFetched() leaves behind.
        libAutoUpdate::SetServiceBase(m_server->base());
        // The local server speaks plain http.
        libAutoUpdate::SetAllowedSchemes({QStringLiteral("https"), QStringLiteral("http")});
        m_catcher.urls.clear();
    }

    void cleanup()
    {
        m_server.reset();
        // The scale is global as well; 0.001 is the default of TestEnvironment.
        Delays::setScale(0.001);
    }

    void versionRule_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("newer");
        QTest::newRow("next build") << "6.0.0.5" << true;
        QTest::newRow("two-digit build") << "6.0.0.10" << true;
        QTest::newRow("two-digit major") << "10.0.0.0" << true;
        QTest::newRow("shorter, newer") << "6.0.1" << true;
        QTest::newRow("major only") << "7" << true;
        QTest::newRow("longer, newer") << "6.0.0.4.1" << true;
        QTest::newRow("same") << "6.0.0.4" << false;
        QTest::newRow("same, line break") << "6.0.0.4\r\n" << false;
        QTest::newRow("same, blanks") << "  6.0.0.4 " << false;
        QTest::newRow("same, longer") << "6.0.0.4.0" << false;
        QTest::newRow("older") << "6.0.0.3" << false;
        QTest::newRow("older major") << "5.9.9.99" << false;
        // From here on the text is no plain dotted number and must not count as newer, even where
        // it begins with a higher one: 7..0 and +7 would win if the odd part were let through.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("words") << "latest" << false;
        QTest::newRow("letter in a part") << "6.0.0.5a" << false;
        QTest::newRow("empty part") << "7..0" << false;
        QTest::newRow("signed") << "+7" << false;
    }

    void versionRule()
    {
        QFETCH(QString, version);
        QFETCH(bool, newer);
        QCOMPARE(libAutoUpdate::IsNewerVersion(version), newer);
    }

    void versionRequestReachesTheEndpoint()
    {
        // The signal hands the body on with its line break; IsNewerVersion() is what copes with it
        // and then finds 10 above 4 in the last part.
        m_server->setReply(kVer, "6.0.0.10\n");
        libAutoUpdate client;
        QSignalSpy spy(&client, &libAutoUpdate::signalGetInfo);
        // Key 0 asks for the version, and the same number comes back as the first argument of the
        // signal.
        QCOMPARE(client.getInfo(libAutoUpdate::ProductCode(), 0), 0);
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, kWait);
        QCOMPARE(m_server->requests(), QStringList{kVer});
        QVERIFY(kVer.endsWith(QStringLiteral("verinfo.php?pid=" TIDRA_PRODUCT_CODE "&type=ver")));
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
        QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("6.0.0.10\n"));
        QVERIFY(libAutoUpdate::IsNewerVersion(spy.at(0).at(1).toString()));
    }

    // Qt's network layer (with its bearer polling) is gone once no request
    // is under way, and comes back for the next one.
    void networkLayerGoesWhenTheCheckEnds_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("answered");
        QTest::newRow("answered") << 200 << true;
        QTest::newRow("refused") << 404 << false;
    }

    void networkLayerGoesWhenTheCheckEnds()
    {
        QFETCH(int, status);
        QFETCH(bool, answered);
        m_server->setReply(kVer, "6.0.0.10\n", status);
        libAutoUpdate client;
        QSignalSpy info(&client, &libAutoUpdate::signalGetInfo);
        QSignalSpy failed(&client, &libAutoUpdate::signalGetFailed);
        // Two rounds on one client show both halves of the rule: the manager goes when a check
        // ends, and the next check brings one back.
        for (int round = 1; round <= 2; ++round) {
            QCOMPARE(client.getInfo(libAutoUpdate::ProductCode(), 0), 0);
            QVERIFY(!client.findChildren<QNetworkAccessManager*>().isEmpty());
            // Either signal ends a round, 200 through info and 404 through failed, so the sum
            // equals the round number in both rows.
            QTRY_COMPARE_WITH_TIMEOUT(info.count() + failed.count(), round, kWait);
            // Waited for, since the manager may still exist when the signal is raised.
            QTRY_VERIFY_WITH_TIMEOUT(client.findChildren<QNetworkAccessManager*>().isEmpty(), kWait);
        }
        QCOMPARE(info.count(), answered ? 2 : 0);
        QCOMPARE(m_server->requests(), (QStringList{kVer, kVer}));
    }

    void repliesAreTypedByTheirAddress_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QList<int>>("types");
        // Path and query decide the type together: type=info gives 1 and type=plink gives 4. An
        // address not recognised as a question counts as content and raises the signal twice, with
        // 100 and then with -1. The last row has a known key, but under another path, so it is
        // content too.
        QTest::newRow("info") << kInfo << QList<int>{1};
        QTest::newRow("plink") << kPLink << QList<int>{4};
        QTest::newRow("content") << kNotes << QList<int>{100, -1};
        QTest::newRow("unknown key") << QStringLiteral("/verinfo.php?pid=43&type=beta") << QList<int>{100, -1};
        QTest::newRow("no type") << QStringLiteral("/verinfo.php?pid=43") << QList<int>{100, -1};
        QTest::newRow("key elsewhere") << QStringLiteral("/notes.php?type=plink") << QList<int>{100, -1};
    }

    void repliesAreTypedByTheirAddress()
    {
        QFETCH(QString, target);
        QFETCH(QList<int>, types);
        m_server->setReply(target, "body\0after zero");
        libAutoUpdate client;
        QSignalSpy spy(&client, &libAutoUpdate::signalGetInfo);
        client.getInfo(m_server->base() + target);
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), types.size(), kWait);
        for (int i = 0; i < types.size(); ++i) {
            QCOMPARE(spy.at(i).at(0).toInt(), types.at(i));
            QCOMPARE(spy.at(i).at(1).toString(), QStringLiteral("body")); // cut at the zero byte
        }
    }

    void newerVersionWalksToTheDownload()
    {
        serveNewerVersion();
        AutoUpdate dialog;
        // The client is a child of the dialog and exists before show(), so the spy is in place
        // before a reply can be handled.
        QSignalSpy replies(dialog.findChild<libAutoUpdate*>(), &libAutoUpdate::signalGetInfo);
        dialog.show();
        // Replies need the event loop, which has not run since show(), so the waiting state can be
        // compared without a race.
        QCOMPARE(textOf(dialog)->text(), QStringLiteral("Checking for update now, please wait...  "));
        QVERIFY(!button(dialog, "pushButton_update")->isEnabled());
        QVERIFY(!button(dialog, "pushButton_skip")->isEnabled());

        QTRY_COMPARE_WITH_TIMEOUT(textOf(dialog)->text(), QStringLiteral("Faster erase.\nNew device models."), kWait);
        QCOMPARE(textOf(dialog)->textFormat(), Qt::PlainText);
        QTRY_COMPARE_WITH_TIMEOUT(countOf(kPLink), 1, kWait);
        // The whole walk in order: the version, the address of the notes, the notes, the download
        // address. An extra or repeated request would fail here.
        QCOMPARE(m_server->requests(), (QStringList{kVer, kInfo, kNotes, kPLink}));
        // The download address has arrived once its reply is typed.
        QTRY_VERIFY_WITH_TIMEOUT(!replies.isEmpty() && replies.last().at(0).toInt() == 4, kWait);
        QVERIFY(button(dialog, "pushButton_update")->isEnabled());
        QVERIFY(button(dialog, "pushButton_skip")->isEnabled());

        QTest::mouseClick(button(dialog, "pushButton_update"), Qt::LeftButton);
        // Compared without a wait: the catcher has the address by the time the click returns.
        // Unlike a click before the address is known, this one leaves the dialog open.
        QCOMPARE(m_catcher.urls, QList<QUrl>{QUrl(kDownload)});
        QVERIFY(dialog.isVisible());
    }

    void olderOrEqualVersionIsNoUpdate_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::newRow("same") << QByteArray("6.0.0.4");
        QTest::newRow("same with line break") << QByteArray("6.0.0.4\n");
        QTest::newRow("older") << QByteArray("6.0.0.3");
    }

    void olderOrEqualVersionIsNoUpdate()
    {
        QFETCH(QByteArray, version);
        m_server->setReply(kVer, version);
        AutoUpdate dialog;
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(textOf(dialog)->text(), QStringLiteral("No update is available."), kWait);
        QVERIFY(button(dialog, "pushButton_skip")->isEnabled());
        QVERIFY(!button(dialog, "pushButton_update")->isEnabled());
        // The walk ends with the first answer; neither the notes nor the download address is asked
        // for.
        QCOMPARE(m_server->requests(), QStringList{kVer});
    }

    void unsafeDownloadAddressIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("plink");
        QTest::newRow("file") << QByteArray("file:///etc/passwd");
        QTest::newRow("custom scheme") << QByteArray("tidra-helper://run?cmd=rm");
        // The scheme is an allowed one, but the address names no host, so a look at the scheme
        // alone would let it through.
        QTest::newRow("no host") << QByteArray("https:relative/path");
    }

    void unsafeDownloadAddressIsIgnored()
    {
        QFETCH(QByteArray, plink);
        serveNewerVersion();
        m_server->setReply(kPLink, plink);
        AutoUpdate dialog;
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(countOf(kPLink), 1, kWait);
        // A wait, because the button is still enabled while the download question is open and goes
        // off once the address is refused.
        QTRY_VERIFY_WITH_TIMEOUT(!button(dialog, "pushButton_update")->isEnabled(), kWait);
        QVERIFY(button(dialog, "pushButton_skip")->isEnabled());
        QCOMPARE(textOf(dialog)->text(), QStringLiteral("Faster erase.\nNew device models."));
        // A disabled button ignores clicks, so the slot is called by name to show that it opens
        // nothing either. invokeMethod() returns false if there is no such slot, which keeps this
        // check from passing for nothing.
        QVERIFY(QMetaObject::invokeMethod(&dialog, "slotUpdateLink"));
        QVERIFY(m_catcher.urls.isEmpty());
    }

    void unsafeDescriptionAddressIsNotFetched_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("httpsOnly");
        QTest::newRow("file") << "file:///etc/hosts" << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/notes" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        // Left empty because the address holds the port of the server that init() makes later, for
        // the row itself; the test fills it in.
        QTest::newRow("plain http, https only") << "" << true;
    }

    void unsafeDescriptionAddressIsNotFetched()
    {
        QFETCH(QString, address);
        QFETCH(bool, httpsOnly);
        serveNewerVersion();
        if (httpsOnly) {
            // The program's own rule: only https addresses from the replies.
            libAutoUpdate::SetAllowedSchemes({QStringLiteral("https")});
            // The same address works in the other tests, so here it is the narrowed scheme list
            // alone that rules it out.
            address = m_server->base() + kNotes;
        }
        m_server->setReply(kInfo, address.toUtf8());
        AutoUpdate dialog;
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(textOf(dialog)->text(), kFailure, kWait);
        QVERIFY(button(dialog, "pushButton_skip")->isEnabled());
        QVERIFY(!button(dialog, "pushButton_update")->isEnabled());
        QCOMPARE(m_server->requests(), (QStringList{kVer, kInfo}));
    }

    void hostileReplyEndsInAClearState_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("kind");
        // Two steps times five kinds make ten rows, such as "version: empty" and "description:
        // silent".
        for (const QString& target : {kVer, kNotes}) {
            const QByteArray step = target == kVer ? "version: " : "description: ";
            for (const char* kind : {"10 MB", "binary", "empty", "silent", "error status"})
                QTest::newRow(step + kind) << target << QString::fromLatin1(kind);
        }
    }

    void hostileReplyEndsInAClearState()
    {
        QFETCH(QString, target);
        QFETCH(QString, kind);
        serveNewerVersion();
        if (kind == QLatin1String("10 MB")) {
            // Digits only, so nothing but the size sets this body apart from a version such as 7.
            m_server->setReply(target, QByteArray(10 * 1024 * 1024, '7'));
        } else if (kind == QLatin1String("binary")) {
            m_server->setReply(target, QByteArray("\xff\xfe\x89PNG\r\n\x1a\n\xc3\x28\x80\x81", 14));
        } else if (kind == QLatin1String("empty")) {
            m_server->setReply(target, QByteArray());
        } else if (kind == QLatin1String("error status")) {
            // The body would pass as a newer version; the status has to outweigh it.
            m_server->setReply(target, "6.0.0.9", 500);
        } else {
            // Without an answer only the client's time-out ends the check. Six seconds at a scale
            // of 0.2 are thirty at full scale, as long as kWait itself, so without the smaller
            // scale the time-out would race with the wait below.
            m_server->setSilent(target);
            Delays::setScale(0.2); // a time-out of six seconds
        }
        AutoUpdate dialog;
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(textOf(dialog)->text(), kFailure, kWait);
        QVERIFY(button(dialog, "pushButton_skip")->isEnabled());
        QVERIFY(!button(dialog, "pushButton_update")->isEnabled());
        // Whichever of the two steps fails, the walk must not go on to the download question.
        QCOMPARE(countOf(kPLink), 0);
        QTest::mouseClick(button(dialog, "pushButton_skip"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }

    void compressedRepliesAreNotInflated()
    {
        // 20 MB of text in a 20 kB deflate stream, sent although not asked for.
        const QByteArray deflated = qCompress(QByteArray(20 * 1024 * 1024, '7'), 9).mid(4);
        // The mid(4) above drops the length that qCompress() puts in front and leaves the bare
        // zlib stream, which is what HTTP calls deflate.
        m_server->setReply(kVer, deflated, 200, "Content-Encoding: deflate\r\n");
        libAutoUpdate client;
        QSignalSpy replies(&client, &libAutoUpdate::signalGetInfo);
        QSignalSpy failures(&client, &libAutoUpdate::signalGetFailed);
        client.getInfo(libAutoUpdate::ProductCode(), 0);
        // A failure and no reply: the encoded body is neither inflated nor handed on as it came.
        QTRY_COMPARE_WITH_TIMEOUT(failures.count(), 1, kWait);
        QCOMPARE(replies.count(), 0);
        // Lower case, as header names may come in either. The line break in the search ties the
        // match to the start of a header line.
        const QByteArray head = m_server->requestHeads().value(0).toLower();
        QVERIFY2(head.contains("\r\naccept-encoding: identity"), head.constData());
        QVERIFY(!head.contains("gzip") && !head.contains("deflate"));
    }

    void onlyAnOkReplyIsContent_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("headers");
        QTest::newRow("moved") << 301 << QByteArray("Location: https://elsewhere.example.com/\r\n");
        QTest::newRow("found") << 302 << QByteArray("Location: /verinfo.php\r\n");
        QTest::newRow("multiple choices") << 300 << QByteArray();
        QTest::newRow("partial content") << 206 << QByteArray("Content-Range: bytes 0-6/100\r\n");
        QTest::newRow("non-authoritative") << 203 << QByteArray();
    }

    void onlyAnOkReplyIsContent()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, headers);
        serveNewerVersion();
        // The body is a newer version in each row, so the status alone decides; 203 and 206 show
        // that even other codes of success don't pass.
        m_server->setReply(kVer, "6.0.0.9", status, headers);
        AutoUpdate dialog;
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(textOf(dialog)->text(), kFailure, kWait);
        // One request in the log also shows that the redirect to a path on this same server was
        // not followed.
        QCOMPARE(m_server->requests(), QStringList{kVer});
    }

    void descriptionAddressOfTheEndpointEnds_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("itself") << kInfo;
        QTest::newRow("the version question") << kVer;
        QTest::newRow("the other description question") << kExInfo;
        QTest::newRow("the download question") << kPLink;
    }

    void descriptionAddressOfTheEndpointEnds()
    {
        QFETCH(QString, target);
        serveNewerVersion();
        // Together with the next line this can form a ring: in the kExInfo row kInfo names
        // kExInfo, which names kInfo again. A client that followed such addresses would never come
        // to an end.
        m_server->setReply(kExInfo, (m_server->base() + kInfo).toUtf8());
        m_server->setReply(kInfo, (m_server->base() + target).toUtf8());
        AutoUpdate dialog;
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(textOf(dialog)->text(), kFailure, kWait);
        // No request left open: nothing more can follow.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.findChildren<QNetworkReply*>().isEmpty(), kWait);
        // The named question is not asked, although its scheme is allowed and its host is the
        // endpoint's own.
        QCOMPARE(m_server->requests(), (QStringList{kVer, kInfo}));
        QVERIFY(button(dialog, "pushButton_skip")->isEnabled());
    }

    void closingEndsEveryRequest()
    {
        serveNewerVersion();
        m_server->setSilent(kNotes);
        AutoUpdate dialog;
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(countOf(kNotes), 1, kWait);
        // The notes are held back, so a reply object is open now; without this check the empty
        // list after closing would prove nothing.
        QVERIFY(!dialog.findChildren<QNetworkReply*>().isEmpty());
        dialog.close();
        // Two seconds are far below the thirty of the full-length time-out, so it is the closing
        // that ends the request.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.findChildren<QNetworkReply*>().isEmpty(), 2000);
        // From now on the notes would be answered, so a client that asked again after closing
        // would leave a fourth entry in the log.
        m_server->setReply(kNotes, "late");
        // The asker the dialog dropped on closing is gone: nothing is left to ask again.
        QVERIFY(QTest::qWaitFor([&] { return dialog.findChildren<libAutoUpdate*>().isEmpty(); }, kWait));
        QCOMPARE(m_server->requests(), (QStringList{kVer, kInfo, kNotes}));
    }

    void downloadAddressIsOpenedIntact_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("international host") << QStringLiteral("https://例え.jp/tidradesk.dmg");
        QTest::newRow("UTF-8 path") << QStringLiteral("https://downloads.example.com/ダウンロード/tidradesk-6.0.0.5.dmg");
        QTest::newRow("Cyrillic query") << QStringLiteral("https://downloads.example.com/get?name=программа");
    }

    void downloadAddressIsOpenedIntact()
    {
        QFETCH(QString, address);
        serveNewerVersion();
        // Sent as raw UTF-8, neither percent-encoded nor in punycode, so decoding the reply as
        // another character set would change the opened address.
        m_server->setReply(kPLink, address.toUtf8());
        AutoUpdate dialog;
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(button(dialog, "pushButton_update")->isEnabled() && countOf(kPLink) == 1, kWait);
        // No open reply means the download address has come in. A click before that would close
        // the dialog and open nothing, as updateBeforeTheAddressClosesTheDialog() shows.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.findChildren<QNetworkReply*>().isEmpty(), kWait);
        QTest::mouseClick(button(dialog, "pushButton_update"), Qt::LeftButton);
        QCOMPARE(m_catcher.urls, QList<QUrl>{QUrl(address)});
        QCOMPARE(m_catcher.urls.value(0).host(), QUrl(address).host());
    }

    void updateBeforeTheAddressClosesTheDialog()
    {
        serveNewerVersion();
        // Keeps the download question open, so the button is enabled while there is no address
        // yet.
        m_server->setSilent(kPLink);
        AutoUpdate dialog;
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(countOf(kPLink), 1, kWait);
        QVERIFY(button(dialog, "pushButton_update")->isEnabled());
        QTest::mouseClick(button(dialog, "pushButton_update"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(m_catcher.urls.isEmpty());
    }

    void makersHtmlIsSanitised()
    {
        serveNewerVersion();
        m_server->setReply(kNotes, "<html><head><title>t</title></head><body><p style=\"color:red\">New <b>fast</b> erase"
                                   "</p><script>alert(1)</script><img src=\"file:///etc/x\">"
                                   "<a href=\"file:///etc/passwd\">more</a></body></html>");
        AutoUpdate dialog;
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(textOf(dialog)->textFormat(), Qt::RichText, kWait);
        // The paragraph loses its style, title and script go together with their content, the
        // image vanishes and the link leaves only its text. The notes may be rich text at all
        // because they come from the service base; htmlFromElsewhereIsPlainText() has the other
        // case.
        QCOMPARE(textOf(dialog)->text(), QStringLiteral("<p>New <b>fast</b> erase</p>more"));
    }

    void htmlFromElsewhereIsPlainText()
    {
        serveNewerVersion();
        // Reaches the same server under another name than the service base uses. The origin is
        // judged by the host as written, not by the machine behind it.
        const QString elsewhere = QStringLiteral("http://localhost:%1").arg(m_server->serverPort()) + kNotes;
        m_server->setReply(kInfo, elsewhere.toUtf8());
        m_server->setReply(kNotes, "<b>bold</b>");
        AutoUpdate dialog;
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(textOf(dialog)->text(), QStringLiteral("<b>bold</b>"), kWait);
        QCOMPARE(textOf(dialog)->textFormat(), Qt::PlainText);
    }

    void sanitizedHtml_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("shown");
        QTest::newRow("kept tags lose attributes") << "<P onclick=x>a<BR/>b</P>" << "<p>a<br>b</p>";
        // The blank in the closing tag must not hide it, or the rest of the text would be lost or
        // the script's content shown.
        QTest::newRow("script with attributes") << "x<script type=\"a\">evil()</script >y" << "xy";
        QTest::newRow("style") << "<style>p{}</style>z" << "z";
        QTest::newRow("comment") << "a<!-- <b> -->b" << "ab";
        QTest::newRow("image and link") << "<img src=a.png><a href=\"x\">t</a>" << "t";
        // An angle bracket before a blank opens no tag, so it is escaped and the text after it is
        // kept.
        QTest::newRow("stray angle") << "1 < 2" << "1 &lt; 2";
        // Decoding the entities would turn text about a tag into a real one.
        QTest::newRow("entities stay") << "&lt;b&gt;" << "&lt;b&gt;";
    }

    void sanitizedHtml()
    {
        QFETCH(QString, html);
        QFETCH(QString, shown);
        QCOMPARE(AutoUpdate::SanitizedHtml(html), shown);
    }

    void endlessReplyIsRefusedUnread()
    {
        EndlessServer server;
        HttpGet client;
        QSignalSpy finished(&client, &HttpGet::signalGetFinished);
        QSignalSpy failed(&client, &HttpGet::signalGetFailed);
        client.get(server.url());
        // Runs the event loop until the answer has begun, since the loop below handles no events
        // and could not get the request out.
        QTRY_VERIFY_WITH_TIMEOUT(server.sent() > 0, kWait);
        // The GUI thread busy, as on a loaded machine, while the answer keeps
        // coming: what the network thread takes in meanwhile is bounded. It is
        // busy until the network thread has stopped reading with the answer
        // waiting on the connection (the sender blocked, the thread asleep, in
        // a row of looks), the client has hung up, or the bound is passed.
        const qint64 bound = 32 * 1024 * 1024;
        // Two minutes (30000 * 4 ms) as a last way out, should none of the other three conditions
        // end the loop.
        QDeadlineTimer hang(kWait * 4);
        int stoppedLooks = 0;
        while (server.sent() < bound && !server.over() && stoppedLooks < 20 && !hang.hasExpired()) {
            // Twenty looks in a row, 5 ms apart, make about 100 ms of standstill. One look that
            // finds the sender at work or a network thread awake starts the count at 0 again, so a
            // short pause between two reads is not taken for the end.
            stoppedLooks = server.blocked() && networkThreadsAsleep() ? stoppedLooks + 1 : 0;
            QThread::msleep(5);
        }
        QVERIFY(!hang.hasExpired());
        // Events are handled again from here, so the client can see what has piled up and refuse
        // it.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWait);
        QCOMPARE(failed.at(0).at(1).toString(), QStringLiteral("The reply is too large."));
        QCOMPARE(finished.count(), 0);
        // Looked at once more, since the sender may have gone on while the refusal was under way.
        // The bound of 32 MiB has to cover the socket buffers too, as sent() includes them.
        QVERIFY2(server.sent() < bound, qPrintable(QString::number(server.sent())));
    }
};

TIDRA_TEST_MAIN(TestAutoUpdate)
#include "tst_autoupdate.moc"
