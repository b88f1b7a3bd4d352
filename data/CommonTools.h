#pragma once

#include "ScanRecords.h"
#include "SettingsRecords.h"

#include <QList>
#include <QString>

#include <string>
#include <vector>

// Static helpers shared by the subsystems: size texts and totals, the cache
// estimate, the per-device settings files "clean.ini" and
// "CleanSizeConfig.ini" beside the executable, empty files, ending processes
// by name and decoding driver text.
class CommonTools
{
public:
    CommonTools() = delete;

    // Creates the file empty when it is missing; an existing file is left as
    // it is. Failures are ignored.
    static void MakeFile(QString path);

    // Appends one record per group of "clean.ini"; a missing key reads empty.
    static void ReadDevHistoryRecord(std::vector<DEV_HISTORY_RECORD>& records);
    // Writes the records' values into their groups, last record first, so the
    // record nearer the front wins for a repeated key. Other groups stay.
    static void WriteDevHistoryRecord(const std::vector<DEV_HISTORY_RECORD>& records);
    // The same for "CleanSizeConfig.ini"; the writer goes first to last.
    static void ReadTimeConfig(std::vector<tagLCInfo>& records);
    static void WriteTimeConfig(const std::vector<tagLCInfo>& records);

    // The form of a device key used as an INI group or a folder name: letters,
    // digits, '-' and '_' stay, every other character becomes '_', and an
    // empty key becomes "_". Real device keys come back unchanged.
    static QString GetSafeDeviceKey(const QString& key);

    // Ends every process of exactly this name; nothing for an empty name.
    static void KillProcess(QString name);

    // "1.50KB": the count divided by 1024 while above 1024, with the given
    // decimals and the unit Byte, KB, MB, GB or TB (context QObject).
    static QString GetSizeText(quint64 size, int decimals);
    // The rule behind every size text: value divided by base (1024) while
    // above 1024, at most four times; returns the number of divisions.
    static int DivideSize(double& value, double base = 1024.0);
    // The untranslated unit of a number of divisions: "Byte" to "TB".
    static const char* SizeUnit(int divisions);

    static quint64 getTotalSize(QList<ScanResultInfo>& list);
    static quint64 getTotalSize(QList<PHOTO_INFO>& list);
    static quint64 getTotalSize(QList<AppResultInfo>& list);

    // Estimate of the cleanable cache bytes on the connected device.
    static quint64 getCacheSize();

    // The bytes decoded as UTF-8.
    static QString fromStdTString(const std::string& text);
};
