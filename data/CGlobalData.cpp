/*
 * Gives access to the single data store and copies records field by field between the driver's
 * form and the form the pages show. Update carries changes from other threads to the GUI thread,
 * while the copies work only on the two records passed in and never touch the store. Text crosses
 * through fromDriver and toDriver, and sizes are cast or limited on the way.
 */
#include "CGlobalData.h"

#include "CommonTools.h"
#include "DriverRecords.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <limits>

CGlobalData* CGlobalData::GetInstance()
{
    // Built on the first call, which C++11 makes safe even when several threads arrive together.
    static CGlobalData instance;
    return &instance;
}

void CGlobalData::Update(std::function<void(CGlobalData&)> change)
{
    QCoreApplication* app = QCoreApplication::instance();
    // With no application object there is no event queue to post to, so the change runs at once on
    // the calling thread.
    if (!app || QThread::currentThread() == app->thread()) {
        change(*GetInstance());
        return;
    }
    // Posted to the GUI thread's queue, so it runs before any queued signal
    // the caller emits afterwards.
    QMetaObject::invokeMethod(app, [change]() { change(*GetInstance()); }, Qt::QueuedConnection);
}

namespace {
QString fromDriver(const std::string& text)
{
    return CommonTools::fromStdTString(text);
}

// Local 8-bit, up to the first zero byte.
std::string toDriver(const QString& text)
{
    return std::string(text.toLocal8Bit().constData());
}

// A negative size counts as 0, which the overflow test for the app total relies on.
qint64 notNegative(long long value)
{
    return value < 0 ? 0 : qint64(value);
}
} // namespace

// The view's own fields nValue3, strText2, bIsHidden and llValue2 are not written, so a reused
// destination keeps its old values there.
void CGlobalData::InfoTransferToViewType(const CScanFileInfo& from, ScanResultInfo& to)
{
    to.strFileName = fromDriver(from.strFileName);
    to.strFilePath = fromDriver(from.strFilePath);
    to.llTime = from.llTime;
    to.llFileSize = qint64(from.llFileSize);
    to.bIsChecked = from.bIsChecked;
    to.bFlag1 = from.bFlag1;
    to.bFlag2 = from.bFlag2;
    to.nValue1 = from.nValue1;
    to.nFileIndex = from.nFileIndex;
    to.strText1 = fromDriver(from.strText1);
    to.llValue1 = qint64(from.llValue1);
    to.strLocalPath = fromDriver(from.strLocalPath);
    to.nFileType = from.nFileType;
    to.nValue2 = from.nValue2;
}

void CGlobalData::InfoTransferToBaseType(CScanFileInfo& to, const ScanResultInfo& from)
{
    to.strFileName = toDriver(from.strFileName);
    to.strFilePath = toDriver(from.strFilePath);
    to.llTime = from.llTime;
    to.llFileSize = quint64(from.llFileSize);
    to.bIsChecked = from.bIsChecked;
    to.bFlag1 = from.bFlag1;
    to.bFlag2 = from.bFlag2;
    to.nValue1 = from.nValue1;
    to.nFileIndex = from.nFileIndex;
    to.strText1 = toDriver(from.strText1);
    to.llValue1 = quint64(from.llValue1);
    to.strLocalPath = toDriver(from.strLocalPath);
    to.nFileType = from.nFileType;
    to.nValue2 = from.nValue2;
}

void CGlobalData::InfoTransferToViewType(const CScanAppInfo& from, AppResultInfo& to)
{
    to.strAppId = fromDriver(from.strAppId);
    to.strAppName = fromDriver(from.strAppName);
    to.strVersion = fromDriver(from.strVersion);
    to.llValue1 = from.llValue1;
    to.llValue2 = from.llValue2;
    to.llAppSize = notNegative(from.llAppSize);
    to.llDataSize = notNegative(from.llDataSize);
    // The subtraction cannot overflow because llDataSize is at least 0 here. Sizes 3 and 4 give 7;
    // an app size at the qint64 maximum with 1 byte of data exceeds maximum - 1, so the total
    // stays at the maximum instead of overflowing.
    to.llTotalSize = to.llAppSize > std::numeric_limits<qint64>::max() - to.llDataSize
                         ? std::numeric_limits<qint64>::max()
                         : to.llAppSize + to.llDataSize;
}

void CGlobalData::InfoTransferToViewType(const CScanFileInfo& from, PHOTO_INFO& to)
{
    // Widened with its sign, so index -1 becomes an nID with all 64 bits set; the way back keeps
    // the low 32 bits, which are -1 again.
    to.nID = quint64(qint64(from.nFileIndex));
    to.strFilePath = fromDriver(from.strFilePath);
    to.strFileName = fromDriver(from.strFileName);
    to.strLocalPath = fromDriver(from.strLocalPath);
    to.llFileSize = from.llFileSize;
    to.bIsDeleted = from.nIsDeleted != 0;
    to.bIsChecked = from.bIsChecked;
    to.llTime = from.llTime;
}

// strLocalPath is not copied back, so the destination keeps the one it had.
void CGlobalData::InfoTransferToBaseType(CScanFileInfo& to, const PHOTO_INFO& from)
{
    to.nFileIndex = int(quint32(from.nID));
    to.strFilePath = toDriver(from.strFilePath);
    to.strFileName = toDriver(from.strFileName);
    to.llFileSize = from.llFileSize;
    // The view holds only a bool, so any nonzero mark read from the driver comes back as 1.
    to.nIsDeleted = from.bIsDeleted ? 1 : 0;
    to.bIsChecked = from.bIsChecked;
    to.llTime = from.llTime;
}
