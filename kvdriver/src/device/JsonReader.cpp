#include "JsonReader.h"

#include <cmath>

namespace kvsim
{
void JsonReader::fail(const QString& path, const QString& what)
{
    if (m_error.isEmpty())
        m_error = path.isEmpty() ? what : path + QStringLiteral(": ") + what;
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
