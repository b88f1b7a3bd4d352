/*
 * Gives the page the fill's progress as a whole percent, and the error code of any other report as
 * it came. A fill cancel is consumed in one of two places: before the fill starts, or at the next
 * driver report.
 */
#include "CCtrlFillDataCallback.h"
#include "LogCategories.h"

#include "UtilityTool.h"

#include <QDebug>

CCtrlFillDataCallback::CCtrlFillDataCallback(Complete complete)
    : m_pfnComplete(complete)
{
}

int CCtrlFillDataCallback::Percent(unsigned long long done, unsigned long long total)
{
    if (total == 0)
        return 0;
    // Adding 0.005 before the cut to int does the rounding: 2 of 3 gives 67.17, so 67 instead of
    // 66. For the same reason 399 of 400 already shows 100.
    return int((double(done) / double(total) + 0.005) * 100);
}

int CCtrlFillDataCallback::OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2, void*)
{
    if (TestForCancelTask(eTaskFill) == eCallbackCancel)
        return eCallbackCancel;
    const bool progress = notify == eNotifyFinished || notify == eNotifyProgress;
    const int value = progress ? Percent(param1, param2) : int(param1);
    qCDebug(lcController, "********fill progress. Notify_Type:%d value:%d param1:%lld param2:%lld", int(notify), value,
           static_cast<long long>(param1), static_cast<long long>(param2));
    m_pfnComplete(int(notify), value);
    // The progress test is needed because value holds an error code for other reports, and a code
    // of 100 is no end.
    if (progress && value == 100)
        UtilityTool::WriteToLogFile("fill data end. Notify_Type:%d param1:%lld.", int(notify),
                                    static_cast<long long>(param1));
    return eCallbackContinue;
}

void CCtrlFillDataCallback::ReportNotStarted()
{
    m_pfnComplete(eTaskEndFailed, eTaskErrorNotStarted);
}

// A Stop that came while the fill waited in the queue is taken here: the
// fill never starts.
bool CCtrlFillDataCallback::StoppedBeforeStart()
{
    return TestForCancelTask(eTaskFill) == eCallbackCancel;
}
