// Loads a generated device - 100 000 messages in 2 000 threads, 100 000
// WhatsApp messages, 20 000 photos, 10 000 contacts, 50 000 calls - played by
// the simulated driver, backed up and read through the controller's load
// tasks as the program does, and prints per category:
//   task    time from posting the load to its end signal reaching the GUI
//           thread
//   driver  the driver's own LoadData + Run of the category (timed apart,
//           after a first warming load that writes the photos' local files)
//   loader  task - driver: the loader's own share
//   peak    peak resident memory during the task (the driver's copy of
//           the device included)
//   heap    heap in use after the task less before it: the category's
//           records in the store
// Each figure is the median of three rounds, the first round (which also
// pays for the process's first touch of its memory) beside it; the store is
// emptied before each load, as after a program start. The same device at
// one tenth of the size follows, and the ratios. Last, the WeChat load of
// one account with 1 000 to 16 000 conversations, to show how it grows:
// its first round, and the median of warm rounds (once reloads touch no new
// memory), with the driver's share of it (its account and conversation
// loads alone, warm too).
//
//   bench_loaders [scale ...]     (default: 1 0.1)
//   BENCH_WECHAT_SIZES=4000,16000 times only these WeChat sizes.

#include "../BenchTools.h"
#include "BackupDataManager.h"
#include "CController.h"
#include "CCtrlDevManager.h"
#include "CGlobalData.h"
#include "CProcessLoadAddressBookTask.h"
#include "CTaskCallback.h"
#include "IPhoneScrubkit.h"
#include "ITask.h"
#include "WechatData.h"
#include "KvDriverTesting.h"
#include "MessageData.h"
#include "RecordData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {
using BenchTools::statusMiB;
const qint64 kWaitMs = 600000;
const int kRounds = 3;

// Peak resident set since the last reset, in MiB (Linux).
void resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

double peakMiB()
{
    return statusMiB("VmHWM:");
}

// Heap in use, in MiB: unlike the resident set it also counts memory that
// earlier frees left to the process.
double heapMiB()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// Minor page faults of the process so far: the first touches of memory.
long pageFaults()
{
    struct rusage usage;
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_minflt : 0;
}

double msSince(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

bool waitFor(const std::function<bool()>& done)
{
    return BenchTools::waitFor(done, kWaitMs);
}

// Runs the event loop a few milliseconds, so that what a load leaves to the
// GUI thread after its end signal (freeing the load before it) is done
// before the next round, as it is before a user's next load.
void settle()
{
    const int kSettleMs = 10;
    QEventLoop loop;
    QTimer::singleShot(kSettleMs, &loop, &QEventLoop::quit);
    loop.exec();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The lists of the measured categories empty again, as before a first load.
void emptyStore()
{
    CGlobalData* data = CGlobalData::GetInstance();
    QCoreApplication::processEvents();
    data->m_obAddressBook.m_obLContactInfo.clear();
    data->m_obLSmsSession.clear();
    data->m_obLSmsAccessory.clear();
    data->m_obLWhatsAppSession.clear();
    data->m_obLWhatsAppAttachment.clear();
    data->m_obLPhotoInfo.clear();
    data->m_obLCallLogSession.clear();
}

QJsonObject generated(const QJsonObject& request)
{
    return QJsonObject{{"generate", request}};
}

QByteArray deviceProfile(const QJsonObject& data)
{
    const QJsonObject device{{"name", "Bench Phone"}, {"deviceKey", "BENCH-PHONE"}, {"arriveAfterMs", -1},
                             {"connectMs", 0}, {"backup", QJsonObject{{"durationMs", 0}, {"steps", 1}}},
                             {"data", data}};
    return QJsonDocument(QJsonObject{{"devices", QJsonArray{device}}}).toJson();
}

QByteArray profile(double scale)
{
    auto n = [scale](int count) { return qMax(1, int(count * scale)); };
    const QJsonObject data{
        {"seed", 7},
        {"sms", generated({{"threads", n(2000)}, {"messages", 50}})},
        {"whatsapp", generated({{"threads", n(2000)}, {"messages", 50}})},
        {"photos", generated({{"count", n(20000)}, {"days", 400}, {"videoEvery", 10}})},
        {"contacts", generated({{"count", n(10000)}})},
        {"calls", generated({{"count", n(50000)}})}};
    return deviceProfile(data);
}

// One account with `conversations` conversations of two messages.
QByteArray weChatProfile(int conversations)
{
    return deviceProfile(QJsonObject{
        {"seed", 7}, {"wechat", generated({{"accounts", 1}, {"threads", conversations}, {"messages", 2}})}});
}

IBackupDataManager* backupData()
{
    IPhoneScrubkit* device = CController::GetInstance()->GetDevManager()->GetDeviceFromList(0).pIDevice;
    IBackupDataManager* backup = nullptr;
    if (device)
        device->GetBackupDataManager(&backup);
    return backup;
}

// The driver's LoadData + Run of one category manager, in ms.
template <typename Manager>
double driverLoad(int (IBackupDataManager::*getter)(Manager**))
{
    Manager* manager = nullptr;
    if (IBackupDataManager* backup = backupData())
        (backup->*getter)(&manager);
    if (!manager)
        return 0;
    QElapsedTimer timer;
    timer.start();
    if (ITask* task = manager->LoadData(0))
        task->Run();
    return msSince(timer);
}

struct Category
{
    const char* name;
    std::function<double()> driver;  // one driver load, ms
    std::function<double()> load;    // the load through the program, waited for, ms
    std::function<int()> items;      // records in the store afterwards
};

struct Figure
{
    const char* name;
    int items;
    double firstTask;
    double task;
    double driver;
    double peak;
    double growth;
};

// Posts a load and waits for its end signal; the ms from the post to the
// signal's delivery on this thread, as a page gets it (what the event loop
// runs after it in the same turn is not counted).
template <typename Signal>
std::function<double()> posted(Signal signal, const std::function<void()>& post)
{
    return [signal, post] {
        double ms = -1;
        QElapsedTimer timer;
        QObject context;
        QObject::connect(CTaskCallback::GetInstance(), signal, &context, [&ms, &timer] { ms = msSince(timer); });
        timer.start();
        post();
        if (!waitFor([&ms] { return ms >= 0; }))
            std::fprintf(stderr, "load did not end\n");
        return ms;
    };
}

QList<Category> categories()
{
    CController* controller = CController::GetInstance();
    CGlobalData* data = CGlobalData::GetInstance();
    return {
        // No task of the program posts the contact load: the message and
        // call loads run it inline, on the worker, before they match numbers.
        // Run the same loader on a thread of its own so it is timed apart.
        {"contacts", [] { return driverLoad(&IBackupDataManager::GetContactManager); },
         [data] {
             data->m_obAddressBook.m_bIsLoaded = false;
             QElapsedTimer timer;
             timer.start();
             std::thread worker([] { CProcessLoadAddressBookTask::LoadOnce(); });
             worker.join();
             QCoreApplication::processEvents();
             return msSince(timer);
         },
         [data] { return data->m_obAddressBook.m_obLContactInfo.size(); }},
        {"messages", [] { return driverLoad(&IBackupDataManager::GetSmsManager); },
         posted(&CTaskCallback::signalLoadSMSData, [controller] { controller->PostLoadSMSDataTask(); }),
         [data] {
             int count = 0;
             for (const SMS_SESSION& session : qAsConst(data->m_obLSmsSession))
                 count += session.obLMessage.size();
             return count;
         }},
        {"whatsapp", [] { return driverLoad(&IBackupDataManager::GetWhatsAppManager); },
         posted(&CTaskCallback::signalLoadWhatsAppData,
                [controller] { controller->PostLoadWhatsAppDataTask(eEraseTypePrivate); }),
         [data] {
             int count = 0;
             for (const OTHER_APP& chat : qAsConst(data->m_obLWhatsAppSession))
                 count += chat.vMessage.size();
             return count;
         }},
        {"photos", [] { return driverLoad(&IBackupDataManager::GetPhotoVideoManager); },
         posted(&CTaskCallback::signalLoadPhotoAndVideoData, [controller] { controller->PostLoadPhotoAndVideoDataTask(); }),
         [data] { return data->m_obLPhotoInfo.size(); }},
        {"calls", [] { return driverLoad(&IBackupDataManager::GetCallLogManager); },
         posted(&CTaskCallback::signalLoadCallLogData, [controller] { controller->PostLoadCallLogDataTask(); }),
         [data] { return data->m_obLCallLogSession.size(); }},
    };
}

// Plays the device of the profile, connects and backs it up.
bool prepare(const QByteArray& json, const QString& folder, const QString& label)
{
    QElapsedTimer timer;
    timer.start();
    const QString path = folder + QStringLiteral("/profile.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) < 0)
        return false;
    file.close();
    if (!KvDriverTesting::reset(path.toStdString())) {
        std::fprintf(stderr, "%s\n", KvDriverTesting::lastError().c_str());
        return false;
    }
    const double generation = msSince(timer);

    CController* controller = CController::GetInstance();
    timer.restart();
    KvDriverTesting::plug(0);
    if (!waitFor([controller] {
            return controller->GetDevManager()->GetDeviceFromList(0).pBaseDevice == KvDriverTesting::device(0);
        })) {
        std::fprintf(stderr, "the device did not connect\n");
        return false;
    }
    const double connect = msSince(timer);

    timer.restart();
    bool backedUp = false;
    QObject context;
    QObject::connect(CTaskCallback::GetInstance(), &CTaskCallback::signalBackupDevData, &context,
                     [&backedUp](int notify, int) { backedUp = backedUp || notify == 25; });
    controller->PostBackupDevDataTask();
    if (!waitFor([&backedUp] { return backedUp; })) {
        std::fprintf(stderr, "the backup did not end\n");
        return false;
    }
    std::printf("%s: driver generation %.1f ms, connect %.1f ms, backup %.1f ms\n", qPrintable(label), generation,
                connect, msSince(timer));
    return true;
}

void unplug()
{
    KvDriverTesting::unplug(0);
    waitFor([] { return !CController::GetInstance()->GetDevManager()->GetDeviceFromList(0).pBaseDevice; });
}

QList<Figure> run(double scale, const QString& folder)
{
    QList<Figure> figures;
    if (!prepare(profile(scale), folder, QStringLiteral("scale %1").arg(scale, 0, 'f', 2)))
        return figures;
    const QList<Category> all = categories();
    QElapsedTimer timer;
    timer.start();
    for (const Category& category : all)
        category.driver();  // the first load writes the photos' local files
    std::printf("  first driver loads (photo files written): %.1f ms\n", msSince(timer));

    for (const Category& category : all) {
        std::vector<double> drivers, tasks;
        double peak = 0;
        double growth = 0;
        for (int round = 0; round < kRounds; ++round) {
            drivers.push_back(category.driver());
            emptyStore();
            const double before = heapMiB();
            resetPeak();
            tasks.push_back(category.load());
            peak = std::max(peak, peakMiB());
            growth = std::max(growth, heapMiB() - before);
        }
        figures << Figure{category.name, category.items(), tasks.front(), median(tasks), median(drivers), peak, growth};
    }

    std::printf("  %-10s %8s %10s %10s %10s %10s %10s %10s\n", "category", "items", "first ms", "task ms",
                "driver ms", "loader ms", "peak MiB", "heap MiB");
    Figure total{"total", 0, 0, 0, 0, 0, 0};
    for (const Figure& f : qAsConst(figures)) {
        std::printf("  %-10s %8d %10.1f %10.1f %10.1f %10.1f %10.1f %10.1f\n", f.name, f.items, f.firstTask, f.task,
                    f.driver, f.task - f.driver, f.peak, f.growth);
        total.items += f.items;
        total.firstTask += f.firstTask;
        total.task += f.task;
        total.driver += f.driver;
        total.peak = qMax(total.peak, f.peak);
        total.growth += f.growth;
    }
    std::printf("  %-10s %8d %10.1f %10.1f %10.1f %10.1f %10.1f %10.1f\n", total.name, total.items, total.firstTask,
                total.task, total.driver, total.task - total.driver, total.peak, total.growth);
    figures << total;
    unplug();
    return figures;
}

// The driver's load of every WeChat account (the account list, then each
// account's LoadData + Run), in ms.
double weChatDriverLoad()
{
    IWechatAccountManager* manager = nullptr;
    if (IBackupDataManager* backup = backupData())
        backup->GetWechatAccoutManager(&manager);
    if (!manager)
        return 0;
    QElapsedTimer timer;
    timer.start();
    if (ITask* task = manager->LoadWechatAccountData(0))
        task->Run();
    for (int k = 0; k < manager->GetCount(); ++k) {
        if (IWechat* account = manager->GetAccount(k)) {
            if (ITask* task = account->LoadData(0))
                task->Run();
        }
    }
    return msSince(timer);
}

// Rounds of one load: the first (cold) round, then warming rounds until a
// round touches no memory the process had not used before, then warm
// rounds (their median). The simulated driver keeps the objects of its last
// loads alive, so its first few reloads each take fresh memory; a warm round
// measures the load itself, the first round its cost in a new process.
struct Rounds
{
    double firstMs = 0;
    double firstFaults = 0;
    int warming = 0;
    double warmMs = 0;
    double warmFaults = 0;
};

Rounds warmRounds(const std::function<double()>& round)
{
    const int kMaxWarming = 12;
    const int kWarmRounds = 5;
    const long kWarmFaults = 16;
    Rounds rounds;
    long before = pageFaults();
    rounds.firstMs = round();
    rounds.firstFaults = double(pageFaults() - before);
    for (long faults = kWarmFaults; faults >= kWarmFaults && rounds.warming < kMaxWarming; ++rounds.warming) {
        before = pageFaults();
        round();
        faults = pageFaults() - before;
    }
    std::vector<double> times, touched;
    for (int i = 0; i < kWarmRounds; ++i) {
        before = pageFaults();
        times.push_back(round());
        touched.push_back(double(pageFaults() - before));
    }
    rounds.warmMs = median(times);
    rounds.warmFaults = median(touched);
    return rounds;
}

// The WeChat load at growing numbers of conversations; the loader places
// each conversation by the time of its first message. A round is the time
// from posting the load to its end signal; the objects of the load before
// are freed after it, untimed. The driver's own share is timed in a pass
// of its own after all the task rounds, so its extra loads change nothing
// they measure.
void weChatScaling(const QString& folder)
{
    std::printf("WeChat, one account, two messages per conversation:\n");
    QList<int> sizes{1000, 2000, 4000, 8000, 16000};
    if (qEnvironmentVariableIsSet("BENCH_WECHAT_SIZES")) {
        sizes.clear();
        for (const QByteArray& size : qgetenv("BENCH_WECHAT_SIZES").split(','))
            sizes << size.toInt();
    }
    QMap<int, Rounds> tasks, drivers;
    for (int conversations : qAsConst(sizes)) {
        if (!prepare(weChatProfile(conversations), folder, QStringLiteral("  %1 conversations").arg(conversations)))
            return;
        const auto load = posted(&CTaskCallback::signalLoadWeChatData, [] {
            CController::GetInstance()->PostLoadWeChatDataTask(eEraseTypePrivate);
        });
        tasks[conversations] = warmRounds([&load] {
            const double ms = load();
            settle();
            return ms;
        });
        unplug();
    }
    for (int conversations : qAsConst(sizes)) {
        if (!prepare(weChatProfile(conversations), folder, QStringLiteral("  %1 conversations, driver only").arg(conversations)))
            return;
        drivers[conversations] = warmRounds(weChatDriverLoad);
        unplug();
    }
    std::printf("  %13s %10s %12s %8s %10s %10s %10s %10s\n", "conversations", "first ms", "first faults",
                "warming", "warm ms", "faults", "driver ms", "loader ms");
    for (int conversations : qAsConst(sizes)) {
        const Rounds& task = tasks[conversations];
        const Rounds& driver = drivers[conversations];
        std::printf("  %13d %10.1f %12.0f %8d %10.1f %10.0f %10.1f %10.1f\n", conversations, task.firstMs,
                    task.firstFaults, task.warming, task.warmMs, task.warmFaults, driver.warmMs,
                    task.warmMs - driver.warmMs);
    }
    if (!tasks.contains(16000) || !tasks.contains(4000))
        return;
    const Rounds& big = tasks[16000];
    const Rounds& small = tasks[4000];
    std::printf("  16000 / 4000 conversations (4 when linear): warm %.2f, first round %.2f\n",
                big.warmMs / small.warmMs, big.firstMs / small.firstMs);
}

double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().split(' ').first().toDouble();
}
} // namespace

int main(int argc, char** argv)
{
    // A home of its own for the backup folder, and no device but ours.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/bench-loaders-XXXXXX"));
    qputenv("HOME", QFile::encodeName(folder.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TIDRA_TIME_SCALE", "0.001");
    const QString none = folder.path() + QStringLiteral("/no-device.json");
    QFile file(none);
    if (file.open(QIODevice::WriteOnly))
        file.write("{\"devices\": []}\n");
    file.close();
    qputenv("TIDRA_DEVICE_PROFILE", QFile::encodeName(none));

    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QList<double> scales;
    for (int i = 1; i < argc; ++i)
        scales << QString::fromLocal8Bit(argv[i]).toDouble();
    if (scales.isEmpty())
        scales << 1.0 << 0.1;

    std::printf("load average before: %.2f\n", loadAverage());
    CController::GetInstance()->StartControllerListen();
    QList<QList<Figure>> runs;
    for (double scale : qAsConst(scales))
        runs << run(scale, folder.path());
    weChatScaling(folder.path());
    std::printf("load average after: %.2f\n", loadAverage());

    if (runs.size() == 2 && runs[0].size() == runs[1].size() && !runs[0].isEmpty()) {
        std::printf("ratio scale %.2f / scale %.2f (scale ratio %.0f):\n", scales[0], scales[1], scales[0] / scales[1]);
        std::printf("  %-10s %10s %10s\n", "category", "task", "loader");
        for (int i = 0; i < runs[0].size(); ++i) {
            const Figure& big = runs[0][i];
            const Figure& small = runs[1][i];
            const double loaderSmall = small.task - small.driver;
            std::printf("  %-10s %10.2f %10.2f\n", big.name, small.task > 0 ? big.task / small.task : 0.0,
                        loaderSmall > 0 ? (big.task - big.driver) / loaderSmall : 0.0);
        }
    }
    return runs.isEmpty() || runs.first().isEmpty() ? 1 : 0;
}
