/*
 * Copies what a data operation reports into a list, so that tests can look at it after the
 * operation ends, and returns the answer a test has set.
 */
#include "DataCallback.h"

#include "DriverRecords.h"

int DataCallback::OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2,
                                void* data)
{
    Report report;
    report.notify = int(notify);
    report.param1 = qint64(param1);
    report.param2 = param2;
    // A void pointer carries no type, so m_apps alone decides the cast; it must match the
    // operation that is run.
    if (data && m_apps) {
        const auto* app = static_cast<const CScanAppInfo*>(data);
        report.name = QString::fromStdString(app->strAppName);
        report.path = QString::fromStdString(app->strAppId);
        report.size = app->llAppSize + app->llDataSize;
    } else if (data) {
        const auto* file = static_cast<const CScanFileInfo*>(data);
        report.name = QString::fromStdString(file->strFileName);
        report.path = QString::fromStdString(file->strFilePath);
        report.localPath = QString::fromStdString(file->strLocalPath);
        report.size = qint64(file->llFileSize);
        report.index = file->nFileIndex;
    }
    int index = 0;
    {
        QMutexLocker lock(&m_mutex);
        index = m_reports.size();
        m_reports.append(report);
    }
    // The answer is called after the lock is released, so it may itself call reports() without
    // blocking on m_mutex. Its index is the 0-based place of this report.
    return m_answer ? m_answer(index, int(notify)) : 0;
}

QList<DataCallback::Report> DataCallback::reports() const
{
    QMutexLocker lock(&m_mutex);
    return m_reports;
}

QList<int> DataCallback::codes() const
{
    QList<int> result;
    // reports() hands out a copy taken under the lock, so the loop runs unlocked.
    for (const Report& report : reports())
        result << report.notify;
    return result;
}

QList<DataCallback::Report> DataCallback::withCode(int notify) const
{
    QList<Report> result;
    for (const Report& report : reports()) {
        if (report.notify == notify)
            result << report;
    }
    return result;
}
