/*
 * Starts with the shared cancel flag cleared by the base constructor.
 */
#include "CProcessLoadVoiceMemosTask.h"

CProcessLoadVoiceMemosTask::CProcessLoadVoiceMemosTask(Complete complete)
    : CProcessLoadDataTask("CProcessLoadVoiceMemosTask", complete)
{
}
