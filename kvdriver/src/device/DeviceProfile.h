#pragma once

#include "DeviceData.h"

#include <QString>
#include <QVector>

namespace kvsim
{
// A failure of a long operation: it reports progress below percent, then
// fails with code. percent < 0: no failure.
struct FailureSpec
{
    int percent = -1;
    qint64 code = 0;
    int phase = 0;              // Erase All only: the phase (1 to 4) that fails
};

// Duration and progress steps of one long operation.
struct TimingSpec
{
    qint64 durationMs = 0;
    int steps = 1;
    FailureSpec failure;
};

// Passcode lock after a restart: locked until ms have passed and polls
// questions have been answered "locked" (0: that condition is not used).
struct LockSpec
{
    qint64 ms = 0;
    int polls = 0;
};

struct DeviceSpec
{
    QString name;
    QString productType;
    QString deviceKey;
    QString activationState;
    qint64 totalBytes = 0;
    qint64 systemBytes = 0;     // the system's share, never freed
    qint64 usedBytes = 0;       // apps and media of the user
    qint64 arriveAfterMs = 0;   // < 0: only when a test plugs it
    qint64 removeAfterMs = -1;  // < 0: stays
    int trustAttempts = 0;      // connects that answer "trust needed" first
    bool invalid = false;       // connects fail with invalidCode
    qint64 invalidCode = 0;
    bool noScrubkit = false;    // GetiOSScrubkitDevice gives nothing
    bool findMyiPhone = false;
    QString backupPassword;     // not empty: the backup is encrypted
    LockSpec lockAfterRestart;
    qint64 connectMs = 0;
    qint64 restartMs = 0;       // from the restore's end to the device's return
    TimingSpec backup;
    TimingSpec restore;
    TimingSpec eraseAll;        // one phase; failure.phase names the phase that fails
    TimingSpec fill;
    DeviceData data;
    // The checked "data" section whose records the device makes when it is
    // created (off the caller's thread); undefined: data holds them.
    QJsonValue dataSection;
    QString dataPath;
};

// The devices to play, read from a JSON file or built in.
class DeviceProfile
{
public:
    // Reads the file; on a fault returns false and sets error (naming the
    // file and the fault) and leaves devices empty.
    bool load(const QString& path, QString* error);
    // The built-in demo phone.
    void loadDemo();
    bool parse(const QByteArray& json, QString* error);

    QVector<DeviceSpec> devices;
};
} // namespace kvsim
