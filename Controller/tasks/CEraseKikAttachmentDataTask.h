/*
 * Kik attachment erase, sharing its manager with the thread erase.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseKikAttachmentDataTask : public CEraseDataTask
{
public:
    CEraseKikAttachmentDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete);
};
