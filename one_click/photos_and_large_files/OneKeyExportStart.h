#pragma once

#include <QStandardPaths>
#include <QString>

class QWidget;

// How the photo and large-file pages start an export, a back-up and delete
// or a compression: the folder the user picks, then the posted clean.
namespace OneKeyExportStart
{
// The dialog starts in the backup folder when it is writable, else in the
// given standard folder. A writable answer is stored as the backup folder
// with "/" appended and returned; empty when the dialog was cancelled or
// the folder is not writable (the user has been told).
QString ChooseFolder(QWidget* parent, QStandardPaths::StandardLocation fallback);
// Locks the other feature tabs and posts the clean. False when nothing
// could be posted (no device): the tabs are unlocked again and the user
// is told; the calling page stays.
bool Post(QWidget* parent, int flag);
} // namespace OneKeyExportStart
