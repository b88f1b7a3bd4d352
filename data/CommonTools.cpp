/*
 * Keeps per-device figures in two INI files and works out size texts, totals and the cache
 * estimate. Each file is described by a table of keys and member pointers, and the templates
 * readGroups and writeGroups serve both tables, with one INI group per device key. getCacheSize
 * joins these parts: it reads the stored figures and compares them with the device details in
 * CGlobalData, so it belongs on the GUI thread.
 */
#include "CommonTools.h"

#include "AppPaths.h"
#include "BoundedFile.h"
#include "CGlobalData.h"
#include "DeviceKeyName.h"
#include "ProcessTable.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <limits>

namespace {
// Ties an INI key to the text member that holds its value. Reading and writing both walk the same
// table, so one new row covers both directions.
template <typename Record>
struct IniField
{
    const char* key;
    QString Record::*field;
};

// Each key of "clean.ini" with the field of its own name, in the order the
// operations use them.
const IniField<DEV_HISTORY_RECORD> kHistoryFields[] = {
    {"WhatsAppSpaceSize", &DEV_HISTORY_RECORD::strWhatsAppSpaceSize},
    {"WeChatSpaceSize", &DEV_HISTORY_RECORD::strWeChatSpaceSize},
    {"SnapchatSpaceSize", &DEV_HISTORY_RECORD::strSnapchatSpaceSize},
    {"KikSpaceSize", &DEV_HISTORY_RECORD::strKikSpaceSize},
    {"SpotifySpaceSize", &DEV_HISTORY_RECORD::strSpotifySpaceSize},
    {"InstagramSpaceSize", &DEV_HISTORY_RECORD::strInstagramSpaceSize},
    {"FacebookSpaceSize", &DEV_HISTORY_RECORD::strFacebookSpaceSize},
    {"TwitterSpaceSize", &DEV_HISTORY_RECORD::strTwitterSpaceSize},
    {"YoutubeSpaceSize", &DEV_HISTORY_RECORD::strYoutubeSpaceSize},
    {"TelegramSpaceSize", &DEV_HISTORY_RECORD::strTelegramSpaceSize},
    {"ViberSpaceSize", &DEV_HISTORY_RECORD::strViberSpaceSize},
    {"SkypeSpaceSize", &DEV_HISTORY_RECORD::strSkypeSpaceSize},
    {"ChromeSpaceSize", &DEV_HISTORY_RECORD::strChromeSpaceSize},
    {"LineSpaceSize", &DEV_HISTORY_RECORD::strLineSpaceSize},
    {"FirefoxSpaceSize", &DEV_HISTORY_RECORD::strFirefoxSpaceSize},
    {"TangoSpaceSize", &DEV_HISTORY_RECORD::strTangoSpaceSize},
    {"MessengerSpaceSize", &DEV_HISTORY_RECORD::strMessengerSpaceSize},
    {"LastDevUsedSpaceSize", &DEV_HISTORY_RECORD::strLastDevUsedSpaceSize},
};

// getCacheSize depends on the LastDevUsedSpaceSize row, which it compares with the space used now.
const IniField<tagLCInfo> kTimeFields[] = {
    {"LastAllCleanDate", &tagLCInfo::strLastAllCleanDate},
    {"AllCleanSize", &tagLCInfo::strAllCleanSize},
    {"LastDevUsedSpaceSize", &tagLCInfo::strLastDevUsedSpaceSize},
};

QString settingsPath(const char* fileName)
{
    return AppPaths::executableDir() + QLatin1Char('/') + QLatin1String(fileName);
}

// A value as text; INI values holding commas come back as lists.
QString textOf(const QVariant& value)
{
    // An unquoted 1,5 in the file is read as the list "1" and "5" and joined back to "1,5";
    // toString on a list of several items would give an empty string.
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// Records are added behind those already in the vector, which is not cleared. If the check gives
// anything but Regular, the vector stays as it was.
template <typename Record, size_t N>
void readGroups(const char* fileName, const IniField<Record> (&fields)[N], std::vector<Record>& records)
{
    const QString path = settingsPath(fileName);
    if (BoundedFile::Check(path) != BoundedFile::Regular)
        return;
    QSettings settings(path, QSettings::IniFormat);
    const QStringList groups = settings.childGroups();
    for (const QString& group : groups) {
        Record record(group);
        settings.beginGroup(group);
        for (const IniField<Record>& field : fields)
            record.*(field.field) = textOf(settings.value(QLatin1String(field.key)));
        // Must pair with beginGroup, or the next group would be looked up inside this one.
        settings.endGroup();
        records.push_back(record);
    }
}

template <typename Record, size_t N, typename Iterator>
void writeGroups(const char* fileName, const IniField<Record> (&fields)[N], Iterator begin, Iterator end)
{
    const QString path = settingsPath(fileName);
    // A file that exists but cannot be read would be written over whole.
    // QSettings reads the file before it writes it.
    const QFileInfo file(path);
    if (!BoundedFile::Usable(path) || (file.exists() && !file.isReadable()))
        return;
    QSettings settings(path, QSettings::IniFormat);
    for (Iterator it = begin; it != end; ++it) {
        // Different keys can share a group: "a b" and "a_b" both become "a_b", and the one written
        // later replaces the values of the other.
        settings.beginGroup(CommonTools::GetSafeDeviceKey(it->strDeviceKey));
        for (const IniField<Record>& field : fields)
            settings.setValue(QLatin1String(field.key), (*it).*(field.field));
        settings.endGroup();
    }
    settings.sync();
}

// The member pointer lets one loop add up signed and unsigned size fields. Check marks are
// ignored, so unselected items count too, and an empty list gives 0.
template <typename Record, typename Size>
quint64 sumOf(const QList<Record>& list, Size Record::*size)
{
    quint64 total = 0;
    for (const Record& record : list)
        total += quint64(record.*size);
    return total;
}
} // namespace

void CommonTools::MakeFile(QString path)
{
    if (BoundedFile::Check(path, std::numeric_limits<qint64>::max()) != BoundedFile::Missing)
        return;
    QFile file(path);
    // Opening creates the file. Append does not truncate, so content written by another program
    // since the check above survives.
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.close();
}

void CommonTools::ReadDevHistoryRecord(std::vector<DEV_HISTORY_RECORD>& records)
{
    readGroups("clean.ini", kHistoryFields, records);
}

void CommonTools::WriteDevHistoryRecord(const std::vector<DEV_HISTORY_RECORD>& records)
{
    // For records with keys A, B, A the order is third, second, first, so the first record's
    // values remain in group A.
    writeGroups("clean.ini", kHistoryFields, records.rbegin(), records.rend());
}

void CommonTools::ReadTimeConfig(std::vector<tagLCInfo>& records)
{
    readGroups("CleanSizeConfig.ini", kTimeFields, records);
}

void CommonTools::WriteTimeConfig(const std::vector<tagLCInfo>& records)
{
    // Here the same keys A, B, A would leave the third record's values in group A.
    writeGroups("CleanSizeConfig.ini", kTimeFields, records.begin(), records.end());
}

QString CommonTools::GetSafeDeviceKey(const QString& key)
{
    return DeviceKeyName(key);
}

void CommonTools::KillProcess(QString name)
{
    if (name.isEmpty())
        return;
    ProcessTable::instance()->killByExactName(name);
}

QString CommonTools::GetSizeText(quint64 size, int decimals)
{
    double value = double(size);
    // Reduces value in place, so it has to run before the number is formatted. 1536 with two
    // decimals becomes 1.5 after one division and reads "1.50KB"; exactly 1024 is not divided and
    // reads "1024.00Byte".
    const int divisions = DivideSize(value);
    return QString::number(value, 'f', decimals) + QObject::tr(SizeUnit(divisions));
}

int CommonTools::DivideSize(double& value, double base)
{
    int divisions = 0;
    // The threshold stays 1024 whatever the base: 5000000 with base 1000 goes to 5000 and then 5,
    // two divisions. The limit of four matches the last unit, so larger values simply stay large
    // numbers of TB.
    while (value > 1024.0 && divisions < 4) {
        value /= base;
        ++divisions;
    }
    return divisions;
}

const char* CommonTools::SizeUnit(int divisions)
{
    // The macro only marks the texts for translation; GetSizeText translates them at each call
    // under the same context, QObject.
    static const char* const units[] = {QT_TRANSLATE_NOOP("QObject", "Byte"), QT_TRANSLATE_NOOP("QObject", "KB"),
                                        QT_TRANSLATE_NOOP("QObject", "MB"), QT_TRANSLATE_NOOP("QObject", "GB"),
                                        QT_TRANSLATE_NOOP("QObject", "TB")};
    // Out-of-range counts are clamped: -1 gives "Byte" and 7 gives "TB".
    return units[qBound(0, divisions, 4)];
}

quint64 CommonTools::getTotalSize(QList<ScanResultInfo>& list)
{
    return sumOf(list, &ScanResultInfo::llFileSize);
}

quint64 CommonTools::getTotalSize(QList<PHOTO_INFO>& list)
{
    return sumOf(list, &PHOTO_INFO::llFileSize);
}

quint64 CommonTools::getTotalSize(QList<AppResultInfo>& list)
{
    // Uses the total already made from app and data size, so neither part is added again.
    return sumOf(list, &AppResultInfo::llTotalSize);
}

// Returns a fortieth of the change in used space since the stored figure, or, without a usable
// record, a fortieth of the used space beyond 2 GiB.
quint64 CommonTools::getCacheSize()
{
    constexpr quint64 kOneGiB = 1073741824ULL;
    constexpr quint64 kTwoGiB = 2147483648ULL;

    std::vector<tagLCInfo> records;
    ReadTimeConfig(records);
    const DEVICE_DETAIL_INFO device = CGlobalData::GetInstance()->m_obDeviceDetailInfo;
    // No device, or counts that give no used space.
    if (device.llTotalSpace <= 0 || device.llFreeSpace < 0 || device.llFreeSpace > device.llTotalSpace)
        return 0;
    // The checks above guarantee free space between 0 and the total, so this cannot wrap.
    const quint64 used = quint64(device.llTotalSpace) - quint64(device.llFreeSpace);

    const QString key = GetSafeDeviceKey(device.strDeviceKey);
    for (const tagLCInfo& record : records) {
        // Both keys are compared in their group-name form, since the records come from INI groups
        // while the device reports its raw key.
        if (QString::compare(GetSafeDeviceKey(record.strDeviceKey), key, Qt::CaseInsensitive) != 0)
            continue;
        // A stored "0" counts as no earlier figure: break leads to the first clean-up estimate,
        // whereas a return would end here.
        if (record.strLastDevUsedSpaceSize == QLatin1String("0"))
            break;
        const quint64 before = record.strLastDevUsedSpaceSize.toULongLong();
        // The larger value comes first because unsigned subtraction would wrap; growth and
        // shrinkage count alike. From 10 GiB to 50 GiB the difference is 40 GiB and the result 1
        // GiB, while a change below 1 GiB gives 0.
        const quint64 difference = used > before ? used - before : before - used;
        return difference >= kOneGiB ? difference / 40 : 0;
    }

    // First clean-up of this device.
    const double share = double(used) * 100.0 / double(device.llTotalSpace);
    // On a 64 GiB device with 42 GiB used the share is about 66 percent, and (42 - 2) / 40 gives 1
    // GiB. The second condition also keeps the subtraction from wrapping.
    if (share >= 20.0 && used > kTwoGiB)
        return (used - kTwoGiB) / 40;
    return 0;
}

QString CommonTools::fromStdTString(const std::string& text)
{
    // The length is passed along, so a zero byte inside the text does not end it.
    return QString::fromUtf8(text.data(), int(text.size()));
}
