#pragma once

#include "CtrlTypes.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

class CCtrlDevManager;
class CCtrlThread;
class CheckItunesThread;
class CTask;
class IBaseDevice;

// The one door to the device: pages post device operations here (each runs
// later on the worker thread and reports through CTaskCallback), cancel
// them, and ask synchronous questions. Every call acts on the current
// device, the first of the list; without one, posting does nothing.
class CController
{
public:
    using ViewCallback = int (*)(IBaseDevice*, void*);

    static CController* GetInstance();

    void SetViewConnectCallback(ViewCallback callback, void* user);
    void SetViewDisconnectCallback(ViewCallback callback, void* user);
    void StartControllerListen();

    // Synchronous queries.
    void GetIOSDeviceDetailInfo();
    bool TestDevLockState();
    bool TestDevFindMyiPhoneState();
    bool TestDevBackupEncryptionState();
    bool DecryptDevBackup(const QString& password);
    // A device is listed and its interface was got.
    bool HasDevice() const;
    // Makes the listed device with this key the current one; an empty key
    // keeps the current device. False when no listed device has the key.
    bool MakeDeviceCurrent(const QString& deviceKey);

    bool PostConnectDevTask();
    void PostBackupDevDataTask();
    void PostRestoreDevDataTask(int restoreType);
    void PostFillDataTask();
    void PostEraseAllTask(ERASE_TASK_FLAG phase);

    void PostLoadSMSDataTask();
    void PostLoadCallLogDataTask(std::optional<ERASE_TYPE> keep = std::nullopt);
    void PostLoadNoteDataTask();
    void PostLoadSafariHistoryDataTask(std::optional<ERASE_TYPE> keep = std::nullopt);
    void PostLoadSafariCookieDataTask();
    void PostLoadSafariCacheDataTask();
    void PostLoadPhotoAndVideoDataTask(std::optional<ERASE_TYPE> keep = std::nullopt);
    void PostLoadWhatsAppDataTask(ERASE_TYPE type);
    void PostLoadWeChatDataTask(ERASE_TYPE type);
    void PostLoadViberDataTask(ERASE_TYPE type);
    void PostLoadLineDataTask(ERASE_TYPE type);
    void PostLoadKikDataTask(ERASE_TYPE type);
    void PostLoadCallendarDataTask(std::optional<ERASE_TYPE> keep = std::nullopt);
    void PostLoadBookMarkDataTask(std::optional<ERASE_TYPE> keep = std::nullopt);
    void PostLoadVoiceMemosDataTask(std::optional<ERASE_TYPE> keep = std::nullopt);
    void PostLoadAppSizeTask(QStringList appNames);

    void PostEraseSMSDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids);
    void PostEraseCallLogDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids);
    void PostEraseNoteDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids);
    void PostEraseSMSAttachmentTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids);
    void PostEraseNoteAttachmentTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids);
    void PostEraseSafariHistoryDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids);
    void PostEraseSafariCookieDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids);
    void PostEraseSafariCacheDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids);
    void PostErasePhotoAndVideoDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids);
    void PostEraseWhatsAppDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids);
    void PostEraseWhatsAppAttachmentDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids);
    void PostEraseWeChatDataTask(ERASE_TYPE type, const QMap<unsigned long long, std::vector<unsigned long long> >& accounts);
    void PostEraseWeChatAttachmentDataTask(ERASE_TYPE type,
                                           const QMap<unsigned long long, std::vector<unsigned long long> >& accounts);
    void PostEraseViberDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids);
    void PostEraseLineDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids);
    void PostEraseKikDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids);
    void PostEraseKikAttachmentDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids);
    void PostEraseContactDataTask();
    void PostEraseCallendarDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids);
    void PostEraseBookMarkDataTask();
    void PostEraseVoiceMemosDataTask();

    // Returns the number of scan tasks queued, one per kind that could start.
    int PostOneKeyScanTask(ONE_KEY_TASK_FLAG request, void* view);
    // Returns the number of clean tasks queued.
    int PostOneKeyClearTask(int code);

    void PostCancalAllTask();
    void CancelTask(ENTaskType type);
    // Ends whatever runs or waits, as the Stops do (program exit, the
    // device in use leaving).
    void CancelEverything();
    // A stopped run's tasks still queued go unrun (the erases after the
    // one under way).
    void DropQueuedTasks();

    // For the tasks, callbacks and loaders.
    CCtrlDevManager* GetDevManager() const;
    // Clears the cancel bit of a backup or fill; true when it was set.
    bool TestAndClearCancelBit(ENTaskType type);
    // Restores are numbered. StopRestore stops the one last begun unless it
    // has come through already (its last progress or its end was passed
    // on): false then. Every report of a stopped restore is refused.
    quint64 BeginRestoreRun();
    quint64 LastRestoreRun() const;
    bool IsRestoreDone(quint64 run) const;
    bool StopRestore();
    // For the restore's callback: whether its run was stopped, and for a
    // report that completes the restore, passing it on unless stopped.
    bool IsRestoreStopped(quint64 run) const;
    bool PassRestoreEnd(quint64 run);

    // Test side: runs once, on the posting thread, right after the next
    // task is queued and before its posting call returns.
    void SetTaskQueuedHook(std::function<void()> hook);

private:
    CController();
    ~CController();
    CController(const CController&) = delete;
    CController& operator=(const CController&) = delete;

    // Program end: stops the worker (after its running task), the iTunes
    // watcher and the device reports, before the other singletons go.
    static void Shutdown();
    void StopThreads();

    // Queues the task; false when nothing could be bound and it was dropped.
    void Queue(CTask* task);
    template <typename Task, typename... Args>
    bool Post(Args&&... args);

    CCtrlDevManager* m_pDevManager;
    std::atomic<int> m_nCancelFlags;
    std::function<void()> m_fnTaskQueuedHook;
    mutable std::mutex m_restoreLock;
    quint64 m_nRestoreRun = 0;
    quint64 m_nRestoreStopped = 0;
    quint64 m_nRestoreDone = 0;
    CCtrlThread* m_pCtrlThread;
    CheckItunesThread* m_pCheckItunesThread;
};
