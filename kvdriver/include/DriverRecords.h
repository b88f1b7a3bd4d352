#pragma once

#include <cstddef>
#include <string>

// Device detail record. 25 text fields of 260 bytes (NUL-terminated, local
// 8-bit encoding), then the free and total byte counts at offset 6504.
struct IOS_DEVICE_INFO
{
    char szDeviceName[260];        // text field 0
    char szProductType[260];       // text field 1
    char szText2[260];
    char szText3[260];
    char szDeviceKey[260];         // text field 4: identifying text
    char szText5[260];
    char szText6[260];
    char szText7[260];
    char szText8[260];
    char szText9[260];
    char szText10[260];
    char szText11[260];
    char szText12[260];
    char szText13[260];
    char szText14[260];
    char szActivationState[260];   // text field 15
    char szText16[260];
    char szText17[260];
    char szText18[260];
    char szText19[260];
    char szText20[260];
    char szText21[260];
    char szText22[260];
    char szText23[260];
    char szText24[260];
    long long llFreeSpace;
    long long llTotalSpace;
};

static_assert(offsetof(IOS_DEVICE_INFO, szProductType) == 260, "IOS_DEVICE_INFO layout");
static_assert(offsetof(IOS_DEVICE_INFO, szDeviceKey) == 1040, "IOS_DEVICE_INFO layout");
static_assert(offsetof(IOS_DEVICE_INFO, szActivationState) == 3900, "IOS_DEVICE_INFO layout");
static_assert(offsetof(IOS_DEVICE_INFO, llFreeSpace) == 6504, "IOS_DEVICE_INFO layout");
static_assert(offsetof(IOS_DEVICE_INFO, llTotalSpace) == 6512, "IOS_DEVICE_INFO layout");

// One file of a one-click scan, one photo or video of the backup, and the
// record handed to IFileCleaner::AddFile (which copies it).
struct CScanFileInfo
{
    std::string strFileName;
    std::string strFilePath;           // path on the device
    long long llTime = 0;              // seconds since 2001-01-01 00:00 UTC
    unsigned long long llFileSize = 0;
    bool bIsChecked = false;
    bool bFlag1 = false;
    bool bFlag2 = false;
    int nValue1 = 0;
    int nFileIndex = 0;                // the driver's index of the file
    std::string strText1;
    unsigned long long llValue1 = 0;
    std::string strLocalPath;          // a copy of the file on the computer
    std::string strText2;
    int nFileType = 0;                 // 1 for a video
    int nValue2 = 0;
    int nIsDeleted = 0;                // nonzero: deleted, still in the backup
};

// One installed app, from the app scan and given to IAppManager::UninstallApp
// (which copies it).
struct CScanAppInfo
{
    std::string strAppId;
    std::string strAppName;
    std::string strVersion;
    long long llValue1 = 0;
    long long llValue2 = 0;
    long long llAppSize = 0;
    long long llDataSize = 0;
};
