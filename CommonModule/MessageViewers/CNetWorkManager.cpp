/*
 * Wraps each request in a CDefaultDownloadTask, queues it on the one worker thread and passes its
 * result on.
 */
#include "CNetWorkManager.h"

#include "AppPaths.h"
#include "CDefaultDownloadTask.h"
#include "CNetworkThread.h"

CNetWorkManager* CNetWorkManager::m_pInitance = nullptr;

CNetWorkManager* CNetWorkManager::GetInitance()
{
    if (!m_pInitance)
        m_pInitance = new CNetWorkManager;
    return m_pInitance;
}

CNetWorkManager::CNetWorkManager()
    : m_pNetworkThread(new CNetworkThread(this))
{
}

QString CNetWorkManager::ImageFolder()
{
    return AppPaths::executableDir() + QStringLiteral("/WeChatImage");
}

void CNetWorkManager::CreateImageDownloadTask(quint64 requestId, const QString& url)
{
    Queue(requestId, url);
}

void CNetWorkManager::CreateEmojiDownloadTask(quint64 requestId, const QString& url)
{
    Queue(requestId, url);
}

void CNetWorkManager::Queue(quint64 requestId, const QString& url)
{
    auto* task = new CDefaultDownloadTask(requestId, url, ImageFolder());
    // The task emits on the worker thread while this object lives on the GUI thread, so the slot
    // call is queued there with copied arguments and outlives the task. Connect before queueing:
    // the worker may run and delete the task at once.
    connect(task, &CDefaultDownloadTask::SignalDownloadTaskEnd, this, &CNetWorkManager::SlotDownloadEnd);
    m_pNetworkThread->AddTaskToQueue(task);
}

void CNetWorkManager::DropPendingTasks()
{
    m_pNetworkThread->DropQueuedTasks();
}

void CNetWorkManager::SlotDownloadEnd(bool isSuccess, const QString& strImagePath, quint64 requestId)
{
    emit SignalDownloadEnd(isSuccess, strImagePath, requestId);
}
