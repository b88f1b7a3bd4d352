/*
 * Picks the driver interface for a clean code, hands it the files or app to work on and binds the
 * resulting driver task. Codes known to JunkCleanerLookup are handled first, the rest by the
 * switch. The scan result lists in CGlobalData are shared with the pages, so the callback is told
 * before the driver starts which records to drop as they finish or to put back at the end.
 */
#include "COneKeyClearTask.h"

#include "CCtrlOneKeyClearCallback.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "JunkCleanerLookup.h"
#include "ScanFileLists.h"
#include "kvdriver.h"

#include <algorithm>

namespace {
void setBackupPath(IFileCleaner* cleaner)
{
    cleaner->SetBackupPath(std::string(gSkin.GetBackupPath().toUtf8().constData()));
}

// Adds the checked records of a list to the cleaner. With takeAdded they
// leave the list at once (the pages let go of them) and come back at the end
// of the run unless the driver reported them done. Returns how many were added.
template <typename Record>
int addFiles(IFileCleaner* cleaner, QList<Record> ScanResultset::*member, bool takeAdded,
             CCtrlOneKeyClearCallback* callback)
{
    // A live reference into the shared store, so the removal below changes what the pages see.
    QList<Record>& list = CGlobalData::GetInstance()->m_obScanResultset.*member;
    // One object is refilled for each record, so this relies on AddFile taking what it needs
    // before it returns.
    CScanFileInfo file;
    QList<Record> added;
    for (const Record& record : qAsConst(list)) {
        if (record.bIsChecked) {
            CGlobalData::InfoTransferToBaseType(file, record);
            cleaner->AddFile(&file);
            added.append(record);
        }
    }
    if (takeAdded && !added.isEmpty()) {
        // Removes by the same checked flag that selected the records, so exactly those in added
        // leave the list.
        list.erase(std::remove_if(list.begin(), list.end(), [](const Record& record) { return record.bIsChecked; }),
                   list.end());
        // The done map counts finished files per path, and each match uses up one count. If two
        // added records share a path and its count is 1, the first is treated as done and the
        // second is put back. Returned records go to the end of the list, not to their old
        // positions.
        callback->SetPutBack([member, added](QHash<QString, int> done) {
            QList<Record> left;
            for (const Record& record : added) {
                auto found = done.find(record.strFilePath);
                if (found != done.end() && found.value() > 0)
                    --found.value();
                else
                    left.append(record);
            }
            if (!left.isEmpty())
                CGlobalData::Update([member, left](CGlobalData& store) { (store.m_obScanResultset.*member) += left; });
        });
    }
    return added.size();
}
} // namespace

COneKeyClearTask::COneKeyClearTask(void (*complete)(int flag, int code, void* item), int code, void* item)
{
    auto* callback = AdoptCallback(new CCtrlOneKeyClearCallback(complete, code));
    IPhoneScrubkit* device = CurrentDevice();
    if (!device)
        return;
    ScanResultset& results = CGlobalData::GetInstance()->m_obScanResultset;

    // A null getter means the code is not a junk or temporary-file clean.
    if (JunkCleanerLookup::Getter getter = JunkCleanerLookup::For(code)) {
        // Temporary files leave their list at once; junk files as they go.
        QList<ScanResultInfo>& files = results.*ScanFileLists::For(code);
        if (code == eScanTempFiles)
            files.clear();
        else
            callback->SetDoneList(ScanFileLists::For(code), files.size());
        IJunkCleaner* cleaner = nullptr;
        (device->*getter)(&cleaner);
        if (cleaner)
            BindITask(cleaner->Clean(callback));
        // Returns even without a cleaner, so these codes never reach the switch.
        return;
    }

    switch (code) {
    case eScanApps: {
        IAppManager* apps = nullptr;
        device->GetAppManager(&apps);
        // The removal needs the app record, so a null item binds nothing.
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
        // Only the photos the user ticked are compressed.
        const int added = addFiles(compressor, &ScanResultset::obLCompressPhotos, false, callback);
        if (added == 0) {
            SetNotStartedReport([complete, code] { complete(code, kOneKeyCleanDone, nullptr); });
            return;
        }
        // The total is the number of ticked photos, not the length of the list, since unticked
        // ones are never sent.
        callback->SetDoneList(&ScanResultset::obLCompressPhotos, added);
        BindITask(compressor->ProcessFiles(callback));
        return;
    }
    case eScanLargeFiles | eActionExport:
    case eScanLargeFiles | eActionExportDelete:
    case eScanPhotos | eActionExport:
    case eScanPhotos | eActionExportDelete: {
        const bool photos = code & eScanPhotos;
        // Telling the two actions apart this way needs their flags to share no bits.
        const bool deleting = code & eActionExportDelete;
        IFileCleaner* cleaner = nullptr;
        if (photos)
            device->GetPhotoExporter(&cleaner);
        else
            device->GetLargeFileCleaner(&cleaner);
        if (!cleaner)
            return;
        // Set before any file is added or processed.
        setBackupPath(cleaner);
        // Only export with delete takes the checked records out of the list; a plain export leaves
        // them in place.
        const int added = photos ? addFiles(cleaner, &ScanResultset::obLPhotos, deleting, callback)
                                 : addFiles(cleaner, &ScanResultset::obLLargeFiles, deleting, callback);
        if (added == 0) {
            // Nothing checked: the clean ends at once without the driver.
            SetNotStartedReport([complete, code] { complete(code, kOneKeyCleanDone, nullptr); });
            return;
        }
        // ProcessFiles serves the deleting codes, ExportFiles the plain export.
        BindITask(deleting ? cleaner->ProcessFiles(callback) : cleaner->ExportFiles(callback));
        return;
    }
    default:
        return;
    }
}
