#pragma once

// Records of everything but conversations: the connected device, the
// one-click scan results, and the contacts, calls, notes, Safari data,
// calendar entries, bookmarks, voice memos and photos of a backup. Plain
// value types held by value in QList, except STNoteRecord and PHOTO_DATA,
// which live on the heap.

#include <QList>
#include <QString>
#include <QtGlobal>

class IBaseDevice;
class IPhoneScrubkit;

// The driver interfaces of one connected device; both null for a default or
// missing entry.
struct DEVICE_IDENTITY
{
    IBaseDevice* pBaseDevice = nullptr;
    IPhoneScrubkit* pIDevice = nullptr;
};

struct DEVICE_DETAIL_INFO
{
    QString strDeviceName;       // empty when no device answered
    qint64 llFreeSpace = 0;      // -1 when no device answered
    qint64 llTotalSpace = 0;
    QString strDeviceModel;
    QString strProductType;
    QString strDeviceKey;
    QString strActivationState;  // "Unactivated" for a device never set up
};

// One file found by the one-click scan.
struct ScanResultInfo
{
    QString strFileName;
    QString strFilePath;
    qint64 llTime = 0;
    qint64 llFileSize = 0;
    bool bIsChecked = false;
    bool bFlag1 = false;
    bool bFlag2 = false;
    int nValue1 = 0;
    int nFileIndex = 0;
    QString strText1;
    qint64 llValue1 = 0;
    QString strLocalPath;
    int nFileType = 0;   // 1 = video
    int nValue2 = 0;
    int nValue3 = 0;
    QString strText2;
    bool bIsHidden = false;  // hidden by the large-file size filter
    qint64 llValue2 = 0;
};

// One installed app.
struct AppResultInfo
{
    QString strAppId;
    QString strAppName;
    QString strVersion;
    qint64 llValue1 = 0;
    qint64 llValue2 = 0;
    qint64 llTotalSize = 0;  // llAppSize + llDataSize
    qint64 llDataSize = 0;
    qint64 llAppSize = 0;
    bool bIsChecked = false;
};

// One photo or video tile (also attachment tiles and the fragment app tiles).
struct PHOTO_INFO
{
    quint64 nID = 0;
    QString strFilePath;
    QString strFileName;
    QString strIconPath;
    quint64 llFileSize = 0;
    bool bIsDeleted = false;
    bool bIsChecked = true;
    qint64 llTime = 0;
    quint32 nTime = 0;       // low 32 bits of the time (sort key)
    QString strDate;
    QString strLocalPath;
    int nType = 0;           // 1 = video
    QString strSuffix;
    bool bFlag = false;
};

// One item of the photo grid; pPhotoInfo is not owned.
struct PHOTO_DATA
{
    QString strFilePath;
    qint64 llFileSize = 0;
    QString strDate;
    PHOTO_INFO* pPhotoInfo = nullptr;
    bool bIsChecked = false;
    int nType = 0;
};

// The one-click results, one list per scan kind.
struct ScanResultset
{
    QList<ScanResultInfo> obLUserStorageFiles;   // 0x20
    QList<ScanResultInfo> obLPhotoCaches;        // 0x40
    QList<ScanResultInfo> obLDownloadTempFiles;  // 0x80
    QList<ScanResultInfo> obLCrashLogs;          // 0x100
    QList<ScanResultInfo> obLItunesCaches;       // 0x200
    QList<PHOTO_INFO> obLPhotos;                 // 0x400
    QList<ScanResultInfo> obLCompressPhotos;     // 0x800
    QList<ScanResultInfo> obLTempFiles;          // 0x2
    QList<ScanResultInfo> obLLargeFiles;         // 0x8
    QList<AppResultInfo> obLApps;                // 0x10
};

struct CONTACT_INFO
{
    QString strName;
    QList<QString> obLPhoneNumber;  // without no-break spaces, blanks and hyphens
    bool bIsDeleted = false;
    QString strText1;
};

struct CALL_LOG_SESSION
{
    quint64 nID = 0;
    QString strNumber;
    QString strContactName;
    QString strDate;
    int nTime = 0;
    QString strDuration = QStringLiteral("0S");
    int nCallType = 0;
    bool bIsDeleted = false;
    bool bIsChecked = true;
};

// One part of a note body, created by the note loader, which also deletes it.
struct STNoteRecord
{
    int nType = 0;  // 0 text, 1 attachment
    QString strText;
    QString strText1;
};

struct STNoteSession
{
    quint64 nID = 0;
    QString strTitle;
    QString strContent;
    QString strCreateDate;
    QString strModifyDate;
    int nTime = 0;
    bool bIsDeleted = false;
    bool bIsChecked = true;
    QList<STNoteRecord*> obLRecord;  // not owned
};

struct STNoteAttachment
{
    quint64 nID = 0;
    QString strFilePath;
    QString strFileName;
    bool bIsChecked = true;
    double dFileSize = 0.0;
    qint64 llTime = -1;   // its note's time; -1 when it has none (no note holds it, or the note has no time)
};

struct STSafariHistoryData
{
    quint64 nID = 0;
    QString strTitle;
    QString strUrl;
    bool bIsChecked = true;
    bool bIsDeleted = false;
};

struct STSafariCookieData
{
    quint64 nID = 0;
    int nSize = 0;
    QString strDomain;
    QString strPath;
    QString strName;
    QString strCreateDate;
    QString strExpireDate;
    int nTime = 0;
    bool bIsChecked = true;
};

struct STCacheData
{
    int nSize = 0;
    QString strName;
};

struct STSafariCacheSession
{
    quint64 nID = 0;
    int nValue1 = 0;
    int nValue2 = 0;
    bool bIsChecked = true;
    int nSize = 0;
    QString strTitle;
    QList<STCacheData> obLCacheData;
};

struct CALENDAR
{
    quint64 nID = 0;
    QString strText1;
    int nValue1 = 0;
    QString strText2;
    QString strEndDate = QStringLiteral("unknown");
    QString strLocation;
    QString strStartDate = QStringLiteral("unknown");
    qint64 llStartTime = 0;
    qint64 llEndTime = 0;
    QString strText3;
    QString strTitle;
    bool bFlag = false;
    bool bIsDeleted = false;
    bool bIsChecked = true;
};

struct BOOKMARK
{
    QString strTitle;
    QString strUrl;
    bool bIsDeleted = false;
    bool bIsChecked = true;
};

struct VOICEMEMO
{
    QString strName;
    QString strFilePath;
    qint64 llValue1 = 0;
    qint64 llValue2 = 0;
    bool bIsDeleted = false;
    bool bIsChecked = true;
};
