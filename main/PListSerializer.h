#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>

class QXmlStreamWriter;

// Writes QVariant values as XML property lists: maps as dict, lists as
// array, bool, dates and date-times as date (UTC), byte arrays as Base64
// data, strings, integers and reals. Other values that convert to text are
// written as strings; the rest are left out with a warning. What the reader
// returns is written so that it reads back the same (blank strings, carriage
// returns, unsigned 64-bit integers, dates with milliseconds); a character
// XML cannot hold becomes U+FFFD instead of spoiling the file.
class PListSerializer
{
public:
    // The whole document, UTF-8.
    static QByteArray toPList(const QVariant& value);

    // The program's preference file in the user's Library/Preferences folder.
    static QString PreferencesFile();

    // Replaces the preference file with `values`.
    static bool WriteToPList(const QVariantMap& values);
    // Stores the interface language under "CurrentLanguage".
    static bool WriteLanguageToPList(const QString& language);
    // Stores one key of the preference file, keeping the others.
    static bool WriteKeyLanguageToPList(const QString& key, const QVariant& value);
    // Writes `value` as a property list to `path`, replacing the file whole.
    static bool WriteRecordPList(const QString& path, const QVariant& value);

    // A QSettings::WriteFunc writing the settings as one top-level dict.
    static bool writeSettings(QIODevice& device, const QSettings::SettingsMap& map);
    // The QSettings format backed by the two functions above (registered once).
    static QSettings::Format settingsFormat();

private:
    static bool IsWritable(const QVariant& value);
    static void appendValue(QXmlStreamWriter& writer, const QVariant& value);
};
