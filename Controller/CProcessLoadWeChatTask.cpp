#include "CProcessLoadWeChatTask.h"

CProcessLoadWeChatTask::CProcessLoadWeChatTask(Complete complete, ERASE_TYPE type)
    : CProcessLoadDataTask("CProcessLoadWeChatTask", complete, type)
{
}
