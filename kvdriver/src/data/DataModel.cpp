/*
 * Turns a JSON section into a DataModel and writes a model back as compact JSON. Each record type
 * has one list of names and members, Fields::visit, and KeyList, JsonIn and JsonText are visitors
 * run over it, so the key check, reading and writing share the same names. fromJson reads the
 * settings, then walks the categories with forEachCategory, reading the listed items and letting
 * one DataGenerator append more. Errors go to the shared JsonReader, whose ok() gates the later
 * steps, so a caller must check it before using the model. toJson walks the same categories and
 * splices their text into a small settings object.
 */
#include "DataModel.h"

#include "DataGenerator.h"
#include "JsonReader.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <QLocale>

#include <cmath>
#include <limits>
#include <type_traits>

namespace kvsim
{
namespace {
// Limits a single count of a generate request and also the product of its threads, messages and
// accounts.
const qint64 kMaxCount = 2000000;
// A quarter of the 64-bit range leaves headroom: two values at this limit can be added or
// subtracted without overflow.
const qint64 kMaxValue = std::numeric_limits<qint64>::max() / 4;

// The fields of each record, in one list for reading and writing.
template <class R> struct Fields;

// visit is a template on the record type too, so the same list binds to a mutable record when
// reading and to a const one when writing. A name listed here becomes the JSON key, an allowed key
// and the input to isSize, so renaming it changes the format.
template <> struct Fields<FileRec>
{
    template <class V, class R> static void visit(V& v, R& r) { v("name", r.name); v("size", r.size); }
};
template <> struct Fields<LinkRec>
{
    template <class V, class R> static void visit(V& v, R& r) { v("title", r.title); v("url", r.url); v("desc", r.desc); v("extra", r.extra); }
};
template <> struct Fields<MessageRec>
{
    template <class V, class R> static void visit(V& v, R& r)
    {
        v("time", r.time); v("sent", r.sent); v("text", r.text); v("deleted", r.deleted);
        v("type", r.type); v("attachments", r.attachments); v("links", r.links);
        v("emoji", r.emoji); v("info", r.info);
    }
};
template <> struct Fields<ThreadRec>
{
    template <class V, class R> static void visit(V& v, R& r)
    {
        // The messages are records of their own, so reading or writing a thread goes on into each
        // message through the visitor's list overload.
        v("name", r.name); v("handle", r.handle); v("avatar", r.avatar); v("deleted", r.deleted);
        v("messages", r.messages);
    }
};
template <> struct Fields<AccountRec>
{
    template <class V, class R> static void visit(V& v, R& r) { v("name", r.name); v("threads", r.threads); }
};
template <> struct Fields<ContactRec>
{
    template <class V, class R> static void visit(V& v, R& r)
    {
        v("first", r.first); v("last", r.last); v("company", r.company); v("phones", r.phones);
        v("deleted", r.deleted);
    }
};
template <> struct Fields<CallRec>
{
    template <class V, class R> static void visit(V& v, R& r)
    {
        v("number", r.number); v("time", r.time); v("duration", r.duration); v("type", r.type);
        v("deleted", r.deleted);
    }
};
template <> struct Fields<NoteRec>
{
    template <class V, class R> static void visit(V& v, R& r)
    {
        v("title", r.title); v("body", r.body); v("created", r.created); v("modified", r.modified);
        v("deleted", r.deleted); v("attachments", r.attachments);
    }
};
template <> struct Fields<PhotoRec>
{
    template <class V, class R> static void visit(V& v, R& r)
    {
        v("name", r.name); v("time", r.time); v("size", r.size); v("video", r.video);
        v("deleted", r.deleted); v("compressed", r.compressed);
    }
};
template <> struct Fields<EventRec>
{
    template <class V, class R> static void visit(V& v, R& r)
    {
        v("title", r.title); v("location", r.location); v("calendar", r.calendar); v("start", r.start);
        v("end", r.end); v("allDay", r.allDay); v("deleted", r.deleted);
    }
};
template <> struct Fields<PageRec>
{
    template <class V, class R> static void visit(V& v, R& r)
    {
        v("title", r.title); v("url", r.url); v("deleted", r.deleted);
    }
};
template <> struct Fields<MemoRec>
{
    template <class V, class R> static void visit(V& v, R& r)
    {
        v("name", r.name); v("time", r.time); v("duration", r.duration); v("size", r.size);
        v("deleted", r.deleted);
    }
};
template <> struct Fields<CookieRec>
{
    template <class V, class R> static void visit(V& v, R& r)
    {
        v("domain", r.domain); v("path", r.path); v("name", r.name); v("size", r.size);
        v("created", r.created); v("expires", r.expires);
    }
};
template <> struct Fields<CacheRec>
{
    template <class V, class R> static void visit(V& v, R& r) { v("site", r.site); v("files", r.files); }
};
template <> struct Fields<DeviceFileRec>
{
    template <class V, class R> static void visit(V& v, R& r)
    {
        v("path", r.path); v("size", r.size); v("time", r.time);
    }
};
template <> struct Fields<AppRec>
{
    template <class V, class R> static void visit(V& v, R& r)
    {
        v("id", r.id); v("name", r.name); v("version", r.version); v("appSize", r.appSize);
        v("dataSize", r.dataSize);
    }
};

// A visitor that takes just the names. The value parameter is a template and stays unused, so it
// accepts a member of any type, and nested lists are not entered.
struct KeyList
{
    QStringList keys;
    template <class T> void operator()(const char* key, T&) { keys << QLatin1String(key); }
};

// Visits a default-constructed record merely to collect its names, so a field added to Fields is
// accepted by the key check without a second list to maintain.
template <class R>
QStringList keysOf()
{
    KeyList list;
    R record;
    Fields<R>::visit(list, record);
    return list.keys;
}

// A field that holds a number of bytes.
bool isSize(const char* key)
{
    // The match is case-sensitive: "size", "appSize" and "dataSize" pass, while a name such as
    // "resize" does not, since it ends in a lower-case "size".
    const QLatin1String name(key);
    return name == QLatin1String("size") || name.endsWith(QLatin1String("Size"));
}

// Reads one record's fields out of a JSON object.
class JsonIn
{
public:
    // The JSON object is held by reference, so it must outlive this reader; the path is copied.
    JsonIn(JsonReader& reader, DataModel& model, const QJsonObject& obj, const QString& path)
        : m_reader(reader), m_model(model), m_obj(obj), m_path(path)
    {
    }

    void operator()(const char* key, std::string& value)
    {
        value = m_reader.string(m_obj, m_path, QLatin1String(key), QString()).toStdString();
    }
    void operator()(const char* key, qint64& value)
    {
        // Byte counts may not be negative and are also reported to the reader under their own
        // path, so it can keep account of them across records. Other 64-bit fields, such as times,
        // may be negative.
        if (isSize(key)) {
            value = m_reader.integer(m_obj, m_path, QLatin1String(key), 0, 0, JsonReader::kMaxBytes);
            m_reader.countBytes(JsonReader::join(m_path, QLatin1String(key)), value);
            return;
        }
        value = m_reader.integer(m_obj, m_path, QLatin1String(key), 0, -kMaxValue, kMaxValue);
    }
    void operator()(const char* key, int& value)
    {
        // The bounds passed are those of int, so a value within them survives the narrowing cast
        // unchanged.
        value = int(m_reader.integer(m_obj, m_path, QLatin1String(key), 0, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
    }
    void operator()(const char* key, bool& value)
    {
        value = m_reader.boolean(m_obj, m_path, QLatin1String(key), false);
    }
    void operator()(const char* key, double& value)
    {
        const QJsonValue item = m_obj.value(QLatin1String(key));
        // A missing number leaves the member at the default of its record, because the value is
        // not assigned at all.
        if (item.isUndefined())
            return;
        if (!item.isDouble())
            m_reader.fail(JsonReader::join(m_path, QLatin1String(key)), QStringLiteral("expected a number"));
        value = item.toDouble();
    }
    void operator()(const char* key, std::vector<std::string>& value)
    {
        const QString path = JsonReader::join(m_path, QLatin1String(key));
        for (const QJsonValue& item : array(key, path)) {
            // The failure names the whole array, not the element. The loop goes on and stores an
            // empty text for a wrong element, so the list is of use only while the reader is ok.
            if (!item.isString())
                m_reader.fail(path, QStringLiteral("expected an array of texts"));
            value.push_back(item.toString().toStdString());
        }
    }
    // Takes lists of records; lists of texts go to the overload above, which wins as a
    // non-template. This closes the recursion: readList visits a record, and a list inside that
    // record comes back here.
    template <class R>
    void operator()(const char* key, std::vector<R>& value)
    {
        readList(array(key, JsonReader::join(m_path, QLatin1String(key))),
                 JsonReader::join(m_path, QLatin1String(key)), value);
    }

    template <class R>
    void readList(const QJsonArray& items, const QString& path, std::vector<R>& out)
    {
        // Worked out once per list, as it is the same for each item.
        const QStringList allowed = keysOf<R>();
        // Counts the entries already in the list, since the items are appended to it.
        out.reserve(out.size() + std::size_t(items.size()));
        // Stops at the first failure. Records read before it stay in the list.
        for (int i = 0; m_reader.ok() && i < items.size(); ++i) {
            // With path "p" and index 2 this gives "p[2]", so an error names the exact item, also
            // inside nested lists.
            const QString itemPath = QStringLiteral("%1[%2]").arg(path).arg(i);
            if (!items.at(i).isObject()) {
                m_reader.fail(itemPath, QStringLiteral("expected an object"));
                return;
            }
            const QJsonObject obj = items.at(i).toObject();
            m_reader.checkKeys(obj, itemPath, allowed);
            R record;
            // The key is taken before the fields are visited, so a record gets its key ahead of
            // the records nested in it. It is not among the visited fields: a model read back from
            // its own JSON is given keys anew.
            record.key = m_model.newKey();
            // Each record has its own visitor, bound to the local object and path, which both live
            // until the visit ends.
            JsonIn in(m_reader, m_model, obj, itemPath);
            Fields<R>::visit(in, record);
            out.push_back(std::move(record));
        }
    }

private:
    QJsonArray array(const char* key, const QString& path)
    {
        const QJsonValue item = m_obj.value(QLatin1String(key));
        // A missing list counts as an empty one and is no error. A value of another type is
        // reported, and toArray then yields an empty array, so callers can loop without a further
        // check.
        if (item.isUndefined())
            return QJsonArray();
        if (!item.isArray())
            m_reader.fail(path, QStringLiteral("expected an array"));
        return item.toArray();
    }

    JsonReader& m_reader;
    DataModel& m_model;
    const QJsonObject& m_obj;
    QString m_path;
};

// Writes one record's fields into a JSON object.
// Writes records as compact JSON text, field by field: a snapshot holds up
// to millions of records, too many for a document tree.
class JsonText
{
public:
    explicit JsonText(QByteArray& out) : m_out(out) {}

    void operator()(const char* key, const std::string& value)
    {
        name(key);
        string(m_out, value);
    }
    void operator()(const char* key, qint64 value)
    {
        name(key);
        m_out += QByteArray::number(value);
    }
    void operator()(const char* key, int value)
    {
        name(key);
        m_out += QByteArray::number(value);
    }
    void operator()(const char* key, bool value)
    {
        name(key);
        m_out += value ? "true" : "false";
    }
    void operator()(const char* key, double value)
    {
        name(key);
        // JSON has no form for infinity or NaN, hence null. The shortest format gives just the
        // digits needed to read the same double back: 0.1 is written as 0.1, without a tail of
        // rounding digits.
        m_out += std::isfinite(value) ? QByteArray::number(value, 'g', QLocale::FloatingPointShortest)
                                      : QByteArray("null");
    }
    void operator()(const char* key, const std::vector<std::string>& value)
    {
        name(key);
        m_out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i > 0)
                m_out += ',';
            string(m_out, value[i]);
        }
        m_out += ']';
    }
    template <class R>
    void operator()(const char* key, const std::vector<R>& value)
    {
        name(key);
        writeList(m_out, value);
    }

    // Static, so a category's top list can be written without a visitor, while nested lists reach
    // it through the overload above. The text is appended straight to the one output buffer at
    // each depth.
    template <class R>
    static void writeList(QByteArray& out, const std::vector<R>& items)
    {
        out += '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            out += i > 0 ? ",{" : "{";
            // A fresh visitor per record starts with no field written, so the first field of each
            // object gets no comma.
            JsonText fields(out);
            Fields<R>::visit(fields, items[i]);
            out += '}';
        }
        out += ']';
    }

    // A JSON string of UTF-8 text.
    static void string(QByteArray& out, const std::string& text)
    {
        // Escapes only what JSON demands: quotes, backslashes and control characters. Other bytes
        // pass unchanged, so multi-byte UTF-8 sequences stay whole.
        static const char hex[] = "0123456789abcdef";
        out += '"';
        for (const char c : text) {
            // Where char is signed, the bytes of non-ASCII text are negative and would pass the
            // test for control characters below; the unsigned value keeps them out.
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (byte < 0x20) {
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 15];
            } else {
                out += c;
            }
        }
        out += '"';
    }

private:
    // Writes the comma due before each field but the first, then the key. The key is not escaped,
    // so names in Fields and those passed in must need no escaping.
    void name(const char* key)
    {
        if (m_any)
            m_out += ',';
        m_any = true;
        m_out += '"';
        m_out += key;
        m_out += "\":";
    }

    QByteArray& m_out;
    bool m_any = false;
};

// The accounts default to 1 and may be 0, while days must be at least 1. The result means
// something only if the reader is still ok afterwards, which readCategory checks before
// generating.
GenerateRequest readGenerate(JsonReader& reader, const QJsonObject& parent, const QString& parentPath)
{
    const QString path = JsonReader::join(parentPath, QStringLiteral("generate"));
    const QJsonObject obj = reader.object(parent, parentPath, QStringLiteral("generate"));
    reader.checkKeys(obj, path, {QStringLiteral("count"), QStringLiteral("accounts"), QStringLiteral("threads"),
                                 QStringLiteral("messages"), QStringLiteral("deletedEvery"),
                                 QStringLiteral("attachmentEvery"), QStringLiteral("videoEvery"),
                                 QStringLiteral("days")});
    GenerateRequest request;
    request.count = int(reader.integer(obj, path, QStringLiteral("count"), 0, 0, kMaxCount));
    request.accounts = int(reader.integer(obj, path, QStringLiteral("accounts"), 1, 0, 1000));
    request.threads = int(reader.integer(obj, path, QStringLiteral("threads"), 0, 0, kMaxCount));
    request.messages = int(reader.integer(obj, path, QStringLiteral("messages"), 0, 0, kMaxCount));
    request.deletedEvery = int(reader.integer(obj, path, QStringLiteral("deletedEvery"), 0, 0, kMaxCount));
    request.attachmentEvery = int(reader.integer(obj, path, QStringLiteral("attachmentEvery"), 0, 0, kMaxCount));
    request.videoEvery = int(reader.integer(obj, path, QStringLiteral("videoEvery"), 0, 0, kMaxCount));
    request.days = int(reader.integer(obj, path, QStringLiteral("days"), 1, 1, 100000));
    // Each count may pass on its own while the product is far too large: 2000 threads of 1000
    // messages make exactly 2000000 and pass, 2000 of 1001 do not. Zero messages or accounts count
    // as one, so the threads themselves stay limited. The largest possible product, 4e15, fits 64
    // bits, which is why the first factor is widened.
    if (qint64(request.threads) * qMax(1, request.messages) * qMax(1, request.accounts) > kMaxCount)
        reader.fail(path, QStringLiteral("more than %1 generated records").arg(kMaxCount));
    return request;
}

// A category: {"items": [...], "generate": {...}, "eraseFailure": code}.
template <class R>
void readCategory(JsonReader& reader, DataModel& model, DataGenerator& generator, const QJsonObject& section,
                  const QString& sectionPath, const QString& key, Category<R>* category)
{
    // An absent category keeps its default state: no items read, none generated.
    if (!section.contains(key))
        return;
    const QString path = JsonReader::join(sectionPath, key);
    const QJsonObject obj = reader.object(section, sectionPath, key);
    reader.checkKeys(obj, path, {QStringLiteral("items"), QStringLiteral("generate"),
                                 QStringLiteral("eraseFailure")});
    category->eraseFailure = reader.integer(obj, path, QStringLiteral("eraseFailure"), 0,
                                            std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // Reading "items" through the visitor gives the top list the same path, type and key checks as
    // nested lists.
    JsonIn in(reader, model, obj, path);
    in("items", category->items);
    // Generated records come after the listed ones. Nothing is generated after any earlier
    // failure, and the check is repeated once the request is read, as that can fail too.
    if (obj.contains(QStringLiteral("generate")) && reader.ok()) {
        const GenerateRequest request = readGenerate(reader, obj, path);
        if (reader.ok())
            generator.generate(key, request, &category->items);
    }
}

template <class R>
void writeCategory(QByteArray& out, const Category<R>& category)
{
    // Records made by a generator are written as plain items and the request itself is not, so
    // reading the text back does not generate them a second time. A zero eraseFailure is left out,
    // matching the default used on reading.
    out += "{\"items\":";
    JsonText::writeList(out, category.items);
    if (category.eraseFailure)
        out += ",\"eraseFailure\":" + QByteArray::number(category.eraseFailure);
    out += '}';
}

// Calls f(name, category) for every category of the model.
template <class M, class F>
void forEachCategory(M& model, F f)
{
    // The one list of categories, shared by the key check, reading and writing: a category added
    // here takes part in all three. The callback must accept differing category types, hence the
    // generic lambdas. One generator with a single random engine serves the calls in this order,
    // so moving an entry can change the records a seed yields.
    f(QStringLiteral("sms"), model.sms);
    f(QStringLiteral("whatsapp"), model.whatsapp);
    f(QStringLiteral("viber"), model.viber);
    f(QStringLiteral("line"), model.line);
    f(QStringLiteral("kik"), model.kik);
    f(QStringLiteral("wechat"), model.wechat);
    f(QStringLiteral("contacts"), model.contacts);
    f(QStringLiteral("calls"), model.calls);
    f(QStringLiteral("notes"), model.notes);
    f(QStringLiteral("photos"), model.photos);
    f(QStringLiteral("calendar"), model.calendar);
    f(QStringLiteral("bookmarks"), model.bookmarks);
    f(QStringLiteral("voiceMemos"), model.voiceMemos);
    f(QStringLiteral("safariHistory"), model.safariHistory);
    f(QStringLiteral("safariCookies"), model.safariCookies);
    f(QStringLiteral("safariCache"), model.safariCache);
    // The kind is both the index into the junk array and the argument that gives the JSON name, so
    // the two stay in step.
    for (int kind = 0; kind < DataModel::JunkKinds; ++kind)
        f(QLatin1String(DataModel::junkName(kind)), model.junk[std::size_t(kind)]);
    f(QStringLiteral("largeFiles"), model.largeFiles);
    f(QStringLiteral("apps"), model.apps);
}
} // namespace

const char* DataModel::junkName(int kind)
{
    // The position in this table is the kind's number, so a new kind needs its name at the
    // matching place. The names are also the category keys in JSON and the allowed keys of
    // cleanTakes.
    static const char* const names[JunkKinds] = {"tempFiles", "userStorage", "photoCaches",
                                                 "downloadTemp", "crashLogs", "itunesCaches"};
    return kind >= 0 && kind < JunkKinds ? names[kind] : "";
}

// Adds up what the generate requests of a raw section ask for, without a reader and without making
// records. Malformed input is not reported here; a section that is no object gives 0.
qint64 DataModel::generatedRecords(const QJsonValue& section)
{
    const auto field = [](const QJsonObject& request, const char* key, qint64 fallback, qint64 max) {
        // A missing or non-numeric value takes the fallback, a negative one counts as 0. The cap
        // is applied while the value is still a double, since converting one beyond the integer
        // range is undefined.
        const double value = request.value(QLatin1String(key)).toDouble(double(fallback));
        return value > 0 ? qint64(qMin(value, double(max))) : 0;
    };
    qint64 total = 0;
    const QJsonObject categories = section.toObject();
    for (auto it = categories.begin(); it != categories.end(); ++it) {
        // Settings such as "seed" pass through here too: toObject on a number gives an empty
        // object, which adds 0.
        const QJsonObject request = it.value().toObject().value(QStringLiteral("generate")).toObject();
        // A count of 10 with 3 threads, 5 messages and 2 accounts gives 10 + 3 * 5 * 2 = 40. The
        // lower bound of 1 keeps threads without messages in the sum.
        const qint64 records = field(request, "count", 0, kMaxCount)
                               + field(request, "threads", 0, kMaxCount)
                                     * qMax<qint64>(1, field(request, "messages", 0, kMaxCount))
                                     * qMax<qint64>(1, field(request, "accounts", 1, 1000));
        // A request beyond the limit of one request is refused by fromJson
        // before it generates anything, naming it.
        if (records <= kMaxCount)
            total += records;
    }
    return total;
}

DataModel DataModel::fromJson(const QJsonObject& section, JsonReader& reader, const QString& path)
{
    DataModel model;
    QStringList allowed{QStringLiteral("seed"), QStringLiteral("eraseMs"), QStringLiteral("oneClick")};
    // The category names come from the shared walk, so this check cannot fall behind the list.
    forEachCategory(model, [&allowed](const QString& name, auto&) { allowed << name; });
    reader.checkKeys(section, path, allowed);
    const quint64 seed = quint64(reader.integer(section, path, QStringLiteral("seed"), 1, 0, kMaxValue));
    // At most 3600000, an hour in milliseconds.
    model.eraseMs = reader.integer(section, path, QStringLiteral("eraseMs"), 0, 0, qint64(3600) * 1000);

    const QString clickPath = JsonReader::join(path, QStringLiteral("oneClick"));
    const QJsonObject click = reader.object(section, path, QStringLiteral("oneClick"));
    reader.checkKeys(click, clickPath, {QStringLiteral("itemMs"), QStringLiteral("lockedScans"),
                                        QStringLiteral("aborted"), QStringLiteral("removalFailures"),
                                        QStringLiteral("cleanTakes"), QStringLiteral("exportRoom")});
    model.oneClick.itemMs = reader.integer(click, clickPath, QStringLiteral("itemMs"), 0, 0, 60000);
    model.oneClick.lockedScans = int(reader.integer(click, clickPath, QStringLiteral("lockedScans"), 0, 0, 1000));
    // -1 stands for not set; toJson leaves the field out in that case, so 0 remains a distinct,
    // valid value.
    model.oneClick.exportRoom = int(reader.integer(click, clickPath, QStringLiteral("exportRoom"), -1, -1, 1000000));
    const QJsonValue aborted = click.value(QStringLiteral("aborted"));
    const QString abortedPath = JsonReader::join(clickPath, QStringLiteral("aborted"));
    // The loop below is harmless after this failure, as toArray gives an empty array for any other
    // type.
    if (!aborted.isUndefined() && !aborted.isArray())
        reader.fail(abortedPath, QStringLiteral("expected an array of texts"));
    for (const QJsonValue& kind : aborted.toArray()) {
        if (!kind.isString())
            reader.fail(abortedPath, QStringLiteral("expected an array of texts"));
        model.oneClick.aborted << kind.toString();
    }
    const QString failuresPath = JsonReader::join(clickPath, QStringLiteral("removalFailures"));
    const QJsonObject failures = reader.object(click, clickPath, QStringLiteral("removalFailures"));
    // The keys are taken as they stand, with no check against a list of names, and the values may
    // span the whole int range, negatives included.
    for (auto it = failures.constBegin(); it != failures.constEnd(); ++it)
        model.oneClick.removalFailures.insert(it.key(), reader.integer(failures, failuresPath, it.key(), -1,
                                                                      std::numeric_limits<int>::min(),
                                                                      std::numeric_limits<int>::max()));
    const QString takesPath = JsonReader::join(clickPath, QStringLiteral("cleanTakes"));
    const QJsonObject takes = reader.object(click, clickPath, QStringLiteral("cleanTakes"));
    QStringList junkKinds;
    for (int kind = 0; kind < JunkKinds; ++kind)
        junkKinds << QLatin1String(junkName(kind));
    // Unlike removalFailures, these keys must be names of junk kinds.
    reader.checkKeys(takes, takesPath, junkKinds);
    for (auto it = takes.constBegin(); it != takes.constEnd(); ++it)
        model.oneClick.cleanTakes.insert(it.key(), reader.integer(takes, takesPath, it.key(), 0, 0, JsonReader::kMaxBytes));

    // The generator keeps a reference to the model, so it is created after the model and used only
    // within this function.
    DataGenerator generator(seed, model);
    // Once something has failed, the remaining categories are skipped, and the model returned is
    // then only partly filled.
    forEachCategory(model, [&](const QString& name, auto& category) {
        if (reader.ok())
            readCategory(reader, model, generator, section, path, name, &category);
    });
    return model;
}

// The settings go through a JSON object, being few, while the records are appended as text. The
// seed is not written, as the generated records are already among the items.
QByteArray DataModel::toJson() const
{
    QJsonObject section;
    if (eraseMs)
        section.insert(QStringLiteral("eraseMs"), double(eraseMs));
    QJsonObject click{{QStringLiteral("itemMs"), double(oneClick.itemMs)},
                      {QStringLiteral("lockedScans"), oneClick.lockedScans},
                      {QStringLiteral("aborted"), QJsonArray::fromStringList(oneClick.aborted)}};
    if (!oneClick.removalFailures.isEmpty()) {
        QJsonObject failures;
        for (auto it = oneClick.removalFailures.constBegin(); it != oneClick.removalFailures.constEnd(); ++it)
            failures.insert(it.key(), double(it.value()));
        click.insert(QStringLiteral("removalFailures"), failures);
    }
    // Leaves out the -1 for not set, which is also what reading assumes for an absent field.
    if (oneClick.exportRoom >= 0)
        click.insert(QStringLiteral("exportRoom"), oneClick.exportRoom);
    if (!oneClick.cleanTakes.isEmpty()) {
        QJsonObject takes;
        for (auto it = oneClick.cleanTakes.constBegin(); it != oneClick.cleanTakes.constEnd(); ++it)
            takes.insert(it.key(), double(it.value()));
        click.insert(QStringLiteral("cleanTakes"), takes);
    }
    section.insert(QStringLiteral("oneClick"), click);
    QByteArray out = QJsonDocument(section).toJson(QJsonDocument::Compact);
    // The object is left open for more members. Since "oneClick" is always in it, it is never
    // empty, so each category can begin with a comma: {"oneClick":{...} is followed by
    // ,"sms":{...} and then the final brace.
    out.chop(1); // the closing brace, after the categories
    forEachCategory(*this, [&out](const QString& name, const auto& category) {
        // Having no items is not enough to skip a category: its eraseFailure would be lost. With
        // both at their defaults, an absent key reads back the same.
        if (category.items.empty() && !category.eraseFailure)
            return;
        out += ",\"" + name.toUtf8() + "\":";
        writeCategory(out, category);
    });
    out += '}';
    return out;
}
} // namespace kvsim
