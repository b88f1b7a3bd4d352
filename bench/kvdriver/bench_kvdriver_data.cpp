// Reads a device profile that generates 100 000 messages, backs the device
// up and loads the messages the way the program does, and prints how long
// each step took (median of several rounds).

#include "BackupDataManager.h"
#include "CCallBack.h"
#include "KvDriverTesting.h"
#include "MessageData.h"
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
class Quiet : public CCallBack
{
public:
    int OnStateChange(CallBackType, unsigned long long, unsigned long long, void*) override { return 0; }
};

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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.path() + "/profile.json";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"devices": [{"arriveAfterMs": -1, "connectMs": 0,
        "backup": {"durationMs": 0, "steps": 1},
        "data": {"sms": {"generate": {"threads": 100, "messages": 1000, "deletedEvery": 10}},
                 "whatsapp": {"generate": {"threads": 100, "messages": 1000, "deletedEvery": 10}}}}]})");
    file.close();

    IDeviceManager* manager = nullptr;
    CreateDeviceManager(&manager);
    Arrivals arrivals;
    manager->SetDeviceConnectCallBack(&arrivals, nullptr);

    std::vector<double> parse, backup, smsLoad, whatsappLoad;
    const int rounds = 7;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        if (!KvDriverTesting::reset(path.toStdString())) {
            std::fprintf(stderr, "%s\n", KvDriverTesting::lastError().c_str());
            return 1;
        }
        parse.push_back(timer.nsecsElapsed() / 1e6);

        const int before = arrivals.arrived;
        KvDriverTesting::plug(0);
        while (arrivals.arrived == before)
            QThread::msleep(1);
        IPhoneScrubkit* device = nullptr;
        GetiOSScrubkitDevice(&device, KvDriverTesting::device(0));
        IBackupDevData* backupData = nullptr;
        device->GetBackupDevData(&backupData);
        Quiet quiet;
        timer.restart();
        backupData->BackupDevData(&quiet)->Run();
        backup.push_back(timer.nsecsElapsed() / 1e6);

        IBackupDataManager* data = nullptr;
        device->GetBackupDataManager(&data);
        ISmsManager* sms = nullptr;
        data->GetSmsManager(&sms);
        timer.restart();
        sms->LoadData(0)->Run();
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
    manager->SetDeviceConnectCallBack(nullptr, nullptr);
    std::printf("profile with 2 x 100000 generated messages, median of %d rounds\n", rounds);
    std::printf("  read and generate profile: %8.1f ms\n", median(parse));
    std::printf("  backup (snapshot written):  %8.1f ms\n", median(backup));
    std::printf("  LoadData + walk, messages:  %8.1f ms\n", median(smsLoad));
    std::printf("  LoadData + walk, WhatsApp:  %8.1f ms\n", median(whatsappLoad));
    return 0;
}
