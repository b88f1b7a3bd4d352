/*
 * Message attachment erase, using the same manager as the threads.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseSMSAttachmentTask : public CEraseDataTask
{
public:
    CEraseSMSAttachmentTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete);
};
