#pragma once

#include "OperationBase.h"

#include <functional>

namespace kvsim
{
// An operation of the data side (erase, scan, clean): its body gets the
// operation to report through.
class DataOperation : public OperationBase
{
public:
    using Body = std::function<void(DataOperation&)>;

    DataOperation(SimDevice* device, const QString& name, CCallBack* callback, Body body);

    bool send(CallBackType notify, unsigned long long param1, unsigned long long param2, void* data = nullptr)
    {
        return report(notify, param1, param2, data);
    }
    // The end report; also sent after the program answered -1.
    void end(CallBackType notify, unsigned long long param1, unsigned long long param2, void* data = nullptr)
    {
        finishAlways(notify, param1, param2, data);
    }
    using OperationBase::device;
    using OperationBase::lastAnswer;
    using OperationBase::name;
    // Sleeps for the scaled duration; false when the device left meanwhile.
    bool pause(qint64 ms);

protected:
    void perform() override;

private:
    Body m_body;
};
} // namespace kvsim
