#include "CProcessLoadDataTask.h"

#include "CController.h"
#include "CCtrlDevManager.h"

#include <QDebug>

CProcessLoadDataTask::CProcessLoadDataTask(const char* className, Complete complete, ERASE_TYPE type)
    : m_pfnComplete(complete)
    , m_eEraseType(type)
    , m_pszClassName(className)
{
    g_bLoaderCancel.store(false);
}

void CProcessLoadDataTask::ProcessTask()
{
    qDebug() << __FILE__ << __LINE__ << "ProcessTask" << (QString::fromLatin1(m_pszClassName) + QStringLiteral("===>called"));
    if (g_bLoaderCancel.load())
        return;
    IPhoneScrubkit* device = CController::GetInstance()->GetDevManager()->GetDeviceFromList(0).pIDevice;
    if (!device)
        return;
    if (!Load(device))
        return;
    if (m_pfnComplete && !g_bLoaderCancel.load())
        m_pfnComplete();
}

bool CProcessLoadDataTask::Load(IPhoneScrubkit*)
{
    return true;
}
