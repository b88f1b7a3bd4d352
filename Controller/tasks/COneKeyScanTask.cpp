/*
 * Binds the driver scan that fits one scan kind to the task, so that the worker can run it later.
 * JunkCleanerLookup is asked first, then fileGetter, then the app manager. When no device, cleaner
 * or operation is obtained the task stays unbound, and CTask::ProcessTask reports that in the
 * task's turn.
 */
#include "COneKeyScanTask.h"

#include "CCtrlOneKeyScanCallback.h"
#include "JunkCleanerLookup.h"
#include "kvdriver.h"

namespace {
using FileGetter = int (IPhoneScrubkit::*)(IFileCleaner**);

// Null means the kind is not a file kind, and the constructor goes on to its check for apps.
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
    // Adopted before the device check, so that a task which binds nothing still has a callback to
    // report through.
    auto* callback = AdoptCallback(new CCtrlOneKeyScanCallback(respond, kind, process, view));
    IPhoneScrubkit* device = CurrentDevice();
    if (!device)
        return;
    if (JunkCleanerLookup::Getter getter = JunkCleanerLookup::For(kind)) {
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
