// Plays a phone whose junk kinds hold N files together (no pause between
// items), opens the main window offscreen, clicks Junk Files and prints:
//   scan    time from the click to the junk result page, and per file
//   stall   the longest lateness of a 10 ms timer on the GUI thread meanwhile
//   peak    peak resident memory of the process
//   clean   time from Clean (every row ticked) to the junk done page, and
//           the longest stall meanwhile
// for N = 25 000 and 100 000 (or the counts given), then the ratio of the
// per-file times.
//
//   bench_oneclick [files ...]

#include "../BenchTools.h"
#include "AppPaths.h"
#include "AppStartup.h"
#include "Delays.h"
#include "KVOneKeyClearModel.h"
#include "KvDriverTesting.h"
#include "MainView.h"
#include "OneKeyClearPageIndex.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {
const qint64 kWaitMs = 900000;

using BenchTools::peakMiB;
using BenchTools::resetPeak;
using BenchTools::StallMeter;

// Every wait in run() shares this one limit of 15 minutes, and a false return makes run() give up
// on the count.
template <typename Done>
bool waitFor(Done done)
{
    return BenchTools::waitFor(done, kWaitMs);
}

struct Result
{
    double scanMs = 0;
    qint64 stallMs = 0;
    double peak = 0;
    double cleanMs = 0;
    qint64 cleanStallMs = 0;
};

// Makes one full pass for one file count: write the phone profile, open the window, plug the
// phone, wait for the tabs, scan, then clean. The result is complete only on true; after a failed
// wait it may hold the scan figures alone or nothing.
bool run(int files, const QString& dir, Result& result)
{
    // Integer division: 25000 gives 5000 for each kind, while 12 gives 2 and so 10 files in all.
    // Multiples of five keep the per-file figures exact.
    const int perKind = files / 5;
    QByteArray junk;
    for (const char* kind : {"userStorage", "photoCaches", "downloadTemp", "crashLogs", "itunesCaches"})
        junk += "\"" + QByteArray(kind) + "\": {\"generate\": {\"count\": " + QByteArray::number(perKind) + "}}, ";
    const QString path = dir + QStringLiteral("/bench%1.json").arg(files);
    QFile profile(path);
    if (!profile.open(QIODevice::WriteOnly))
        return false;
    profile.write("{\"devices\": [{\"name\": \"Bench Phone\", \"arriveAfterMs\": -1, \"data\": {" + junk
                  + "\"oneClick\": {\"itemMs\": 0}}}]}");
    profile.close();
    if (!KvDriverTesting::reset(path.toStdString())) {
        std::fprintf(stderr, "%s\n", KvDriverTesting::lastError().c_str());
        return false;
    }
    auto window = std::make_unique<MainView>();
    window->show();
    KvDriverTesting::plug(0);
    auto* model = qobject_cast<KVOneKeyClearModel*>(window->Model(eOneKeyClearModel));
    // An empty button list counts as not ready, because the loop alone would accept it.
    auto tabsEnabled = [&] {
        const QList<QPushButton*> tabs =
            window->findChild<QWidget*>(QStringLiteral("widgetLeft"))->findChildren<QPushButton*>();
        for (QPushButton* tab : tabs) {
            if (!tab->isEnabled())
                return false;
        }
        return !tabs.isEmpty();
    };
    if (!waitFor([&] { return window->GetCurrentModelIndex() == 0 && tabsEnabled(); }))
        return false;
    // Handles what is still queued from opening the window, so that it does not fall into the scan
    // time.
    QApplication::processEvents();
    auto* junkButton = model->Page(ePageHome)->findChild<QPushButton*>(QStringLiteral("pushButton_Junk"));

    resetPeak();
    StallMeter stalls;
    QElapsedTimer clock;
    clock.start();
    // click() runs the connected slots before it returns, so the clock and the stall meter must
    // already be running to catch work done inside them.
    junkButton->click();
    if (!waitFor([&] { return model->CurrentPage() == ePageJunkResult; }))
        return false;
    result.scanMs = double(clock.nsecsElapsed()) / 1e6;
    result.stallMs = stalls.worst();
    result.peak = peakMiB();

    auto* cleanButton = model->Page(ePageJunkResult)->findChild<QPushButton*>(QStringLiteral("pushButton_clean_junk"));
    // A separate meter keeps the longest scan stall out of the cleaning figure.
    StallMeter cleanStalls;
    clock.restart();
    cleanButton->click();
    if (!waitFor([&] { return model->CurrentPage() == ePageJunkDone; }))
        return false;
    result.cleanMs = double(clock.nsecsElapsed()) / 1e6;
    result.cleanStallMs = cleanStalls.worst();
    // The window goes first, so no view exists while the driver is reset.
    window.reset();
    KvDriverTesting::reset(std::string());
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    BenchTools::offscreenByDefault();
    QTemporaryDir dir;
    // The environment is set before QApplication and the window exist, so code that reads it
    // during start-up sees the temporary folder and the time scale.
    qputenv("HOME", QFile::encodeName(dir.path()));
    qputenv("TIDRA_TIME_SCALE", "0.001");
    qputenv("TIDRA_DEVICE_PROFILE", QFile::encodeName(dir.path() + QStringLiteral("/none.json")));
    {
        // The inner scope closes the file, and so writes it out, before the application is set up.
        QFile none(dir.path() + QStringLiteral("/none.json"));
        none.open(QIODevice::WriteOnly);
        none.write("{\"devices\": []}");
    }
    QApplication app(argc, argv);
    AppPaths::setExecutableDir(dir.path());
    Delays::setScale(0.001);
    AppStartup::ConfigureSkin();

    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts << QByteArray(argv[i]).toInt();
    if (counts.isEmpty())
        counts << 25000 << 100000;

    std::printf("%10s %12s %14s %10s %10s %12s %10s\n", "files", "scan ms", "us per file", "stall ms", "peak MiB",
                "clean ms", "stall ms");
    QList<double> perFile;
    for (int files : counts) {
        Result result;
        if (!run(files, dir.path(), result)) {
            std::printf("%10d  failed\n", files);
            return 1;
        }
        // Converts milliseconds to microseconds per file: 500 ms for 25000 files is 20.
        perFile << result.scanMs * 1000.0 / files;
        std::printf("%10d %12.1f %14.2f %10lld %10.1f %12.1f %10lld\n", files, result.scanMs, perFile.last(),
                    static_cast<long long>(result.stallMs), result.peak, result.cleanMs,
                    static_cast<long long>(result.cleanStallMs));
        std::fflush(stdout);
    }
    // A value near 1 means scan time grows in proportion to the files. Going from 25000 to 100000
    // files, 20 and then 40 us per file gives 2.00, a scan eight times as long for four times the
    // files.
    if (perFile.size() >= 2)
        std::printf("per-file time, last / first: %.2f\n", perFile.last() / perFile.first());
    return 0;
}
