/*
 * Counts down a batch of tasks under one lock, so the last to end sees a failure recorded by any
 * earlier one.
 */
#include "CEraseTaskBatch.h"

#include "CtrlTypes.h"

CEraseTaskBatch::CEraseTaskBatch(std::atomic<int>& remaining)
    : m_nRemaining(remaining)
    , m_bFailed(false)
    , m_nFailNotify(0)
    , m_nFailParam(0)
{
}

void CEraseTaskBatch::Start(int tasks)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bFailed = false;
    m_nRemaining.store(tasks);
}

bool CEraseTaskBatch::TaskEnded(int& notify, int& param)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (notify != eTaskEndFinished && !m_bFailed) {
        m_bFailed = true;
        m_nFailNotify = notify;
        m_nFailParam = param;
    }
    // fetch_sub gives the count before subtracting: three tasks see 3, 2 and 1, and only the one
    // seeing 1 goes on.
    if (m_nRemaining.fetch_sub(1) > 1)
        return false;
    if (m_bFailed) {
        notify = m_nFailNotify;
        param = m_nFailParam;
        m_bFailed = false;
    }
    return true;
}
