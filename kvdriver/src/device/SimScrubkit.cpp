/*
 * Answers the driver's per-device interface by forwarding to the SimDevice and tracing each call
 * under its interface name. Getters trace first and then pass their object through handOut(),
 * which turns a null into an error code; yes-or-no queries ask first, because their trace line
 * carries the answer. The objects handed out belong to the device, so callers must not delete
 * them.
 */
#include "SimScrubkit.h"

#include "DeviceOperation.h"
#include "SimDevice.h"
#include "Trace.h"

namespace kvsim
{
namespace {
// Hands out an object through a getter's out pointer: 0 when there is one.
template <class T>
int handOut(T** out, T* object)
{
    if (!out)
        return -1;
    *out = object;
    // The out pointer has been overwritten by now, so after a failure for want of an object it
    // holds null, not its former value.
    return object ? 0 : -1;
}
} // namespace

SimScrubkit::SimScrubkit(SimDevice* device) : m_device(device)
{
}

void SimScrubkit::trace(const char* call, const QString& result) const
{
    // A locked device 0 gives "needInputPassword dev0 = true"; without a result the line ends at
    // the tag.
    QString line = QStringLiteral("%1 %2").arg(QLatin1String(call), m_device->tag());
    if (!result.isEmpty())
        line += QStringLiteral(" = ") + result;
    Trace::add(line.toStdString());
}

ITask* SimScrubkit::Connect(CCallBack* callback)
{
    trace("Connect");
    // The device keeps the operation, so the caller may drop the pointer at any time without
    // freeing it.
    return m_device->adopt(new DeviceOperation(m_device, DeviceOperation::Connect, callback));
}

int SimScrubkit::GetDeviceInfo(IOS_DEVICE_INFO** out)
{
    trace("GetDeviceInfo");
    return handOut(out, m_device->detailInfo());
}

int SimScrubkit::GetBackupDevData(IBackupDevData** out)
{
    trace("GetBackupDevData");
    // The interface is named explicitly because operations() returns a SimOperations*, which would
    // clash with the type deduced from out. The conversion also selects the right base part of an
    // object that has several interfaces.
    return handOut<IBackupDevData>(out, m_device->operations());
}

int SimScrubkit::GetRestoreDevData(IRestoreDevData** out)
{
    trace("GetRestoreDevData");
    return handOut<IRestoreDevData>(out, m_device->operations());
}

int SimScrubkit::GetEraseAllData(IEraseAllData** out)
{
    trace("GetEraseAllData");
    return handOut<IEraseAllData>(out, m_device->operations());
}

int SimScrubkit::GetFillData(IFillData** out)
{
    trace("GetFillData");
    return handOut<IFillData>(out, m_device->operations());
}

int SimScrubkit::GetBackupDataManager(IBackupDataManager** out)
{
    trace("GetBackupDataManager");
    return handOut(out, m_device->dataServices()->backupDataManager());
}

bool SimScrubkit::findMyiPhoneIsOpen()
{
    const bool open = m_device->findMyiPhoneIsOpen();
    trace("findMyiPhoneIsOpen", open ? QStringLiteral("true") : QStringLiteral("false"));
    return open;
}

bool SimScrubkit::IsBackupEncrypted()
{
    const bool encrypted = m_device->isBackupEncrypted();
    trace("IsBackupEncrypted", encrypted ? QStringLiteral("true") : QStringLiteral("false"));
    return encrypted;
}

bool SimScrubkit::needInputPassword()
{
    // Passing true counts this as one poll of the lock, so asking can change later answers. It is
    // asked once and the result reused for the trace and the return value.
    const bool locked = m_device->isLocked(true);
    trace("needInputPassword", locked ? QStringLiteral("true") : QStringLiteral("false"));
    return locked;
}

int SimScrubkit::GetDeviceDetailInfo(IOS_DEVICE_INFO** out)
{
    trace("GetDeviceDetailInfo");
    // Same details as GetDeviceInfo(); only the traced name tells the two calls apart.
    return handOut(out, m_device->detailInfo());
}

int SimScrubkit::GetTempFileCleaner(IJunkCleaner** out)
{
    trace("GetTempFileCleaner");
    // The junk getters differ only in the category they pass. All share one interface type, so a
    // mixed-up category would still compile.
    return handOut(out, m_device->dataServices()->junkCleaner(DataServices::TempFiles));
}

int SimScrubkit::GetLargeFileCleaner(IFileCleaner** out)
{
    trace("GetLargeFileCleaner");
    return handOut(out, m_device->dataServices()->fileCleaner(DataServices::LargeFiles));
}

int SimScrubkit::GetAppManager(IAppManager** out)
{
    trace("GetAppManager");
    return handOut(out, m_device->dataServices()->appManager());
}

int SimScrubkit::GetUserStorageCleaner(IJunkCleaner** out)
{
    trace("GetUserStorageCleaner");
    return handOut(out, m_device->dataServices()->junkCleaner(DataServices::UserStorage));
}

int SimScrubkit::GetPhotoCacheCleaner(IJunkCleaner** out)
{
    trace("GetPhotoCacheCleaner");
    return handOut(out, m_device->dataServices()->junkCleaner(DataServices::PhotoCaches));
}

int SimScrubkit::GetDownloadTempCleaner(IJunkCleaner** out)
{
    trace("GetDownloadTempCleaner");
    return handOut(out, m_device->dataServices()->junkCleaner(DataServices::DownloadTemp));
}

int SimScrubkit::GetCrashLogCleaner(IJunkCleaner** out)
{
    trace("GetCrashLogCleaner");
    return handOut(out, m_device->dataServices()->junkCleaner(DataServices::CrashLogs));
}

int SimScrubkit::GetiTunesCacheCleaner(IJunkCleaner** out)
{
    trace("GetiTunesCacheCleaner");
    return handOut(out, m_device->dataServices()->junkCleaner(DataServices::ItunesCaches));
}

int SimScrubkit::GetPhotoExporter(IFileCleaner** out)
{
    trace("GetPhotoExporter");
    return handOut(out, m_device->dataServices()->fileCleaner(DataServices::PhotoExport));
}

int SimScrubkit::GetPhotoCompressor(IFileCleaner** out)
{
    trace("GetPhotoCompressor");
    return handOut(out, m_device->dataServices()->fileCleaner(DataServices::PhotoCompress));
}

int SimScrubkit::DecryptBackup(std::string password)
{
    // The password itself never reaches the trace.
    const bool opened = m_device->decryptBackup(password);
    trace("DecryptBackup", opened ? QStringLiteral("1") : QStringLiteral("0"));
    // Success is 1 here, unlike the getters, where 0 means success.
    return opened ? 1 : 0;
}
} // namespace kvsim
