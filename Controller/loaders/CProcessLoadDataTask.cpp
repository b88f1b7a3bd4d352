#include "CProcessLoadDataTask.h"
#include "LogCategories.h"

#include "CController.h"
#include "CCtrlDevManager.h"
#include "IPhoneScrubkit.h"

#include <QDateTime>
#include <QDebug>

#include <cmath>
#include <ctime>

namespace {
const quint32 kSecondsTo2001 = 978307200u;
// Qt's local time after 2037-12-31 23:59:59 UTC follows its own rules.
const quint32 kLastSystemLocalTime = 2145916799u;

// The patterns the loaders use, made of two-digit fields, a four-digit year
// and separators, formatted as QDateTime::toString does; false for any
// other pattern.
bool FormatFields(const struct tm& local, const QString& pattern, QString* text)
{
    const int year = local.tm_year + 1900;
    if (year < 1000 || year > 9999)
        return false;
    text->resize(pattern.size());
    QChar* out = text->data();
    auto put = [&out](int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            out[i] = QLatin1Char(char('0' + value % 10));
        out += digits;
    };
    for (int at = 0; at < pattern.size();) {
        const QChar letter = pattern.at(at);
        int run = 1;
        while (at + run < pattern.size() && pattern.at(at + run) == letter)
            ++run;
        const char c = letter.toLatin1();
        if (c == '/' || c == '-' || c == ':' || c == ' ') {
            for (int i = 0; i < run; ++i)
                *out++ = letter;
        } else if (c == 'y' && run == 4) {
            put(year, 4);
        } else if (run != 2) {
            return false;
        } else if (c == 'M') {
            put(local.tm_mon + 1, 2);
        } else if (c == 'd') {
            put(local.tm_mday, 2);
        } else if (c == 'H' || c == 'h') {  // no AP in the pattern: 00 to 23
            put(local.tm_hour, 2);
        } else if (c == 'm') {
            put(local.tm_min, 2);
        } else if (c == 's') {
            put(local.tm_sec, 2);
        } else {
            return false;
        }
        at += run;
    }
    return true;
}
} // namespace

CProcessLoadDataTask::CProcessLoadDataTask(const char* className, Complete complete, ERASE_TYPE type)
    : m_pfnComplete(complete)
    , m_eEraseType(type)
    , m_pszClassName(className)
    , m_nRun(g_bLoaderCancel.load())
{
}

void CProcessLoadDataTask::ProcessTask()
{
    qCDebug(lcController) << __FILE__ << __LINE__ << "ProcessTask" << (QString::fromLatin1(m_pszClassName) + QStringLiteral("===>called"));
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
    // The fields are written directly for the loaders' own patterns.
    const time_t time = time_t(since1970);
    struct tm local;
    if (since1970 > kLastSystemLocalTime || !localtime_r(&time, &local))
        return QDateTime::fromSecsSinceEpoch(qint64(since1970)).toString(pattern);
    QString text;
    if (FormatFields(local, pattern, &text))
        return text;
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
    // An empty text shares Qt's empty string (not null, as fromUtf8 gives
    // it) instead of allocating one of its own.
    if (text.empty())
        return QString::fromLatin1("", 0);
    return QString::fromUtf8(text.data(), int(text.size()));
}

bool CProcessLoadDataTask::Cancelled() const
{
    return g_bLoaderCancel.load() != m_nRun;
}

bool CProcessLoadDataTask::Keep(bool deleted) const
{
    return deleted == (m_eEraseType == eEraseTypeDeleted);
}

bool CProcessLoadDataTask::KeepRecord(bool deleted) const
{
    return !m_oRecordType || deleted == (*m_oRecordType == eEraseTypeDeleted);
}
