#pragma once

#include "CController.h"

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

private:
    bool m_posted = false;
};
