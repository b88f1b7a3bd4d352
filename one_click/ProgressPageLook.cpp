/*
 * Looks up the text and animation of a progress page in a constant table. Find returns a pointer
 * into that table, which Text turns into a translated sentence and Gif into a full path.
 * Translation happens at each call to Text, so the table can hold plain literals.
 */
#include "ProgressPageLook.h"

#include "CSkin.h"

#include <QCoreApplication>

namespace {
// QT_TRANSLATE_NOOP just marks a literal for extraction and yields it unchanged. The context
// therefore appears twice in each entry, and the two must match or Text searches a context that
// lacks the sentence.
const ProgressPageLook::Entry kEntries[] = {
    {ePageJunkCleaning, "TaskExecuteView", QT_TRANSLATE_NOOP("TaskExecuteView", "Clearing junk files. Please wait. "),
     "/cache_clean_process.gif"},
    {ePagePhotoBackup, "TaskExecuteView", QT_TRANSLATE_NOOP("TaskExecuteView", "Exporting photos "),
     "/photos_exporting.gif"},
    {ePagePhotoCompressing, "TaskExecuteView", QT_TRANSLATE_NOOP("TaskExecuteView", "You are saving "),
     "/photos_compressed.gif"},
    {ePagePhotoExporting, "LargeFilesProcessView",
     QT_TRANSLATE_NOOP("LargeFilesProcessView",
                       "Exporting photos, please do not use the device to avoid any abnormity."),
     "/photos_exporting.gif"},
    {ePagePhotoDeleting, "LargeFilesProcessView",
     QT_TRANSLATE_NOOP("LargeFilesProcessView",
                       "Deleting photos, please do not use the device to avoid any abnormity."),
     "/photos_deleting.gif"},
    {ePageLargeFileExporting, "LargeFilesProcessView",
     QT_TRANSLATE_NOOP("LargeFilesProcessView",
                       "Exporting large files, please do not use the device to avoid any abnormity."),
     "/large_files_exporting.gif"},
    {ePageLargeFileDeleting, "LargeFilesProcessView",
     QT_TRANSLATE_NOOP("LargeFilesProcessView",
                       "Deleting large files, please do not use the device to avoid any abnormity."),
     "/large_files_exporting.gif"},
};
} // namespace

const ProgressPageLook::Entry* ProgressPageLook::Find(OneKeyClearPageIndex page)
{
    // The first match wins, so a second entry for the same page would have no effect.
    for (const Entry& entry : kEntries) {
        if (entry.page == page)
            return &entry;
    }
    return nullptr;
}

QString ProgressPageLook::Text(const Entry& entry)
{
    return QCoreApplication::translate(entry.context, entry.text);
}

QString ProgressPageLook::Gif(const Entry& entry)
{
    // No separator is added here; the table's names bring their own leading slash.
    return gSkin.GetImagePath() + QLatin1String(entry.animation);
}
