#pragma once

// The pages of the 1-Click Free Up Space model, by their index in its stack.
enum OneKeyClearPageIndex
{
    ePageHome = 0,
    ePageQuickScan = 1,
    ePageQuickScanResult = 2,
    ePageJunkScan = 3,
    ePageJunkResult = 4,
    ePageJunkCleaning = 5,
    ePageJunkDone = 6,
    ePageJunkStopped = 7,
    ePageTempCleaning = 8,
    ePageTempDone = 9,
    ePageTempStopped = 10,
    ePagePhotoScan = 11,
    ePagePhotoResult = 12,
    ePagePhotoBackup = 13,
    ePagePhotoCompressing = 14,
    ePageCompressDone = 15,
    ePageCompressStopped = 16,
    ePagePhotoBrowse = 17,
    ePagePhotoExporting = 18,
    ePagePhotoDeleting = 19,
    ePagePhotoDeleted = 20,
    ePagePhotoExported = 21,
    ePageLargeFileScan = 22,
    ePageNoLargeFile = 23,
    ePageLargeFileList = 24,
    ePageLargeFileExporting = 25,
    ePageLargeFileDeleting = 26,
    ePageLargeFileExported = 27,
    ePageLargeFileDeleted = 28,
    ePageAppScan = 29,
    ePageAppList = 30,
    ePageAppRemoved = 31,
    ePageCount = 32
};

// Set while the user works in a category opened from the quick-scan result:
// Back and the end pages' Done then lead to that result (and clear it)
// instead of the home page. Cleared when a scan starts, when the home page
// shows and when a device connects, so no later run inherits it.
extern bool g_bIsOneKeyScan;
