/*
 * Turns a one-click scan kind into a driver scan while the task is being constructed. The kind is
 * tried as a junk kind, then as a file kind, then as apps, and the first match supplies the driver
 * object whose scan goes to BindITask. Results travel through the callback, which holds respond,
 * process and view.
 */
#include "COneKeyScanTask.h"

#include "CCtrlOneKeyScanCallback.h"
#include "kvdriver.h"

namespace {
using JunkGetter = int (IPhoneScrubkit::*)(IJunkCleaner**);
using FileGetter = int (IPhoneScrubkit::*)(IFileCleaner**);

// Matches whole values, not bits: a combined request such as eScanRequestAll (0x1f) gets null here
// and in fileGetter, so it has to be split into single kinds beforehand.
JunkGetter junkGetter(int kind)
{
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

// Kept apart from junkGetter because these getters fill an IFileCleaner pointer, a different
// member function type.
FileGetter fileGetter(int kind)
{
    switch (kind) {
    case eScanLargeFiles: return &IPhoneScrubkit::GetLargeFileCleaner;
    case eScanPhotos: return &IPhoneScrubkit::GetPhotoExporter;
    case eScanCompressPhotos: return &IPhoneScrubkit::GetPhotoCompressor;
    default: return nullptr;
    }
}
} // namespace

COneKeyScanTask::COneKeyScanTask(void (*respond)(int kind, int count), ONE_KEY_TASK_FLAG kind,
                                 void (*process)(QString name, long long size, void* view), void* view)
{
    auto* callback = AdoptCallback(new CCtrlOneKeyScanCallback(respond, kind, process, view));
    IPhoneScrubkit* device = CurrentDevice();
    if (!device)
        return;
    // The getters' int result is not read; a cleaner that is still null afterwards means there is
    // nothing to bind.
    if (JunkGetter getter = junkGetter(kind)) {
        IJunkCleaner* cleaner = nullptr;
        (device->*getter)(&cleaner);
        if (cleaner)
            BindITask(cleaner->Scan(callback));
    } else if (FileGetter getter = fileGetter(kind)) {
        IFileCleaner* cleaner = nullptr;
        (device->*getter)(&cleaner);
        if (cleaner)
            BindITask(cleaner->Scan(callback));
    } else if (kind == eScanApps) {
        IAppManager* apps = nullptr;
        device->GetAppManager(&apps);
        if (apps)
            BindITask(apps->ScanApps(callback));
    }
}
