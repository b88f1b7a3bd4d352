/*
 * WeChat load; there is no default for the type.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadWeChatDataTask : public CLoadDataTask
{
public:
    CLoadWeChatDataTask(Complete complete, ERASE_TYPE type);
};
