#pragma once

#include "CallBackType.h"
#include "DataServices.h"
#include "DeviceData.h"
#include "DeviceProfile.h"
#include "DriverRecords.h"
#include "IDeviceManager.h"
#include "SimOperations.h"
#include "SimScrubkit.h"

#include <QString>

#include <array>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

namespace kvsim
{
class OperationBase;

// Error code of an operation whose device left or was never connected.
constexpr int kErrorDeviceGone = -4;
// Error code of a backup that could not be written on the computer.
constexpr int kErrorBackupWrite = -36;
// The code of the one failure report that ends a backup the program cancelled.
constexpr int kErrorBackupCancelled = 1003;

// One simulated device: the handle the driver reports, its interface and
// its state. Queries lock the state briefly, so they answer on any thread
// while an operation runs on another. A device is never freed while the
// library is loaded: every pointer handed out stays valid.
class SimDevice : public IBaseDevice
{
public:
    SimDevice(int index, int generation, const DeviceSpec& request);
    ~SimDevice();

    const DeviceSpec& request() const { return m_spec; }
    int index() const { return m_index; }
    int generation() const { return m_generation; }
    // "dev" and the profile index, as written in the trace.
    QString tag() const;

    IPhoneScrubkit* scrubkit() { return &m_scrubkit; }
    SimOperations* operations() { return &m_operations; }
    DataServices* dataServices() { return &m_dataServices; }

    // Keeps an operation until the library is unloaded; returns it.
    template <class T>
    T* adopt(T* operation)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_owned.emplace_back(operation);
        return operation;
    }

    // Connection state, changed on the driver's event thread.
    bool connected() const;
    void setConnected(bool connected);
    // The device of a profile that has been replaced.
    bool retired() const;
    void retire();

    // The one answer of a connect: 14, 21 or a failure (code in *param).
    CallBackType connectAnswer(unsigned long long* param);

    // Passcode lock. poll counts the question as one poll of the lock.
    bool isLocked(bool poll);
    void lockFor(const LockSpec& lock);  // after a restart
    void lockNow();                      // until unlock()
    void unlock();

    bool findMyiPhoneIsOpen() const;
    bool isBackupEncrypted() const;
    bool decryptBackup(const std::string& password);

    // A fresh copy of the device's details, valid while the library is loaded.
    IOS_DEVICE_INFO* detailInfo();
    qint64 freeBytes() const;

    // Bytes taken by a fill pass in progress.
    void setFillReserved(qint64 bytes);
    // Erase All Data: every user byte and record gone.
    void eraseUserData();
    // The backup just written, and the restore of it onto the device.
    void setBackup(const DeviceData& data);
    DeviceData backup() const;
    bool hasBackup() const;
    DeviceData data() const;
    // Waits until the records the profile asks for are made (they are made
    // on a thread of their own from the device's creation on).
    void waitForData() const;
    void restoreBackup();
    // Changes the device's data and the user's bytes in one step (a clean-up).
    void changeData(const std::function<void(DeviceData&, qint64& usedBytes)>& change);
    // Changes the backup in one step (an erase of backup records).
    void changeBackup(const std::function<void(DeviceData&)>& change);

private:
    qint64 freeBytesLocked() const;

    const int m_index;
    const int m_generation;
    const DeviceSpec m_spec;
    SimScrubkit m_scrubkit;
    SimOperations m_operations;
    DataServices m_dataServices;

    mutable std::mutex m_mutex;
    bool m_connected = false;
    bool m_retired = false;
    int m_trustLeft;
    bool m_locked = false;
    bool m_lockedUntilUnlock = false;
    qint64 m_lockUntilMs = 0;
    int m_lockPollsLeft = 0;
    bool m_decrypted = false;
    qint64 m_usedBytes;
    qint64 m_fillReserved = 0;
    mutable DeviceData m_data;
    // The records still being made; taken into m_data by waitForData().
    mutable std::shared_future<DeviceData> m_pendingData;
    mutable bool m_dataPending = false;
    DeviceData m_backup;
    bool m_hasBackup = false;
    std::array<IOS_DEVICE_INFO, 16> m_infoRing;
    std::size_t m_infoNext = 0;
    std::vector<std::unique_ptr<OperationBase>> m_owned;
};
} // namespace kvsim
