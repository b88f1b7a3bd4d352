/*
 * Kik thread erase; attachments are handled by a separate task.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseKikDataTask : public CEraseDataTask
{
public:
    CEraseKikDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete);
};
