#pragma once

#include <QJsonValue>
#include <QString>

namespace kvsim
{
class JsonReader;

// The user's data that a device holds and that its backup carries: the
// "data" section of a device in the profile. A value type: the backup
// takes a copy, a restore copies it back.
class DeviceData
{
public:
    // Reads the "data" section of one device (an undefined value: no data).
    static DeviceData fromJson(const QJsonValue& section, JsonReader& reader, const QString& path);
    // The data of the built-in demo phone.
    static QJsonValue demoSection();

    void clear();
    bool isEmpty() const;
    // The form written into the backup cache.
    QJsonValue toJson() const;

private:
    QJsonValue m_section;
};
} // namespace kvsim
