#pragma once

#include "CallBackType.h"

// Progress interface of every long operation. The driver calls it on the
// thread that runs the operation and never deletes it.
class CCallBack
{
public:
    virtual int OnStateChange(CallBackType notify, unsigned long long param1,
                              unsigned long long param2, void* data) = 0;

protected:
    ~CCallBack() = default;
};
