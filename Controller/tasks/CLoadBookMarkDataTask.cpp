/*
 * Hands the bookmark loader to BindLoader, passing the optional type along.
 */
#include "CLoadBookMarkDataTask.h"

#include "CProcessLoadBookMarkTask.h"

CLoadBookMarkDataTask::CLoadBookMarkDataTask(Complete complete, std::optional<ERASE_TYPE> keep)
{
    BindLoader<CProcessLoadBookMarkTask>(complete, keep);
}
