/*
 * Maps a scan kind to a member pointer, not to a list, so the caller applies it to the
 * ScanResultset it holds.
 */
#include "ScanFileLists.h"

#include "CtrlTypes.h"

ScanFileLists::FileList ScanFileLists::For(int kind)
{
    switch (kind) {
    case eScanUserStorage: return &ScanResultset::obLUserStorageFiles;
    case eScanPhotoCaches: return &ScanResultset::obLPhotoCaches;
    case eScanDownloadTemp: return &ScanResultset::obLDownloadTempFiles;
    case eScanCrashLogs: return &ScanResultset::obLCrashLogs;
    case eScanItunesCaches: return &ScanResultset::obLItunesCaches;
    case eScanTempFiles: return &ScanResultset::obLTempFiles;
    case eScanLargeFiles: return &ScanResultset::obLLargeFiles;
    case eScanCompressPhotos: return &ScanResultset::obLCompressPhotos;
    // Callers must test for null before applying the pointer, for example with eScanApps.
    default: return nullptr;
    }
}
