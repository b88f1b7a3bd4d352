/*
 * Declares the meeting point between code that reports through function pointers and pages that
 * listen with Qt connections. Functions and signals come in pairs: the caller picks the function
 * of its category, and the one shared object emits the signal of that category. Connection, load,
 * erase, restore and one-click reports share this pattern and differ in the values carried. The
 * unlock answer goes the other way, from the page back to a running scan, and is read by polling
 * instead of by signal.
 */
#pragma once

#include "CtrlTypes.h"

#include <QObject>
#include <QString>

#include <atomic>

class IBaseDevice;

// Turns every driver report and every loader end into a Qt signal. The
// static On... functions are handed around as plain function pointers and
// may run on any thread; receivers on the GUI thread get queued calls.
//
// A category erase signal carries how the erase ended: nNotifyType is 14
// when it finished and another code (3 for a failure) when it did not, with
// the error code in nParam. Receivers may connect to the form without
// arguments when they do not need the result.
class CTaskCallback : public QObject
{
    Q_OBJECT

public:
    // Connections are made on this object; the first call creates it, so it should come after the
    // application object exists.
    static CTaskCallback* GetInstance();

    // The user pointer is ignored, and the result is always 0.
    static int OnConnect(IBaseDevice* device, void* user);
    static int OnDisconnect(IBaseDevice* device, void* user);
    // The device comes as an integer holding its address and is turned back into a pointer for the
    // signal.
    static void OnConnectTask(int state, long long device);
    static void OnBackupDevDataTask(int notify, int param);

    // None of these takes an argument, so a load that ends without data looks the same to a
    // receiver as one that found some.
    static void OnLoadAddressBookDataTask();
    static void OnLoadSMSDataTask();
    static void OnLoadCallLogDataTask();
    static void OnLoadNoteDataTask();
    static void OnLoadSafariHistoryDataTask();
    static void OnLoadSafariCookieDataTask();
    static void OnLoadSafariCacheDataTask();
    static void OnLoadPhotoAndVideoDataTask();
    static void OnLoadWhatsAppDataTask();
    static void OnLoadWeChatDataTask();
    static void OnLoadViberDataTask();
    static void OnLoadLineDataTask();
    static void OnLoadKikDataTask();
    static void OnLoadCallendarDataTask();
    static void OnLoadBookMarkDataTask();
    static void OnLoadVoiceMemosDataTask();
    static void OnLoadAppSizeTask();

    // The defaults let a direct caller report a plain success with no arguments. They are not part
    // of the function's type, so a call through a pointer has to give both values.
    static void OnEraseSMSDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseCallLogDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseNoteDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseSMSAttachmentTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseNoteAttachmentTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseSafariHistoryDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseSafariCookieDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseSafariCacheDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnErasePhotoAndVideoDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseWhatsAppDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseWhatsAppAttachmentDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseWeChatDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseWeChatAttachmentDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseViberDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseLineDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseKikDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseKikAttachmentDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseContactDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseCalendarDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseBookMarkDataTask(int notify = eTaskEndFinished, int param = 0);
    static void OnEraseVoiceMemoDataTask(int notify = eTaskEndFinished, int param = 0);

    // No defaults here, unlike the erase functions: a restore reports progress as well as its end,
    // so the caller has to say which.
    static void OnRestoreDevDataTask(int notify, int param);
    static void OnFillDataTask(int notify, int param);
    static void OnOneKeyScanTask(int kind, int count);
    // Fits the Process pointer of CCtrlOneKeyScanCallback, which also sends a marker instead of an
    // item: DEVICE-LOCK with 101 when it needs an unlock, VIEWRETURN with -101 when the scan was
    // aborted. A receiver has to test the name for these before adding the size.
    static void OnOneKeyScanProcess(QString name, long long size, void* view);
    // Fits the Complete pointer of CCtrlOneKeyClearCallback, whose records belong to the receiver,
    // so exactly one receiver should free each.
    static void OnOneKeyClearTask(int flag, int code, void* item);
    static void OnEraseAllTask(int phase, int notify);
    static void OnCloseiTunes();

    // The user's answer to the unlock prompt of a one-click scan:
    // 0 none yet, 1 OK, -1 declined. Each scan clears it when it asks, and
    // again when it has taken the answer.
    static void SetMakeSure(int answer);
    static int GetMakeSure();

    void ConvertOneKeyScanProcessSignal(QString name, long long size, void* view);

signals:
    // A lambda connected without a context object runs on the emitting thread, which may be a
    // driver's, and must not touch widgets there. Calls queued from one thread to one receiver
    // keep their order; calls from different threads have none to rely on.
    void singalDevConnToPC();
    void singalDevDisconnFromPC(qulonglong device);
    void signalConnToDev(int state, void* device);
    void signalBackupDevData(int notify, int param);
    void signalLoadAddressBookData();
    void signalLoadSMSData();
    void signalLoadCallLogData();
    void signalLoadNoteData();
    void signalLoadSafariHistoryData();
    void signalLoadSafariCookieData();
    void signalLoadSafariCacheData();
    void signalLoadPhotoAndVideoData();
    void signalLoadWhatsAppData();
    void signalLoadWeChatData();
    void signalLoadViberData();
    void signalLoadLineData();
    void signalLoadKikData();
    void signalLoadCallendarData();
    void signalLoadBookMarkData();
    void signalLoadVoiceMemosData();
    void signalLoadAppSize();
    // moc also registers each of these in shorter forms that drop the defaulted arguments, which
    // is what a string-based connection without arguments binds to.
    void signalEraseSMSData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseCallLogData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseNoteData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseSMSAttachmentData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseNoteAttachmentData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseSafariHistoryData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseSafariCookieData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseSafariCacheData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalErasePhotoAndVideoData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseWhatsAppData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseWhatsAppAttachmentData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseWeChatData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseWeChatAttachmentData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseViberData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseLineData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseKikData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseKikAttachmentData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseContactData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseCalendarData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseBookMarkData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalEraseVoiceMemoData(int nNotifyType = eTaskEndFinished, int nParam = 0);
    void signalRestoreDevData(int nNotifyType, int nParam);
    void signalFillDataSignal(int nNotifyType, int nParam);
    void signalOneKeyScanRespond(int kind, int count);
    void signalOneKeyScanProcess(QString name, qlonglong size, void* ptr);
    void signalOneKeyClearRespond(int flag, int code, void* item);
    void signalEraseAllTask(int phase, int notify);
    void signalsiTunesClose();

private:
    CTaskCallback();

    static CTaskCallback* m_pTaskCallback;
    // Atomic because the page and the scan may use it on different threads without a lock.
    static std::atomic<int> m_icheckState;
};
