/*
 * Holds the changing state of one played phone: connection, lock, trust, space, records and
 * backup. Operations and the control API reach it from several threads, so m_mutex guards that
 * state. The mutex is not recursive, so a method holding it must not call another that locks it.
 * Records may still be in the making when the device exists, and methods that use m_data first
 * call waitForData(), before taking the mutex themselves.
 */
#include "SimDevice.h"

#include "OperationBase.h"
#include "JsonReader.h"
#include "SimClock.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace kvsim
{
namespace {
void copyText(char (&field)[260], const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    // Keeps at most 259 bytes, so the zeroed field always ends with a zero byte.
    const std::size_t size = std::min<std::size_t>(std::size_t(bytes.size()), sizeof(field) - 1);
    std::memset(field, 0, sizeof(field));
    std::memcpy(field, bytes.constData(), size);
}
} // namespace

SimDevice::SimDevice(int index, int generation, const DeviceSpec& request)
    : m_index(index), m_generation(generation), m_spec(request), m_scrubkit(this), m_operations(this),
      m_dataServices(this), m_trustLeft(request.trustAttempts), m_usedBytes(request.usedBytes),
      m_data(request.data)
{
    std::memset(m_infoRing.data(), 0, sizeof(IOS_DEVICE_INFO) * m_infoRing.size());
    if (!request.dataSection.isUndefined() && !request.dataSection.isNull()) {
        const QJsonValue section = request.dataSection;
        const QString path = request.dataPath;
        // The task captures copies and not this, so it touches no member and needs no lock. The
        // result reaches m_data in waitForData().
        m_pendingData = std::async(std::launch::async, [section, path] {
                            JsonReader checked;   // the profile's reader found no fault
                            return DeviceData::fromJson(section, checked, path);
                        }).share();
        m_dataPending = true;
    }
}

// Moves the finished records into m_data once. The caller must not hold m_mutex.
void SimDevice::waitForData() const
{
    std::shared_future<DeviceData> pending;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_dataPending)
            return;
        pending = m_pendingData;
    }
    // Waits on a copy of the future with the mutex free, so connection and lock queries go on
    // meanwhile.
    pending.wait();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Checked again because another waiter may have stored the records already; storing them twice
    // would undo changes made since.
    if (m_dataPending) {
        m_data = pending.get();
        m_dataPending = false;
        m_pendingData = std::shared_future<DeviceData>();
    }
}

SimDevice::~SimDevice() = default;

QString SimDevice::tag() const
{
    return QStringLiteral("dev%1").arg(m_index);
}

bool SimDevice::connected() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A retired device stays disconnected even after setConnected(true).
    return m_connected && !m_retired;
}

void SimDevice::setConnected(bool connected)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connected = connected;
}

bool SimDevice::retired() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_retired;
}

void SimDevice::retire()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_retired = true;
}

// The order decides the answer: gone, then invalid, then locked, then trust. param must not be
// null; it carries a code only with eNotifyFailed.
CallBackType SimDevice::connectAnswer(unsigned long long* param)
{
    *param = 0;
    if (!connected()) {
        *param = static_cast<unsigned long long>(static_cast<long long>(kErrorDeviceGone));
        return eNotifyFailed;
    }
    if (m_spec.invalid) {
        *param = static_cast<unsigned long long>(m_spec.invalidCode);
        return eNotifyFailed;
    }
    // Passes false so that a connect does not use up a lock poll. A locked device also returns
    // before m_trustLeft is touched.
    if (isLocked(false))
        return eNotifyTrustRequired;
    std::lock_guard<std::mutex> lock(m_mutex);
    // With trustAttempts 2, two connects answer "trust needed" and the third finishes.
    if (m_trustLeft > 0) {
        --m_trustLeft;
        return eNotifyTrustRequired;
    }
    return eNotifyFinished;
}

bool SimDevice::isLocked(bool poll)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_locked)
        return false;
    if (m_lockedUntilUnlock)
        return true;
    // Both conditions must be over before the lock opens: with 500 ms and 3 polls, a third poll
    // after 100 ms still leaves it locked until the time is up.
    const bool timeLeft = m_lockUntilMs > 0 && SimClock::now() < m_lockUntilMs;
    const bool pollsLeft = m_lockPollsLeft > 0;
    if (!timeLeft && !pollsLeft) {
        m_locked = false;
        return false;
    }
    // The poll that takes the last count still answers locked; the next one can find the device
    // open.
    if (poll && pollsLeft)
        --m_lockPollsLeft;
    return true;
}

// Replaces any earlier lock, also one from lockNow(); with ms and polls both 0 it unlocks the
// device.
void SimDevice::lockFor(const LockSpec& request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lockedUntilUnlock = false;
    m_lockUntilMs = request.ms > 0 ? SimClock::now() + SimClock::scaled(request.ms) : 0;
    m_lockPollsLeft = request.polls;
    m_locked = request.ms > 0 || request.polls > 0;
}

void SimDevice::lockNow()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_locked = true;
    m_lockedUntilUnlock = true;
}

void SimDevice::unlock()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_locked = false;
    m_lockedUntilUnlock = false;
    m_lockUntilMs = 0;
    m_lockPollsLeft = 0;
}

bool SimDevice::findMyiPhoneIsOpen() const
{
    return m_spec.findMyiPhone;
}

bool SimDevice::isBackupEncrypted() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_spec.backupPassword.isEmpty() && !m_decrypted;
}

// Without a backup password any text is accepted. A wrong password leaves an earlier success in
// place.
bool SimDevice::decryptBackup(const std::string& password)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_spec.backupPassword.isEmpty())
        return true;
    if (QString::fromStdString(password) != m_spec.backupPassword)
        return false;
    m_decrypted = true;
    return true;
}

// The record belongs to the device and is rewritten once the ring comes round, so a caller that
// needs it longer must copy it.
IOS_DEVICE_INFO* SimDevice::detailInfo()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A ring of records: a reader that reads at once never sees its record
    // rewritten by another thread's later query.
    IOS_DEVICE_INFO* info = &m_infoRing[m_infoNext];
    m_infoNext = (m_infoNext + 1) % m_infoRing.size();
    std::memset(info, 0, sizeof(*info));
    copyText(info->szDeviceName, m_spec.name);
    copyText(info->szProductType, m_spec.productType);
    copyText(info->szDeviceKey, m_spec.deviceKey);
    copyText(info->szActivationState, m_spec.activationState);
    info->llFreeSpace = freeBytesLocked();
    info->llTotalSpace = m_spec.totalBytes;
    return info;
}

qint64 SimDevice::freeBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return freeBytesLocked();
}

// The caller must hold m_mutex. With total 64, system 10, used 20 and 30 reserved by a fill, 4
// remain; a negative result becomes 0.
qint64 SimDevice::freeBytesLocked() const
{
    return std::max<qint64>(0, m_spec.totalBytes - m_spec.systemBytes - m_usedBytes - m_fillReserved);
}

void SimDevice::setFillReserved(qint64 bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fillReserved = std::max<qint64>(0, bytes);
}

void SimDevice::eraseUserData()
{
    // Erasing while records were still being made would let waitForData() bring them back later.
    // The backup is not touched.
    waitForData();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_usedBytes = 0;
    m_data.clear();
}

void SimDevice::setBackup(const DeviceData& data)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_backup = data;
    m_hasBackup = true;
}

DeviceData SimDevice::backup() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_backup;
}

bool SimDevice::hasBackup() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_hasBackup;
}

DeviceData SimDevice::data() const
{
    waitForData();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data;
}

void SimDevice::changeData(const std::function<void(DeviceData&, qint64&)>& change)
{
    waitForData();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Runs under m_mutex, so change must work on its arguments and not call locking methods of
    // this device.
    change(m_data, m_usedBytes);
    // Keeps the used bytes between 0 and what the system leaves: with total 64 and system 10, a
    // change to 70 ends at 54.
    m_usedBytes = std::max<qint64>(0, std::min(m_usedBytes, m_spec.totalBytes - m_spec.systemBytes));
}

void SimDevice::changeBackup(const std::function<void(DeviceData&)>& change)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    change(m_backup);
}

void SimDevice::restoreBackup()
{
    // Needed before the copy, or records finished later would overwrite the restored ones. Without
    // a backup the current records stay.
    waitForData();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_hasBackup)
        m_data = m_backup;
}
} // namespace kvsim
