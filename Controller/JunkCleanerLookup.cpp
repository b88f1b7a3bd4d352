/*
 * Maps a junk kind to the device member function that fetches its cleaner; the caller applies it
 * to a device.
 */
#include "JunkCleanerLookup.h"

#include "CtrlTypes.h"
#include "kvdriver.h"

JunkCleanerLookup::Getter JunkCleanerLookup::For(int kind)
{
    // Whole values are compared, so 0x102, two junk kinds joined, gives null.
    switch (kind) {
    case eScanTempFiles: return &IPhoneScrubkit::GetTempFileCleaner;
    case eScanUserStorage: return &IPhoneScrubkit::GetUserStorageCleaner;
    case eScanPhotoCaches: return &IPhoneScrubkit::GetPhotoCacheCleaner;
    case eScanDownloadTemp: return &IPhoneScrubkit::GetDownloadTempCleaner;
    case eScanCrashLogs: return &IPhoneScrubkit::GetCrashLogCleaner;
    case eScanItunesCaches: return &IPhoneScrubkit::GetiTunesCacheCleaner;
    default: return nullptr;
    }
}
