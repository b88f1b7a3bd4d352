#pragma once

#include "CController.h"
#include "DriverTrace.h"

// Records whether the program hands any task to the controller's worker
// while the watch lives: a refused or cancelled action is checked to post
// nothing at the moment it returns, with no wait on the clock.
class PostWatch
{
public:
    PostWatch() { arm(); }
    ~PostWatch() { CController::GetInstance()->SetTaskQueuedHook(nullptr); }
    PostWatch(const PostWatch&) = delete;
    PostWatch& operator=(const PostWatch&) = delete;

    bool posted() const { return m_posts > 0; }
    // The tasks posted while watched.
    int posts() const { return m_posts; }
    // Once a task posted while watched has started on the worker (a trace
    // entry starting with run); at once when none was posted. A check of the
    // trace after this cannot race the worker.
    bool waitForPostedRun(const QString& run) const { return !posted() || DriverTrace::waitFor(run); }

private:
    // The hook fires once; it sets itself again for the next post.
    void arm()
    {
        CController::GetInstance()->SetTaskQueuedHook([this] {
            ++m_posts;
            arm();
        });
    }

    int m_posts = 0;
};
