#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QTimeZone>

struct PHOTO_INFO;

// The local days ("yyyy-MM-dd") of many time stamps. A local time
// conversion asks the C library, which reads the zone file again each time
// when TZ is unset; here the zone is asked once per stretch of one UTC
// offset, and a day costs arithmetic only.
class PhotoDayNamer
{
public:
    PhotoDayNamer();

    // The day of a record: its time, else its date text read as seconds
    // since 2001; empty when it has neither, or is known to have no time.
    QString dayOf(const PHOTO_INFO& photo);
    // The local day of seconds since 1970-01-01 UTC.
    QString dayOfUnix(qint64 seconds);
    // How many times the system's local time was asked.
    int zoneLookups() const { return m_nLookups; }

private:
    struct Stretch
    {
        qint64 end;      // first second after it
        int offset;      // seconds east of UTC
    };
    // The offset at seconds, learning the stretch it lies in.
    int offsetAt(qint64 seconds);
    int localOffset(qint64 seconds);
    void dayAround(qint64 seconds, int offset, qint64* start, qint64* end);

    QTimeZone m_zone;
    QMap<qint64, Stretch> m_stretches;   // by first second
    QHash<qint64, QString> m_names;      // by day number since 1970-01-01
    int m_nLookups = 0;
};
