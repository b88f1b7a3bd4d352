#include "CProcessLoadDataTask.h"

#include "CController.h"
#include "CCtrlDevManager.h"
#include "IPhoneScrubkit.h"

#include <QDateTime>
#include <QDebug>

#include <cmath>
#include <ctime>

namespace {
const quint32 kSecondsTo2001 = 978307200u;
} // namespace

CProcessLoadDataTask::CProcessLoadDataTask(const char* className, Complete complete, ERASE_TYPE type)
    : m_pfnComplete(complete)
    , m_eEraseType(type)
    , m_pszClassName(className)
{
    g_bLoaderCancel.store(false);
}

void CProcessLoadDataTask::ProcessTask()
{
    qDebug() << __FILE__ << __LINE__ << "ProcessTask" << (QString::fromLatin1(m_pszClassName) + QStringLiteral("===>called"));
    if (Cancelled())
        return;
    IPhoneScrubkit* device = CController::GetInstance()->GetDevManager()->GetDeviceFromList(0).pIDevice;
    if (!device)
        return;
    // DateText reads the time zone as of now, once per load.
    tzset();
    Clear();
    IBackupDataManager* backup = nullptr;
    device->GetBackupDataManager(&backup);
    if (backup && !Load(backup))
        return;
    if (m_pfnComplete && !Cancelled())
        m_pfnComplete();
}

QString CProcessLoadDataTask::DateText(quint32 seconds, const QString& pattern)
{
    const quint32 since1970 = seconds + kSecondsTo2001;
    // The local fields as QDateTime's local time gives them, but without its
    // time zone re-read (several system calls) on every conversion.
    const time_t time = time_t(since1970);
    struct tm local;
    if (!localtime_r(&time, &local))
        return QDateTime::fromSecsSinceEpoch(qint64(since1970)).toString(pattern);
    return QDateTime::fromSecsSinceEpoch(qint64(since1970) + local.tm_gmtoff, Qt::UTC).toString(pattern);
}

quint32 CProcessLoadDataTask::TextSeconds(const QString& text)
{
    const double value = std::trunc(text.toDouble());
    // Out of the 64-bit range (or no number at all) reads as 0.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18)
        return 0;
    return quint32(quint64(qint64(value)));
}

QString CProcessLoadDataTask::Text(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

bool CProcessLoadDataTask::Cancelled()
{
    return g_bLoaderCancel.load();
}

bool CProcessLoadDataTask::Keep(bool deleted) const
{
    return deleted == (m_eEraseType == eEraseTypeDeleted);
}
