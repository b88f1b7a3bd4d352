#pragma once

#include <atomic>
#include <mutex>

// Erase tasks that report as one (WeChat: one task per account). Only the
// last of them to end reports, and it reports the first failure of any of
// them, or its own end when none failed.
class CEraseTaskBatch
{
public:
    // remaining: the count of tasks still to end, kept by the caller.
    explicit CEraseTaskBatch(std::atomic<int>& remaining);

    // A new batch of this many tasks; forgets the failures of the last one.
    void Start(int tasks);
    // One task ended with notify and param. True when that was the last
    // task; notify and param then hold what the batch reports.
    bool TaskEnded(int& notify, int& param);

private:
    std::atomic<int>& m_nRemaining;
    std::mutex m_mutex;
    bool m_bFailed;
    int m_nFailNotify;
    int m_nFailParam;
};
