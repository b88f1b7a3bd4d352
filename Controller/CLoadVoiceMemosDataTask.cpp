/*
 * Picks CProcessLoadVoiceMemosTask through BindLoader, passing the completion along.
 */
#include "CLoadVoiceMemosDataTask.h"

#include "CProcessLoadVoiceMemosTask.h"

CLoadVoiceMemosDataTask::CLoadVoiceMemosDataTask(Complete complete)
{
    BindLoader<CProcessLoadVoiceMemosTask>(complete);
}
