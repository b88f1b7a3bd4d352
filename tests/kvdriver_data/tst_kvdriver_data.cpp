/*
 * Drives the simulated driver through its public interfaces: a JSON profile describes one phone,
 * which is plugged, backed up, and then read, erased, scanned, cleaned or restored. init() plays
 * testData() before each test, so tests may change the records freely; play() sets m_device and
 * m_backup, which the other helpers use. probe() turns a category name into a set of closures,
 * which lets one table-driven test cover managers of unrelated types. Operations come back as an
 * ITask that run() executes, and a DataCallback keeps their reports. After an erase the tests load
 * again before they compare, since the lists come from the latest load.
 */
#include "BackupDataManager.h"
#include "Cleaners.h"
#include "DataCallback.h"
#include "KvDriverTesting.h"
#include "TestEnvironment.h"
#include "kvdriver.h"

#include <limits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <atomic>
#include <functional>

namespace {
// In milliseconds, and an upper bound: a wait ends as soon as its condition holds.
const int kWait = 20000;   // generous: the suite runs in parallel under sanitizers

// Counts arrivals so that a test can note the number, cause an arrival and wait for a higher
// number. The counter is atomic because the callback may run on a thread other than the one that
// waits.
class Arrivals : public CDeviceConnectCallBack
{
public:
    int AppleDevCallback(int type, IBaseDevice*, void*) override
    {
        // Callbacks of another type leave the count alone, so they cannot end a wait for an
        // arrival.
        if (type == 1)
            ++arrived;
        return 0;
    }
    std::atomic<int> arrived{0};
};

// Four conversations A to D; A to C have a message with a picture, every
// one a deleted message.
QJsonObject chats(int pictureType = 0)
{
    // Times fall as i grows (A has 1000 and 900, D has 997 and 897), which gives the four
    // conversations distinct times and a definite order. The handles end in i + 1, so A is
    // +10000000001, the number the messages row of the category table expects.
    QJsonArray threads;
    for (int i = 0; i < 4; ++i) {
        const QString letter(QChar('A' + i));
        // A and C are sent, B and D received. The Viber sample "sent" and the nIsAccept checks for
        // WeChat rest on conversation A being a sent one.
        QJsonObject first{{"time", 1000 - i}, {"text", letter + " hello"}, {"sent", i % 2 == 0}};
        // With 0 the type is left out of the JSON and the driver picks its own. WeChat passes 3,
        // which comes back as nMsgType in the sample "A|3|A hello|image".
        if (pictureType)
            first.insert("type", pictureType);
        // D stays without a picture, so attachment categories count three entries where
        // conversation categories count four.
        if (i < 3)
            first.insert("attachments", QJsonArray{QJsonObject{{"name", letter.toLower() + ".jpg"}, {"size", 1000}}});
        // The second message is the deleted one. Its text is five characters long ("A bye"), and
        // deletedChatEraseShrinksItsApp computes the freed bytes from that length, so a new text
        // here changes that sum.
        QJsonObject second{{"time", 900 - i}, {"text", letter + " bye"}, {"deleted", true}, {"type", 1}};
        threads.append(QJsonObject{{"name", letter}, {"handle", QString("+1000000000%1").arg(i + 1)},
                                   {"messages", QJsonArray{first, second}}});
    }
    return QJsonObject{{"items", threads}};
}

QJsonObject records(const QString& field, const QJsonObject& extra = QJsonObject(), bool deletable = true)
{
    // Makes four records named A to D in the given field, with D as the deleted one. The extra
    // fields are copied into each record first, so the named field wins if both hold it.
    QJsonArray items;
    for (int i = 0; i < 4; ++i) {
        QJsonObject item = extra;
        item.insert(field, QString(QChar('A' + i)));
        // When deletable is false the key is left out entirely rather than set to false; cookies
        // and cache are built that way.
        if (deletable)
            item.insert("deleted", i == 3);
        items.append(item);
    }
    return QJsonObject{{"items", items}};
}

QJsonObject files(const QString& folder, int count, qint64 size)
{
    // File i has the size size * (i + 1), so files differ and a freed amount tells which were
    // removed: with 100000000 the three large files have 100, 200 and 300 million bytes.
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(QJsonObject{{"path", QString("/var/mobile/%1/file%2.MOV").arg(folder).arg(i)},
                                 {"size", double(size * (i + 1))}, {"time", 5000 + i}});
    return QJsonObject{{"items", items}};
}

QJsonObject testData()
{
    // Four notes, of which A to C have a picture. The body ends in U+FFFC, the Unicode object
    // replacement character, and the notes row expects it to come back unchanged.
    QJsonArray notes;
    for (int i = 0; i < 4; ++i) {
        const QString letter(QChar('A' + i));
        QJsonObject note{{"title", letter}, {"body", letter + " \uFFFC"}, {"modified", 100 - i}};
        if (i < 3)
            note.insert("attachments", QJsonArray{QJsonObject{{"name", letter.toLower() + ".png"}, {"size", 50}}});
        notes.append(note);
    }
    // The fourth photo is deleted. The backup category still lists four photos, while the
    // one-click photo scans are expected to report three.
    QJsonArray photos;
    for (int i = 0; i < 4; ++i)
        photos.append(QJsonObject{{"name", QString("IMG_000%1.JPG").arg(i)}, {"time", 700 - i},
                                  {"size", 4000000}, {"deleted", i == 3}});
    // The first account has the four conversations and the second none, so that an account with an
    // empty list is covered too.
    QJsonArray wechat{QJsonObject{{"name", "wxid_first"}, {"threads", chats(3).value("items")}},
                      QJsonObject{{"name", "wxid_second"}, {"threads", QJsonArray{}}}};
    QJsonArray apps;
    // The second name is not ASCII on purpose: it has to survive the profile, the snapshot and the
    // app scan.
    const char* const names[] = {"A", "微信", "C"};
    for (int i = 0; i < 3; ++i)
        apps.append(QJsonObject{{"id", QString("com.example.app%1").arg(i)}, {"name", names[i]},
                                {"version", "1.0"}, {"appSize", 1000000}, {"dataSize", 500000}});
    QJsonObject data{
        {"sms", chats()}, {"whatsapp", chats()}, {"viber", chats()}, {"line", chats()}, {"kik", chats()},
        {"wechat", QJsonObject{{"items", wechat}}},
        {"contacts", records("first", QJsonObject{{"phones", QJsonArray{"+1 555-0100"}}})},
        {"calls", records("number")}, {"notes", QJsonObject{{"items", notes}}},
        {"photos", QJsonObject{{"items", photos}}}, {"calendar", records("title", {{"start", 10}, {"end", 20}})},
        {"bookmarks", records("title")}, {"voiceMemos", records("name")}, {"safariHistory", records("title")},
        {"safariCookies", records("name", {{"domain", ".example.com"}}, false)},
        {"safariCache", records("site", {}, false)},
        {"largeFiles", files("Media", 3, 100000000)}, {"apps", QJsonObject{{"items", apps}}},
        {"oneClick", QJsonObject{{"itemMs", 1}}}};
    // Each kind serves as its own folder name and has two files of 1000 and 2000 bytes, so
    // cleaning one kind frees 3000 bytes. The path of the first crash log, for example, is
    // /var/mobile/crashLogs/file0.MOV.
    for (const char* kind : {"tempFiles", "userStorage", "photoCaches", "downloadTemp", "crashLogs", "itunesCaches"})
        data.insert(kind, files(kind, 2, 1000));
    return data;
}

QJsonObject device(const QJsonObject& data)
{
    // The slash in the device key is there for the export tests, where the key becomes the folder
    // DATA-KEY_1. With arriveAfterMs at -1 the phone waits for the plug() call in play(), which
    // can then note the arrival count first.
    return QJsonObject{{"name", "Data Phone"}, {"deviceKey", "DATA-KEY/1"}, {"totalBytes", 64e9},
                       {"systemBytes", 10e9}, {"usedBytes", 30e9}, {"arriveAfterMs", -1}, {"connectMs", 0},
                       {"backup", QJsonObject{{"durationMs", 1}, {"steps", 1}}}, {"data", data}};
}

bool traceHas(const QString& start)
{
    // Matches only the beginning of a trace line, so a caller can leave out the details that
    // follow, as with "Ignored dev0".
    for (const std::string& line : KvDriverTesting::trace()) {
        if (QString::fromStdString(line).startsWith(start))
            return true;
    }
    return false;
}

bool isImage(const std::string& path)
{
    // Decodes the file instead of testing that it exists, so a placeholder with the right name
    // does not pass. An empty path gives false without going to QImage.
    return !path.empty() && !QImage(QString::fromStdString(path)).isNull();
}

// One category as the program sees it: load, walk, erase.
struct Probe
{
    // Hands back the task without running it. The count, the items and the descriptions describe
    // the latest load that has run.
    std::function<ITask*()> load;
    std::function<int()> count;
    std::function<void*(int)> item;                                  // the handle a record carries
    std::function<QString(int)> describe;                            // a sample of item i
    std::function<ITask*(std::vector<void*>, CCallBack*)> erase;     // by handles; may be empty
    std::function<ITask*(CCallBack*)> eraseAll;                      // may be empty
};

template <class T>
std::vector<T*> as(const std::vector<void*>& ids)
{
    // The cast is unchecked: T has to fit the handles which the same probe's item() gave out, or
    // the erase receives pointers under a wrong type.
    std::vector<T*> result;
    for (void* id : ids)
        result.push_back(static_cast<T*>(id));
    return result;
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Conversations whose threads have GetThread and messages with a text.
template <class M, class T>
Probe chatProbe(M* m, std::function<QString(T*)> describe)
{
    // The closures copy the manager pointer, not the manager, so the Probe can be returned by
    // value. eraseAll is left empty for the caller to fill in; Viber's probe leaves it that way,
    // and the table marks that with -1.
    Probe p;
    p.load = [m] { return m->LoadData(0); };
    p.count = [m] { return m->GetCount(); };
    p.item = [m](int i) -> void* { return m->GetThread(i); };
    p.describe = [m, describe](int i) { return describe(m->GetThread(i)); };
    p.erase = [m](std::vector<void*> ids, CCallBack* cb) { return m->EraseItems(as<T>(ids), cb); };
    return p;
}

template <class M, class A>
Probe attachmentProbe(M* m, std::function<QString(A*)> describe)
{
    // Unlike a conversation probe, this one walks the flat list from GetAttachments(), so the
    // index runs across conversations: item 1 is b.jpg, the picture of conversation B.
    Probe p;
    p.load = [m] { return m->LoadData(0); };
    p.count = [m] { return int(m->GetAttachments()->size()); };
    p.item = [m](int i) -> void* { return m->GetAttachments()->at(std::size_t(i)); };
    p.describe = [m, describe](int i) { return describe(m->GetAttachments()->at(std::size_t(i))); };
    p.erase = [m](std::vector<void*> ids, CCallBack* cb) { return m->EraseAttachments(as<A>(ids), cb); };
    p.eraseAll = [m](CCallBack* cb) { return m->EraseAll(cb); };
    return p;
}

template <class M, class I>
Probe recordProbe(M* m, std::function<QString(I*)> describe, bool byIds = true, bool all = true)
{
    Probe p;
    p.load = [m] { return m->LoadData(0); };
    p.count = [m] { return m->GetCount(); };
    p.item = [m](int i) -> void* { return m->GetItem(i); };
    p.describe = [m, describe](int i) { return describe(m->GetItem(i)); };
    // The condition is known at compile time for each M, so for these three managers the body is
    // dropped and EraseItems need not compile for them. A plain if would still need the call to be
    // valid. Their probes end up with an empty erase, which the callers test for.
    if constexpr (!std::is_same<M, IContactManager>::value && !std::is_same<M, IBookmarkManager>::value
                  && !std::is_same<M, IVoiceMemoManager>::value) {
        if (byIds)
            p.erase = [m](std::vector<void*> ids, CCallBack* cb) { return m->EraseItems(as<I>(ids), cb); };
    }
    // Both switches default to true, and the calls in probe() keep the defaults; what differs
    // among the record categories is the compile-time choice above.
    if (all)
        p.eraseAll = [m](CCallBack* cb) { return m->EraseAll(cb); };
    return p;
}

QString deletedMark(int deleted)
{
    // categoryLoadsAndErases searches the descriptions for this exact text after an erase of
    // deleted records. If the text changes here alone, that search finds nothing and passes
    // without checking.
    return deleted ? QStringLiteral("(deleted)") : QString();
}
} // namespace

class TestKvDriverData : public QObject
{
    Q_OBJECT

private:
    // The manager holds a pointer to this object from initTestCase() until cleanupTestCase() takes
    // it back, so it lives as a member and not in a test.
    Arrivals m_arrivals;
    IDeviceManager* m_manager = nullptr;
    // This pointer and m_backup belong to the profile that was played last; play() sets them anew,
    // so a test that plays its own data must fetch its managers afterwards.
    IPhoneScrubkit* m_device = nullptr;
    IBackupDataManager* m_backup = nullptr;
    // Numbers the profile files, so each play() writes a file of its own instead of replacing the
    // one in use.
    int m_profiles = 0;

    // Plays one device with this data, plugs it and backs it up.
    void play(const QJsonObject& data, bool backUp = true)
    {
        // A failed QVERIFY or QCOMPARE returns from the function it stands in, which here is this
        // helper and not the test that called it.
        const QString path = QString("%1/profile%2.json").arg(TestEnvironment::rootDir()).arg(++m_profiles);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"devices", QJsonArray{device(data)}}}).toJson());
        // Closing flushes the buffered JSON to disk; reset() reads the file by its path right
        // after and could otherwise see only a part of it.
        file.close();
        QVERIFY2(KvDriverTesting::reset(path.toStdString()), KvDriverTesting::lastError().c_str());
        // The count is taken before the plug. Taken afterwards, it could already include the
        // arrival, and the wait below would run into its timeout.
        const int before = m_arrivals.arrived;
        KvDriverTesting::plug(0);
        QVERIFY(QTest::qWaitFor([&] { return m_arrivals.arrived > before; }, kWait));
        m_device = nullptr;
        // The device is asked for after the arrival has been seen. The pointer is cleared first so
        // that a failed call cannot leave the device of the previous profile in place.
        QCOMPARE(GetiOSScrubkitDevice(&m_device, KvDriverTesting::device(0)), 0);
        m_backup = nullptr;
        QCOMPARE(m_device->GetBackupDataManager(&m_backup), 0);
        // Without this step the category managers have nothing to load, which is what
        // loadWithoutBackupIsEmpty relies on.
        if (backUp)
            backup();
    }

    void backup()
    {
        // Also called in the middle of tests: a second backup reads the phone's present state, so
        // it shows whether an erase or a restore reached the phone itself. Only the last report is
        // checked, leaving the number of progress reports open.
        IBackupDevData* backup = nullptr;
        QCOMPARE(m_device->GetBackupDevData(&backup), 0);
        DataCallback callback;
        QVERIFY(run(backup->BackupDevData(&callback)));
        QCOMPARE(callback.codes().last(), int(eNotifyBackupDone));
    }

    static bool run(ITask* task)
    {
        // A null task gives false, so QVERIFY(run(...)) fails cleanly instead of calling through
        // null. True says only that the task was run; whether it succeeded is in the reports of
        // the callback.
        if (!task)
            return false;
        task->Run();
        return true;
    }

    qint64 freeSpace() const
    {
        // Asks the device again on each call, so two calls around an operation give the bytes it
        // freed. Without a record the result is -1, a value that means nothing in a difference.
        IOS_DEVICE_INFO* info = nullptr;
        m_device->GetDeviceDetailInfo(&info);
        return info ? info->llFreeSpace : -1;
    }

    IWechat* wechatAccount(int index)
    {
        // Loads the account list before picking from it. Doing so again does no harm to accounts
        // obtained earlier, since wechatHasItsAccountsAndMessageKinds checks that a reload keeps
        // their handles. A missing manager or task gives null.
        IWechatAccountManager* accounts = nullptr;
        m_backup->GetWechatAccoutManager(&accounts);
        if (!accounts || !run(accounts->LoadWechatAccountData(0)))
            return nullptr;
        return accounts->GetAccount(index);
    }

    Probe probe(const QString& category)
    {
        // Each branch fetches one manager and describes how to walk and erase it. The descriptions
        // join the fields with "|" in the order the sample column of categoryLoadsAndErases_data()
        // uses, so the two must be changed together.
        IBackupDataManager* b = m_backup;
        if (category == "sms") {
            ISmsManager* m = nullptr;
            b->GetSmsManager(&m);
            // Describes a thread by its handle and first text, and marks it if the second message
            // is deleted: "+10000000001|A hello(deleted)". The count is tested first because an
            // erase of deleted messages leaves threads with a single message.
            Probe p = chatProbe<ISmsManager, ISmsThread>(m, [](ISmsThread* t) {
                return text(t->GetHandles()) + "|" + text(t->GetMessage(0)->GetText())
                       + deletedMark(t->GetMessageCount() > 1 && t->GetMessage(1)->IsDeleted());
            });
            p.eraseAll = [m](CCallBack* cb) { return m->EraseAll(cb); };
            return p;
        }
        if (category == "smsAttachments") {
            ISmsManager* m = nullptr;
            b->GetSmsManager(&m);
            return attachmentProbe<ISmsManager, SMSAttachment>(m, [](SMSAttachment* a) {
                return text(a->strFileName) + (isImage(a->vFiles.at(0)->strPath) ? "|image" : "");
            });
        }
        if (category == "whatsapp") {
            IWhatsAppManager* m = nullptr;
            b->GetWhatsAppManager(&m);
            Probe p = chatProbe<IWhatsAppManager, IWhatsAppSmsThread>(m, [](IWhatsAppSmsThread* t) {
                return text(t->strName) + "|" + text(t->GetMessage(0)->strText) + "|" + text(t->GetMessage(0)->strDate);
            });
            p.eraseAll = [m](CCallBack* cb) { return m->EraseAll(cb); };
            return p;
        }
        if (category == "whatsappAttachments") {
            IWhatsAppManager* m = nullptr;
            b->GetWhatsAppManager(&m);
            return attachmentProbe<IWhatsAppManager, CWhatsAppAttachment>(m, [](CWhatsAppAttachment* a) {
                return text(a->strFileName) + (isImage(a->strFilePath) ? "|image" : "");
            });
        }
        if (category == "viber") {
            IViberManager* m = nullptr;
            b->GetViberManager(&m);
            // Returned without eraseAll. For Viber the deleted messages go through
            // EraseDeletedItems, which has its own tests below.
            return chatProbe<IViberManager, IViberSmsThread>(m, [](IViberSmsThread* t) {
                return text(t->strDisplayName) + "|" + text(t->GetMessage(0)->strText) + "|"
                       + text(t->GetMessage(0)->strType);
            });
        }
        if (category == "line") {
            ILineManager* m = nullptr;
            b->GetLineManager(&m);
            Probe p = chatProbe<ILineManager, ILineSmsThread>(m, [](ILineSmsThread* t) {
                return text(t->strText2) + "|" + text(t->GetMessage(0)->strText) + "|"
                       + QString::number(t->GetMessage(0)->llTime);
            });
            p.eraseAll = [m](CCallBack* cb) { return m->EraseAll(cb); };
            return p;
        }
        if (category == "kik") {
            IKikManager* m = nullptr;
            b->GetKikManager(&m);
            Probe p = chatProbe<IKikManager, IKikSmsThread>(m, [](IKikSmsThread* t) {
                return text(t->strText2) + "|" + text(t->GetMessage(0)->strText) + "|"
                       + QString::number(t->GetMessage(0)->nType);
            });
            p.eraseAll = [m](CCallBack* cb) { return m->EraseAll(cb); };
            return p;
        }
        if (category == "kikAttachments") {
            IKikManager* m = nullptr;
            b->GetKikManager(&m);
            return attachmentProbe<IKikManager, CKikAttachment>(m, [](CKikAttachment* a) {
                return text(a->strText1) + (isImage(a->strFilePath) ? "|image" : "");
            });
        }
        if (category == "wechat") {
            IWechat* m = wechatAccount(0);
            Probe p;
            p.load = [m] { return m->LoadData(0); };
            p.count = [m] { return m->GetThreadCount(); };
            p.item = [m](int i) -> void* { return m->GetThread(i); };
            p.describe = [m](int i) {
                // strText8 is used as the path of the picture, so A to C end in "|image" and D,
                // which has none, does not.
                CWechatMessage* first = m->GetThread(i)->GetMessage(0);
                return text(m->GetThread(i)->strName) + "|" + QString::number(first->nMsgType) + "|"
                       + text(first->strContent) + (isImage(first->strText8) ? "|image" : "");
            };
            p.erase = [m](std::vector<void*> ids, CCallBack* cb) { return m->EraseItems(as<IWechatThread>(ids), cb); };
            p.eraseAll = [m](CCallBack* cb) { return m->EraseAll(cb); };
            return p;
        }
        if (category == "wechatAttachments") {
            // The attachment messages, named by their own handles.
            IWechat* m = wechatAccount(0);
            // Finds the i-th message with a picture across all threads, in thread and message
            // order. The counter moves only past messages that have one, because && skips found++
            // for the rest: for i = 1 the picture of A raises it from 0 to 1 and the one of B is
            // returned. Past the last picture the result is null.
            auto media = [m](int i) -> CWechatMessage* {
                for (int t = 0, found = 0; t < m->GetThreadCount(); ++t) {
                    for (int j = 0; j < m->GetThread(t)->GetMessageCount(); ++j) {
                        CWechatMessage* message = m->GetThread(t)->GetMessage(j);
                        if (!message->strText8.empty() && found++ == i)
                            return message;
                    }
                }
                return nullptr;
            };
            Probe p;
            p.load = [m] { return m->LoadData(0); };
            // Asks for one more picture until null comes back, which gives 3 for A to C. Each step
            // walks the threads from the start, which is fine for four short conversations.
            p.count = [media] {
                int n = 0;
                while (media(n))
                    ++n;
                return n;
            };
            p.item = [media](int i) -> void* { return media(i); };
            p.describe = [media](int i) { return text(media(i)->strContent); };
            // EraseAttachments takes its handles as IWechat pointers, so the message handles are
            // passed on under that type; they serve as the identity of a message.
            p.erase = [m](std::vector<void*> ids, CCallBack* cb) { return m->EraseAttachments(as<IWechat>(ids), cb); };
            return p;
        }
        if (category == "contacts") {
            IContactManager* m = nullptr;
            b->GetContactManager(&m);
            // B contacts have the phone list filled by testData(), so taking the first phone is
            // valid here and for the demo phone. The deleted mark shows on D.
            return recordProbe<IContactManager, CContact>(m, [](CContact* c) {
                return text(c->strFirstName) + "|" + text(c->vPhones.at(0)->strNumber) + deletedMark(c->nIsDeleted);
            });
        }
        if (category == "calls") {
            ICallLogManager* m = nullptr;
            b->GetCallLogManager(&m);
            return recordProbe<ICallLogManager, CCalllog>(m, [](CCalllog* c) { return text(c->strNumber); });
        }
        if (category == "notes") {
            INoteManager* m = nullptr;
            b->GetNoteManager(&m);
            // The number at the end is the count of attachments: 1 for A to C and 0 for D, so a
            // note that lost its picture would show in the comparison.
            return recordProbe<INoteManager, CMemo>(m, [](CMemo* n) {
                return text(n->strTitle) + "|" + text(n->strBody) + "|" + QString::number(n->vAttachments.size());
            });
        }
        if (category == "noteAttachments") {
            INoteManager* m = nullptr;
            b->GetNoteManager(&m);
            return attachmentProbe<INoteManager, NoteAttachment>(m, [](NoteAttachment* a) {
                return text(a->strFileName) + (isImage(a->strPath) ? "|image" : "");
            });
        }
        if (category == "photos") {
            IPhotoVideoManager* m = nullptr;
            b->GetPhotoVideoManager(&m);
            // GetItem fills an out-parameter; the pointer starts as null, so an index that yields
            // no record gives null and not an arbitrary address.
            auto get = [m](int i) {
                CScanFileInfo* file = nullptr;
                m->GetItem(&file, i);
                return file;
            };
            Probe p;
            p.load = [m] { return m->LoadData(0); };
            p.count = [m] { return m->GetCount(); };
            p.item = [get](int i) -> void* { return get(i); };
            p.describe = [get](int i) {
                return text(get(i)->strFileName) + (isImage(get(i)->strLocalPath) ? "|image" : "")
                       + deletedMark(get(i)->nIsDeleted);
            };
            p.erase = [m](std::vector<void*> ids, CCallBack* cb) { return m->EraseItems(as<CScanFileInfo>(ids), cb); };
            return p;
        }
        if (category == "calendar") {
            ICalendarManager* m = nullptr;
            b->GetCalendarManager(&m);
            return recordProbe<ICalendarManager, CCalendar>(m, [](CCalendar* c) {
                return text(c->strTitle) + "|" + QString::number(c->llStartTime) + "-" + QString::number(c->llEndTime);
            });
        }
        if (category == "bookmarks") {
            IBookmarkManager* m = nullptr;
            b->GetBookmarkManager(&m);
            return recordProbe<IBookmarkManager, CBookmark>(m, [](CBookmark* c) { return text(c->strTitle); });
        }
        if (category == "voiceMemos") {
            IVoiceMemoManager* m = nullptr;
            b->GetVoiceMemoManager(&m);
            // The "|file" part shows that the recording exists on disk and is not merely named in
            // the record.
            return recordProbe<IVoiceMemoManager, CVoiceMemo>(m, [](CVoiceMemo* c) {
                return text(c->strName) + (QFileInfo::exists(text(c->strPath)) ? "|file" : "");
            });
        }
        if (category == "safariHistory") {
            ISafariHistoryManager* m = nullptr;
            b->GetSafariHistoryManager(&m);
            return recordProbe<ISafariHistoryManager, CSarfarHistory>(m, [](CSarfarHistory* c) { return text(c->strTitle); });
        }
        if (category == "safariCookies") {
            ISafariCookieManager* m = nullptr;
            b->GetSafariCookieManager(&m);
            return recordProbe<ISafariCookieManager, CCookieContent>(m, [](CCookieContent* c) {
                return text(c->strName) + "|" + text(c->strDomain);
            });
        }
        if (category == "safariCache") {
            ISafariCacheManager* m = nullptr;
            b->GetSafariCacheManager(&m);
            return recordProbe<ISafariCacheManager, CacheGroupsModel>(m, [](CacheGroupsModel* c) { return text(c->strSite); });
        }
        // An unknown name gives a Probe whose functions are all empty. categoryLoadsAndErases
        // tests p.load first, so a misspelt row fails there instead of throwing when the empty
        // function is called.
        return Probe();
    }

    QStringList describeAll(const Probe& p)
    {
        // Describes the records of the latest load in order, so comparing two of these lists
        // checks the content, the number and the order at once.
        QStringList all;
        for (int i = 0; i < p.count(); ++i)
            all << p.describe(i);
        return all;
    }

private slots:
    void initTestCase()
    {
        // One manager serves the whole run, and the callback is registered before init() plays the
        // first profile, so that the first arrival is counted as well.
        QCOMPARE(CreateDeviceManager(&m_manager), 0);
        QCOMPARE(m_manager->SetDeviceConnectCallBack(&m_arrivals, nullptr), 0);
    }

    void cleanupTestCase()
    {
        // Takes the pointer to m_arrivals back before this object is destroyed, so a late device
        // event cannot reach a dead callback.
        m_manager->SetDeviceConnectCallBack(nullptr, nullptr);
    }

    void init()
    {
        // Qt Test calls init() before each test and each data row, so rows do not see one
        // another's erases. The trace is cleared afterwards to leave out the calls made by play()
        // itself.
        play(testData());
        KvDriverTesting::clearTrace();
    }

    void categoryLoadsAndErases_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("sample");
        // What a deleted-records erase of the whole category leaves of the
        // records the erase by handles left (-1: no such erase).
        QTest::addColumn<int>("afterAll");
        // B and C go by their handles, which leaves A and D. The erase of deleted records then
        // takes one message from each but neither conversation, so two remain.
        QTest::newRow("messages") << "sms" << 4 << "+10000000001|A hello(deleted)" << 2;
        // Pictures b and c go by their handles; a.jpg hangs on a message that is not deleted, so
        // one is left.
        QTest::newRow("message attachments") << "smsAttachments" << 3 << "a.jpg|image" << 1;
        QTest::newRow("WhatsApp") << "whatsapp" << 4 << "A|A hello|1000" << 2;
        QTest::newRow("WhatsApp attachments") << "whatsappAttachments" << 3 << "a.jpg|image" << 1;
        QTest::newRow("Viber") << "viber" << 4 << "A|A hello|sent" << -1;
        QTest::newRow("LINE") << "line" << 4 << "A|A hello|1000" << 2;
        QTest::newRow("Kik") << "kik" << 4 << "A|A hello|2" << 2;
        QTest::newRow("Kik attachments") << "kikAttachments" << 3 << "a.jpg|image" << 1;
        QTest::newRow("WeChat") << "wechat" << 4 << "A|3|A hello|image" << 2;
        QTest::newRow("WeChat attachments") << "wechatAttachments" << 3 << "A hello" << -1;
        // Contacts cannot be erased by handles, so all four are still there when the deleted ones
        // are erased; only D goes and three remain. Bookmarks and voice memos work out the same
        // way.
        QTest::newRow("contacts") << "contacts" << 4 << "A|+1 555-0100" << 3;
        // A and D are left after the erase by handles, and D is a deleted record, so one remains.
        // Calendar and Safari history follow the same sum.
        QTest::newRow("call history") << "calls" << 4 << "A" << 1;
        // None of the notes is marked as deleted, so the two left by the first erase both stay.
        // The same holds for cookies and cache.
        QTest::newRow("notes") << "notes" << 4 << QString("A|A \uFFFC|1") << 2;
        QTest::newRow("note attachments") << "noteAttachments" << 3 << "a.png|image" << 1;
        QTest::newRow("photos and videos") << "photos" << 4 << "IMG_0000.JPG|image" << -1;
        QTest::newRow("calendar") << "calendar" << 4 << "A|10-20" << 1;
        QTest::newRow("bookmarks") << "bookmarks" << 4 << "A" << 3;
        QTest::newRow("voice memos") << "voiceMemos" << 4 << "A|file" << 3;
        QTest::newRow("Safari history") << "safariHistory" << 4 << "A" << 1;
        QTest::newRow("Safari cookies") << "safariCookies" << 4 << "A|.example.com" << 2;
        QTest::newRow("Safari cache") << "safariCache" << 4 << "A" << 2;
    }

    void categoryLoadsAndErases()
    {
        QFETCH(QString, category);
        QFETCH(int, count);
        QFETCH(QString, sample);
        QFETCH(int, afterAll);
        Probe p = probe(category);
        QVERIFY(p.load);
        QVERIFY(run(p.load()));
        QCOMPARE(p.count(), count);
        QCOMPARE(p.describe(0), sample);
        const QStringList before = describeAll(p);

        if (p.erase) {
            // Two known handles go, and only they.
            std::vector<void*> ids{p.item(1), p.item(2)};
            DataCallback erased;
            QVERIFY(run(p.erase(ids, &erased)));
            QCOMPARE(erased.codes(), QList<int>{eNotifyFinished});
            // The list is loaded again, since the comparison has to show what the driver still has
            // and not what the earlier load returned.
            QVERIFY(run(p.load()));
            QStringList expected = before;
            // The higher index goes first; removing 1 first would move the record at 2 down to 1,
            // and the second call would take D.
            expected.removeAt(2);
            expected.removeAt(1);
            QCOMPARE(describeAll(p), expected);

            // An unknown handle and one of an earlier load change nothing.
            int unknown = 0;
            KvDriverTesting::clearTrace();
            DataCallback ignored;
            // The address of a local int stands for a handle the driver never gave out, and ids[0]
            // is B from before the reload. Both are skipped, yet the erase still ends in a normal
            // eNotifyFinished; the skipping shows only in the trace.
            QVERIFY(run(p.erase({&unknown, ids[0]}, &ignored)));
            QCOMPARE(ignored.codes(), QList<int>{eNotifyFinished});
            QVERIFY(traceHas("Ignored"));
            QVERIFY(run(p.load()));
            QCOMPARE(describeAll(p), expected);
        }
        // Ties the table to the probes: a row with -1 needs a probe without eraseAll, and the
        // reverse. A probe that loses the function by mistake fails here instead of skipping the
        // block below.
        QCOMPARE(bool(p.eraseAll), afterAll >= 0);
        if (p.eraseAll) {
            DataCallback all;
            QVERIFY(run(p.eraseAll(&all)));
            QCOMPARE(all.codes(), QList<int>{eNotifyFinished});
            QVERIFY(run(p.load()));
            QCOMPARE(p.count(), afterAll);
            // The count alone would not show a conversation that kept its deleted message, so the
            // descriptions are searched for the mark too.
            QVERIFY(!describeAll(p).join(",").contains("(deleted)"));
        }
    }

    void anErasedHandleIsIgnoredTheSecondTime()
    {
        // There is no reload between the two erases, so the handle still comes from the current
        // load and is refused because its record is gone. The second erase ends normally with 0 in
        // param1.
        Probe p = probe("calls");
        QVERIFY(run(p.load()));
        std::vector<void*> ids{p.item(0)};
        DataCallback first;
        QVERIFY(run(p.erase(ids, &first)));
        KvDriverTesting::clearTrace();
        DataCallback second;
        QVERIFY(run(p.erase(ids, &second)));
        QCOMPARE(second.codes(), QList<int>{eNotifyFinished});
        QCOMPARE(second.reports().at(0).param1, 0);
        QVERIFY(traceHas("Ignored dev0 calls EraseItems"));
    }

    void erasedRecordsStayGoneAfterRestoreAndBackup()
    {
        // Follows one erased conversation through a restore, the restart and a fresh backup.
        // Without the new backup, the final load would only repeat what the edited backup already
        // showed.
        Probe p = probe("sms");
        QVERIFY(run(p.load()));
        DataCallback erased;
        QVERIFY(run(p.erase({p.item(0)}, &erased)));
        IRestoreDevData* restore = nullptr;
        QCOMPARE(m_device->GetRestoreDevData(&restore), 0);
        DataCallback restored;
        QVERIFY(run(restore->RestoreDevData(1, &restored)));
        QCOMPARE(restored.codes().last(), int(eNotifyDeviceRestarting));
        const int before = m_arrivals.arrived;
        QVERIFY(QTest::qWaitFor([&] { return m_arrivals.arrived > before; }, kWait));
        // Makes a backup from the phone after its return, so the three conversations counted below
        // come from the restored phone.
        backup();
        QVERIFY(run(p.load()));
        QCOMPARE(p.count(), 3);
        QVERIFY(!describeAll(p).join(",").contains("A hello"));
    }

    void eraseFailsWithTheProfilesCode_data()
    {
        QTest::addColumn<QString>("category");
        QTest::newRow("messages") << "sms";
        QTest::newRow("photos") << "photos";
        QTest::newRow("contacts, all at once") << "contacts";
    }

    void eraseFailsWithTheProfilesCode()
    {
        QFETCH(QString, category);
        QJsonObject data = testData();
        QJsonObject section = data.value(category).toObject();
        // The code in the profile has to come back as param1 of the single eNotifyFailed report.
        // OnStateChange passes it as unsigned; DataCallback stores it as qint64, which turns it
        // back into -7.
        section.insert("eraseFailure", -7);
        data.insert(category, section);
        play(data);
        Probe p = probe(category);
        QVERIFY(run(p.load()));
        DataCallback failed;
        // Contacts have no erase by handles, so that row takes the eraseAll path; the other two
        // erase their first record.
        QVERIFY(run(p.erase ? p.erase({p.item(0)}, &failed) : p.eraseAll(&failed)));
        QCOMPARE(failed.codes(), QList<int>{eNotifyFailed});
        QCOMPARE(failed.reports().at(0).param1, -7);
        QVERIFY(run(p.load()));
        // A failed erase must change nothing, so the four records are still there, the one named
        // for erasing included.
        QCOMPARE(p.count(), 4);
    }

    void cancelledEraseReportsOnceAndStops()
    {
        Probe p = probe("calls");
        QVERIFY(run(p.load()));
        DataCallback cancelled;
        // Each report is answered with -1. One report in total means that the erase sent nothing
        // more after the first refusal; which code it carried is left open.
        cancelled.setAnswer([](int, int) { return -1; });
        QVERIFY(run(p.erase({p.item(0)}, &cancelled)));
        QCOMPARE(cancelled.codes().size(), 1);
    }

    void attachmentEraseKeepsTheMessage()
    {
        Probe attachments = probe("smsAttachments");
        QVERIFY(run(attachments.load()));
        DataCallback erased;
        QVERIFY(run(attachments.erase({attachments.item(0)}, &erased)));
        ISmsManager* sms = nullptr;
        m_backup->GetSmsManager(&sms);
        QVERIFY(run(sms->LoadData(0)));
        QCOMPARE(sms->GetCount(), 4);
        // The text stays although its picture is gone, and the picture of conversation B is
        // untouched. This sets EraseAttachments apart from EraseItems, which takes the
        // conversation.
        QCOMPARE(text(sms->GetThread(0)->GetMessage(0)->GetText()), QString("A hello"));
        QVERIFY(sms->GetThread(0)->GetMessage(0)->vAttachments.empty());
        QCOMPARE(sms->GetThread(1)->GetMessage(0)->vAttachments.size(), std::size_t(1));
    }

    void viberErasesOnlyTheDeletedMessagesOfAChat()
    {
        IViberManager* viber = nullptr;
        m_backup->GetViberManager(&viber);
        QVERIFY(run(viber->LoadData(0)));
        DataCallback erased;
        // Only chat A is named, so it drops from two messages to the live one, while B keeps both.
        // The number of chats stays at four.
        QVERIFY(run(viber->EraseDeletedItems({viber->GetThread(0)}, &erased)));
        QCOMPARE(erased.codes(), QList<int>{eNotifyFinished});
        QVERIFY(run(viber->LoadData(0)));
        QCOMPARE(viber->GetCount(), 4);
        QCOMPARE(viber->GetThread(0)->GetMessageCount(), 1);
        QCOMPARE(viber->GetThread(0)->GetMessage(0)->nIsDeleted, 0);
        QCOMPARE(viber->GetThread(1)->GetMessageCount(), 2);
    }

    void deletedRecordsEraseKeepsTheExistingOnes()
    {
        // Conversation D was deleted as a whole.
        QJsonObject data = testData();
        // Marks conversation D itself as deleted, on top of its deleted message. An erase of
        // deleted records then has to remove D whole, but only one message each from A, B and C.
        QJsonArray threads = chats().value("items").toArray();
        QJsonObject gone = threads.at(3).toObject();
        gone.insert("deleted", true);
        threads[3] = gone;
        data.insert("sms", QJsonObject{{"items", threads}});
        play(data);
        ISmsManager* sms = nullptr;
        m_backup->GetSmsManager(&sms);
        QVERIFY(run(sms->LoadData(0)));
        // Taken before EraseAll and used after it without a reload: the erase must not invalidate
        // the handles of the records it keeps.
        ISmsThread* kept = sms->GetThread(0);
        DataCallback erased;
        QVERIFY(run(sms->EraseAll(&erased)));
        QCOMPARE(erased.codes(), QList<int>{eNotifyFinished});
        // The existing messages can still be named by an erase of this load.
        DataCallback byHandle;
        KvDriverTesting::clearTrace();
        QVERIFY(run(sms->EraseItems({kept}, &byHandle)));
        QVERIFY(!traceHas("Ignored"));
        backup();
        QVERIFY(run(sms->LoadData(0)));
        // From four conversations D went as deleted and A by its handle, which leaves B and C with
        // their first message each. The backup before this load proves that the phone agrees.
        QCOMPARE(sms->GetCount(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(sms->GetThread(i)->GetMessageCount(), 1);
            QCOMPARE(sms->GetThread(i)->GetMessage(0)->IsDeleted(), 0);
            QCOMPARE(text(sms->GetThread(i)->GetMessage(0)->GetText()), QString(QChar('B' + i)) + " hello");
        }
    }

    void deletedChatEraseShrinksItsApp_data()
    {
        QTest::addColumn<QString>("app");
        QTest::newRow("WhatsApp") << "WhatsApp";
        QTest::newRow("Kik") << "Kik";
        QTest::newRow("Viber, no chat named") << "Viber";
    }

    void deletedChatEraseShrinksItsApp()
    {
        QFETCH(QString, app);
        QJsonObject data = testData();
        QJsonArray apps;
        // The app names match the rows of the table, and sizes() uses them as keys. Each app
        // starts at 1000 + 9000000 = 9001000 bytes.
        for (const char* name : {"WhatsApp", "Kik", "Viber"})
            apps.append(QJsonObject{{"id", QString("com.example.") + name}, {"name", name}, {"appSize", 1000},
                                    {"dataSize", 9000000}});
        data.insert("apps", QJsonObject{{"items", apps}});
        // One deleted message also has a picture of 5000 bytes.
        QJsonObject chat = chats();
        QJsonArray threads = chat.value("items").toArray();
        QJsonObject first = threads.at(0).toObject();
        QJsonArray messages = first.value("messages").toArray();
        QJsonObject deleted = messages.at(1).toObject();
        // The picture is put on the deleted message of conversation A, so the erase has to count
        // attachments and not only texts.
        deleted.insert("attachments", QJsonArray{QJsonObject{{"name", "gone.jpg"}, {"size", 5000}}});
        messages[1] = deleted;
        first.insert("messages", messages);
        threads[0] = first;
        // The lower-case app name is also the name of the data category: "WhatsApp" becomes
        // whatsapp.
        data.insert(app.toLower(), QJsonObject{{"items", threads}});
        play(data);
        // Four deleted messages "A bye" to "D bye" and the picture.
        const qint64 removed = 4 * 5 + 5000;
        // Maps each app name to app size plus data size as a scan reports them. The callback is
        // made with true so that the records are read as CScanAppInfo.
        auto sizes = [this] {
            IAppManager* manager = nullptr;
            m_device->GetAppManager(&manager);
            DataCallback found(true);
            run(manager->ScanApps(&found));
            QMap<QString, qint64> result;
            for (const auto& report : found.withCode(eNotifyItemFound))
                result.insert(report.name, report.size);
            return result;
        };
        const QMap<QString, qint64> before = sizes();
        const qint64 freeBefore = freeSpace();
        DataCallback erased;
        if (app == "WhatsApp") {
            IWhatsAppManager* m = nullptr;
            m_backup->GetWhatsAppManager(&m);
            QVERIFY(run(m->EraseAll(&erased)));
        } else if (app == "Kik") {
            IKikManager* m = nullptr;
            m_backup->GetKikManager(&m);
            QVERIFY(run(m->EraseAll(&erased)));
        } else {
            IViberManager* m = nullptr;
            m_backup->GetViberManager(&m);
            // An empty list of chats means every chat here, so each of the four loses its deleted
            // message and keeps the live one.
            QVERIFY(run(m->EraseDeletedItems({}, &erased)));
            QVERIFY(run(m->LoadData(0)));
            QCOMPARE(m->GetCount(), 4);
            for (int i = 0; i < 4; ++i)
                QCOMPARE(m->GetThread(i)->GetMessageCount(), 1);
        }
        QCOMPARE(erased.codes(), QList<int>{eNotifyFinished});
        QMap<QString, qint64> expected = before;
        // Only the named app may shrink, by 4 * 5 + 5000 = 5020 bytes, from 9001000 to 8995980.
        // Comparing whole maps also catches a change in the other two apps, and the free space
        // must grow by the same amount.
        expected[app] -= removed;
        QCOMPARE(sizes(), expected);
        QCOMPARE(freeSpace() - freeBefore, removed);
        // The backup a restore puts back holds the smaller app as well.
        IRestoreDevData* restore = nullptr;
        QCOMPARE(m_device->GetRestoreDevData(&restore), 0);
        DataCallback restored;
        // Noted before the restore starts, so that an arrival during the run is not missed.
        const int arrivals = m_arrivals.arrived;
        QVERIFY(run(restore->RestoreDevData(1, &restored)));
        QVERIFY(QTest::qWaitFor([&] { return m_arrivals.arrived > arrivals; }, kWait));
        QCOMPARE(sizes(), expected);
    }

    void wechatHasItsAccountsAndMessageKinds()
    {
        IWechatAccountManager* accounts = nullptr;
        QCOMPARE(m_backup->GetWechatAccoutManager(&accounts), 0);
        QVERIFY(run(accounts->LoadWechatAccountData(0)));
        QCOMPARE(accounts->GetCount(), 2);
        // Kept across the second load to show that an account keeps its address; wechatAccount()
        // loads the list on each call and relies on this.
        IWechat* first = accounts->GetAccount(0);
        // Loading the accounts again keeps the handles the program holds.
        QVERIFY(run(accounts->LoadWechatAccountData(0)));
        QCOMPARE(accounts->GetAccount(0), first);
        QVERIFY(run(first->LoadData(0)));
        CWechatMessage* deleted = first->GetThread(0)->GetMessage(1);
        QCOMPARE(deleted->nIsDeleted, 1);
        // The deleted message has no "sent" field and so counts as received, with nIsAccept 1. The
        // first message of A is sent and has 0.
        QCOMPARE(deleted->nIsAccept, 1);
        QCOMPARE(first->GetThread(0)->GetMessage(0)->nIsAccept, 0);
        // Messages start out selected after a load, so an erase of a conversation takes all of it
        // unless something was unchecked before.
        QCOMPARE(first->GetThread(0)->GetMessage(0)->nIsChecked, 1);
        QVERIFY(run(accounts->GetAccount(1)->LoadData(0)));
        QCOMPARE(accounts->GetAccount(1)->GetThreadCount(), 0);
    }

    // The selected flag is set among live messages only; the erase of a
    // conversation takes its selected messages, the whole conversation only
    // when all are selected.
    void wechatErasesSelectedMessages()
    {
        IWechatAccountManager* accounts = nullptr;
        QCOMPARE(m_backup->GetWechatAccoutManager(&accounts), 0);
        QVERIFY(run(accounts->LoadWechatAccountData(0)));
        IWechat* account = accounts->GetAccount(0);
        QVERIFY(run(account->LoadData(0)));
        const int threads = account->GetThreadCount();
        IWechatThread* partly = account->GetThread(0);
        IWechatThread* whole = account->GetThread(1);
        QCOMPARE(partly->GetMessageCount(), 2);
        CWechatMessage* kept = partly->GetMessage(1);
        // The text is copied because the account is loaded again below, and the record behind the
        // pointer belongs to the earlier load.
        const std::string keptText = kept->strContent;

        KvDriverTesting::clearTrace();
        int unknown = 0;
        // The result is the number of messages that were set: the unknown address is skipped and
        // noted in the trace, so two handles give 1.
        QCOMPARE(account->SetMessagesChecked({kept, reinterpret_cast<CWechatMessage*>(&unknown)}, 0), 1);
        QCOMPARE(kept->nIsChecked, 0);
        QVERIFY(traceHas("SetMessagesChecked dev0"));
        QVERIFY(traceHas("Ignored dev0"));

        DataCallback erased;
        // In the first conversation only message 0 is still selected, so message 1 stays and the
        // conversation with it. In the second both are selected and it goes whole, which leaves 4
        // - 1 = 3 conversations.
        QVERIFY(run(account->EraseItems({partly, whole}, &erased)));
        QCOMPARE(erased.codes(), QList<int>{eNotifyFinished});
        QVERIFY(run(account->LoadData(0)));
        QCOMPARE(account->GetThreadCount(), threads - 1);
        QCOMPARE(account->GetThread(0)->GetMessageCount(), 1);
        QCOMPARE(account->GetThread(0)->GetMessage(0)->strContent, keptText);
        // A handle of the earlier load sets nothing.
        QCOMPARE(account->SetMessagesChecked({kept}, 1), 0);
    }

    void loadWithoutBackupIsEmpty()
    {
        // The phone has its full data but no backup was made, so an empty list shows that the
        // categories read from the backup and not from the phone.
        play(testData(), false);
        Probe p = probe("sms");
        QVERIFY(run(p.load()));
        QCOMPARE(p.count(), 0);
    }

    // The backup's snapshot is JSON that reads back as the device's data,
    // texts with quotes, escapes and other scripts included.
    void snapshotReadsBackAsTheDeviceData()
    {
        // Covers what a hand-written JSON writer must escape or pass through: quotes, a backslash,
        // a tab, a line break, a control character, Chinese text and an emoji that needs a
        // surrogate pair in UTF-16.
        const QString tricky = QString::fromUtf8("say \"hi\" \\ back\tslash\nline \x01 \xe5\xbe\xae\xe4\xbf\xa1 \xf0\x9f\x91\x8d");
        QJsonObject data = testData();
        data.insert("contacts", QJsonObject{{"items", QJsonArray{QJsonObject{{"first", tricky},
                                                                             {"phones", QJsonArray{tricky, "2"}}}}}});
        play(data);

        QJsonObject read;
        const QString root = QDir::homePath() + "/Kelvaro_backup_cache";
        // The cache folder may hold backups of other phones, so the right one is found by the
        // deviceKey in its manifest. If none fits, read stays empty and the comparisons below
        // fail.
        for (const QString& folder : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile manifest(root + "/" + folder + "/Manifest.json");
            if (!manifest.open(QIODevice::ReadOnly)
                || QJsonDocument::fromJson(manifest.readAll()).object().value("deviceKey") != "DATA-KEY/1")
                continue;
            QFile snapshot(root + "/" + folder + "/Snapshot.json");
            QVERIFY(snapshot.open(QIODevice::ReadOnly));
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(snapshot.readAll(), &error);
            QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
            read = document.object().value("data").toObject();
        }
        // The const copy makes operator[] return plain values, so a missing key or index in the
        // chains below gives an undefined value and a failed comparison.
        const QJsonObject section = read;
        const QJsonObject contact = section["contacts"]["items"][0].toObject();
        QCOMPARE(contact["first"].toString(), tricky);
        QCOMPARE(contact["phones"].toArray(), (QJsonArray{tricky, "2"}));
        QCOMPARE(section["sms"]["items"][1]["messages"][0]["text"].toString(), QString("B hello"));
        QCOMPARE(section["sms"]["items"][0]["messages"][0]["attachments"][0]["size"].toDouble(), 1000.0);
        QCOMPARE(section["photos"]["items"].toArray().size(), 4);
        QCOMPARE(section["photos"]["items"][3]["deleted"].toBool(), true);
        QCOMPARE(section["photos"]["items"][2]["deleted"].toBool(), false);
        QCOMPARE(section["apps"]["items"][1]["name"].toString(), QString::fromUtf8("\xe5\xbe\xae\xe4\xbf\xa1"));
        QCOMPARE(section["oneClick"]["itemMs"].toDouble(), 1.0);
    }

    void oneClickScanReportsItsItemsThenOneEnd_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        // The junk kinds come from files() with two entries each, and large files have three.
        // Photos show three as well, because the deleted one is not scanned.
        QTest::newRow("temporary files") << "GetTempFileCleaner" << 2 << "file0.MOV";
        QTest::newRow("user storage") << "GetUserStorageCleaner" << 2 << "file0.MOV";
        QTest::newRow("photo caches") << "GetPhotoCacheCleaner" << 2 << "file0.MOV";
        QTest::newRow("download temp") << "GetDownloadTempCleaner" << 2 << "file0.MOV";
        QTest::newRow("crash logs") << "GetCrashLogCleaner" << 2 << "file0.MOV";
        QTest::newRow("iTunes caches") << "GetiTunesCacheCleaner" << 2 << "file0.MOV";
        QTest::newRow("large files") << "GetLargeFileCleaner" << 3 << "file0.MOV";
        QTest::newRow("photos") << "GetPhotoExporter" << 3 << "IMG_0000.JPG";
        QTest::newRow("photos to compress") << "GetPhotoCompressor" << 3 << "IMG_0000.JPG";
        QTest::newRow("apps") << "GetAppManager" << 3 << "A";
    }

    ITask* scan(const QString& kind, CCallBack* callback)
    {
        // At most one of the three pointers is filled, since kind matches one name. The last line
        // starts the scan on whichever it is; an unknown kind gives null, which run() reports as
        // false.
        IJunkCleaner* junk = nullptr;
        IFileCleaner* files = nullptr;
        IAppManager* apps = nullptr;
        if (kind == "GetTempFileCleaner") m_device->GetTempFileCleaner(&junk);
        if (kind == "GetUserStorageCleaner") m_device->GetUserStorageCleaner(&junk);
        if (kind == "GetPhotoCacheCleaner") m_device->GetPhotoCacheCleaner(&junk);
        if (kind == "GetDownloadTempCleaner") m_device->GetDownloadTempCleaner(&junk);
        if (kind == "GetCrashLogCleaner") m_device->GetCrashLogCleaner(&junk);
        if (kind == "GetiTunesCacheCleaner") m_device->GetiTunesCacheCleaner(&junk);
        if (kind == "GetLargeFileCleaner") m_device->GetLargeFileCleaner(&files);
        if (kind == "GetPhotoExporter") m_device->GetPhotoExporter(&files);
        if (kind == "GetPhotoCompressor") m_device->GetPhotoCompressor(&files);
        if (kind == "GetAppManager") m_device->GetAppManager(&apps);
        return junk ? junk->Scan(callback) : files ? files->Scan(callback) : apps ? apps->ScanApps(callback) : nullptr;
    }

    void oneClickScanReportsItsItemsThenOneEnd()
    {
        QFETCH(QString, kind);
        QFETCH(int, count);
        QFETCH(QString, first);
        // The flag has to follow the kind: an app scan hands over CScanAppInfo records, the other
        // scans CScanFileInfo.
        DataCallback callback(kind == "GetAppManager");
        QVERIFY(run(scan(kind, &callback)));
        QList<int> expected;
        for (int i = 0; i < count; ++i)
            expected << eNotifyItemFound;
        expected << eNotifyFinished;
        QCOMPARE(callback.codes(), expected);
        QCOMPARE(callback.reports().at(0).name, first);

        // Cancelled at the first item: nothing more is found, the end still comes.
        DataCallback cancelled(kind == "GetAppManager");
        // Refuses the first item and accepts what follows, so the closing eNotifyFinished gets a
        // normal answer.
        cancelled.setAnswer([](int index, int) { return index == 0 ? -1 : 0; });
        QVERIFY(run(scan(kind, &cancelled)));
        QCOMPARE(cancelled.codes(), (QList<int>{eNotifyItemFound, eNotifyFinished}));
    }

    void scanRecordsCarryRealPictures()
    {
        DataCallback photos;
        QVERIFY(run(scan("GetPhotoExporter", &photos)));
        // localPath is the copy on this computer. It has to decode as an image for each photo, and
        // for the first large file too, although that one is named .MOV.
        for (const auto& report : photos.withCode(eNotifyItemFound))
            QVERIFY2(!QImage(report.localPath).isNull(), qPrintable(report.localPath));
        DataCallback large;
        QVERIFY(run(scan("GetLargeFileCleaner", &large)));
        QVERIFY(!QImage(large.withCode(eNotifyItemFound).at(0).localPath).isNull());
    }

    void appScanHoldsWechatByItsOwnName()
    {
        DataCallback callback(true);
        QVERIFY(run(scan("GetAppManager", &callback)));
        QCOMPARE(callback.withCode(eNotifyItemFound).at(1).name, QString("微信"));
        // The size is the sum DataCallback makes of both parts: 1000000 + 500000.
        QCOMPARE(callback.withCode(eNotifyItemFound).at(1).size, 1500000);
    }

    void lockedScanWaitsForTheAnswer_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("items");
        QTest::newRow("unlocked") << int(eUnlockConfirmed) << 2;
        QTest::newRow("declined") << int(eUnlockDeclined) << 0;
    }

    void lockedScanWaitsForTheAnswer()
    {
        QFETCH(int, answer);
        QFETCH(int, items);
        QJsonObject data = testData();
        // insert() replaces the whole oneClick object, so itemMs is written again next to the new
        // setting.
        data.insert("oneClick", QJsonObject{{"itemMs", 1}, {"lockedScans", 1}});
        play(data);
        DataCallback callback;
        // No answer twice, then the user's answer.
        callback.setAnswer([answer](int index, int notify) {
            return notify == eNotifyDeviceLocked && index == 2 ? answer : 0;
        });
        QVERIFY(run(scan("GetTempFileCleaner", &callback)));
        const QList<int> codes = callback.codes();
        // The lock is reported again for as long as the answer is 0: indexes 0 and 1 get 0, index
        // 2 gets the row's answer. After a confirmation the two files follow, after a refusal
        // none, and in both cases one eNotifyFinished ends the scan.
        QCOMPARE(codes.mid(0, 3), (QList<int>{eNotifyDeviceLocked, eNotifyDeviceLocked, eNotifyDeviceLocked}));
        QCOMPARE(codes.count(eNotifyItemFound), items);
        QCOMPARE(codes.last(), int(eNotifyFinished));
        QCOMPARE(codes.count(eNotifyFinished), 1);

        // Only the first scan found the device locked.
        DataCallback next;
        QVERIFY(run(scan("GetTempFileCleaner", &next)));
        QCOMPARE(next.codes().count(eNotifyDeviceLocked), 0);
    }

    void abortedScanReportsTwoThenTheEnd()
    {
        QJsonObject data = testData();
        data.insert("oneClick", QJsonObject{{"itemMs", 1}, {"aborted", QJsonArray{"largeFiles"}}});
        play(data);
        DataCallback callback;
        QVERIFY(run(scan("GetLargeFileCleaner", &callback)));
        // An aborted scan reports no files at all, but still closes with the same eNotifyFinished
        // as a complete one, so a listener can rely on that code as the end.
        QCOMPARE(callback.codes(), (QList<int>{eNotifyScanAborted, eNotifyFinished}));
    }

    // A clean stopped part way leaves exactly the files it did not reach, in
    // their order, and frees exactly those it removed; long lists too.
    void junkCleanStoppedLeavesTheRest_data()
    {
        QTest::addColumn<int>("stopAt");
        // The number says at which progress report the clean is stopped, counted from 1; 0 means
        // that it runs through.
        QTest::newRow("first file") << 1;
        QTest::newRow("within the first run") << 4;
        QTest::newRow("after a few runs") << 23;
        QTest::newRow("last file") << 40;
        QTest::newRow("not stopped") << 0;
    }

    void junkCleanStoppedLeavesTheRest()
    {
        QFETCH(int, stopAt);
        const int count = 40;
        QJsonObject data = testData();
        // Replaces the usual two crash logs by 40 files of 1000 to 40000 bytes, enough for the
        // clean to be stopped at several depths.
        data.insert("crashLogs", files("crashLogs", count, 1000));
        play(data);
        IJunkCleaner* cleaner = nullptr;
        QCOMPARE(m_device->GetCrashLogCleaner(&cleaner), 0);
        const qint64 before = freeSpace();
        DataCallback cleaned;
        // Each removed file sends one progress report and nothing comes before them, so report
        // index 0 belongs to file 0. With stopAt 0 the compared index is -1, which never occurs.
        cleaned.setAnswer([stopAt](int index, int notify) {
            return notify == eNotifyProgress && index == stopAt - 1 ? -1 : 0;
        });
        QVERIFY(run(cleaner->Clean(&cleaned)));
        // The file whose report is refused is already removed, so stopping at 4 removes four files
        // and not three.
        const int removed = stopAt > 0 ? stopAt : count;
        QCOMPARE(cleaned.withCode(eNotifyProgress).size(), removed);
        // For stopAt 4 this is 1000 + 2000 + 3000 + 4000 = 10000 bytes, and for the full run
        // 820000. The phone's free space and param1 of the last report must both give it.
        qint64 freed = 0;
        for (int i = 0; i < removed; ++i)
            freed += 1000 * (i + 1);
        QCOMPARE(freeSpace() - before, freed);
        QCOMPARE(cleaned.reports().last().param1, freed);

        DataCallback rescan;
        QVERIFY(run(cleaner->Scan(&rescan)));
        QStringList left;
        for (const auto& report : rescan.withCode(eNotifyItemFound))
            left << report.path;
        // The names are built from the first file not removed onwards, and the lists are compared
        // in order, so a clean that reshuffles the remaining files fails.
        QStringList expected;
        for (int i = removed; i < count; ++i)
            expected << QString("/var/mobile/crashLogs/file%1.MOV").arg(i);
        QCOMPARE(left, expected);
    }

    void junkCleanFreesWhatItRemoved()
    {
        IJunkCleaner* cleaner = nullptr;
        QCOMPARE(m_device->GetCrashLogCleaner(&cleaner), 0);
        const qint64 before = freeSpace();
        DataCallback cleaned;
        QVERIFY(run(cleaner->Clean(&cleaned)));
        QCOMPARE(cleaned.codes(), (QList<int>{eNotifyProgress, eNotifyProgress, eNotifyFinished}));
        QCOMPARE(cleaned.withCode(eNotifyProgress).at(1).path, QString("/var/mobile/crashLogs/file1.MOV"));
        QCOMPARE(freeSpace() - before, qint64(1000 + 2000));
        QCOMPARE(cleaned.reports().last().param1, 3000);
        DataCallback rescan;
        QVERIFY(run(cleaner->Scan(&rescan)));
        // A scan right after a complete clean has no item to report and sends just its end.
        QCOMPARE(rescan.codes(), QList<int>{eNotifyFinished});
    }

    // A clean-up set to take room frees its files and then takes those bytes.
    void junkCleanCanLeaveLessRoom()
    {
        QJsonObject data = testData();
        // The two files give back 3000 bytes and the setting takes 5000, so free space ends 2000
        // lower than before. Listeners therefore cannot assume that a finished clean always leaves
        // more room.
        data.insert("oneClick", QJsonObject{{"itemMs", 1}, {"cleanTakes", QJsonObject{{"crashLogs", 5000}}}});
        play(data);
        IJunkCleaner* cleaner = nullptr;
        QCOMPARE(m_device->GetCrashLogCleaner(&cleaner), 0);
        const qint64 before = freeSpace();
        DataCallback cleaned;
        QVERIFY(run(cleaner->Clean(&cleaned)));
        QCOMPARE(cleaned.codes().last(), int(eNotifyFinished));
        QCOMPARE(freeSpace() - before, qint64(1000 + 2000 - 5000));
        // Other kinds are not touched by it.
        QCOMPARE(m_device->GetiTunesCacheCleaner(&cleaner), 0);
        // Measured anew after the first clean, so the iTunes caches must give the full 3000 bytes.
        const qint64 middle = freeSpace();
        DataCallback other;
        QVERIFY(run(cleaner->Clean(&other)));
        QCOMPARE(freeSpace() - middle, qint64(1000 + 2000));
    }

    void exportWritesTheFilesAndKeepsThem()
    {
        IFileCleaner* exporter = nullptr;
        QCOMPARE(m_device->GetPhotoExporter(&exporter), 0);
        DataCallback found;
        QVERIFY(run(exporter->Scan(&found)));
        const QString folder = TestEnvironment::rootDir() + "/export";
        // The target folder is set before the files are added and exported;
        // exportWithoutFolderFails covers an export without it.
        QCOMPARE(exporter->SetBackupPath(folder.toStdString()), 0);
        CScanFileInfo record;
        // Adds two of the three photos found, so the two progress reports below show that only
        // added files are exported.
        for (const auto& report : found.withCode(eNotifyItemFound).mid(0, 2)) {
            record.nFileIndex = report.index;
            record.strFilePath = report.path.toStdString();
            QCOMPARE(exporter->AddFile(&record), 0);
        }
        record = CScanFileInfo();   // the record was copied
        const qint64 before = freeSpace();
        DataCallback exported;
        QVERIFY(run(exporter->ExportFiles(&exported)));
        QCOMPARE(exported.codes(), (QList<int>{eNotifyExportProgress, eNotifyExportProgress, eNotifyFinished}));
        // The driver adds two levels below the chosen folder: the device key with its slash
        // replaced by an underscore, and a name for the kind of work, here Export.
        const QString target = folder + "/DATA-KEY_1/Export/";
        QVERIFY(!QImage(target + "IMG_0000.JPG").isNull());
        QVERIFY(!QImage(target + "IMG_0001.JPG").isNull());
        // Exporting copies: free space stays the same and the next scan still finds three photos,
        // unlike ProcessFiles below.
        QCOMPARE(freeSpace(), before);
        DataCallback again;
        QVERIFY(run(exporter->Scan(&again)));
        QCOMPARE(again.withCode(eNotifyItemFound).size(), 3);
    }

    // Names longer than a file system takes (255 bytes) are shortened on a
    // character boundary, keeping the extension and the numbering of equal
    // names, and the export goes on with the files after them.
    void exportShortensLongNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("exported");
        const QString a300(300, 'A');
        const QString han(QStringLiteral("\u7167"));   // three bytes in UTF-8
        const QString smile = QString::fromUcs4(U"\U0001F600");   // four bytes, two UTF-16 units
        // Without an extension the whole 255 bytes go to the name. The ordinary photo behind it
        // shows that the export carries on.
        QTest::newRow("300 x A") << QStringList{a300, "IMG_0001.JPG"}
                                 << QStringList{QString(255, 'A'), "IMG_0001.JPG"};
        // The extension takes four bytes, which leaves 251 for the stem.
        QTest::newRow("long stem") << QStringList{a300 + ".JPG"} << QStringList{QString(251, 'A') + ".JPG"};
        // The name has 1 + 85 * 3 + 4 = 260 bytes. With 84 characters it would still be 257, so 83
        // remain and the result has 254 bytes, not 255, as no character may be cut.
        QTest::newRow("260-byte multibyte") << QStringList{"x" + han.repeated(85) + ".JPG"}
                                            << QStringList{"x" + han.repeated(83) + ".JPG"};
        // Here 64 * 4 + 4 = 260 bytes. 63 faces would give 256, so 62 remain with 252 bytes.
        // Cutting by UTF-16 units could split a pair, which this row would show.
        QTest::newRow("surrogate pairs") << QStringList{smile.repeated(64) + ".JPG"}
                                         << QStringList{smile.repeated(62) + ".JPG"};
        // The number is added inside the limit: 247 + 4 for " (2)" + 4 for ".JPG" = 255. Both
        // names are equal once shortened, so the second needs the number.
        QTest::newRow("numbered") << QStringList{a300 + ".JPG", a300 + ".JPG"}
                                  << QStringList{QString(251, 'A') + ".JPG", QString(247, 'A') + " (2).JPG"};
        QTest::newRow("255 bytes stay") << QStringList{QString(251, 'B') + ".JPG"}
                                        << QStringList{QString(251, 'B') + ".JPG"};
        // When the extension alone is too long it is cut instead, to 253 characters, so that "a."
        // and the rest fill 255 bytes.
        QTest::newRow("long extension") << QStringList{"a." + QString(300, 'e')} << QStringList{"a." + QString(253, 'e')};
    }

    void exportShortensLongNames()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, exported);
        QJsonArray photos;
        for (const QString& name : names)
            photos.append(QJsonObject{{"name", name}, {"time", 700}, {"size", 1000}});
        play(QJsonObject{{"photos", QJsonObject{{"items", photos}}}, {"oneClick", QJsonObject{{"itemMs", 1}}}});
        IFileCleaner* exporter = nullptr;
        QCOMPARE(m_device->GetPhotoExporter(&exporter), 0);
        DataCallback found;
        QVERIFY(run(exporter->Scan(&found)));
        // A folder of its own for each row, removed at the end, so the directory listing below
        // holds only files from this export.
        QTemporaryDir folder;
        QCOMPARE(exporter->SetBackupPath(folder.path().toStdString()), 0);
        for (const auto& report : found.withCode(eNotifyItemFound)) {
            CScanFileInfo record;
            record.nFileIndex = report.index;
            record.strFilePath = report.path.toStdString();
            QCOMPARE(exporter->AddFile(&record), 0);
        }
        DataCallback done;
        QVERIFY(run(exporter->ExportFiles(&done)));
        QCOMPARE(done.codes().last(), int(eNotifyFinished));
        QCOMPARE(done.withCode(eNotifyExportProgress).size(), names.size());
        QStringList written = QDir(folder.path() + "/DATA-KEY_1/Export").entryList(QDir::Files);
        // The directory order need not be the order of the table, so both lists are sorted before
        // they are compared.
        written.sort();
        exported.sort();
        QCOMPARE(written, exported);
        // The limit applies to the encoded bytes, so the name is measured after encodeName() and
        // not by its number of characters.
        for (const QString& name : written)
            QVERIFY(QFile::encodeName(name).size() <= 255);
    }

    void exportAndDeleteFreesTheSpace()
    {
        IFileCleaner* large = nullptr;
        QCOMPARE(m_device->GetLargeFileCleaner(&large), 0);
        DataCallback found;
        QVERIFY(run(large->Scan(&found)));
        const QString folder = TestEnvironment::rootDir() + "/large";
        large->SetBackupPath(folder.toStdString());
        CScanFileInfo record;
        // Only the index is filled in, without a path, so the index from the scan is enough to
        // name a file. Entry 1 is file1.MOV with 200000000 bytes.
        record.nFileIndex = found.withCode(eNotifyItemFound).at(1).index;
        large->AddFile(&record);
        const qint64 before = freeSpace();
        DataCallback processed;
        // ProcessFiles exports and then removes: the copy must lie under Large, the phone gains
        // the size of the file, and the next scan finds two files.
        QVERIFY(run(large->ProcessFiles(&processed)));
        QCOMPARE(processed.codes(), (QList<int>{eNotifyProgress, eNotifyFinished}));
        QVERIFY(QFileInfo::exists(folder + "/DATA-KEY_1/Large/file1.MOV"));
        QCOMPARE(freeSpace() - before, qint64(200000000));
        DataCallback again;
        QVERIFY(run(large->Scan(&again)));
        QCOMPARE(again.withCode(eNotifyItemFound).size(), 2);
    }

    void exportWithoutFolderFails()
    {
        IFileCleaner* large = nullptr;
        m_device->GetLargeFileCleaner(&large);
        DataCallback processed;
        QVERIFY(run(large->ExportFiles(&processed)));
        // SetBackupPath is not called in this test; the export then ends in one eNotifyFailed and
        // no eNotifyFinished follows.
        QCOMPARE(processed.codes(), QList<int>{eNotifyFailed});
    }

    void compressionMakesPhotosSmaller()
    {
        IFileCleaner* compressor = nullptr;
        QCOMPARE(m_device->GetPhotoCompressor(&compressor), 0);
        DataCallback found;
        QVERIFY(run(compressor->Scan(&found)));
        const auto photo = found.withCode(eNotifyItemFound).at(0);
        // The size of the local copy is taken before the run, because the compression rewrites
        // that same file.
        const qint64 localBefore = QFileInfo(photo.localPath).size();
        compressor->SetBackupPath((TestEnvironment::rootDir() + "/originals").toStdString());
        CScanFileInfo record;
        record.nFileIndex = photo.index;
        compressor->AddFile(&record);
        const qint64 before = freeSpace();
        DataCallback compressed;
        QVERIFY(run(compressor->ProcessFiles(&compressed)));
        // The original is exported first and the photo made smaller after that, so the untouched
        // picture is already saved when the phone's copy changes.
        QCOMPARE(compressed.codes(), (QList<int>{eNotifyExportProgress, eNotifyProgress, eNotifyFinished}));
        QCOMPARE(compressed.withCode(eNotifyProgress).at(0).size, photo.size);
        // Three quarters of the photo's size are freed: 4000000 * 75 / 100 = 3000000 bytes. The
        // progress report still carries the original size.
        QCOMPARE(freeSpace() - before, photo.size * 75 / 100);
        QVERIFY(QFileInfo(photo.localPath).size() < localBefore);
        QVERIFY(!QImage(photo.localPath).isNull());
        QVERIFY(!QImage(TestEnvironment::rootDir() + "/originals/DATA-KEY_1/Compress/IMG_0000.JPG").isNull());
        DataCallback again;
        QVERIFY(run(compressor->Scan(&again)));
        // A compressed photo is not offered a second time, so three candidates become two.
        QCOMPARE(again.withCode(eNotifyItemFound).size(), 2);
    }

    void uninstallRemovesTheAppAndFreesItsSpace()
    {
        IAppManager* apps = nullptr;
        QCOMPARE(m_device->GetAppManager(&apps), 0);
        CScanAppInfo app;
        app.strAppId = "com.example.app1";
        const qint64 before = freeSpace();
        // This task is created but not run, so app1 stays installed. The record is changed before
        // the second call, which must then remove app2, the app named C.
        ITask* task = apps->UninstallApp(nullptr, &app);
        app.strAppId = "com.example.app2";   // the record was copied
        QVERIFY(task);
        DataCallback uninstalled(true);
        ITask* second = apps->UninstallApp(&uninstalled, &app);
        QVERIFY(run(second));
        QCOMPARE(uninstalled.codes(), QList<int>{eNotifyFinished});
        QCOMPARE(uninstalled.reports().at(0).name, QString("C"));
        // The app gives back its program and its data together, 1000000 + 500000 bytes.
        QCOMPARE(freeSpace() - before, qint64(1500000));
        DataCallback unknown(true);
        app.strAppId = "com.example.none";
        QVERIFY(run(apps->UninstallApp(&unknown, &app)));
        QCOMPARE(unknown.codes(), QList<int>{eNotifyFailed});
        DataCallback rest(true);
        QVERIFY(run(apps->ScanApps(&rest)));
        // Of three apps only app2 was removed; the unknown id ended in eNotifyFailed and changed
        // nothing.
        QCOMPARE(rest.withCode(eNotifyItemFound).size(), 2);
    }

    void eraseAllDataEmptiesEveryCategory()
    {
        IEraseAllData* erase = nullptr;
        QCOMPARE(m_device->GetEraseAllData(&erase), 0);
        DataCallback phase;
        QVERIFY(run(erase->EraseAllStep1(&phase)));
        // The categories read from the backup, so a new one is needed to see the emptied phone.
        // The app scan below asks the device itself.
        backup();
        for (const QString& category : QStringList{"sms", "photos", "contacts"}) {
            Probe p = probe(category);
            QVERIFY(run(p.load()));
            QCOMPARE(p.count(), 0);
        }
        DataCallback apps(true);
        QVERIFY(run(scan("GetAppManager", &apps)));
        QCOMPARE(apps.codes(), QList<int>{eNotifyFinished});
    }

    void generatorGivesVolumeFromAFewWords()
    {
        // The generator takes messages per thread: 100 * 1000 gives 100000 messages, and with
        // every tenth deleted 10000 of them.
        QJsonObject data{{"seed", 7},
                         {"whatsapp", QJsonObject{{"generate", QJsonObject{{"threads", 100}, {"messages", 1000},
                                                                          {"deletedEvery", 10}}}}},
                         {"photos", QJsonObject{{"generate", QJsonObject{{"count", 30}, {"days", 5}}}}}};
        play(data);
        IWhatsAppManager* whatsapp = nullptr;
        m_backup->GetWhatsAppManager(&whatsapp);
        QVERIFY(run(whatsapp->LoadData(0)));
        QCOMPARE(whatsapp->GetCount(), 100);
        int messages = 0;
        int deleted = 0;
        for (int i = 0; i < whatsapp->GetCount(); ++i) {
            messages += whatsapp->GetThread(i)->GetMessageCount();
            for (int j = 0; j < whatsapp->GetThread(i)->GetMessageCount(); ++j)
                deleted += whatsapp->GetThread(i)->GetMessage(j)->nIsDeleted;
        }
        QCOMPARE(messages, 100000);
        QCOMPARE(deleted, 10000);
        const QString sample = text(whatsapp->GetThread(42)->GetMessage(17)->strText);

        // The same seed gives the same records.
        play(data);
        // The managers are fetched again, since play() has replaced m_backup. Message 17 of thread
        // 42 is just a sample well inside the data.
        m_backup->GetWhatsAppManager(&whatsapp);
        QVERIFY(run(whatsapp->LoadData(0)));
        QCOMPARE(text(whatsapp->GetThread(42)->GetMessage(17)->strText), sample);

        IPhotoVideoManager* photos = nullptr;
        m_backup->GetPhotoVideoManager(&photos);
        QVERIFY(run(photos->LoadData(0)));
        // Dividing by the 86400 seconds of a day puts times of the same day on one number, so the
        // size of the set is the number of days: the 30 photos must cover exactly 5.
        QSet<qint64> days;
        for (int i = 0; i < photos->GetCount(); ++i) {
            CScanFileInfo* photo = nullptr;
            photos->GetItem(&photo, i);
            days.insert((photo->llTime + 978307200) / 86400);
        }
        QCOMPARE(days.size(), 5);
    }

    void badDataIsRefusedWithItsPath_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QString>("path");
        // The path column is the place in the profile that the error has to name. For an unknown
        // key that is the object holding it, for a wrong value the value itself.
        QTest::newRow("unknown category") << QJsonObject{{"smses", QJsonObject{}}} << "devices[0].data";
        QTest::newRow("unknown field")
            << QJsonObject{{"calls", QJsonObject{{"items", QJsonArray{QJsonObject{{"numbr", "1"}}}}}}}
            << "devices[0].data.calls.items[0]";
        QTest::newRow("text for a time")
            << QJsonObject{{"sms", QJsonObject{{"items", QJsonArray{QJsonObject{
                   {"messages", QJsonArray{QJsonObject{{"time", "noon"}}}}}}}}}}
            << "devices[0].data.sms.items[0].messages[0].time";
        // That would be 100000 * 1000 = 100 million messages, so the request is refused at its
        // generate object.
        QTest::newRow("too many generated")
            << QJsonObject{{"sms", QJsonObject{{"generate", QJsonObject{{"threads", 100000}, {"messages", 1000}}}}}}
            << "devices[0].data.sms.generate";
        // Each category stays below 1000000 by itself, but together they ask for 1200000, so the
        // error names the data as a whole and not one category.
        QTest::newRow("too many generated on the device")
            << QJsonObject{{"contacts", QJsonObject{{"generate", QJsonObject{{"count", 600000}}}}},
                           {"calls", QJsonObject{{"generate", QJsonObject{{"count", 600000}}}}}}
            << "devices[0].data: more than 1000000 generated records on the device";
        QTest::newRow("negative size")
            << QJsonObject{{"photos", QJsonObject{{"items", QJsonArray{QJsonObject{{"name", "a.jpg"}, {"size", -5}}}}}}}
            << "devices[0].data.photos.items[0].size";
        QTest::newRow("negative app size")
            << QJsonObject{{"apps", QJsonObject{{"items", QJsonArray{QJsonObject{{"id", "a"}, {"dataSize", -1}}}}}}}
            << "devices[0].data.apps.items[0].dataSize";
        // Eight sizes of a quarter of the qint64 maximum would overflow when added up. The first
        // one is already refused by itself, before a sum is formed.
        QJsonArray huge;
        for (int i = 0; i < 8; ++i)
            huge.append(QJsonObject{{"path", "/f"}, {"size", double(std::numeric_limits<qint64>::max() / 4)}});
        QTest::newRow("a size beyond any device")
            << QJsonObject{{"largeFiles", QJsonObject{{"items", huge}}}} << "devices[0].data.largeFiles.items[0].size";
        // One file of 2^50 bytes is accepted and two are too much, so the error points at
        // items[1], where the sum goes over.
        const QJsonObject petabyte{{"path", "/f"}, {"size", double(qint64(1) << 50)}};
        QTest::newRow("sizes adding up beyond any device")
            << QJsonObject{{"largeFiles", QJsonObject{{"items", QJsonArray{petabyte, petabyte}}}}}
            << "devices[0].data.largeFiles.items[1].size: the sizes of the device add up";
        QTest::newRow("aborted kinds not texts")
            << QJsonObject{{"oneClick", QJsonObject{{"aborted", QJsonArray{3}}}}} << "devices[0].data.oneClick.aborted";
        QTest::newRow("aborted kinds not a list")
            << QJsonObject{{"oneClick", QJsonObject{{"aborted", "photos"}}}} << "devices[0].data.oneClick.aborted";
        // Photos can be scanned but are not a kind of junk to clean, so cleanTakes refuses that
        // key.
        QTest::newRow("room taken by an unknown kind")
            << QJsonObject{{"oneClick", QJsonObject{{"cleanTakes", QJsonObject{{"photos", 1}}}}}}
            << "devices[0].data.oneClick.cleanTakes.photos";
        QTest::newRow("negative room taken")
            << QJsonObject{{"oneClick", QJsonObject{{"cleanTakes", QJsonObject{{"tempFiles", -1}}}}}}
            << "devices[0].data.oneClick.cleanTakes.tempFiles";
    }

    void badDataIsRefusedWithItsPath()
    {
        QFETCH(QJsonObject, data);
        QFETCH(QString, path);
        const QString file = TestEnvironment::rootDir() + "/bad.json";
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QJsonDocument(QJsonObject{{"devices", QJsonArray{device(data)}}}).toJson());
        out.close();
        // reset() returns false and leaves the reason in lastError(). The path is searched within
        // the message, so the wording around it may change.
        QVERIFY(!KvDriverTesting::reset(file.toStdString()));
        QVERIFY2(QString::fromStdString(KvDriverTesting::lastError()).contains(path),
                 KvDriverTesting::lastError().c_str());
    }

    void demoPhoneHoldsABelievableMix()
    {
        // The demo phone arrives by itself, maybe before reset returns.
        const int before = m_arrivals.arrived;
        // An empty path selects the built-in demo phone instead of a profile file. No plug()
        // follows, because this phone comes without one.
        QVERIFY(KvDriverTesting::reset(std::string()));
        QVERIFY(QTest::qWaitFor([&] { return m_arrivals.arrived > before; }, kWait));
        m_device = nullptr;
        GetiOSScrubkitDevice(&m_device, KvDriverTesting::device(0));
        QVERIFY(m_device);
        m_device->GetBackupDataManager(&m_backup);
        // The demo backup takes simulated seconds; the data is read from it.
        backup();
        // Attachment categories are left out, and WeChat is checked separately because its
        // accounts have to be loaded first. Describing each record also reads the fields that the
        // probes take for granted.
        for (const QString& category : QStringList{"sms", "whatsapp", "viber", "line", "kik", "contacts", "calls", "notes",
                                        "photos", "calendar", "bookmarks", "voiceMemos", "safariHistory",
                                        "safariCookies", "safariCache"}) {
            Probe p = probe(category);
            QVERIFY(run(p.load()));
            QVERIFY2(p.count() > 0, qPrintable(category));
            QVERIFY(!describeAll(p).isEmpty());
        }
        IWechatAccountManager* accounts = nullptr;
        m_backup->GetWechatAccoutManager(&accounts);
        QVERIFY(run(accounts->LoadWechatAccountData(0)));
        QCOMPARE(accounts->GetCount(), 2);

        // Texts in several scripts, and deleted and existing messages.
        ISmsManager* sms = nullptr;
        m_backup->GetSmsManager(&sms);
        QVERIFY(run(sms->LoadData(0)));
        QString texts;
        int deleted = 0;
        for (int i = 0; i < sms->GetCount(); ++i) {
            for (int j = 0; j < sms->GetThread(i)->GetMessageCount(); ++j) {
                // The texts are joined into one string, so a sample may stand in any message of
                // any conversation. IsDeleted() is added up as 0 or 1.
                texts += text(sms->GetThread(i)->GetMessage(j)->GetText());
                deleted += sms->GetThread(i)->GetMessage(j)->IsDeleted();
            }
        }
        QVERIFY(deleted > 0);
        for (const QString& sample : QStringList{"Привет", "明天", "مرحبا", "🍝"})
            QVERIFY2(texts.contains(sample), qPrintable(sample));

        DataCallback apps(true);
        QVERIFY(run(scan("GetAppManager", &apps)));
        // A lower bound, so that the demo phone can gain apps without a change here.
        QVERIFY(apps.withCode(eNotifyItemFound).size() >= 12);
        bool wechat = false;
        for (const auto& app : apps.withCode(eNotifyItemFound))
            wechat = wechat || app.name == QString("微信");
        QVERIFY(wechat);
    }
};

// A class with Q_OBJECT that is defined in a .cpp file needs its moc output included at the end of
// that same file.
TIDRA_TEST_MAIN(TestKvDriverData)
#include "tst_kvdriver_data.moc"
