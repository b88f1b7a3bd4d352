/*
 * Turns requests into task objects for one control thread, and sends direct queries to the first
 * device in the manager's list, which is the current one. A post checks for a device, builds the
 * task with a static CTaskCallback function and hands it to Queue(), which owns it from then on.
 * Cancels travel beside the queue: backup and fill each use a bit in an atomic word, cleared at
 * their next post, while restores are numbered under m_restoreLock, so stopping one leaves later
 * ones alone. After StopThreads(), Queue() deletes what it is given.
 */
#include "CController.h"
#include "LogCategories.h"

#include "CBackupDevDataTask.h"
#include "CConnectTask.h"
#include "CCtrlCallback.h"
#include "CCtrlDevManager.h"
#include "CCtrlEraseWeChatAttachmentDataCallback.h"
#include "CCtrlEraseWeChatDataCallback.h"
#include "CCtrlThread.h"
#include "CEraseAllTask.h"
#include "CEraseBooMarkDataTask.h"
#include "CEraseCalendarDataTask.h"
#include "CEraseCallLogDataTask.h"
#include "CEraseContactDataTask.h"
#include "CEraseKikAttachmentDataTask.h"
#include "CEraseKikDataTask.h"
#include "CEraseLineDataTask.h"
#include "CEraseNoteAttachmentTask.h"
#include "CEraseNoteDataTask.h"
#include "CErasePhotoAndVideoDataTask.h"
#include "CEraseSMSAttachmentTask.h"
#include "CEraseSMSDataTask.h"
#include "CEraseSafariCacheDataTask.h"
#include "CEraseSafariCookieDataTask.h"
#include "CEraseSafariHistoryDataTask.h"
#include "CEraseViberDataTask.h"
#include "CEraseVoiceMemoDataTask.h"
#include "CEraseWeChatAttachmentDataTask.h"
#include "CEraseWeChatDataTask.h"
#include "CEraseWhatsAppAttachmentDataTask.h"
#include "CEraseWhatsAppDataTask.h"
#include "CFillDataTask.h"
#include "CGlobalData.h"
#include "CLoadAppSizeTask.h"
#include "CLoadBookMarkDataTask.h"
#include "CLoadCallLogDataTask.h"
#include "CLoadCallendarDataTask.h"
#include "CLoadKikDataTask.h"
#include "CLoadLineDataTask.h"
#include "CLoadNoteDataTask.h"
#include "CLoadPhotoAndVideoDataTask.h"
#include "CLoadSMSDataTask.h"
#include "CLoadSafariCacheDataTask.h"
#include "CLoadSafariCookieDataTask.h"
#include "CLoadSafariHistoryDataTask.h"
#include "CLoadViberDataTask.h"
#include "CLoadVoiceMemosDataTask.h"
#include "CLoadWeChatDataTask.h"
#include "CLoadWhatsAppDataTask.h"
#include "COneKeyClearTask.h"
#include "COneKeyScanTask.h"
#include "CProcessTask.h"
#include "CRestoreDevDataTask.h"
#include "CTaskCallback.h"
#include "CheckItunesThread.h"
#include "CommonTools.h"
#include "UtilityTool.h"
#include "kvdriver.h"

#include "ProcessRunner.h"
#include "ProcessTable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>

namespace {
// Each type has a bit of its own, so one word can hold several cancels at once: a backup (1) and a
// fill (4) waiting together give 5. A type without a bit gives 0, which TestAndClearCancelBit()
// answers with false.
int cancelBit(ENTaskType type)
{
    switch (type) {
    case eTaskBackup: return 1;
    case eTaskRestore: return 2;
    case eTaskFill: return 4;
    }
    return 0;
}

QString clockTime()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz"));
}

const char* const kBackupProcess = "MobileBackupMac";
} // namespace

CController* CController::GetInstance()
{
    static CController instance;
    return &instance;
}

CController::CController()
    : m_pDevManager(nullptr)
    , m_nCancelFlags(0)
    , m_pCtrlThread(nullptr)
    , m_pCheckItunesThread(nullptr)
{
    // The singletons the threads use are made first, so they outlive them.
    CGlobalData::GetInstance();
    CTaskCallback::GetInstance();
    ProcessTable::instance();
    ProcessRunner::instance();

    m_pDevManager = new CCtrlDevManager;
    m_pCtrlThread = new CCtrlThread;
    m_pCheckItunesThread = new CheckItunesThread(&CTaskCallback::OnCloseiTunes, nullptr);
    m_pCheckItunesThread->start(QThread::InheritPriority);
    // Post routines run while the application object is being destroyed, so the threads end there
    // and not as late as the destruction of statics after main(). Without an application object
    // the destructor alone ends them.
    if (QCoreApplication::instance())
        qAddPostRoutine(&CController::Shutdown);
}

CController::~CController()
{
    // After Shutdown() this is a second call: the thread pointers are null by then, so only
    // StopListen() is repeated. The manager is deleted last because StopThreads() uses it each
    // time.
    StopThreads();
    delete m_pDevManager;
    m_pDevManager = nullptr;
}

void CController::Shutdown()
{
    GetInstance()->StopThreads();
}

void CController::StopThreads()
{
    // The driver may still report arrivals: stop passing them on first.
    m_pDevManager->StopListen();
    // Queue() and DropQueuedTasks() test this pointer, so a task posted after the stop is deleted
    // instead of reaching a thread that is gone. The device manager stays, so HasDevice() can
    // still be called.
    delete m_pCtrlThread;
    m_pCtrlThread = nullptr;
    if (m_pCheckItunesThread) {
        m_pCheckItunesThread->closeThread(true);
        // The object may be deleted only once its run has returned: Qt aborts the process when a
        // QThread is destroyed while still running.
        m_pCheckItunesThread->wait();
        delete m_pCheckItunesThread;
        m_pCheckItunesThread = nullptr;
    }
}

void CController::SetViewConnectCallback(ViewCallback callback, void* user)
{
    m_pDevManager->SetViewConnectCallback(callback, user);
}

void CController::SetViewDisconnectCallback(ViewCallback callback, void* user)
{
    m_pDevManager->SetViewDisconnectCallback(callback, user);
}

void CController::StartControllerListen()
{
    m_pDevManager->StartListen();
}

CCtrlDevManager* CController::GetDevManager() const
{
    return m_pDevManager;
}

// Reading and clearing are one atomic step, so of two callers only one gets true for the same
// cancel. With flags 5 and a backup (bit 1), fetch_and leaves 4 and returns the old 5, and 5 & 1
// makes the answer true; a second call finds 4 and answers false.
bool CController::TestAndClearCancelBit(ENTaskType type)
{
    const int bit = cancelBit(type);
    return bit && (m_nCancelFlags.fetch_and(~bit) & bit);
}

// Runs are numbered upwards, and 0 stands for no run in the checks below. The number is drawn when
// the restore is posted, not when it starts, so a stop can reach one still in the queue.
quint64 CController::BeginRestoreRun()
{
    std::lock_guard<std::mutex> lock(m_restoreLock);
    return ++m_nRestoreRun;
}

quint64 CController::LastRestoreRun() const
{
    std::lock_guard<std::mutex> lock(m_restoreLock);
    return m_nRestoreRun;
}

bool CController::IsRestoreDone(quint64 run) const
{
    std::lock_guard<std::mutex> lock(m_restoreLock);
    return run != 0 && m_nRestoreDone >= run;
}

// Marks the latest run and with it the earlier ones, since the tests use >=: with runs 1 and 2
// posted the mark becomes 2 and both count as stopped, while a run 3 posted later does not. False
// means there was nothing to stop: no restore was begun, or the latest has passed its end.
bool CController::StopRestore()
{
    std::lock_guard<std::mutex> lock(m_restoreLock);
    if (m_nRestoreRun == 0 || m_nRestoreDone == m_nRestoreRun)
        return false;
    m_nRestoreStopped = m_nRestoreRun;
    return true;
}

bool CController::IsRestoreStopped(quint64 run) const
{
    std::lock_guard<std::mutex> lock(m_restoreLock);
    return run != 0 && m_nRestoreStopped >= run;
}

// Decides between an end and a stop under one lock, so that only one of them wins. If
// StopRestore() came first, the end is refused with false; if the end of the latest run came
// first, StopRestore() finds it done and returns false.
bool CController::PassRestoreEnd(quint64 run)
{
    std::lock_guard<std::mutex> lock(m_restoreLock);
    if (run != 0 && m_nRestoreStopped >= run)
        return false;
    // qMax keeps the mark from falling when an older run reports late: with 3 recorded, an end of
    // run 2 leaves it at 3.
    m_nRestoreDone = qMax(m_nRestoreDone, run);
    return true;
}

bool CController::HasDevice() const
{
    return m_pDevManager->GetDeviceFromList(0).pIDevice != nullptr;
}

// Takes ownership of the task in both branches, so the caller must not touch it afterwards: the
// control thread may already be working on it, or it has been deleted here.
void CController::Queue(CTask* task)
{
    if (m_pCtrlThread)
        m_pCtrlThread->AddTaskToList(task);
    else
        delete task;
    if (m_fnTaskQueuedHook) {
        // The hook runs once. It is moved out and the member cleared before the call, so a hook
        // that queues a task does not call itself again, and one that installs a new hook does not
        // have it wiped afterwards.
        const std::function<void()> hook = std::move(m_fnTaskQueuedHook);
        m_fnTaskQueuedHook = nullptr;
        hook();
    }
}

void CController::SetTaskQueuedHook(std::function<void()> hook)
{
    m_fnTaskQueuedHook = std::move(hook);
}

// The task is built only when a device is present, as a constructor may already turn to the
// device, the way CConnectTask does. The posts below that drop the result simply do nothing
// without a device, and no task exists to report back.
template <typename Task, typename... Args>
bool CController::Post(Args&&... args)
{
    if (!HasDevice())
        return false;
    Queue(new Task(std::forward<Args>(args)...));
    return true;
}

// ---- Queries ----

void CController::GetIOSDeviceDetailInfo()
{
    IPhoneScrubkit* device = m_pDevManager->GetDeviceFromList(0).pIDevice;
    IOS_DEVICE_INFO* info = nullptr;
    if (device)
        device->GetDeviceDetailInfo(&info);
    // Without a device, or when the query fills in nothing, info stays null. Only the name and the
    // free space are reset then, the latter to -1, which cannot be mistaken for the 0 of a full
    // device; the other fields keep their last values.
    if (!info) {
        CGlobalData::Update([](CGlobalData& store) {
            store.m_obDeviceDetailInfo.strDeviceName = QString();
            store.m_obDeviceDetailInfo.llFreeSpace = -1;
        });
        return;
    }
    const QString key = QString::fromLocal8Bit(info->szDeviceKey);
    const QString name = QString::fromLocal8Bit(info->szDeviceName);
    const qint64 freeSpace = info->llFreeSpace;
    const qint64 totalSpace = info->llTotalSpace;
    const QString productType = QString::fromLocal8Bit(info->szProductType);
    const QString activation = QString::fromLocal8Bit(info->szActivationState);
    qCDebug(lcController) << "strDeviceKey" << key << "strDeviceName" << name << "llFreeSpace" << freeSpace << "llTotalSpace"
             << totalSpace << "strProductType" << productType << "strActivationState" << activation;
    CGlobalData::Update([=](CGlobalData& store) {
        DEVICE_DETAIL_INFO& detail = store.m_obDeviceDetailInfo;
        detail.strDeviceKey = key;
        detail.strDeviceName = name;
        detail.llFreeSpace = freeSpace;
        detail.llTotalSpace = totalSpace;
        detail.strProductType = productType;
        detail.strActivationState = activation;
    });
}

// False covers two cases, an unlocked device and no device at all; a caller that has to tell them
// apart needs HasDevice() as well.
bool CController::TestDevLockState()
{
    IPhoneScrubkit* device = m_pDevManager->GetDeviceFromList(0).pIDevice;
    if (!device) {
        qCDebug(lcController) << "TestDevLockState" << "deviceInfo.pIDevice = NULL, reture false";
        return false;
    }
    qCDebug(lcController) << "TestDevLockState" << "20181030called, pIDevice->needInputPassword(), timeStart:" << clockTime();
    const bool locked = device->needInputPassword();
    qCDebug(lcController) << "TestDevLockState" << "20181030called, pIDevice->needInputPassword(), timeEnd:" << clockTime();
    qCDebug(lcController) << "TestDevLockState" << "bIsLockState = pIDevice->needInputPassword()" << (locked ? "true" : "false")
             << "and reture it.";
    return locked;
}

bool CController::TestDevFindMyiPhoneState()
{
    qCDebug(lcController) << "TestDevFindMyiPhoneState" << "20181022called, timeStart:"
             << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz"));
    IPhoneScrubkit* device = m_pDevManager->GetDeviceFromList(0).pIDevice;
    if (!device) {
        qCDebug(lcController) << "TestDevFindMyiPhoneState" << "20181022NULL == deviceInfo.pIDevice";
        return false;
    }
    qCDebug(lcController) << "TestDevFindMyiPhoneState" << "20181030called, pIDevice->findMyiPhoneIsOpen(), timeStart:" << clockTime();
    const bool open = device->findMyiPhoneIsOpen();
    qCDebug(lcController) << "TestDevFindMyiPhoneState" << "20181030called, pIDevice->findMyiPhoneIsOpen(), timeEnd:" << clockTime();
    qCDebug(lcController) << "TestDevFindMyiPhoneState" << "20181022pIDevice->findMyiPhoneIsOpen()=" << (open ? "true" : "false");
    return open;
}

bool CController::TestDevBackupEncryptionState()
{
    IPhoneScrubkit* device = m_pDevManager->GetDeviceFromList(0).pIDevice;
    return device && device->IsBackupEncrypted();
}

bool CController::DecryptDevBackup(const QString& password)
{
    IPhoneScrubkit* device = m_pDevManager->GetDeviceFromList(0).pIDevice;
    if (!device)
        return false;
    return device->DecryptBackup(std::string(password.toUtf8().constData())) != 0;
}

// Puts the device with this key at the front of the list, which makes it the one that index 0
// yields to the other methods. An empty key asks for no particular device and succeeds if there is
// a current one.
bool CController::MakeDeviceCurrent(const QString& deviceKey)
{
    if (deviceKey.isEmpty())
        return HasDevice();
    // The loop has no count to go by: the first entry without a pBaseDevice is the end of the
    // list. An entry that has one but no pIDevice leaves info null and is passed over, so the
    // search goes on behind it.
    for (int i = 0;; ++i) {
        const DEVICE_IDENTITY entry = m_pDevManager->GetDeviceFromList(i);
        if (!entry.pBaseDevice)
            return false;
        IOS_DEVICE_INFO* info = nullptr;
        if (entry.pIDevice)
            entry.pIDevice->GetDeviceDetailInfo(&info);
        if (info && QString::fromLocal8Bit(info->szDeviceKey) == deviceKey)
            return m_pDevManager->MoveDeviceToFront(entry.pBaseDevice);
    }
}

// ---- Connection, backup and whole-device operations ----

bool CController::PostConnectDevTask()
{
    const DEVICE_IDENTITY device = m_pDevManager->GetDeviceFromList(0);
    if (!device.pIDevice)
        return false;
    UtilityTool::WriteToOutputWindow("===================CController::PostConnectDevTask() IBaseDevice:%08x",
                                     device.pBaseDevice);
    UtilityTool::WriteToLogFile("======================connect to ios device start. IBaseDevice:%08x",
                                device.pBaseDevice);
    Queue(new CConnectTask(&CTaskCallback::OnConnectTask));
    return true;
}

void CController::PostBackupDevDataTask()
{
    if (!HasDevice())
        return;
    CGlobalData::GetInstance()->m_obAddressBook.m_bIsLoaded.store(false);
    // A stale cancel must not stop the new backup.
    TestAndClearCancelBit(eTaskBackup);
    Queue(new CBackupDevDataTask(&CTaskCallback::OnBackupDevDataTask));
    UtilityTool::WriteToLogFile("back up data start.");
}

void CController::PostRestoreDevDataTask(int restoreType)
{
    if (!HasDevice())
        return;
    // No old cancel has to be cleared as for a backup: the new run number is higher than any that
    // StopRestore() can have marked before.
    Queue(new CRestoreDevDataTask(restoreType, BeginRestoreRun(), &CTaskCallback::OnRestoreDevDataTask));
    UtilityTool::WriteToLogFile("restore data start. restore type:%d", restoreType);
}

void CController::PostFillDataTask()
{
    if (!HasDevice())
        return;
    // Has to come before Queue(): cleared afterwards, it could wipe a cancel meant for the fill
    // just queued.
    TestAndClearCancelBit(eTaskFill);
    Queue(new CFillDataTask(&CTaskCallback::OnFillDataTask));
    UtilityTool::WriteToLogFile("fill data start.");
}

void CController::PostEraseAllTask(ERASE_TASK_FLAG phase)
{
    Post<CEraseAllTask>(&CTaskCallback::OnEraseAllTask, int(phase));
}

// ---- Data loads ----

void CController::PostLoadSMSDataTask() { Post<CLoadSMSDataTask>(&CTaskCallback::OnLoadSMSDataTask); }
void CController::PostLoadCallLogDataTask(std::optional<ERASE_TYPE> keep) { Post<CLoadCallLogDataTask>(&CTaskCallback::OnLoadCallLogDataTask, keep); }
void CController::PostLoadNoteDataTask() { Post<CLoadNoteDataTask>(&CTaskCallback::OnLoadNoteDataTask); }
void CController::PostLoadSafariHistoryDataTask(std::optional<ERASE_TYPE> keep) { Post<CLoadSafariHistoryDataTask>(&CTaskCallback::OnLoadSafariHistoryDataTask, keep); }
void CController::PostLoadSafariCookieDataTask() { Post<CLoadSafariCookieDataTask>(&CTaskCallback::OnLoadSafariCookieDataTask); }
void CController::PostLoadSafariCacheDataTask() { Post<CLoadSafariCacheDataTask>(&CTaskCallback::OnLoadSafariCacheDataTask); }
void CController::PostLoadPhotoAndVideoDataTask(std::optional<ERASE_TYPE> keep) { Post<CLoadPhotoAndVideoDataTask>(&CTaskCallback::OnLoadPhotoAndVideoDataTask, keep); }
void CController::PostLoadWhatsAppDataTask(ERASE_TYPE type) { Post<CLoadWhatsAppDataTask>(&CTaskCallback::OnLoadWhatsAppDataTask, type); }
void CController::PostLoadWeChatDataTask(ERASE_TYPE type) { Post<CLoadWeChatDataTask>(&CTaskCallback::OnLoadWeChatDataTask, type); }
void CController::PostLoadViberDataTask(ERASE_TYPE type) { Post<CLoadViberDataTask>(&CTaskCallback::OnLoadViberDataTask, type); }
void CController::PostLoadLineDataTask(ERASE_TYPE type) { Post<CLoadLineDataTask>(&CTaskCallback::OnLoadLineDataTask, type); }
void CController::PostLoadKikDataTask(ERASE_TYPE type) { Post<CLoadKikDataTask>(&CTaskCallback::OnLoadKikDataTask, type); }
void CController::PostLoadCallendarDataTask(std::optional<ERASE_TYPE> keep) { Post<CLoadCallendarDataTask>(&CTaskCallback::OnLoadCallendarDataTask, keep); }
void CController::PostLoadBookMarkDataTask(std::optional<ERASE_TYPE> keep) { Post<CLoadBookMarkDataTask>(&CTaskCallback::OnLoadBookMarkDataTask, keep); }
void CController::PostLoadVoiceMemosDataTask(std::optional<ERASE_TYPE> keep) { Post<CLoadVoiceMemosDataTask>(&CTaskCallback::OnLoadVoiceMemosDataTask, keep); }
void CController::PostLoadAppSizeTask(QStringList appNames) { Post<CLoadAppSizeTask>(appNames, &CTaskCallback::OnLoadAppSizeTask); }

// ---- Category erases ----

void CController::PostEraseSMSDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids)
{
    // An empty ids list is not filtered out in this group of erases: the task is queued all the
    // same. The WeChat erases further down do leave empty lists out.
    Post<CEraseSMSDataTask>(type, ids, &CTaskCallback::OnEraseSMSDataTask);
}

void CController::PostEraseCallLogDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids)
{
    Post<CEraseCallLogDataTask>(type, ids, &CTaskCallback::OnEraseCallLogDataTask);
}

void CController::PostEraseNoteDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids)
{
    Post<CEraseNoteDataTask>(type, ids, &CTaskCallback::OnEraseNoteDataTask);
}

void CController::PostEraseSMSAttachmentTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids)
{
    Post<CEraseSMSAttachmentTask>(type, ids, &CTaskCallback::OnEraseSMSAttachmentTask);
}

void CController::PostEraseNoteAttachmentTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids)
{
    Post<CEraseNoteAttachmentTask>(type, ids, &CTaskCallback::OnEraseNoteAttachmentTask);
}

void CController::PostEraseSafariHistoryDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids)
{
    Post<CEraseSafariHistoryDataTask>(type, ids, &CTaskCallback::OnEraseSafariHistoryDataTask);
}

void CController::PostEraseSafariCookieDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids)
{
    Post<CEraseSafariCookieDataTask>(type, ids, &CTaskCallback::OnEraseSafariCookieDataTask);
}

void CController::PostEraseSafariCacheDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids)
{
    Post<CEraseSafariCacheDataTask>(type, ids, &CTaskCallback::OnEraseSafariCacheDataTask);
}

void CController::PostErasePhotoAndVideoDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids)
{
    Post<CErasePhotoAndVideoDataTask>(type, ids, &CTaskCallback::OnErasePhotoAndVideoDataTask);
}

void CController::PostEraseWhatsAppDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids)
{
    Post<CEraseWhatsAppDataTask>(type, ids, &CTaskCallback::OnEraseWhatsAppDataTask);
}

void CController::PostEraseWhatsAppAttachmentDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids)
{
    Post<CEraseWhatsAppAttachmentDataTask>(type, ids, &CTaskCallback::OnEraseWhatsAppAttachmentDataTask);
}

void CController::PostEraseViberDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids)
{
    Post<CEraseViberDataTask>(type, ids, &CTaskCallback::OnEraseViberDataTask);
}

void CController::PostEraseLineDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids)
{
    Post<CEraseLineDataTask>(type, ids, &CTaskCallback::OnEraseLineDataTask);
}

void CController::PostEraseKikDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids)
{
    qCDebug(lcController) << "Eraseing KikData";
    Post<CEraseKikDataTask>(type, ids, &CTaskCallback::OnEraseKikDataTask);
}

void CController::PostEraseKikAttachmentDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids)
{
    Post<CEraseKikAttachmentDataTask>(type, ids, &CTaskCallback::OnEraseKikAttachmentDataTask);
}

void CController::PostEraseCallendarDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids)
{
    Post<CEraseCalendarDataTask>(type, ids, &CTaskCallback::OnEraseCalendarDataTask);
}

void CController::PostEraseContactDataTask() { Post<CEraseContactDataTask>(&CTaskCallback::OnEraseContactDataTask); }
void CController::PostEraseBookMarkDataTask() { Post<CEraseBooMarkDataTask>(&CTaskCallback::OnEraseBookMarkDataTask); }
void CController::PostEraseVoiceMemosDataTask() { Post<CEraseVoiceMemoDataTask>(&CTaskCallback::OnEraseVoiceMemoDataTask); }

namespace {
// One task per account with ids, in ascending account order; the callback
// class learns how many will report before any is queued. Without any, the
// erase reports its end at once.
template <typename Task>
std::vector<CTask*> buildAccountTasks(ERASE_TYPE type,
                                      const QMap<unsigned long long, std::vector<unsigned long long> >& accounts,
                                      void (*complete)(int, int), void (*setTaskNumber)(int))
{
    std::vector<CTask*> tasks;
    for (auto it = accounts.constBegin(); it != accounts.constEnd(); ++it) {
        const std::vector<unsigned long long> ids = it.value();
        // Accounts without ids are left out of both the list and the count: account 7 with two ids
        // and account 9 with none make one task and the number 1. Counting 9 as well would
        // announce a report that no task delivers.
        if (!ids.empty())
            tasks.push_back(new Task(type, it.key(), ids, complete));
    }
    // Must be set before the caller queues anything, because the control thread can finish the
    // first task while the rest are still being handed over.
    setTaskNumber(int(tasks.size()));
    if (tasks.empty()) {
        // Nothing to erase: the erase has ended, and a page waiting for it
        // hears so once it is back in its event loop.
        QMetaObject::invokeMethod(
            CTaskCallback::GetInstance(), [complete] { complete(eTaskEndFinished, 0); }, Qt::QueuedConnection);
    }
    return tasks;
}
} // namespace

void CController::PostEraseWeChatDataTask(ERASE_TYPE type,
                                          const QMap<unsigned long long, std::vector<unsigned long long> >& accounts)
{
    // This test comes before the tasks are built, so without a device there is no report at all,
    // not even the immediate end that an empty selection gets.
    if (!HasDevice())
        return;
    for (CTask* task : buildAccountTasks<CEraseWeChatDataTask>(type, accounts, &CTaskCallback::OnEraseWeChatDataTask,
                                                               &CCtrlEraseWeChatDataCallback::setTaskNumber))
        Queue(task);
}

void CController::PostEraseWeChatAttachmentDataTask(ERASE_TYPE type,
                                                    const QMap<unsigned long long, std::vector<unsigned long long> >& accounts)
{
    if (!HasDevice())
        return;
    qCDebug(lcController) << "obAccontID.keys()========================" << accounts.keys();
    for (auto it = accounts.constBegin(); it != accounts.constEnd(); ++it)
        qCDebug(lcController) << "vAttachment.size========================" << it.value().size();
    for (CTask* task : buildAccountTasks<CEraseWeChatAttachmentDataTask>(
             type, accounts, &CTaskCallback::OnEraseWeChatAttachmentDataTask,
             &CCtrlEraseWeChatAttachmentDataCallback::setTaskNumber))
        Queue(task);
}

// ---- One-click clean-up ----

int CController::PostOneKeyScanTask(ONE_KEY_TASK_FLAG request, void* view)
{
    if (!HasDevice())
        return 0;
    // These six lists are emptied on every request that finds a device, even one for photos alone;
    // the photo, large file and app lists below are emptied only when they are about to be scanned
    // again.
    ScanResultset& results = CGlobalData::GetInstance()->m_obScanResultset;
    results.obLUserStorageFiles.clear();
    results.obLPhotoCaches.clear();
    results.obLDownloadTempFiles.clear();
    results.obLCrashLogs.clear();
    results.obLItunesCaches.clear();
    results.obLTempFiles.clear();

    QList<ONE_KEY_TASK_FLAG> kinds;
    if (request & eScanRequestJunk)
        kinds << eScanUserStorage << eScanPhotoCaches << eScanDownloadTemp << eScanCrashLogs << eScanItunesCaches;
    if (request & eScanTempFiles)
        kinds << eScanTempFiles;
    if (request & eScanRequestPhotos) {
        results.obLCompressPhotos.clear();
        results.obLPhotos.clear();
        kinds << eScanCompressPhotos << eScanPhotos;
    }
    if (request & eScanLargeFiles) {
        results.obLLargeFiles.clear();
        kinds << eScanLargeFiles;
    }
    if (request & eScanApps) {
        results.obLApps.clear();
        kinds << eScanApps;
    }

    // Only kinds that could start are queued and counted: the page waits
    // for one answer per task.
    int queued = 0;
    for (ONE_KEY_TASK_FLAG kind : kinds) {
        auto* task = new COneKeyScanTask(&CTaskCallback::OnOneKeyScanTask, kind, &CTaskCallback::OnOneKeyScanProcess,
                                         view);
        // An unbound task is not given to Queue(), so it is still owned here and has to be
        // deleted. If one of the two photo kinds fails to bind in a request for photos alone, the
        // result is 1 and not 2.
        if (!task->IsBound()) {
            delete task;
            continue;
        }
        Queue(task);
        ++queued;
    }
    return queued;
}

// Returns the number of tasks queued, which depends on the app bit. Without it a single task
// carries the whole code and the result is 1. With it there is one task per ticked app, each with
// the same code, so the result is 0 when no app is ticked.
int CController::PostOneKeyClearTask(int code)
{
    if (!HasDevice())
        return 0;
    if (!(code & eScanApps)) {
        Queue(new COneKeyClearTask(&CTaskCallback::OnOneKeyClearTask, code, nullptr));
        return 1;
    }
    CScanAppInfo record;
    QList<AppResultInfo>& apps = CGlobalData::GetInstance()->m_obScanResultset.obLApps;
    int queued = 0;
    // The index moves on only past apps that stay, since removeAt() shifts the next one into the
    // same place. For A ticked, B not, C ticked: A goes at 0, B is passed at 0, C goes at 1; the
    // list keeps B and the result is 2.
    for (int i = 0; i < apps.size();) {
        const AppResultInfo app = apps.at(i);
        if (!app.bIsChecked) {
            ++i;
            continue;
        }
        // One record is refilled for each app and its address goes into the task, so the task may
        // read through that pointer only while it is being constructed; later the record holds
        // another app or no longer exists.
        record.strAppId = app.strAppId.toLocal8Bit().constData();
        record.strAppName = app.strAppName.toLocal8Bit().constData();
        record.llAppSize = app.llTotalSize;
        apps.removeAt(i);
        Queue(new COneKeyClearTask(&CTaskCallback::OnOneKeyClearTask, code, &record));
        ++queued;
    }
    return queued;
}

// ---- Cancel ----

void CController::PostCancalAllTask()
{
    CCtrlCallback::CancelTask();
    CProcessTask::CancelTask();
}

void CController::DropQueuedTasks()
{
    if (m_pCtrlThread)
        m_pCtrlThread->DropQueued();
}

// The queue is emptied first, so that the control thread finds no next task waiting when the
// running one is cancelled.
void CController::CancelEverything()
{
    // Everything is refused before the backup process is ended, which can
    // take long.
    DropQueuedTasks();
    // StopRestore() is called directly because CancelTask(eTaskRestore) would also end the backup
    // process, a step the backup cancel below takes anyway.
    StopRestore();
    CancelTask(eTaskFill);
    CancelTask(eTaskBackup); // also ends the backup process of a restore
    PostCancalAllTask();
}

// Backup and fill leave a bit that stays until TestAndClearCancelBit() takes it, so a cancel with
// nothing running would hit the next task if the posts did not clear it first. A restore is marked
// by its run number instead.
void CController::CancelTask(ENTaskType type)
{
    switch (type) {
    // The cancel holds before the backup process is ended: that runs a
    // process, and the reports coming meanwhile are refused.
    case eTaskBackup:
        m_nCancelFlags.fetch_or(cancelBit(type));
        CommonTools::KillProcess(QString::fromLatin1(kBackupProcess));
        break;
    case eTaskRestore:
        // Also a restore posted but not started yet: it is the last begun.
        StopRestore();
        CommonTools::KillProcess(QString::fromLatin1(kBackupProcess));
        break;
    case eTaskFill:
        m_nCancelFlags.fetch_or(cancelBit(type));
        break;
    }
}
