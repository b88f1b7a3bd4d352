/*
 * Turns JSON values into checked C++ values and collects the first fault on the way. The getters
 * share one pattern: a missing key gives the fallback silently, while a wrong type or range also
 * calls fail(). A caller can therefore read a whole profile without testing each value and look at
 * ok() once at the end. The duplicate key scan works on the raw text instead, because a
 * QJsonObject holds one value per key and no longer shows that a key came twice.
 */
#include "JsonReader.h"

#include <QSet>

#include <cmath>
#include <vector>

namespace kvsim
{
// Later faults are dropped, so the order in which a caller reads the values decides which fault is
// reported. An empty path leaves out the "path: " prefix.
void JsonReader::fail(const QString& path, const QString& what)
{
    if (m_error.isEmpty())
        m_error = path.isEmpty() ? what : path + QStringLiteral(": ") + what;
}

void JsonReader::startDevice()
{
    m_deviceBytes = 0;
}

void JsonReader::countBytes(const QString& path, qint64 bytes)
{
    // Each size is at most kMaxBytes and the sums stop at their limits.
    m_deviceBytes += bytes;
    // The addition cannot overflow: the old sum is at most 2^55 and a size at most 2^50, far below
    // the limit of qint64.
    m_profileBytes += bytes;
    if (m_deviceBytes > kMaxBytes)
        fail(path, QStringLiteral("the sizes of the device add up to more than %1 bytes").arg(kMaxBytes));
    else if (m_profileBytes > kMaxProfileBytes)
        fail(path, QStringLiteral("the sizes of the profile add up to more than %1 bytes").arg(kMaxProfileBytes));
    // Once a fault is recorded, ok() stays false and each further call clears the sums again, so
    // they cannot grow past the range while the caller reads on.
    if (!ok()) {
        m_deviceBytes = 0;
        m_profileBytes = 0;
    }
}

namespace {

// Reads the string that starts at json[pos] (the opening quote) and moves
// pos behind its closing quote.
QString readString(const QByteArray& json, int& pos)
{
    QString text;
    // Plain bytes are gathered and decoded together, since a UTF-8 character can span several
    // bytes and decoding them one by one would break it.
    QByteArray run;
    for (++pos; pos < json.size() && json.at(pos) != '"'; ++pos) {
        const char c = json.at(pos);
        if (c != '\\') {
            run += c;
            continue;
        }
        text += QString::fromUtf8(run);
        run.clear();
        if (++pos >= json.size())
            break;
        switch (json.at(pos)) {
        case 'b': text += QLatin1Char('\b'); break;
        case 'f': text += QLatin1Char('\f'); break;
        case 'n': text += QLatin1Char('\n'); break;
        case 'r': text += QLatin1Char('\r'); break;
        case 't': text += QLatin1Char('\t'); break;
        case 'u':
            text += QChar(QString::fromLatin1(json.mid(pos + 1, 4)).toUShort(nullptr, 16));
            // Stops on the last hex digit; the loop's own ++pos then steps past it. A surrogate
            // pair arrives as two such escapes, each adding one UTF-16 unit.
            pos += 4;
            break;
        default: text += QLatin1Char(json.at(pos)); break;
        }
    }
    ++pos;
    return text + QString::fromUtf8(run);
}

} // namespace

// Walks the text with one Level per open object or array. For {"a":[{"b":1,"b":2}]} the array gets
// the path "a", the object inside it "a[0]", and the second "b" returns "a[0].b".
QString JsonReader::duplicateKey(const QByteArray& json)
{
    struct Level
    {
        bool object;
        QString path;
        QSet<QString> keys;
        QString key;         // the last key read
        bool expectKey;
        int index;
    };
    std::vector<Level> stack;
    const auto valuePath = [&stack]() {
        if (stack.empty())
            return QString();
        const Level& top = stack.back();
        return top.object ? join(top.path, top.key) : top.path + QStringLiteral("[%1]").arg(top.index);
    };
    int pos = 0;
    while (pos < json.size()) {
        const char c = json.at(pos);
        if (c == '{' || c == '[') {
            // valuePath() is evaluated before the push, so it still describes the place of the new
            // value in its parent.
            stack.push_back(Level{c == '{', valuePath(), {}, QString(), c == '{', 0});
            ++pos;
        } else if (c == '}' || c == ']') {
            if (!stack.empty())
                stack.pop_back();
            ++pos;
        } else if (c == ',') {
            if (!stack.empty()) {
                // After a comma an object expects a key again, while an array just moves to its
                // next index.
                stack.back().expectKey = stack.back().object;
                ++stack.back().index;
            }
            ++pos;
        } else if (c == '"') {
            const QString text = readString(json, pos);
            // A string counts as a key only while expectKey is set; string values and array items
            // are read just to move pos past them, so brackets inside them are not taken for
            // structure.
            if (!stack.empty() && stack.back().object && stack.back().expectKey) {
                Level& top = stack.back();
                top.expectKey = false;
                top.key = text;
                if (top.keys.contains(text))
                    return join(top.path, text);
                top.keys.insert(text);
            }
        } else {
            ++pos;
        }
    }
    return QString();
}

QString JsonReader::join(const QString& path, const QString& key)
{
    return path.isEmpty() ? key : path + QLatin1Char('.') + key;
}

void JsonReader::checkKeys(const QJsonObject& obj, const QString& path, const QStringList& allowed)
{
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (!allowed.contains(it.key()))
            fail(join(path, it.key()), QStringLiteral("unknown key"));
    }
}

QString JsonReader::string(const QJsonObject& obj, const QString& path, const QString& key,
                           const QString& fallback)
{
    const QJsonValue value = obj.value(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isString()) {
        fail(join(path, key), QStringLiteral("expected a string"));
        return fallback;
    }
    return value.toString();
}

qint64 JsonReader::integer(const QJsonObject& obj, const QString& path, const QString& key,
                           qint64 fallback, qint64 min, qint64 max)
{
    const QJsonValue value = obj.value(key);
    if (value.isUndefined())
        return fallback;
    const double number = value.toDouble();
    // The finite and whole number tests come before the cast, as converting a double outside the
    // range of qint64 is undefined. 5.0 passes as 5, 5.5 fails.
    if (!value.isDouble() || !std::isfinite(number) || number != std::floor(number)
        || number < double(min) || number > double(max)) {
        fail(join(path, key), QStringLiteral("expected a whole number from %1 to %2").arg(min).arg(max));
        return fallback;
    }
    return qint64(number);
}

bool JsonReader::boolean(const QJsonObject& obj, const QString& path, const QString& key, bool fallback)
{
    const QJsonValue value = obj.value(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isBool()) {
        fail(join(path, key), QStringLiteral("expected true or false"));
        return fallback;
    }
    return value.toBool();
}

QJsonObject JsonReader::object(const QJsonObject& obj, const QString& path, const QString& key)
{
    const QJsonValue value = obj.value(key);
    if (value.isUndefined())
        return QJsonObject();
    if (!value.isObject()) {
        fail(join(path, key), QStringLiteral("expected an object"));
        return QJsonObject();
    }
    return value.toObject();
}
} // namespace kvsim
