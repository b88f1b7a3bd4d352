/*
 * Gets the target folder from the user and hands the work to the controller. ChooseFolder comes
 * first where a folder is needed, and it leaves its answer in gSkin as well as returning it. Post
 * then locks the tabs and starts the task, and both report a failure to the user through the same
 * message box helper.
 */
#include "OneKeyExportStart.h"

#include "CController.h"
#include "CSkin.h"
#include "KVMessageBox.h"
#include "MainView.h"
#include "ModalGate.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
const char* const kContext = "OneKeyExportStart";

// The text is looked up at run time under kContext, so callers mark it with QT_TRANSLATE_NOOP and
// the same context name for the translation tools to find.
void tell(QWidget* parent, const char* text)
{
    KVMessageBox box(QCoreApplication::translate(kContext, text), QString(), KVMessageBox::Yes, parent);
    box.setButtonText(KVMessageBox::tr("OK"), KVMessageBox::tr("Cancel"), KVMessageBox::tr("OK"),
                      KVMessageBox::tr("Cancel"));
    box.exec();
}

void setTabsEnabled(bool enabled)
{
    if (MainView* window = MainView::GetMainView())
        window->SetControlWidgetEnabled(enabled);
}
} // namespace

QString OneKeyExportStart::ChooseFolder(QWidget* parent, QStandardPaths::StandardLocation fallback)
{
    QString start = gSkin.GetBackupPath();
    if (!QFileInfo(start).isWritable())
        start = QStandardPaths::writableLocation(fallback);
    const QString folder =
        ModalGate::getExistingDirectory(parent, QCoreApplication::translate(kContext, "Open Directory"), start);
    if (folder.isEmpty())
        return QString();
    const QFileInfo info(folder);
    // Checked after the choice, since the dialog also lets the user pick a folder that cannot be
    // written.
    if (!info.isDir() || !info.isWritable()) {
        tell(parent, QT_TRANSLATE_NOOP("OneKeyExportStart",
                                       "There is no write permission for this folder, please change to another one."));
        return QString();
    }
    gSkin.SetBackupPath(folder + QLatin1Char('/'));
    return gSkin.GetBackupPath();
}

bool OneKeyExportStart::Post(QWidget* parent, int flag)
{
    // Locked before posting, so no other feature can be opened while the task starts. On success
    // the tabs are still locked on return.
    setTabsEnabled(false);
    if (CController::GetInstance()->PostOneKeyClearTask(flag) > 0)
        return true;
    // Unlocked before the message, because tell() waits until the user closes its box.
    setTabsEnabled(true);
    tell(parent, QT_TRANSLATE_NOOP("OneKeyExportStart",
                                   "The device is not connected. Please connect it and try it again."));
    return false;
}
