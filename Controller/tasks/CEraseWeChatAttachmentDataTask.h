/*
 * WeChat attachment erase; accountId is the address of the account object.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseWeChatAttachmentDataTask : public CEraseDataTask
{
public:
    CEraseWeChatAttachmentDataTask(ERASE_TYPE type, unsigned long long accountId, const std::vector<unsigned long long>& ids, Complete complete);
};
