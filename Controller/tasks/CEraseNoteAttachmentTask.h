/*
 * Note attachment erase, using the same manager as the notes.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseNoteAttachmentTask : public CEraseDataTask
{
public:
    CEraseNoteAttachmentTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete);
};
