#pragma once

// The per-device records of the two settings files beside the executable:
// "clean.ini" (app-space history) and "CleanSizeConfig.ini" (last clean-up).
// Every value is text; the device key is the INI group name.

#include <QString>

struct DEV_HISTORY_RECORD
{
    // The key, and "-1" (not measured) for every value.
    explicit DEV_HISTORY_RECORD(const QString& key = QString());

    QString strDeviceKey;
    QString strWhatsAppSpaceSize;
    QString strWeChatSpaceSize;
    QString strSnapchatSpaceSize;
    QString strSpotifySpaceSize;
    QString strKikSpaceSize;
    QString strInstagramSpaceSize;
    QString strFacebookSpaceSize;
    QString strTwitterSpaceSize;
    QString strYoutubeSpaceSize;
    QString strTelegramSpaceSize;
    QString strViberSpaceSize;
    QString strSkypeSpaceSize;
    QString strChromeSpaceSize;
    QString strLineSpaceSize;
    QString strFirefoxSpaceSize;
    QString strTangoSpaceSize;
    QString strMessengerSpaceSize;
    QString strLastDevUsedSpaceSize;
};

struct tagLCInfo
{
    // The key, and "0" for the three values.
    explicit tagLCInfo(const QString& key = QString());

    QString strDeviceKey;
    QString strLastAllCleanDate;      // "MM-dd-yyyy hh:mm:ss"
    QString strAllCleanSize;          // bytes freed, decimal
    QString strLastDevUsedSpaceSize;  // used bytes, decimal
};

inline DEV_HISTORY_RECORD::DEV_HISTORY_RECORD(const QString& key)
    : strDeviceKey(key)
{
    const QString unmeasured = QStringLiteral("-1");
    for (QString* value : {&strWhatsAppSpaceSize, &strWeChatSpaceSize, &strSnapchatSpaceSize,
                           &strSpotifySpaceSize, &strKikSpaceSize, &strInstagramSpaceSize,
                           &strFacebookSpaceSize, &strTwitterSpaceSize, &strYoutubeSpaceSize,
                           &strTelegramSpaceSize, &strViberSpaceSize, &strSkypeSpaceSize,
                           &strChromeSpaceSize, &strLineSpaceSize, &strFirefoxSpaceSize,
                           &strTangoSpaceSize, &strMessengerSpaceSize, &strLastDevUsedSpaceSize})
        *value = unmeasured;
}

inline tagLCInfo::tagLCInfo(const QString& key)
    : strDeviceKey(key)
    , strLastAllCleanDate(QStringLiteral("0"))
    , strAllCleanSize(QStringLiteral("0"))
    , strLastDevUsedSpaceSize(QStringLiteral("0"))
{
}
