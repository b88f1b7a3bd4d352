/*
 * Note load, with no type to choose from.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadNoteDataTask : public CLoadDataTask
{
public:
    explicit CLoadNoteDataTask(Complete complete);
};
