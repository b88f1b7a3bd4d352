#pragma once

#include "CtrlTypes.h"

#include <atomic>

// The callbacks' cancel: the number of cancels so far. A callback belongs to
// the cancel round in which it was made and is cancelled for good by any
// cancel after that, whatever is posted next; callbacks made after a cancel
// are not touched by it.
extern std::atomic<unsigned> g_bCallbackCancel;

// Base of every driver callback: the cancel operations, and the report a
// task sends through its callback when it could start no driver operation.
// A callback belongs to the task that created it; the task frees it after
// the driver has run the operation.
class CCtrlCallback
{
public:
    virtual ~CCtrlCallback();

    // Cancels every callback made so far.
    static void CancelTask();
    // Test-and-clear of the controller's cancel bit of a backup, restore or
    // fill: -1 when the bit was set (now cleared), else 0.
    static int TestForCancelTask(ENTaskType type);

    // A cancel came after this callback was made.
    bool IsCancelled() const;
    // True for the callbacks whose queued operation is not started at all
    // once cancelled; ReportCancelled then tells the waiting page.
    virtual bool SkipsWhenCancelled() const;
    virtual void ReportCancelled();
    // The queued operation was stopped before its turn came: it is not
    // started, and ReportCancelled runs instead.
    virtual bool StoppedBeforeStart();

    // Tells the page that waits for this operation that it never started.
    virtual void ReportNotStarted();

protected:
    CCtrlCallback();

private:
    const unsigned m_nCancelRound;
};
