/*
 * Binds the note loader, which gets only the completion function.
 */
#include "CLoadNoteDataTask.h"

#include "CProcessLoadNoteTask.h"

CLoadNoteDataTask::CLoadNoteDataTask(Complete complete)
{
    BindLoader<CProcessLoadNoteTask>(complete);
}
