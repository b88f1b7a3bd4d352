// A Stop of a one-click clean-up ends that run for good, through the real
// main window against the simulated driver: whatever is posted next, the
// driver's trace shows no file removed or compressed after the Stop.

#include "AppStartup.h"
#include "CGlobalData.h"
#include "Delays.h"
#include "DriverTrace.h"
#include "ModalGate.h"
#include "OneClickCleanTest.h"
#include "OneClickTestTools.h"
#include "OneKeyClearPageIndex.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace OneClickTest;

namespace {
const char* const kJunkKinds[] = {"userStorage", "photoCaches", "downloadTemp", "itunesCaches"};
const int kFilesPerKind = 40;
const quint64 kJunkFileSize = 100000;

// Four junk kinds of 40 files each, and 40 compressible photos.
QByteArray stopData(qint64 itemMs)
{
    QByteArray data = "{";
    for (const char* kind : kJunkKinds) {
        QByteArray items;
        for (int i = 0; i < kFilesPerKind; ++i) {
            if (!items.isEmpty())
                items += ", ";
            items += "{\"path\": \"/var/mobile/" + QByteArray(kind) + "/f" + QByteArray::number(i)
                     + "\", \"size\": " + QByteArray::number(kJunkFileSize) + ", \"time\": 600000000}";
        }
        data += "\"" + QByteArray(kind) + "\": {\"items\": [" + items + "]}, ";
    }
    return data + "\"photos\": {\"generate\": {\"count\": 40, \"days\": 2}}, \"oneClick\": {\"itemMs\": "
           + QByteArray::number(itemMs) + "}}";
}

QStringList traceFrom(int first)
{
    QStringList lines;
    const std::vector<std::string> trace = KvDriverTesting::trace();
    for (std::size_t i = std::size_t(qMax(0, first)); i < trace.size(); ++i)
        lines << QString::fromStdString(trace[i]);
    return lines;
}

// The reports of files done (18) by operations whose name starts so.
QStringList doneReports(const QStringList& lines, const QString& operation)
{
    const QRegularExpression done(QStringLiteral("^OnStateChange dev0 %1\\b.* 18 \\d+ \\d+ = ")
                                      .arg(QRegularExpression::escape(operation)));
    return lines.filter(done);
}

// Nothing after the Stop ran, and at most the file under way when it came
// was reported, answered -1 (the driver removes a file before telling it).
void verifyNothingAfter(const QStringList& afterStop, const QString& operation)
{
    QCOMPARE(afterStop.filter(QRegularExpression(QStringLiteral("^Run dev0 ") + operation)), QStringList());
    const QStringList done = doneReports(afterStop, operation);
    QVERIFY2(done.size() <= 1, qPrintable(done.join(QLatin1Char('\n'))));
    for (const QString& line : done)
        QVERIFY2(line.endsWith(QLatin1String("= -1")), qPrintable(line));
}
} // namespace

class TestOneClickStops : public OneClickCleanTest
{
    Q_OBJECT

private:
    int junkFilesLeft()
    {
        quint64 files = 0;
        for (const char* row : {"wStorageFiles", "wPhotoCaches", "wDownloadedTemp", "wiTunesCaches"})
            files += this->row(row)->GetCount();
        return int(files);
    }
    void clickDone(int page)
    {
        oneClick()->Page(page)->findChild<QPushButton*>(QStringLiteral("pushButton_done"))->click();
    }

private slots:
    void stoppedJunkCleanRemovesNothingAfterTheStop_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("newPostAtOnce");
        QTest::newRow("Done and Junk Files at once") << 0.01 << true;
        QTest::newRow("Done and Junk Files at once, scale 0.1") << 0.1 << true;
        QTest::newRow("no post until the running kind ended") << 0.01 << false;
    }
    void stoppedJunkCleanRemovesNothingAfterTheStop()
    {
        QFETCH(double, scale);
        QFETCH(bool, newPostAtOnce);
        Delays::setScale(scale);
        openWindow(m_window, phone(stopData(20000)));
        scanJunk();
        tick({QStringLiteral("wStorageFiles"), QStringLiteral("wPhotoCaches"), QStringLiteral("wDownloadedTemp"),
              QStringLiteral("wiTunesCaches")});
        QCOMPARE(junkFilesLeft(), 4 * kFilesPerKind);
        KvDriverTesting::clearTrace();
        // The clean waits after its fifth file until the Stop (and the next
        // post) came.
        KvDriverTesting::holdAfter("^OnStateChange dev0 Clean \\w+ 18 5 ");
        junkPage()->findChild<QPushButton*>(QStringLiteral("pushButton_clean_junk"))->click();
        QCOMPARE(current(), int(ePageJunkCleaning));
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 Clean ")));
        QVERIFY(QTest::qWaitFor([] { return doneReports(traceFrom(0), QStringLiteral("Clean")).size() >= 5; },
                                20000));
        oneClick()->Page(ePageJunkCleaning)->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        const int stop = int(KvDriverTesting::trace().size());
        QCOMPARE(current(), int(ePageJunkStopped));

        // The kinds that were running may also have ended before the Stop.
        if (!newPostAtOnce) {
            KvDriverTesting::release();
            QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Clean")}));
        }
        clickDone(ePageJunkStopped);
        clickHome("pushButton_Junk");
        KvDriverTesting::release();
        // The scan runs after whatever the stopped clean had queued.
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageJunkResult), 20000);
        verifyNothingAfter(traceFrom(stop), QStringLiteral("Clean"));
        // The device lost exactly the files the driver reported.
        QCOMPARE(junkFilesLeft(), 4 * kFilesPerKind - doneReports(traceFrom(0), QStringLiteral("Clean")).size());
    }

    void stoppedCompressionCompressesNoMore()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        openWindow(m_window, phone(stopData(60000)));
        oneClick()->SwitchPage(ePageHome);
        clickHome("pushButton_Photos");
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePagePhotoResult), 20000);
        const int photos = CGlobalData::GetInstance()->m_obScanResultset.obLCompressPhotos.size();
        QCOMPARE(photos, 40);
        KvDriverTesting::clearTrace();
        ModalGate::enqueueDirectory(folder.path());
        // Stop as the third photo is told compressed, then a photo scan at
        // once; the compression waits after that photo until then.
        KvDriverTesting::holdAfter("^OnStateChange dev0 ProcessFiles compressPhotos 18 3 ");
        int stop = -1;
        QObject watch;
        connect(oneClick(), &KVOneKeyClearModel::signalExpression, &watch, [&](int count, qulonglong) {
            if (count != 3)
                return;
            oneClick()->Page(ePagePhotoCompressing)->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
            stop = int(KvDriverTesting::trace().size());
            QCOMPARE(current(), int(ePageCompressStopped));
            clickDone(ePageCompressStopped);
            oneClick()->SwitchPage(ePageHome);
            clickHome("pushButton_Photos");
            KvDriverTesting::release();
        });
        oneClick()->Page(ePagePhotoResult)->findChild<QPushButton*>(QStringLiteral("pushButton_compress"))->click();
        QVERIFY(QTest::qWaitFor([&] { return stop >= 0; }, 20000));
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePagePhotoResult), 20000);
        const QString compressing = QStringLiteral("ProcessFiles compressPhotos");
        verifyNothingAfter(traceFrom(stop), compressing);
        QCOMPARE(CGlobalData::GetInstance()->m_obScanResultset.obLCompressPhotos.size(),
                 photos - doneReports(traceFrom(0), compressing).size());
    }
};

TIDRA_TEST_MAIN(TestOneClickStops)
#include "tst_oneclickstops.moc"
