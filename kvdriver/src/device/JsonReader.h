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
    // The path of the first key that appears twice in one object of the
    // (well-formed) JSON text, or an empty text.
    static QString duplicateKey(const QByteArray& json);

    // What a device could hold: the records generated for one device and
    // for the whole profile, and the bytes its sizes add up to.
    static constexpr qint64 kMaxGeneratedPerDevice = 1000000;
    static constexpr qint64 kMaxGeneratedPerProfile = 2000000;
    static constexpr qint64 kMaxBytes = qint64(1) << 50;      // one size, and all of one device
    static constexpr qint64 kMaxProfileBytes = qint64(1) << 55;
    // Counts a size for the device being read (startDevice begins the next)
    // and fails at path when the device or the profile would pass its limit.
    void startDevice();
    void countBytes(const QString& path, qint64 bytes);

private:
    QString m_error;
    qint64 m_deviceBytes = 0;
    qint64 m_profileBytes = 0;
};
} // namespace kvsim
