/*
 * Appends a report under the mutex, then asks the answer function after the lock is released, so
 * an answer may itself query the recorder or the driver; the index it gets is the report's
 * position, counted from 0.
 */
#include "RecordingCallback.h"

int RecordingCallback::OnStateChange(CallBackType notify, unsigned long long param1,
                                     unsigned long long param2, void*)
{
    int index = 0;
    {
        QMutexLocker lock(&m_mutex);
        index = m_reports.size();
        m_reports.append({int(notify), qint64(param1), quint64(param2), QThread::currentThread()});
    }
    return m_answer ? m_answer(index, int(notify)) : 0;
}

QList<RecordingCallback::Report> RecordingCallback::reports() const
{
    QMutexLocker lock(&m_mutex);
    return m_reports;
}

QList<qint64> RecordingCallback::codes() const
{
    QList<qint64> result;
    for (const Report& report : reports())
        result << report.notify;
    return result;
}

int RecordingCallback::count() const
{
    QMutexLocker lock(&m_mutex);
    return m_reports.size();
}
