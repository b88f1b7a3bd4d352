/*
 * Takes no erase type, so the base's eEraseTypePrivate applies.
 */
#include "CProcessLoadNoteTask.h"

CProcessLoadNoteTask::CProcessLoadNoteTask(Complete complete)
    : CProcessLoadDataTask("CProcessLoadNoteTask", complete)
{
}
