// Loads a generated device - 100 000 messages in 2 000 threads, 100 000
// WhatsApp messages, 20 000 photos, 10 000 contacts, 50 000 calls - through
// the controller's load tasks and prints per category the time from posting
// to the end signal and the peak resident memory. The same device at one
// tenth of the size is loaded too, for the growth ratio.
//
//   bench_loaders [scale ...]     (default: 1 0.1)

#include "CController.h"
#include "CCtrlDevManager.h"
#include "CGlobalData.h"
#include "CProcessLoadAddressBookTask.h"
#include "CTaskCallback.h"
#include "FakeBackup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <functional>
#include <random>
#include <thread>

namespace {
// Peak resident set since the last reset, in MiB (Linux).
void resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

double peakMiB()
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

std::string number(std::mt19937& random, int distinct)
{
    return "+1 555 " + std::to_string(1000000 + int(random() % unsigned(distinct)));
}

void generate(fake::Backup& backup, double scale)
{
    std::mt19937 random(7);
    auto n = [scale](int count) { return std::max(1, int(count * scale)); };
    const int contacts = n(10000);

    auto& book = *(backup.contacts = std::make_unique<fake::ContactManager>());
    for (int i = 0; i < contacts; ++i)
        book.contact("First" + std::to_string(i), "Last", {"+1 555 " + std::to_string(1000000 + i)});

    auto& sms = *(backup.sms = std::make_unique<fake::SmsManager>());
    const int threads = n(2000);
    const int perThread = 50;
    for (int t = 0; t < threads; ++t) {
        fake::SmsThread* thread = sms.threads.add();
        thread->handles = number(random, 2 * contacts);
        for (int m = 0; m < perThread; ++m) {
            fake::SmsMessage* message = thread->messages.add();
            message->date = 500000000 + long(random() % 200000000u);
            message->text = "Message text number " + std::to_string(m);
            message->sent = m & 1;
        }
    }

    auto& whatsApp = *(backup.whatsApp = std::make_unique<fake::WhatsAppManager>());
    for (int t = 0; t < threads; ++t) {
        fake::WhatsAppThread* chat = whatsApp.threads.add();
        chat->strName = "Chat " + std::to_string(t);
        for (int m = 0; m < perThread; ++m) {
            CWhatsAppMessage* message = chat->messages.add();
            const int time = 500000000 + int(random() % 200000000u);
            message->strDate = std::to_string(time);
            message->nTime = time;
            message->strText = "WhatsApp text " + std::to_string(m);
        }
    }

    auto& photos = *(backup.photos = std::make_unique<fake::PhotoVideoManager>());
    for (int i = 0, count = n(20000); i < count; ++i) {
        CScanFileInfo* photo = photos.items.add();
        photo->strFileName = "IMG_" + std::to_string(i) + ".JPG";
        photo->strLocalPath = "/tmp/cache/IMG_" + std::to_string(i) + ".JPG";
        photo->llTime = 500000000 + long(random() % 200000000u);
        photo->llFileSize = 2000000;
    }

    auto& calls = *(backup.calls = std::make_unique<fake::CallLogManager>());
    for (int i = 0, count = n(50000); i < count; ++i)
        calls.items.add(CCalllog{number(random, 2 * contacts), 500000000 + int(random() % 200000000u), int(random() % 4000), 1, 0});
}

struct Figure
{
    const char* name;
    double ms;
    double peak;
};

// Posts one load and waits for its end signal.
template <typename Signal>
Figure timed(const char* name, Signal signal, const std::function<void()>& post)
{
    bool done = false;
    QMetaObject::Connection connection = QObject::connect(CTaskCallback::GetInstance(), signal, [&done] { done = true; });
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    post();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(connection);
    return Figure{name, ms, peakMiB()};
}

double run(double scale)
{
    fake::Backup backup;
    generate(backup, scale);
    fake::Device device;
    device.backup = &backup;
    auto* key = reinterpret_cast<IBaseDevice*>(&device);
    CController* controller = CController::GetInstance();
    controller->GetDevManager()->AddDeviceToList(key, &device);
    CGlobalData::GetInstance()->m_obAddressBook.m_bIsLoaded = false;

    QList<Figure> figures;
    {
        // Contacts are read inline by the message load; timed on their own.
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        std::thread worker([] { CProcessLoadAddressBookTask(nullptr).ProcessTask(); });
        worker.join();
        QCoreApplication::processEvents();
        figures << Figure{"contacts", timer.nsecsElapsed() / 1e6, peakMiB()};
    }
    figures << timed("messages", &CTaskCallback::signalLoadSMSData, [controller] { controller->PostLoadSMSDataTask(); });
    figures << timed("whatsapp", &CTaskCallback::signalLoadWhatsAppData, [controller] { controller->PostLoadWhatsAppDataTask(eEraseTypePrivate); });
    figures << timed("photos", &CTaskCallback::signalLoadPhotoAndVideoData, [controller] { controller->PostLoadPhotoAndVideoDataTask(); });
    figures << timed("calls", &CTaskCallback::signalLoadCallLogData, [controller] { controller->PostLoadCallLogDataTask(); });

    CGlobalData* data = CGlobalData::GetInstance();
    std::printf("scale %.2f: %d contacts, %d threads, %d WhatsApp chats, %d photos, %d calls\n", scale,
                data->m_obAddressBook.m_obLContactInfo.size(), data->m_obLSmsSession.size(),
                data->m_obLWhatsAppSession.size(), data->m_obLPhotoInfo.size(), data->m_obLCallLogSession.size());
    double total = 0;
    for (const Figure& figure : figures) {
        std::printf("  %-10s %9.1f ms   peak RSS %7.1f MiB\n", figure.name, figure.ms, figure.peak);
        total += figure.ms;
    }
    std::printf("  %-10s %9.1f ms\n", "total", total);
    controller->GetDevManager()->RemoveDeviceFromList(key);
    return total;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QList<double> scales;
    for (int i = 1; i < argc; ++i)
        scales << QString::fromLocal8Bit(argv[i]).toDouble();
    if (scales.isEmpty())
        scales << 1.0 << 0.1;
    QList<double> totals;
    for (double scale : scales)
        totals << run(scale);
    if (totals.size() == 2 && totals[1] > 0)
        std::printf("time ratio %.2f / %.2f: %.2f (scale ratio %.2f)\n", scales[0], scales[1], totals[0] / totals[1],
                    scales[0] / scales[1]);
    return 0;
}
