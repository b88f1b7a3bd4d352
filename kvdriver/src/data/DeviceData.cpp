/*
 * Holds a device's data as a value whose copies share one model until a copy is changed. Reading a
 * section builds a model that is held as const; the first edit clones it and remembers the clone
 * in m_own, and later edits go straight to that clone while nobody else shares it. Clearing swaps
 * in a fresh model instead of emptying the old one, so other copies keep their records.
 */
#include "DeviceData.h"

#include "DemoData.h"
#include "JsonReader.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kvsim
{
// Starts with an empty model instead of a null pointer, because model, isEmpty and writeJson
// dereference it without a check.
DeviceData::DeviceData() : m_model(std::make_shared<const DataModel>())
{
}

DeviceData DeviceData::fromJson(const QJsonValue& section, JsonReader& reader, const QString& path)
{
    DeviceData data;
    // A missing or null section is valid and means no data. A section of another type, such as an
    // array, also gives empty data but records a fault, so the caller has to ask the reader to
    // tell the two apart.
    if (section.isUndefined() || section.isNull())
        return data;
    if (!section.isObject()) {
        reader.fail(path, QStringLiteral("expected an object"));
        return data;
    }
    data.m_model = std::make_shared<const DataModel>(DataModel::fromJson(section.toObject(), reader, path));
    return data;
}

void DeviceData::check(const QJsonValue& section, JsonReader& reader, const QString& path)
{
    if (section.isUndefined() || section.isNull())
        return;
    if (!section.isObject()) {
        reader.fail(path, QStringLiteral("expected an object"));
        return;
    }
    // The resulting model is dropped; what remains of the call is the faults noted in the reader.
    DataModel::fromJson(section.toObject(), reader, path, false);
}

QJsonValue DeviceData::demoSection()
{
    return QJsonDocument::fromJson(demoDataJson()).object();
}

void DeviceData::clear()
{
    // The behaviour of the one-click scans belongs to the device, not to its data.
    auto empty = std::make_shared<DataModel>();
    empty->eraseMs = m_model->eraseMs;
    empty->oneClick = m_model->oneClick;
    m_model = empty;
    // Without this, edit would still find the old clone in m_own and return its records, while
    // model already shows the empty ones.
    m_own.reset();
}

bool DeviceData::isEmpty() const
{
    // Only records count. The erase duration and the one-click settings are ignored, so data is
    // empty right after clear even though both are kept. A WeChat account without threads still
    // counts as a record.
    const DataModel& m = *m_model;
    bool junk = false;
    for (const auto& kind : m.junk)
        junk = junk || !kind.items.empty();
    return m.sms.items.empty() && m.whatsapp.items.empty() && m.viber.items.empty() && m.line.items.empty()
           && m.kik.items.empty() && m.wechat.items.empty() && m.contacts.items.empty()
           && m.calls.items.empty() && m.notes.items.empty() && m.photos.items.empty()
           && m.calendar.items.empty() && m.bookmarks.items.empty() && m.voiceMemos.items.empty()
           && m.safariHistory.items.empty() && m.safariCookies.items.empty() && m.safariCache.items.empty()
           && !junk && m.largeFiles.items.empty() && m.apps.items.empty();
}

bool DeviceData::writeJson(QIODevice* device) const
{
    return m_model->writeJson(device);
}

DataModel& DeviceData::edit()
{
    // An unshared clone has exactly two owners, m_model and m_own. Copying this object copies both
    // pointers and makes it four, so the next edit on either side clones; the other side is then
    // back at two and edits in place. References taken from model or edit before a clone keep
    // pointing at the old records, so fetch them again after calling edit.
    if (!m_own || m_model.use_count() > 2) {
        m_own = std::make_shared<DataModel>(*m_model);
        // Both pointers have to name the same clone, so that changes made through the returned
        // reference show up in model.
        m_model = m_own;
    }
    return *m_own;
}
} // namespace kvsim
