#pragma once

#include "OperationBase.h"

#include <functional>

namespace kvsim
{
struct TimingSpec;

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

    enum class StepEnd { Done, Failed, Stopped, Gone };

    // Plays the steps of timing; step(percent) reports one of them and
    // returns false when the operation must stop. failHere: the timing's
    // failure belongs to this operation.
    StepEnd runSteps(const TimingSpec& timing, bool failHere, const std::function<bool(int)>& step);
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
