#pragma once

#include "CTask.h"
#include "CtrlTypes.h"

// Connects the current device; the end arrives as a DeviceState.
class CConnectTask : public CTask
{
public:
    explicit CConnectTask(void (*complete)(int state, long long device));
};
