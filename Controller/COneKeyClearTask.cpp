/*
 * Turns a one-click clean code into a driver operation while the task is being constructed. Junk
 * kinds go through JunkCleanerLookup and take no file list; the other branches take their records
 * from the stored scan results, or from item for an app. The operation reports to a callback that
 * carries the code, and goes to BindITask. With no device, no cleaner or an unhandled code,
 * nothing is bound.
 */
#include "COneKeyClearTask.h"

#include "CCtrlOneKeyClearCallback.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "JunkCleanerLookup.h"
#include "kvdriver.h"

#include <algorithm>

namespace {
// Covers the same six kinds as JunkCleanerLookup::For. The constructor dereferences the result
// without a null check, so a kind added there must be added here too.
QList<ScanResultInfo>* junkList(ScanResultset& set, int code)
{
    switch (code) {
    case eScanTempFiles: return &set.obLTempFiles;
    case eScanUserStorage: return &set.obLUserStorageFiles;
    case eScanPhotoCaches: return &set.obLPhotoCaches;
    case eScanDownloadTemp: return &set.obLDownloadTempFiles;
    case eScanCrashLogs: return &set.obLCrashLogs;
    case eScanItunesCaches: return &set.obLItunesCaches;
    default: return nullptr;
    }
}

void setBackupPath(IFileCleaner* cleaner)
{
    cleaner->SetBackupPath(std::string(gSkin.GetBackupPath().toUtf8().constData()));
}

// Adds the checked records (every record when all is set) of a list to the
// cleaner; with removeAdded they leave the list. Returns how many were added.
template <typename Record>
int addFiles(IFileCleaner* cleaner, QList<Record>& list, bool all, bool removeAdded)
{
    CScanFileInfo file;
    int added = 0;
    for (const Record& record : qAsConst(list)) {
        if (all || record.bIsChecked) {
            CGlobalData::InfoTransferToBaseType(file, record);
            cleaner->AddFile(&file);
            ++added;
        }
    }
    // Erasing waits until the loop is over because it would invalidate the loop's iterators. It
    // repeats the loop's test: with A and C checked and B not, two are added and B stays.
    if (removeAdded && added > 0)
        list.erase(std::remove_if(list.begin(), list.end(), [all](const Record& record) { return all || record.bIsChecked; }),
                   list.end());
    return added;
}
} // namespace

COneKeyClearTask::COneKeyClearTask(void (*complete)(int flag, int code, void* item), int code, void* item)
{
    auto* callback = AdoptCallback(new CCtrlOneKeyClearCallback(complete, code));
    IPhoneScrubkit* device = CurrentDevice();
    if (!device)
        return;
    ScanResultset& results = CGlobalData::GetInstance()->m_obScanResultset;

    if (JunkCleanerLookup::Getter getter = JunkCleanerLookup::For(code)) {
        // Emptied before the driver is asked, so the stored list is gone even when no cleaner
        // turns up.
        junkList(results, code)->clear();
        IJunkCleaner* cleaner = nullptr;
        (device->*getter)(&cleaner);
        if (cleaner)
            BindITask(cleaner->Clean(callback));
        return;
    }

    switch (code) {
    case eScanApps: {
        IAppManager* apps = nullptr;
        device->GetAppManager(&apps);
        // For this code item must point to a CScanAppInfo; the cast from void* cannot check that.
        if (apps && item)
            BindITask(apps->UninstallApp(callback, static_cast<const CScanAppInfo*>(item)));
        return;
    }
    case eScanCompressPhotos: {
        IFileCleaner* compressor = nullptr;
        device->GetPhotoCompressor(&compressor);
        if (!compressor)
            return;
        setBackupPath(compressor);
        // Queues every listed photo, checked or not, and leaves the list as it is. The callback
        // learns the count before the operation is created.
        callback->SetPhotoCount(addFiles(compressor, results.obLCompressPhotos, true, false));
        BindITask(compressor->ProcessFiles(callback));
        return;
    }
    case eScanLargeFiles | eActionExport:
    case eScanLargeFiles | eActionExportDelete:
    case eScanPhotos | eActionExport:
    case eScanPhotos | eActionExportDelete: {
        // The code joins a kind and an action: 0x2400 is eScanPhotos (0x400) with
        // eActionExportDelete (0x2000) and makes both flags true, while 0x1008 makes both false.
        const bool photos = code & eScanPhotos;
        const bool deleting = code & eActionExportDelete;
        IFileCleaner* cleaner = nullptr;
        if (photos)
            device->GetPhotoExporter(&cleaner);
        else
            device->GetLargeFileCleaner(&cleaner);
        if (!cleaner)
            return;
        setBackupPath(cleaner);
        // When deleting, the checked records leave the stored list here, before the driver has
        // processed them.
        const int added = photos ? addFiles(cleaner, results.obLPhotos, false, deleting)
                                 : addFiles(cleaner, results.obLLargeFiles, false, deleting);
        if (added == 0) {
            // Nothing checked: the clean ends at once without the driver.
            SetNotStartedReport([complete, code] { complete(code, kOneKeyCleanDone, nullptr); });
            return;
        }
        BindITask(deleting ? cleaner->ProcessFiles(callback) : cleaner->ExportFiles(callback));
        return;
    }
    default:
        return;
    }
}
