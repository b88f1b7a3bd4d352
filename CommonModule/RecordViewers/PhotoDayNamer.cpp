#include "PhotoDayNamer.h"

#include "ScanRecords.h"

#include <QDate>
#include <QDateTime>


namespace {
const quint32 SecondsTo2001 = 978307200u;
const qint64 SecondsPerDay = 86400;
const qint64 SecondsPerYear = 366 * SecondsPerDay;
const qint64 JulianDayOf1970 = 2440588;

qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
} // namespace

PhotoDayNamer::PhotoDayNamer()
    : m_zone(QTimeZone::systemTimeZone())
{
}

QString PhotoDayNamer::dayOf(const PHOTO_INFO& photo)
{
    quint32 since2001 = 0;
    if (photo.llTime < 0)
        return QString();
    if (photo.llTime != 0)
        since2001 = quint32(quint64(photo.llTime) & 0xffffffffu);
    else if (!photo.strDate.isEmpty())
        since2001 = photo.strDate.toUInt(nullptr, 10);
    else
        return QString();
    // Wraps like the device's 32-bit time.
    return dayOfUnix(qint64(quint32(since2001 + SecondsTo2001)));
}

QString PhotoDayNamer::dayOfUnix(qint64 seconds)
{
    const qint64 day = floorDiv(seconds + offsetAt(seconds), SecondsPerDay);
    auto found = m_names.constFind(day);
    if (found != m_names.constEnd())
        return found.value();
    const QString name = QDate::fromJulianDay(JulianDayOf1970 + day).toString(QStringLiteral("yyyy-MM-dd"));
    m_names.insert(day, name);
    return name;
}

int PhotoDayNamer::localOffset(qint64 seconds)
{
    ++m_nLookups;
    return QDateTime::fromSecsSinceEpoch(seconds).offsetFromUtc();
}

void PhotoDayNamer::dayAround(qint64 seconds, int offset, qint64* start, qint64* end)
{
    // Where the zone cannot be trusted: the local day of seconds when both
    // its ends have the offset, else the one second.
    const qint64 midnight = floorDiv(seconds + offset, SecondsPerDay) * SecondsPerDay - offset;
    if (localOffset(midnight) == offset && localOffset(midnight + SecondsPerDay - 1) == offset) {
        *start = midnight;
        *end = midnight + SecondsPerDay;
    } else {
        *start = seconds;
        *end = seconds + 1;
    }
}

int PhotoDayNamer::offsetAt(qint64 seconds)
{
    auto it = m_stretches.upperBound(seconds);
    if (it != m_stretches.begin()) {
        --it;
        if (seconds < it.value().end)
            return it.value().offset;
    }
    const int offset = localOffset(seconds);
    qint64 start = seconds;
    qint64 end = seconds + 1;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    if (m_zone.isValid() && m_zone.offsetFromUtc(at) == offset) {
        // The zone's own transitions bound the stretch; the C library's
        // answer above is what counts, the zone only says how far it holds.
        start = seconds - SecondsPerYear;
        end = seconds + SecondsPerYear;
        if (m_zone.hasTransitions()) {
            const QTimeZone::OffsetData before = m_zone.previousTransition(at.addSecs(1));
            const QTimeZone::OffsetData after = m_zone.nextTransition(at);
            if (before.atUtc.isValid())
                start = before.atUtc.toSecsSinceEpoch();
            if (after.atUtc.isValid())
                end = after.atUtc.toSecsSinceEpoch();
        }
        // At most a year either side (local time far from now may be
        // worked out another way), and the local time agrees at both ends;
        // else the stretch is one day.
        start = qMax(start, seconds - SecondsPerYear);
        end = qMin(end, seconds + SecondsPerYear);
        if (localOffset(start) != offset || localOffset(end - 1) != offset)
            dayAround(seconds, offset, &start, &end);
    } else {
        dayAround(seconds, offset, &start, &end);
    }
    // Stretches never overlap: clip at the known neighbours.
    auto next = m_stretches.upperBound(seconds);
    if (next != m_stretches.end())
        end = qMin(end, next.key());
    if (next != m_stretches.begin()) {
        auto previous = std::prev(next);
        start = qMax(start, previous.value().end);
    }
    start = qMin(start, seconds);
    end = qMax(end, seconds + 1);
    m_stretches.insert(start, Stretch{end, offset});
    return offset;
}
