#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace kvsim
{
// Reads typed values out of the JSON of a device profile and keeps the first
// fault, named by its path (for example "devices[1].backup.steps").
class JsonReader
{
public:
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    void fail(const QString& path, const QString& what);

    // Every key of obj must be one of allowed.
    void checkKeys(const QJsonObject& obj, const QString& path, const QStringList& allowed);

    QString string(const QJsonObject& obj, const QString& path, const QString& key,
                   const QString& fallback);
    // An integer (no fraction) within [min, max].
    qint64 integer(const QJsonObject& obj, const QString& path, const QString& key,
                   qint64 fallback, qint64 min, qint64 max);
    bool boolean(const QJsonObject& obj, const QString& path, const QString& key, bool fallback);
    // An object, or an empty one when the key is missing.
    QJsonObject object(const QJsonObject& obj, const QString& path, const QString& key);

    static QString join(const QString& path, const QString& key);

private:
    QString m_error;
};
} // namespace kvsim
