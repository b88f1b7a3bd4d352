/*
 * Binds the WeChat loader, handing it the requested type.
 */
#include "CLoadWeChatDataTask.h"

#include "CProcessLoadWeChatTask.h"

CLoadWeChatDataTask::CLoadWeChatDataTask(Complete complete, ERASE_TYPE type)
{
    BindLoader<CProcessLoadWeChatTask>(complete, type);
}
