/*
 * Decides, when the worker runs a task, whether its operation starts, is reported as cancelled or
 * is reported as not started. Subclass constructors supply the process and the callback
 * beforehand; the task owns both and frees them when it is deleted.
 */
#include "CTask.h"

#include "CController.h"
#include "CCtrlCallback.h"
#include "CCtrlDevManager.h"
#include "CProcessUniversalTask.h"

CTask::CTask()
    : m_pProcessTask(nullptr)
    , m_pCallback(nullptr)
{
}

CTask::~CTask()
{
    delete m_pProcessTask;
    delete m_pCallback;
}

void CTask::ProcessTask()
{
    // An operation cancelled while queued touches nothing on the device.
    if (m_pCallback && m_pCallback->StoppedBeforeStart()) {
        m_pCallback->ReportCancelled();
        return;
    }
    // One branch runs at most: a report set through SetNotStartedReport takes precedence over the
    // callback's own.
    if (m_pProcessTask) {
        m_pProcessTask->ProcessTask();
    } else if (m_fnNotStarted) {
        m_fnNotStarted();
    } else if (m_pCallback) {
        m_pCallback->ReportNotStarted();
    }
}

bool CTask::IsBound() const
{
    return m_pProcessTask != nullptr;
}

IPhoneScrubkit* CTask::CurrentDevice()
{
    return CController::GetInstance()->GetDevManager()->GetDeviceFromList(0).pIDevice;
}

void CTask::BindITask(ITask* task)
{
    if (!task)
        return;
    auto* process = new CProcessUniversalTask;
    process->SetITask(task);
    SetProcessTask(process);
}

void CTask::SetProcessTask(CProcessTask* task)
{
    // The earlier process is freed first, so the new pointer must not be the one already held.
    delete m_pProcessTask;
    m_pProcessTask = task;
}

void CTask::SetNotStartedReport(std::function<void()> report)
{
    m_fnNotStarted = std::move(report);
}

void CTask::SetCallback(CCtrlCallback* callback)
{
    delete m_pCallback;
    m_pCallback = callback;
}
