#include "DeviceData.h"

#include "JsonReader.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kvsim
{
DeviceData DeviceData::fromJson(const QJsonValue& section, JsonReader& reader, const QString& path)
{
    DeviceData data;
    if (section.isUndefined() || section.isNull())
        return data;
    if (!section.isObject()) {
        reader.fail(path, QStringLiteral("expected an object"));
        return data;
    }
    data.m_section = section;
    return data;
}

QJsonValue DeviceData::demoSection()
{
    return QJsonObject();
}

void DeviceData::clear()
{
    m_section = QJsonValue();
}

bool DeviceData::isEmpty() const
{
    return !m_section.isObject() || m_section.toObject().isEmpty();
}

QJsonValue DeviceData::toJson() const
{
    return m_section.isUndefined() ? QJsonValue(QJsonObject()) : m_section;
}
} // namespace kvsim
