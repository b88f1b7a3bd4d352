#pragma once

#include <functional>

class CCtrlCallback;
class CProcessTask;
class IPhoneScrubkit;
class ITask;

// One queued device operation. Its constructor (on the posting thread) binds
// the driver operation or loader; the worker runs it once and deletes it.
// A task that could bind nothing tells the waiting page so when it runs,
// in its turn in the queue; so does a one-click task cancelled while queued,
// which then starts nothing.
class CTask
{
public:
    CTask();
    virtual ~CTask();

    void ProcessTask();
    bool IsBound() const;

protected:
    // The device interface of the current device (entry 0), or null.
    static IPhoneScrubkit* CurrentDevice();

    // The task keeps and later frees the callback it hands to the driver.
    template <typename Callback>
    Callback* AdoptCallback(Callback* callback)
    {
        SetCallback(callback);
        return callback;
    }
    // Wraps a driver operation; a null operation leaves the task unbound.
    void BindITask(ITask* task);
    void SetProcessTask(CProcessTask* task);
    // Replaces the callback's own not-started report.
    void SetNotStartedReport(std::function<void()> report);

    CProcessTask* m_pProcessTask;

private:
    void SetCallback(CCtrlCallback* callback);

    CCtrlCallback* m_pCallback;
    std::function<void()> m_fnNotStarted;
};
