#pragma once

#include "CTask.h"
#include "CtrlTypes.h"

#include <QStringList>

// Measures the data size of the named apps (Erase Private Fragments).
class CLoadAppSizeTask : public CTask
{
public:
    CLoadAppSizeTask(const QStringList& appNames, void (*complete)());
};
