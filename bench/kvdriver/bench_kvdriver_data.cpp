// First a device of 20 000 generated photos, played once as the first thing
// in the process: generated, plugged, backed up and its photos loaded (their
// local files made). Then a device that generates 2 x 100 000 messages,
// backed up and its messages loaded the way the program does, round after
// round. Prints how long each step took: the first round (the process's
// first touch of its memory) beside the median of the rounds.
//
//   bench_kvdriver_data [photos]    (photos: the photo device alone)

#include "BackupDataManager.h"
#include "CCallBack.h"
#include "KvDriverTesting.h"
#include "MessageData.h"
#include "RecordData.h"
#include "kvdriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {
// Times the simulated driver alone, through its own interfaces and without an event loop.
// playAndBackUp loads a profile, plugs its device, waits for Arrivals to see it and runs the
// backup; main then runs the load tasks on the data manager it returns and walks the results. The
// tasks run on the calling thread, so a clock around Run covers the whole work. The walks also
// count what was read, and a wrong count ends the program with 1 instead of printing figures for
// an incomplete load.
class Quiet : public CCallBack
{
public:
    int OnStateChange(CallBackType, unsigned long long, unsigned long long, void*) override { return 0; }
};

// Counts device arrivals, which come as type 1; other types are ignored. The counter is atomic
// because the callback may run on another thread while playAndBackUp polls it.
class Arrivals : public CDeviceConnectCallBack
{
public:
    int AppleDevCallback(int type, IBaseDevice*, void*) override
    {
        if (type == 1)
            ++arrived;
        return 0;
    }
    std::atomic<int> arrived{0};
};

// Sorts its own copy, so the caller's vector keeps the order of the rounds and front() stays the
// first one. With 7 values it returns index 3, the fourth smallest; an even count would give the
// upper of the middle two. The vector must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool writeProfile(const QString& path, const QByteArray& devices)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The devices argument is not a list but the remaining members of a single device object,
    // without outer braces. The closing "}]}" ends that object, the array and the document.
    file.write("{\"devices\": [{\"arriveAfterMs\": -1, \"connectMs\": 0, \"backup\": {\"durationMs\": 0, \"steps\": 1}, "
               + devices + "}]}");
    return true;
}

// Plays the profile's device and backs it up; the device's data manager.
IBackupDataManager* playAndBackUp(const QString& path, Arrivals& arrivals, double* resetMs, double* backupMs)
{
    QElapsedTimer timer;
    timer.start();
    if (!KvDriverTesting::reset(path.toStdString())) {
        std::fprintf(stderr, "%s\n", KvDriverTesting::lastError().c_str());
        return nullptr;
    }
    *resetMs = timer.nsecsElapsed() / 1e6;
    // Read before plugging, so an arrival that comes at once is not missed. The counter is never
    // set back, so each call compares with its own starting value.
    const int before = arrivals.arrived;
    KvDriverTesting::plug(0);
    // Has no time limit and relies on the callback that main registered. The wait is in neither
    // figure: resetMs is already taken, and the timer restarts before the backup.
    while (arrivals.arrived == before)
        QThread::msleep(1);
    IPhoneScrubkit* device = nullptr;
    GetiOSScrubkitDevice(&device, KvDriverTesting::device(0));
    IBackupDevData* backupData = nullptr;
    device->GetBackupDevData(&backupData);
    // Handed to the backup task by address, so it has to live until Run returns.
    Quiet quiet;
    timer.restart();
    backupData->BackupDevData(&quiet)->Run();
    *backupMs = timer.nsecsElapsed() / 1e6;
    IBackupDataManager* data = nullptr;
    device->GetBackupDataManager(&data);
    return data;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString photosPath = dir.path() + "/photos.json";
    const QString messagesPath = dir.path() + "/messages.json";
    // Each message source makes 100 threads of 1000 messages, 100000 in all; the two together give
    // the 200000 that every round checks.
    if (!writeProfile(photosPath, R"("deviceKey": "BENCH-PHOTOS",
            "data": {"photos": {"generate": {"count": 20000, "days": 400, "videoEvery": 10}}})")
        || !writeProfile(messagesPath, R"("data": {
            "sms": {"generate": {"threads": 100, "messages": 1000, "deletedEvery": 10}},
            "whatsapp": {"generate": {"threads": 100, "messages": 1000, "deletedEvery": 10}}})"))
        return 1;

    IDeviceManager* manager = nullptr;
    CreateDeviceManager(&manager);
    Arrivals arrivals;
    // Needed before the first plug: without it no arrival would be counted and playAndBackUp would
    // wait forever.
    manager->SetDeviceConnectCallBack(&arrivals, nullptr);

    // The photo device, once, first.
    double photoReset = 0, photoBackup = 0;
    IBackupDataManager* photoData = playAndBackUp(photosPath, arrivals, &photoReset, &photoBackup);
    if (!photoData)
        return 1;
    IPhotoVideoManager* photos = nullptr;
    photoData->GetPhotoVideoManager(&photos);
    QElapsedTimer timer;
    timer.start();
    photos->LoadData(0)->Run();
    int pictures = 0;
    for (int i = 0; i < photos->GetCount(); ++i) {
        CScanFileInfo* photo = nullptr;
        // A photo counts when GetItem returns 0 and the item has a local path, so the check below
        // also proves that the load made the local files.
        if (photos->GetItem(&photo, i) == 0 && !photo->strLocalPath.empty())
            ++pictures;
    }
    const double photoLoad = timer.nsecsElapsed() / 1e6;
    if (pictures != 20000) {
        std::fprintf(stderr, "expected 20000 photos with local files, read %d\n", pictures);
        return 1;
    }
    KvDriverTesting::unplug(0);
    const bool photosOnly = argc > 1 && QByteArray(argv[1]) == "photos";

    std::vector<double> parse, backup, smsLoad, whatsappLoad;
    // With "photos" as the argument there are no rounds and the vectors stay empty. main then has
    // to return before the lines that read their first value and median.
    const int rounds = photosOnly ? 0 : 7;
    for (int round = 0; round < rounds; ++round) {
        double resetMs = 0, backupMs = 0;
        IBackupDataManager* data = playAndBackUp(messagesPath, arrivals, &resetMs, &backupMs);
        if (!data)
            return 1;
        parse.push_back(resetMs);
        backup.push_back(backupMs);

        ISmsManager* sms = nullptr;
        data->GetSmsManager(&sms);
        timer.restart();
        sms->LoadData(0)->Run();
        // One sum for both sources. The SMS walk fetches the text of each message and counts those
        // that are not empty; the WhatsApp walk adds up the thread sizes without fetching a
        // message, so the two load figures do not hold the same amount of walking.
        long long messages = 0;
        for (int i = 0; i < sms->GetCount(); ++i) {
            ISmsThread* thread = sms->GetThread(i);
            for (int j = 0; j < thread->GetMessageCount(); ++j)
                messages += thread->GetMessage(j)->GetText().size() > 0 ? 1 : 0;
        }
        smsLoad.push_back(timer.nsecsElapsed() / 1e6);

        IWhatsAppManager* whatsapp = nullptr;
        data->GetWhatsAppManager(&whatsapp);
        timer.restart();
        whatsapp->LoadData(0)->Run();
        for (int i = 0; i < whatsapp->GetCount(); ++i)
            messages += whatsapp->GetThread(i)->GetMessageCount();
        whatsappLoad.push_back(timer.nsecsElapsed() / 1e6);
        if (messages != 200000) {
            std::fprintf(stderr, "expected 200000 messages, read %lld\n", messages);
            return 1;
        }
    }
    // arrivals is a local of main, so the manager has to let go of it before main returns.
    manager->SetDeviceConnectCallBack(nullptr, nullptr);

    std::printf("20000 generated photos, first in the process:\n");
    std::printf("  read and generate profile: %8.1f ms\n", photoReset);
    std::printf("  backup (snapshot written):  %8.1f ms\n", photoBackup);
    std::printf("  LoadData + walk, photos:    %8.1f ms (local files made)\n", photoLoad);
    // The sum of the three timed steps; the wait for the device to arrive is not part of it.
    std::printf("  together:                   %8.1f ms\n", photoReset + photoBackup + photoLoad);
    if (photosOnly)
        return 0;
    std::printf("profile with 2 x 100000 generated messages, %d rounds: first, median\n", rounds);
    auto line = [](const char* name, const std::vector<double>& values) {
        std::printf("  %-26s %8.1f ms %8.1f ms\n", name, values.front(), median(values));
    };
    line("read and generate profile:", parse);
    line("backup (snapshot written):", backup);
    line("LoadData + walk, messages:", smsLoad);
    line("LoadData + walk, WhatsApp:", whatsappLoad);
    return 0;
}
