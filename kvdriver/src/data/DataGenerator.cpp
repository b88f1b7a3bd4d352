/*
 * Fills record lists with made-up device data: conversations, contacts, calls, photos, files, apps
 * and more. The type of the output vector selects the generate overload, and each overload appends
 * to that vector. Values are drawn from m_random, seeded once in the constructor, while record
 * keys come from the model's newKey. Because the draws share one sequence, adding, dropping or
 * reordering a draw changes the values generated after it, in later calls too.
 */
#include "DataGenerator.h"

#include "DataModel.h"

#include <iterator>

namespace kvsim
{
namespace {
// 2024-06-01 00:00 UTC in seconds since 2001-01-01.
const qint64 kBaseTime = 738892800;
const qint64 kDay = 86400;

// The pools mix scripts and emoji, so byte length and character count differ: in UTF-8 "OK 👍" is 4
// characters but 7 bytes, and ChatStore::bytesOf adds up bytes.
const char* const kTexts[] = {
    "See you at eight?", "On my way, five minutes.", "Thanks, that was lovely!",
    "Can you send me the address?", "Happy birthday! 🎉", "Call me when you land ✈️",
    "Привет! Как дела?", "Увидимся завтра у метро.", "Спасибо, всё получил.",
    "明天见！", "你吃饭了吗？", "我已经到了，在门口等你。", "周末一起去爬山吧 ⛰️",
    "مرحبا، كيف حالك؟", "شكرا جزيلا!", "سأتصل بك لاحقا.",
    "¿Nos vemos mañana?", "Ça marche, à tout à l'heure !", "Bis später 👋",
    "OK 👍", "❤️❤️❤️", "Meeting moved to 3 pm, room 4B."};
const char* const kNames[] = {
    "Anna Berg", "Mark Olsen", "Дмитрий Иванов", "Ольга Петрова", "王伟", "李娜", "张敏",
    "محمد علي", "فاطمة حسن", "Lucía García", "Pierre Martin", "Jonas Weber", "Sam 🐱"};
const char* const kFirst[] = {"Anna", "Mark", "Дмитрий", "Ольга", "伟", "娜", "محمد", "Lucía", "Pierre", "Jonas"};
const char* const kLast[] = {"Berg", "Olsen", "Иванов", "Петрова", "王", "李", "علي", "García", "Martin", "Weber"};
const char* const kSites[] = {"news.example.com", "shop.example.org", "mail.example.net", "maps.example.com",
                              "video.example.tv", "wiki.example.org", "бар.example.ru", "新闻.example.cn"};
const char* const kTitles[] = {"Morning news", "Weekend deals", "Inbox", "Directions home", "Cooking show",
                               "История города", "今日新闻", "الطقس اليوم", "Recette du jour"};
const char* const kApps[][2] = {{"com.example.maps", "Maps+"},     {"com.example.photo", "PhotoLab"},
                                {"com.example.music", "Tunes"},    {"com.example.game", "Block Quest"},
                                {"com.example.news", "Daily News"}, {"com.example.fit", "FitTrack"}};

// Takes the array by reference, so a plain pointer does not compile instead of giving a wrong
// count. For the two-column kApps it counts rows, which is 6.
template <class T, std::size_t N>
constexpr int sizeOf(T (&)[N])
{
    return int(N);
}

// True for the last index of each group of n: with n = 3 that is 2, 5, 8; with n = 1 it is every
// index. Zero or a negative n switches the feature off, so a request can ask for no deleted
// records or no attachments.
bool every(int index, int n)
{
    return n > 0 && index % n == n - 1;
}
} // namespace

DataGenerator::DataGenerator(quint64 seed, DataModel& model) : m_random(seed), m_model(model)
{
}

// Gives 0 to n - 1. For n of zero or less it returns 0 without a draw, so the random sequence does
// not advance.
int DataGenerator::below(int n)
{
    return n > 0 ? int(m_random() % quint64(n)) : 0;
}

const char* DataGenerator::pick(const char* const* pool, int size)
{
    return pool[below(size)];
}

// The fixed prefix and seven drawn digits always make 12 characters. Numbers are not checked
// against earlier ones, so repeats are possible.
std::string DataGenerator::phone()
{
    std::string number = "+1555";
    for (int i = 0; i < 7; ++i)
        number += char('0' + below(10));
    return number;
}

// Lies less than 120 days before kBaseTime and never after it: the offset runs from 0 to 10367999
// seconds. It counts from the constant, not from the clock, so the data does not age.
qint64 DataGenerator::recentTime()
{
    return kBaseTime - qint64(m_random() % quint64(120 * kDay));
}

ThreadRec DataGenerator::thread(const QString& category, const GenerateRequest& request, int index)
{
    ThreadRec thread;
    thread.key = m_model.newKey();
    thread.name = pick(kNames, sizeOf(kNames));
    // Only these two categories identify the partner by phone number. The others get user1, user2
    // and so on, which start again with each generate call and each account; the key is what tells
    // such threads apart.
    thread.handle = category == QLatin1String("sms") || category == QLatin1String("whatsapp")
                        ? phone() : "user" + std::to_string(index + 1);
    thread.messages.reserve(std::size_t(request.messages));
    qint64 time = recentTime();
    for (int m = 0; m < request.messages; ++m) {
        MessageRec message;
        message.key = m_model.newKey();
        // Each message follows the one before by 30 to 3629 seconds, so the times strictly
        // increase within a thread. The start is at most kBaseTime, but a long thread can run past
        // it.
        time += 30 + below(3600);
        message.time = time;
        message.sent = below(2) == 1;
        message.text = pick(kTexts, sizeOf(kTexts));
        message.deleted = every(m, request.deletedEvery);
        message.type = category == QLatin1String("wechat") ? 1 : 0;
        // Independent of the deleted flag: with attachmentEvery 2 and deletedEvery 4, message 3 is
        // both deleted and has a file.
        if (every(m, request.attachmentEvery)) {
            FileRec file;
            file.key = m_model.newKey();
            // The number stays within four digits, 1000 to 9999, and comes from the message's key,
            // not the file's: key 12345 gives 3345 + 1000, so IMG_4345.JPG.
            file.name = "IMG_" + std::to_string(1000 + (message.key % 9000)) + ".JPG";
            file.size = 200000 + below(3000000);
            message.attachments.push_back(file);
            if (category == QLatin1String("wechat"))
                message.type = 3;
        }
        thread.messages.push_back(std::move(message));
    }
    return thread;
}

void DataGenerator::generate(const QString& category, const GenerateRequest& request, std::vector<ThreadRec>* out)
{
    out->reserve(out->size() + std::size_t(request.threads));
    for (int t = 0; t < request.threads; ++t)
        out->push_back(thread(category, request, t));
}

// Passes "wechat" whatever category was asked for, so account messages get type 1, or 3 with an
// attachment, and the partners get user handles. The thread and message counts apply to each
// account: 2 accounts with 3 threads make 6 threads.
void DataGenerator::generate(const QString&, const GenerateRequest& request, std::vector<AccountRec>* out)
{
    for (int a = 0; a < request.accounts; ++a) {
        AccountRec account;
        account.key = m_model.newKey();
        account.name = "wxid_" + std::to_string(100000 + below(900000));
        for (int t = 0; t < request.threads; ++t)
            account.threads.push_back(thread(QStringLiteral("wechat"), request, t));
        out->push_back(std::move(account));
    }
}

void DataGenerator::generate(const QString&, const GenerateRequest& request, std::vector<ContactRec>* out)
{
    for (int i = 0; i < request.count; ++i) {
        ContactRec contact;
        contact.key = m_model.newKey();
        contact.first = pick(kFirst, sizeOf(kFirst));
        contact.last = pick(kLast, sizeOf(kLast));
        contact.phones.push_back(phone());
        contact.deleted = every(i, request.deletedEvery);
        out->push_back(std::move(contact));
    }
}

void DataGenerator::generate(const QString&, const GenerateRequest& request, std::vector<CallRec>* out)
{
    for (int i = 0; i < request.count; ++i) {
        CallRec call;
        call.key = m_model.newKey();
        call.number = phone();
        call.time = recentTime();
        call.type = 1 + below(3);
        // Type 3 calls have no duration, and no number is drawn for them, so the type also shifts
        // the draws that follow.
        call.duration = call.type == 3 ? 0 : below(3600);
        call.deleted = every(i, request.deletedEvery);
        out->push_back(std::move(call));
    }
}

void DataGenerator::generate(const QString&, const GenerateRequest& request, std::vector<NoteRec>* out)
{
    for (int i = 0; i < request.count; ++i) {
        NoteRec note;
        note.key = m_model.newKey();
        note.title = pick(kTitles, sizeOf(kTitles));
        note.body = pick(kTexts, sizeOf(kTexts));
        note.created = recentTime();
        // Never earlier than created, and less than ten days later; it may therefore lie after
        // kBaseTime.
        note.modified = note.created + below(int(10 * kDay));
        note.deleted = every(i, request.deletedEvery);
        out->push_back(std::move(note));
    }
}

void DataGenerator::generate(const QString&, const GenerateRequest& request, std::vector<PhotoRec>* out)
{
    // Rounds up so that the photos fit into the requested days: 10 photos over 3 days give (10 +
    // 2) / 3 = 4 per day, so indexes 0 to 3 share the newest day, 4 to 7 the next, and 8 and 9 the
    // oldest.
    const int perDay = qMax(1, (request.count + request.days - 1) / request.days);
    for (int i = 0; i < request.count; ++i) {
        PhotoRec photo;
        photo.key = m_model.newKey();
        photo.video = every(i, request.videoEvery);
        photo.name = (photo.video ? "IMG_" : "IMG_") + std::to_string(2000 + i)
                     + (photo.video ? ".MOV" : ".JPG");
        // Goes back one day per group and up to 43199 seconds more. As that is under half a day,
        // the groups never overlap, though times inside a group are unordered.
        photo.time = kBaseTime - qint64(i / perDay) * kDay - below(int(kDay / 2));
        photo.size = photo.video ? 20000000 + below(400000000) : 1500000 + below(3500000);
        photo.deleted = every(i, request.deletedEvery);
        out->push_back(std::move(photo));
    }
}

void DataGenerator::generate(const QString&, const GenerateRequest& request, std::vector<EventRec>* out)
{
    for (int i = 0; i < request.count; ++i) {
        EventRec event;
        event.key = m_model.newKey();
        event.title = pick(kTitles, sizeOf(kTitles));
        event.location = pick(kSites, sizeOf(kSites));
        event.calendar = "Home";
        event.start = recentTime();
        event.end = event.start + 3600;
        event.deleted = every(i, request.deletedEvery);
        out->push_back(std::move(event));
    }
}

void DataGenerator::generate(const QString&, const GenerateRequest& request, std::vector<PageRec>* out)
{
    for (int i = 0; i < request.count; ++i) {
        PageRec page;
        page.key = m_model.newKey();
        page.title = pick(kTitles, sizeOf(kTitles));
        // The index keeps addresses distinct within one call, although titles and hosts repeat.
        page.url = std::string("https://") + pick(kSites, sizeOf(kSites)) + "/" + std::to_string(i);
        page.deleted = every(i, request.deletedEvery);
        out->push_back(std::move(page));
    }
}

void DataGenerator::generate(const QString&, const GenerateRequest& request, std::vector<MemoRec>* out)
{
    for (int i = 0; i < request.count; ++i) {
        MemoRec memo;
        memo.key = m_model.newKey();
        memo.name = "New Recording " + std::to_string(i + 1);
        memo.time = recentTime();
        memo.duration = 5 + below(600);
        // Size follows from duration at 16000 bytes per second: the shortest memo, 5 seconds, has
        // 80000 bytes.
        memo.size = memo.duration * 16000;
        memo.deleted = every(i, request.deletedEvery);
        out->push_back(std::move(memo));
    }
}

void DataGenerator::generate(const QString&, const GenerateRequest& request, std::vector<CookieRec>* out)
{
    for (int i = 0; i < request.count; ++i) {
        CookieRec cookie;
        cookie.key = m_model.newKey();
        cookie.domain = std::string(".") + pick(kSites, sizeOf(kSites));
        cookie.path = "/";
        cookie.name = "session" + std::to_string(i);
        cookie.size = 32 + below(400);
        cookie.created = double(recentTime());
        // Expires exactly 30 days, or 2592000 seconds, after creation. Cookies take no deleted
        // flag from the request.
        cookie.expires = cookie.created + 30 * kDay;
        out->push_back(std::move(cookie));
    }
}

void DataGenerator::generate(const QString&, const GenerateRequest& request, std::vector<CacheRec>* out)
{
    for (int i = 0; i < request.count; ++i) {
        CacheRec cache;
        cache.key = m_model.newKey();
        cache.site = pick(kSites, sizeOf(kSites));
        // Each file has its own key besides the site's, so one cache record uses four keys.
        for (int f = 0; f < 3; ++f)
            cache.files.push_back({m_model.newKey(), "asset" + std::to_string(f) + ".js", 1000 + below(90000)});
        out->push_back(std::move(cache));
    }
}

void DataGenerator::generate(const QString& category, const GenerateRequest& request, std::vector<DeviceFileRec>* out)
{
    const bool large = category == QLatin1String("largeFiles");
    for (int i = 0; i < request.count; ++i) {
        DeviceFileRec file;
        file.key = m_model.newKey();
        // For other categories the category name itself becomes the folder, so it ends up in the
        // path unchanged. The index keeps paths distinct within a call.
        file.path = large ? "/var/mobile/Media/DCIM/100APPLE/IMG_" + std::to_string(5000 + i) + ".MOV"
                          : "/var/mobile/" + category.toStdString() + "/item" + std::to_string(i) + ".tmp";
        // The largest value, 999999999, still fits a 32-bit int, in which the sum is computed; a
        // wider range would need a wider type.
        file.size = large ? 100000000 + below(900000000) : 10000 + below(5000000);
        file.time = recentTime();
        out->push_back(std::move(file));
    }
}

void DataGenerator::generate(const QString&, const GenerateRequest& request, std::vector<AppRec>* out)
{
    for (int i = 0; i < request.count; ++i) {
        AppRec app;
        app.key = m_model.newKey();
        const int which = i % sizeOf(kApps);
        // The pool repeats after six apps, and from then on the index is appended to keep ids
        // distinct: app 6 is com.example.maps6. Its name is again Maps+, so names alone do not
        // identify an app.
        app.id = std::string(kApps[which][0]) + (i >= sizeOf(kApps) ? std::to_string(i) : std::string());
        app.name = kApps[which][1];
        app.version = "1." + std::to_string(below(10));
        app.appSize = 20000000 + below(300000000);
        app.dataSize = below(500000000);
        out->push_back(std::move(app));
    }
}
} // namespace kvsim
