/*
 * Binds the voice memo loader and passes on the optional type.
 */
#include "CLoadVoiceMemosDataTask.h"

#include "CProcessLoadVoiceMemosTask.h"

CLoadVoiceMemosDataTask::CLoadVoiceMemosDataTask(Complete complete, std::optional<ERASE_TYPE> keep)
{
    BindLoader<CProcessLoadVoiceMemosTask>(complete, keep);
}
