#pragma once

// One driver operation. Run performs the whole operation on the calling
// thread and reports through the operation's CCallBack. The object stays
// the driver's.
class ITask
{
public:
    virtual int Run() = 0;

protected:
    ~ITask() = default;
};
