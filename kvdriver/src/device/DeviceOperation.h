#pragma once

#include "OperationBase.h"

namespace kvsim
{
// Connect and the whole-device operations: backup, restore, the four Erase
// All phases and one fill pass. Each plays its profile timing and changes
// the simulated device as the real one would.
class DeviceOperation : public OperationBase
{
public:
    enum Kind { Connect, Backup, Restore, EraseStep1, EraseStep2, EraseStep3, EraseStep4, Fill };

    DeviceOperation(SimDevice* device, Kind kind, CCallBack* callback, int argument = 0);

    // The driver call that hands the operation out, as traced.
    QString callName() const;

protected:
    void perform() override;

private:
    static QString nameOf(Kind kind);

    void failWith(StepEnd end, CallBackType failure, qint64 code, unsigned long long param2 = 0);

    void connect();
    void backup();
    void restore();
    void eraseStep(int phase);
    void fill();

    const Kind m_kind;
    const int m_argument;
};
} // namespace kvsim
