// The WeChat picture downloads against a loopback server, and the message
// label that lays out text and shows a downloaded emoji.

#include "CDefaultDownloadTask.h"
#include "CHeadDownload.h"
#include "CNetWorkManager.h"
#include "GeneratedPicture.h"
#include "LoopbackServer.h"
#include "PictureBudget.h"
#include "TestEnvironment.h"
#include "WeChatContentLabel.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {
// Milliseconds, the upper bound of a wait; a wait ends as soon as its condition holds. It has to
// outlast the downloader's own time-out, because slowServerFailsAndTheNextRuns waits for a failure
// that comes only when that time-out has passed.
const int kWait = 8000;

QByteArray Gif()
{
    static const unsigned char bytes[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                          0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04,
                                          0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                          0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    // The length is passed explicitly because the table holds zero bytes, at which a constructor
    // measuring a C string would stop.
    return QByteArray(reinterpret_cast<const char*>(bytes), int(sizeof(bytes)));
}

// Encodes a picture in memory. One flat colour compresses to very little, so Png(5000, 2) is a
// small body with a very wide picture, which separates the limit on dimensions from the limit on
// bytes.
QByteArray Png(int width = 8, int height = 8)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels; without the fill the encoded bytes could differ from
    // call to call.
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

QString Folder()
{
    return CNetWorkManager::ImageFolder();
}

// Every file below the program's folder, outside the picture folder.
QStringList FilesOutsideFolder()
{
    QStringList found;
    // Hidden files and subfolders are included, so a stray file counts wherever below the
    // program's folder it lands.
    QDirIterator it(TestEnvironment::appDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The slash after the folder keeps a sibling with a longer name from passing as inside:
        // with a folder "pics", "pics2/a.jpg" is still reported. Files ending in .xml are left out
        // of the result wherever they lie.
        if (!path.startsWith(Folder() + QLatin1Char('/')) && !path.endsWith(QLatin1String(".xml")))
            found << path;
    }
    return found;
}

// Gives bare names without paths. A folder that does not exist gives an empty list, so a test may
// compare with QStringList() even if the failed download never created the folder.
QStringList FilesInFolder()
{
    return QDir(Folder()).entryList(QDir::Files | QDir::Hidden);
}
} // namespace

// Drives the CHeadDownload singleton against a loopback server that is new for every test row, and
// checks the result signal, the record, the label and the files on disk against each other. A
// request names a record and a label; its result comes as SignalImageLoadEnd with success, path
// and label, the record receives the path, and the label settles on a PixType. The singleton
// outlives the single tests, so cleanup resets it and download counts are compared as differences.
// The later tests feed WeChatContentLabel directly, without any download.
class TestWeChatDownload : public QObject
{
    Q_OBJECT

private:
    // Exists only between init and cleanup; Url dereferences it and must not be used while a _data
    // function runs.
    std::unique_ptr<LoopbackServer> m_server;

    QString Url(const QString& path) const { return m_server->base() + path; }

    // Posts one avatar request and waits for its result.
    bool Fetch(WeChatSession* session, WeChatContentLabel* label)
    {
        CHeadDownload::GetInitance()->PostDownloadWeChatHeadImageTask(session, label);
        // PixLoaded also turns true for a failed download, so a true result means that the label
        // was answered, not that a picture came. Callers check success through the signal, the
        // record or PixType.
        return QTest::qWaitFor([label] { return label->PixLoaded(); }, kWait);
    }

private slots:
    // Qt Test calls this before every data row, not just once per function.
    void init()
    {
        m_server.reset(new LoopbackServer);
        // The checks compare the folder's whole content, so a file left by an earlier row would
        // make them fail.
        QDir(Folder()).removeRecursively();
    }

    void cleanup()
    {
        // The downloader drops its requests and remembered results while the server still stands;
        // only then is the server taken away.
        CHeadDownload::Reset();
        m_server.reset();
    }

    // Each row is one server reply together with the suffix the stored file must get. A row
    // expecting a failure varies one property of a reply that would otherwise succeed, so that
    // this property alone explains the failure.
    void replies_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<QString>("suffix");   // empty: the download fails

        QTest::newRow("gif") << QByteArray("image/gif") << 200 << Gif() << QByteArray() << ".gif";
        // The PNG is expected under .jpg: the suffix separates still pictures from animations and
        // does not name the encoding.
        QTest::newRow("png") << QByteArray("image/png") << 200 << Png() << QByteArray() << ".jpg";
        QTest::newRow("no type") << QByteArray() << 200 << Png() << QByteArray() << ".jpg";
        // The body is a valid PNG here and in the next row, so only the status can make the
        // download fail.
        QTest::newRow("404") << QByteArray("image/png") << 404 << Png() << QByteArray() << "";
        QTest::newRow("500") << QByteArray("image/png") << 500 << Png() << QByteArray() << "";
        // Status and content type both promise a picture, so the failure has to come from looking
        // at the body.
        QTest::newRow("not a picture") << QByteArray("image/png") << 200 << QByteArray("<html>hi</html>")
                                       << QByteArray() << "";
        // The body begins with a readable PNG and is longer than kMaxBytes by exactly that PNG's
        // size. Filler after a picture is no fault in itself, as the "below the cap" row of
        // unsizedReplies shows, so the size decides.
        QTest::newRow("oversized body") << QByteArray("image/png") << 200
                                        << (Png() + QByteArray(CDefaultDownloadTask::kMaxBytes, 'x'))
                                        << QByteArray() << "";
        // Only 5000 x 2 = 10000 pixels, so the long side is refused, not the area or the byte
        // count.
        QTest::newRow("oversized picture") << QByteArray("image/png") << 200 << Png(5000, 2) << QByteArray() << "";
        // The header lines go to the server complete, with their closing line break. This redirect
        // and the next lead away from HTTP and must end as failures.
        QTest::newRow("redirect to file") << QByteArray("image/png") << 302 << QByteArray()
                                          << QByteArray("Location: file:///etc/hostname\r\n") << "";
        QTest::newRow("redirect to ftp") << QByteArray("image/png") << 302 << QByteArray()
                                         << QByteArray("Location: ftp://127.0.0.1/a.png\r\n") << "";
    }

    void replies()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, headers);
        QFETCH(QString, suffix);
        m_server->setReply(QStringLiteral("/avatar"), body, status, headers, contentType);

        WeChatSession session;
        // A name that would climb out of the folder. The expected file name further down is
        // computed from the address and the suffix alone, so this text must have no influence on
        // it.
        session.strText2 = QStringLiteral("../../escape");
        session.strText4 = Url(QStringLiteral("/avatar"));
        WeChatContentLabel label;
        // The spy is connected before the request is posted, so a result given at once would be
        // counted too.
        QSignalSpy results(CHeadDownload::GetInitance(), &CHeadDownload::SignalImageLoadEnd);
        QVERIFY(Fetch(&session, &label));
        QCOMPARE(results.count(), 1);
        const bool ok = !suffix.isEmpty();
        QCOMPARE(results.at(0).at(0).toBool(), ok);
        // The label travels through the signal as a plain pointer and serves as the request's
        // identity.
        QCOMPARE(results.at(0).at(2).value<void*>(), static_cast<void*>(&label));
        const QString path = results.at(0).at(1).toString();
        if (ok) {
            QCOMPARE(path, Folder() + QLatin1Char('/') + CDefaultDownloadTask::FileName(session.strText4, suffix));
            QCOMPARE(session.strText5, path);
            // Exactly one file may be there, so a temporary file left beside the finished picture
            // fails the test as well.
            QCOMPARE(FilesInFolder(), QStringList{QFileInfo(path).fileName()});
        } else {
            // A failure reports a single blank as its path, not an empty string, while the
            // record's strText5 stays empty.
            QCOMPARE(path, QStringLiteral(" "));
            QVERIFY(session.strText5.isEmpty());
            QCOMPARE(FilesInFolder(), QStringList());
        }
        QCOMPARE(FilesOutsideFolder(), QStringList());
    }

    // The counterpart of the refused redirects: /moved points to /avatar on the same server by its
    // full address. Success shows in strText5, since exists() is false for the empty path a
    // failure leaves.
    void redirectWithinTheWebIsFollowed()
    {
        m_server->setReply(QStringLiteral("/moved"), QByteArray(), 302,
                           "Location: " + Url(QStringLiteral("/avatar")).toUtf8() + "\r\n");
        m_server->setReply(QStringLiteral("/avatar"), Png(), 200, QByteArray(), "image/png");
        WeChatSession session;
        session.strText4 = Url(QStringLiteral("/moved"));
        WeChatContentLabel label;
        QVERIFY(Fetch(&session, &label));
        QVERIFY(QFileInfo::exists(session.strText5));
    }

    void addressesOutsideTheWebAreNotFetched_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("empty") << QString();
        QTest::newRow("file") << QStringLiteral("file:///etc/hostname");
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/a.png");
        // The scheme is accepted elsewhere in these tests; here the missing host has to be enough
        // to refuse the address.
        QTest::newRow("no host") << QStringLiteral("http:///a.png");
    }

    void addressesOutsideTheWebAreNotFetched()
    {
        QFETCH(QString, url);
        WeChatSMSInfo message;
        message.strText1 = url;
        WeChatContentLabel label;
        QSignalSpy results(CHeadDownload::GetInitance(), &CHeadDownload::SignalImageLoadEnd);
        // Goes through the emoji request, whose record keeps the address in strText1 and the path
        // in strText2; an avatar's record uses strText4 and strText5.
        CHeadDownload::GetInitance()->PostDownloadWeChatEmojiTask(&message, &label);
        QVERIFY(QTest::qWaitFor([&label] { return label.PixLoaded(); }, kWait));
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).toBool(), false);
        QCOMPARE(results.at(0).at(1).toString(), QStringLiteral(" "));
        QCOMPARE(label.text(), QStringLiteral("[emoji]"));
        QVERIFY(message.strText2.isEmpty());
        QCOMPARE(FilesInFolder(), QStringList());
        // The server's log must be empty, so not even a HEAD was sent before the address was
        // refused.
        QCOMPARE(m_server->requests(), QStringList());
    }

    // A server that never answers holds the worker for the time-out only;
    // results come in posting order, one per request, each to its label.
    void slowServerFailsAndTheNextRuns()
    {
        m_server->setSilent(QStringLiteral("/slow"));
        m_server->setReply(QStringLiteral("/a"), Gif(), 200, QByteArray(), "image/gif");
        m_server->setReply(QStringLiteral("/b"), Png(), 200, QByteArray(), "image/png");
        WeChatSMSInfo slow, a, b;
        slow.strText1 = Url(QStringLiteral("/slow"));
        a.strText1 = Url(QStringLiteral("/a"));
        b.strText1 = Url(QStringLiteral("/b"));
        // The bystander is never posted; it catches a result that reaches labels other than its
        // own.
        WeChatContentLabel slowLabel, aLabel, bLabel, bystander;
        QSignalSpy results(CHeadDownload::GetInitance(), &CHeadDownload::SignalImageLoadEnd);
        CHeadDownload::GetInitance()->PostDownloadWeChatEmojiTask(&slow, &slowLabel);
        CHeadDownload::GetInitance()->PostDownloadWeChatEmojiTask(&a, &aLabel);
        CHeadDownload::GetInitance()->PostDownloadWeChatEmojiTask(&b, &bLabel);
        QVERIFY(QTest::qWaitFor([&] { return results.count() == 3; }, kWait));
        // The last download posted has been answered; what the earlier ones sent came before.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return std::any_of(results.cbegin(), results.cend(), [&](const QList<QVariant>& result) {
                    return result.at(2).value<void*>() == static_cast<void*>(&bLabel);
                });
            },
            kWait));
        // Delivers whatever is still queued, so that a surplus fourth result would show in the
        // count that follows.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(results.count(), 3);
        // The pictures are decoded off the GUI thread after their results.
        QVERIFY(QTest::qWaitFor([&] { return aLabel.PixLoaded() && bLabel.PixLoaded(); }, kWait));
        QCOMPARE(results.at(0).at(2).value<void*>(), static_cast<void*>(&slowLabel));
        QCOMPARE(results.at(0).at(0).toBool(), false);
        QCOMPARE(results.at(1).at(2).value<void*>(), static_cast<void*>(&aLabel));
        QCOMPARE(results.at(2).at(2).value<void*>(), static_cast<void*>(&bLabel));
        // The three outcomes side by side: 2 is a label without a picture, 0 an animation from a
        // .gif, 1 a still picture from a .jpg.
        QCOMPARE(slowLabel.PixType(), 2);
        QCOMPARE(aLabel.PixType(), 0);
        QCOMPARE(bLabel.PixType(), 1);
        QVERIFY(a.strText2.endsWith(QLatin1String(".gif")));
        QVERIFY(b.strText2.endsWith(QLatin1String(".jpg")));
        QVERIFY(!bystander.PixLoaded());
    }

    // Emoji of one address in two conversations: one download, two files
    // never mixed up with another address.
    void sameAddressIsFetchedOnce()
    {
        m_server->setReply(QStringLiteral("/e"), Png(), 200, QByteArray(), "image/png");
        WeChatSMSInfo first, second;
        // Both records carry index 3, so the index cannot tell them apart; only the address may
        // decide what is shared.
        first.nIndex = second.nIndex = 3;
        first.strText1 = second.strText1 = Url(QStringLiteral("/e"));
        WeChatContentLabel firstLabel, secondLabel, laterLabel;
        // The counter runs on through all tests and is not cleared by Reset, so only the
        // difference from this value means anything.
        const int downloads = CHeadDownload::GetInitance()->DownloadCount();
        CHeadDownload::GetInitance()->PostDownloadWeChatEmojiTask(&first, &firstLabel);
        CHeadDownload::GetInitance()->PostDownloadWeChatEmojiTask(&second, &secondLabel);
        QVERIFY(QTest::qWaitFor([&] { return firstLabel.PixLoaded() && secondLabel.PixLoaded(); }, kWait));
        // Posted after the first two were answered: the picture must come from the earlier
        // download, which the unchanged count confirms.
        CHeadDownload::GetInitance()->PostDownloadWeChatEmojiTask(&first, &laterLabel);
        QVERIFY(QTest::qWaitFor([&] { return laterLabel.PixLoaded(); }, kWait));
        QCOMPARE(CHeadDownload::GetInitance()->DownloadCount() - downloads, 1);
        QCOMPARE(m_server->requests().count(QStringLiteral("/e")), 2);   // HEAD and GET
        QCOMPARE(first.strText2, second.strText2);
        QCOMPARE(laterLabel.PixType(), 1);
    }

    // Widgets and records of a page that is left: pending downloads are
    // dropped, a running one reaches nobody and writes no record.
    void resetWithDownloadsPending()
    {
        m_server->setSilent(QStringLiteral("/slow"));
        m_server->setReply(QStringLiteral("/late"), Png(), 200, QByteArray(), "image/png");
        // Records and labels are on the heap because the test destroys them while the slow
        // download is still running.
        auto* slow = new WeChatSession;
        auto* late = new WeChatSession;
        slow->strText4 = Url(QStringLiteral("/slow"));
        late->strText4 = Url(QStringLiteral("/late"));
        auto* slowLabel = new WeChatContentLabel;
        auto* lateLabel = new WeChatContentLabel;
        QSignalSpy results(CHeadDownload::GetInitance(), &CHeadDownload::SignalImageLoadEnd);
        CHeadDownload::GetInitance()->PostDownloadWeChatHeadImageTask(slow, slowLabel);
        CHeadDownload::GetInitance()->PostDownloadWeChatHeadImageTask(late, lateLabel);
        // Once the server has seen a request, the slow download is under way and the late one is
        // still queued behind it, so Reset meets both cases.
        QVERIFY(QTest::qWaitFor([this] { return !m_server->requests().isEmpty(); }, kWait));
        // Reset has to come before the deletes: until then the downloader may still reach these
        // labels and write into these records.
        CHeadDownload::Reset();
        delete slowLabel;
        delete lateLabel;
        delete slow;
        delete late;

        // The queue still serves the next page. One worker serves the queue
        // in order: by the next page's answer, the running download has
        // ended and a dropped one would have been asked for.
        m_server->setReply(QStringLiteral("/next"), Png(), 200, QByteArray(), "image/png");
        WeChatSession next;
        next.strText4 = Url(QStringLiteral("/next"));
        WeChatContentLabel label;
        QVERIFY(Fetch(&next, &label));
        QVERIFY(QFileInfo::exists(next.strText5));
        // The spy was connected before Reset and still hears the next page's result, so Reset must
        // keep the singleton object. The count of one also shows that neither old request reported
        // anything.
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(2).value<void*>(), static_cast<void*>(&label));
        QVERIFY(!m_server->requests().contains(QStringLiteral("/late")));
    }

    // Without a Content-Length the cap holds while the body arrives: a body
    // past it leaves nothing, not even a part; one below it is kept.
    void unsizedReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::newRow("below the cap") << (Png() + QByteArray(1000, 'x')) << true;
        QTest::newRow("past the cap") << (Png() + QByteArray(CDefaultDownloadTask::kMaxBytes, 'x')) << false;
    }

    void unsizedReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        m_server->setReply(QStringLiteral("/big"), body, 200, QByteArray(), "image/png");
        m_server->setUnsized(QStringLiteral("/big"));
        WeChatSession session;
        session.strText4 = Url(QStringLiteral("/big"));
        WeChatContentLabel label;
        QSignalSpy results(CHeadDownload::GetInitance(), &CHeadDownload::SignalImageLoadEnd);
        QVERIFY(Fetch(&session, &label));
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).toBool(), ok);
        // The file has the whole body's size, trailing filler included: the bytes are stored as
        // received, not encoded again. On failure strText5 is empty, and the size of an empty path
        // is 0.
        QCOMPARE(QFileInfo(session.strText5).size(), ok ? qint64(body.size()) : qint64(0));
        QCOMPARE(FilesInFolder().size(), ok ? 1 : 0);
        QCOMPARE(FilesOutsideFolder(), QStringList());
    }

    // A failure stands for the page that met it; after a reset the next
    // page fetches the picture again.
    void failureIsTriedAgainAfterReset()
    {
        m_server->setReply(QStringLiteral("/busy"), QByteArray("busy"), 503, QByteArray(), "text/plain");
        WeChatSession first, again, next;
        first.strText4 = again.strText4 = next.strText4 = Url(QStringLiteral("/busy"));
        WeChatContentLabel firstLabel, againLabel, nextLabel;
        const int downloads = CHeadDownload::GetInitance()->DownloadCount();
        QVERIFY(Fetch(&first, &firstLabel));
        // Answered from the remembered failure: the label gets its result, yet the download count
        // below rises by one in total, not by two.
        QVERIFY(Fetch(&again, &againLabel));
        QCOMPARE(againLabel.PixType(), 2);
        QCOMPARE(CHeadDownload::GetInitance()->DownloadCount() - downloads, 1);

        // Reset makes the downloader forget the failure. Without it, the good reply set on the
        // next line would not be asked for.
        CHeadDownload::Reset();
        m_server->setReply(QStringLiteral("/busy"), Png(), 200, QByteArray(), "image/png");
        QVERIFY(Fetch(&next, &nextLabel));
        QCOMPARE(CHeadDownload::GetInitance()->DownloadCount() - downloads, 2);
        QCOMPARE(nextLabel.PixType(), 1);
        QVERIFY(QFileInfo::exists(next.strText5));
    }

    void labelTakesTheFirstResultOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("type");
        QTest::newRow("gif") << "a.gif" << true << 0;
        QTest::newRow("jpg") << "a.jpg" << true << 1;
        // The content is a real GIF, so type 2 comes from the name alone: the suffix is compared
        // with its case. In the same way the next row refuses a readable PNG because of ".png".
        QTest::newRow("capital GIF") << "a.GIF" << true << 2;
        QTest::newRow("other suffix") << "a.png" << true << 2;
        QTest::newRow("failure") << "a.jpg" << false << 2;
        QTest::newRow("unreadable jpg") << "broken.jpg" << true << 2;
    }

    void labelTakesTheFirstResultOnly()
    {
        QFETCH(QString, name);
        QFETCH(bool, ok);
        QFETCH(int, type);
        // init has removed the folder, and QFile::open does not create missing folders.
        QDir().mkpath(Folder());
        const QString path = Folder() + QLatin1Char('/') + name;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name.startsWith(QLatin1String("broken")) ? QByteArray("junk") : name.endsWith(QLatin1String("gif"), Qt::CaseInsensitive) ? Gif() : Png());
        file.close();

        WeChatContentLabel label;
        WeChatContentLabel other;
        // A result addressed to another label must be ignored, even though it names a usable file.
        label.LoadPix(ok, path, &other);
        QVERIFY(!label.PixLoaded());
        label.LoadPix(ok, ok ? path : QStringLiteral(" "), &label);
        QVERIFY(QTest::qWaitFor([&label] { return label.PixLoaded(); }, kWait));
        QCOMPARE(label.PixType(), type);
        QCOMPARE(label.text(), type == 2 ? QStringLiteral("[emoji]") : QString());
        if (type == 0)
            QCOMPARE(label.size(), QSize(100, 100));
        // A second result for the same label, a failure this time, must not replace the first.
        label.LoadPix(false, QStringLiteral(" "), &label);
        QCOMPARE(label.PixType(), type);
    }

    // The labels showing one animation share its frames, decoded once off
    // the GUI thread at the shown size; an animation whose frames exceed
    // the frame budget is never decoded and stays "[emoji]".
    void animationsShareOneDecode_data()
    {
        // Every file has three square frames. Side 1024 makes 3 x 1024 x 1024 = 3145728 pixels and
        // is still decoded; side 1025 makes 3151875 and is refused.
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("type");
        QTest::newRow("small") << 200 << 0;
        QTest::newRow("at the frame budget") << 1024 << 0;
        QTest::newRow("frames over the budget") << 1025 << 2;
        QTest::newRow("download's largest") << 4096 << 2;
    }

    void animationsShareOneDecode()
    {
        QFETCH(int, side);
        QFETCH(int, type);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("emoji.gif"));
        QVERIFY(GeneratedPicture::writeGif(path, side, side, 3));
        // The decode counters are kept for the GUI thread and for other threads separately and are
        // shared by all tests, so both are noted before the labels start.
        const int guiDecodes = PictureBudget::DecodeCount(true);
        const int otherDecodes = PictureBudget::DecodeCount(false);
        std::vector<std::unique_ptr<WeChatContentLabel>> labels;
        for (int i = 0; i < 3; ++i) {
            labels.emplace_back(new WeChatContentLabel);
            labels.back()->LoadPix(true, path, labels.back().get());
            // "[emoji]" stands until the frames come.
            QCOMPARE(labels.back()->PixType(), 2);
            QCOMPARE(labels.back()->text(), QStringLiteral("[emoji]"));
        }
        QVERIFY(QTest::qWaitFor(
            [&labels] {
                return std::all_of(labels.cbegin(), labels.cend(), [](const auto& label) { return label->PixLoaded(); });
            },
            kWait));
        // Holds for the refused files too: no row may decode anything on the GUI thread.
        QCOMPARE(PictureBudget::DecodeCount(true), guiDecodes);
        for (const auto& label : labels)
            QCOMPARE(label->PixType(), type);
        if (type != 0) {
            QVERIFY(!labels.front()->SharedAnimation());
            return;
        }
        QVERIFY(PictureBudget::DecodeCount(false) > otherDecodes);
        // A weak pointer lets the test look at the animation without keeping it alive. The lock()
        // calls below make temporaries that are gone at the end of their statements, so the last
        // check sees only the labels' ownership.
        std::weak_ptr<const WeChatContentLabel::Animation> shared = labels.front()->SharedAnimation();
        QVERIFY(!shared.expired());
        for (const auto& label : labels)
            QCOMPARE(label->SharedAnimation(), shared.lock());
        QCOMPARE(shared.lock()->frames.size(), 3);
        QCOMPARE(shared.lock()->frames.first().size(), QSize(100, 100));
        QCOMPARE(labels.front()->pixmap(Qt::ReturnByValue).size(), QSize(100, 100));
        // The frames live while a label shows them.
        labels.clear();
        QVERIFY(shared.expired());
    }

    void wrapping_data()
    {
        QTest::addColumn<QString>("text");
        // The width is given as a text and measured in the label's own font, so the rows hold
        // whatever font the machine provides.
        QTest::addColumn<QString>("lineWidthOf");   // the line is as wide as this text
        QTest::addColumn<int>("extra");             // plus this many px
        QTest::addColumn<QString>("expected");
        // One pixel short of the whole text: the break comes after the blank, which stays at the
        // end of the first line.
        QTest::newRow("second word wraps") << "Hello worlds" << "Hello worlds" << -1 << "Hello \nworlds";
        QTest::newRow("both fit") << "Hello worlds" << "Hello worlds" << 0 << "Hello worlds";
        // Without blanks the text breaks between characters: seven characters on lines of three
        // give 3, 3 and 1.
        QTest::newRow("chinese") << QString::fromUtf8("周末一起去爬山") << QString::fromUtf8("周末一") << 0
                                 << QString::fromUtf8("周末一\n起去爬\n山");
        QTest::newRow("leading line break") << "\nabc" << "abcdef" << 0 << "\nabc";
        QTest::newRow("markup stays text") << "<b>x</b>" << "<b>x</b>" << 0 << "<b>x</b>";
    }

    void wrapping()
    {
        QFETCH(QString, text);
        QFETCH(QString, lineWidthOf);
        QFETCH(int, extra);
        QFETCH(QString, expected);
        WeChatContentLabel label;
        const int line = QFontMetrics(label.font()).horizontalAdvance(lineWidthOf) + extra;
        // The padding of 20 is added to the width here and taken off again by the label, which
        // leaves exactly "line" pixels for the text.
        label.resize(line + 20, 30);
        label.SetPaddingWidth(20);
        label.SetContent(text);
        QCOMPARE(label.text(), expected);
        QCOMPARE(label.textFormat(), Qt::PlainText);
    }

    // A word wider than a line starts a fresh line and is broken between
    // characters, never inside a surrogate pair.
    void longWordIsBroken()
    {
        WeChatContentLabel label;
        const QFontMetrics metrics(label.font());
        // Both emoji lie outside the basic plane and take two UTF-16 units each, so a break
        // counted in units could fall inside one.
        const QString url = QStringLiteral("https://example.com/a/b/\U0001F600\U0001F600/c");
        const int line = metrics.horizontalAdvance(QStringLiteral("https://exa"));
        label.resize(line + 20, 30);
        label.SetPaddingWidth(20);
        label.SetContent(QStringLiteral("see ") + url);
        const QStringList lines = label.text().split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 2);
        // The long word does not use the room left after "see "; it starts on a line of its own.
        QCOMPARE(lines.first(), QStringLiteral("see "));
        // Joining the pieces must give back the address, so breaking neither loses nor adds a
        // character.
        QCOMPARE(lines.mid(1).join(QString()), url);
        for (const QString& part : lines.mid(1)) {
            QVERIFY2(metrics.horizontalAdvance(part) <= line + 2, qPrintable(part));
            // A piece that begins with a low surrogate would mean that the break separated the two
            // halves of one character.
            QVERIFY(!part.at(0).isLowSurrogate());
        }
    }
};

TIDRA_TEST_MAIN(TestWeChatDownload)
#include "tst_wechatdownload.moc"
