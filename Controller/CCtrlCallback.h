#pragma once

#include "CtrlTypes.h"

#include <atomic>

// The callbacks' cancel flag: set by CCtrlCallback::CancelTask, cleared by
// the constructors of the erase, Erase All, one-click and app-size callbacks.
extern std::atomic<bool> g_bCallbackCancel;

// Base of every driver callback: the cancel operations, and the report a
// task sends through its callback when it could start no driver operation.
// A callback belongs to the task that created it; the task frees it after
// the driver has run the operation.
class CCtrlCallback
{
public:
    virtual ~CCtrlCallback();

    static void CancelTask();
    // Test-and-clear of the controller's cancel bit of a backup, restore or
    // fill: -1 when the bit was set (now cleared), else 0.
    static int TestForCancelTask(ENTaskType type);

    // Tells the page that waits for this operation that it never started.
    virtual void ReportNotStarted();

protected:
    CCtrlCallback() = default;
};
