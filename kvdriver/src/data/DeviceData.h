#pragma once

#include "DataModel.h"

#include <QJsonValue>
#include <QString>

#include <memory>

namespace kvsim
{
class JsonReader;

// The user's data that a device holds and that its backup carries: the
// "data" section of a device in the profile. A value type: the backup
// takes a copy, a restore copies it back. Copies share the records until
// one of them is changed.
class DeviceData
{
public:
    DeviceData();

    // Reads the "data" section of one device (an undefined value: no data).
    static DeviceData fromJson(const QJsonValue& section, JsonReader& reader, const QString& path);
    // Checks the section as fromJson does, generating nothing.
    static void check(const QJsonValue& section, JsonReader& reader, const QString& path);
    // The data of the built-in demo phone.
    static QJsonValue demoSection();

    void clear();
    bool isEmpty() const;
    // Writes the form of the backup cache (compact JSON text) into
    // `device`; false when it could not be written.
    bool writeJson(QIODevice* device) const;

    const DataModel& model() const { return *m_model; }
    // The records to change; this copy stops sharing them.
    DataModel& edit();

private:
    std::shared_ptr<const DataModel> m_model;
    std::shared_ptr<DataModel> m_own;   // set while this copy alone holds m_model
};
} // namespace kvsim
