#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseNoteDataTask to CTaskCallback::OnEraseNoteDataTask.
class CCtrlEraseNoteDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseNoteDataCallback(Complete complete);
};
