#pragma once

#include "CController.h"
#include "DriverTrace.h"

// Records whether the program hands any task to the controller's worker
// while the watch lives: a refused or cancelled action is checked to post
// nothing at the moment it returns, with no wait on the clock.
class PostWatch
{
public:
    PostWatch() { CController::GetInstance()->SetTaskQueuedHook([this] { m_posted = true; }); }
    ~PostWatch() { CController::GetInstance()->SetTaskQueuedHook(nullptr); }
    PostWatch(const PostWatch&) = delete;
    PostWatch& operator=(const PostWatch&) = delete;

    bool posted() const { return m_posted; }
    // Once a task posted while watched has started on the worker (a trace
    // entry starting with run); at once when none was posted. A check of the
    // trace after this cannot race the worker.
    bool waitForPostedRun(const QString& run) const { return !m_posted || DriverTrace::waitFor(run); }

private:
    bool m_posted = false;
};
