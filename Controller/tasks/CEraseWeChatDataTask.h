/*
 * WeChat thread erase, limited to the account given by its address.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseWeChatDataTask : public CEraseDataTask
{
public:
    CEraseWeChatDataTask(ERASE_TYPE type, unsigned long long accountId, const std::vector<unsigned long long>& ids, Complete complete);
};
