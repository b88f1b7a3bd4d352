#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadWeChatTask : public CProcessLoadDataTask
{
public:
    CProcessLoadWeChatTask(Complete complete, ERASE_TYPE type);
};
