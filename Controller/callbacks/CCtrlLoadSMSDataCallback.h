#pragma once

#include "CCallBack.h"
#include "CCtrlCallback.h"

// Answers cancel while the callbacks' cancel flag is set; nothing creates it.
class CCtrlLoadSMSDataCallback : public CCtrlCallback, public CCallBack
{
public:
    CCtrlLoadSMSDataCallback();

    int OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2, void* data) override;
};
