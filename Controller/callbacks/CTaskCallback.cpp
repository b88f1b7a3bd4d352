/*
 * Passes reports from plain function pointers on to Qt receivers through one shared object. Each
 * static report function fetches that object through bridge(), which creates it on first use, and
 * emits one matching signal with the values it passes on. Emission happens on the caller's thread,
 * and Qt then decides for each connection whether the slot runs there or is queued to the
 * receiver's thread. Separate from the signals, one atomic holds the user's answer to the unlock
 * question, written and polled through SetMakeSure and GetMakeSure.
 */
#include "CTaskCallback.h"

#include <QCoreApplication>

// Set once, when GetInstance creates the object.
CTaskCallback* CTaskCallback::m_pTaskCallback = nullptr;
std::atomic<int> CTaskCallback::m_icheckState{0};

namespace {
CTaskCallback* bridge()
{
    return CTaskCallback::GetInstance();
}
} // namespace

// The object gets no parent because Qt refuses to move a child object to another thread. An
// application object must exist before the first call of GetInstance: the constructor runs just
// once, so without one the object stays on the thread that created it.
CTaskCallback::CTaskCallback()
    : QObject(nullptr)
{
    // Lives on the GUI thread whichever thread asked first.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        if (thread() != app->thread())
            moveToThread(app->thread());
    }
}

CTaskCallback* CTaskCallback::GetInstance()
{
    // Never deleted; the static keeps creation safe on any thread.
    static CTaskCallback* const instance = (m_pTaskCallback = new CTaskCallback);
    return instance;
}

// The device is not passed on: a receiver learns only that some device was connected.
int CTaskCallback::OnConnect(IBaseDevice*, void*)
{
    emit bridge()->singalDevConnToPC();
    return 0;
}

int CTaskCallback::OnDisconnect(IBaseDevice* device, void*)
{
    // The pointer travels as a number, which a receiver can compare with a device it knows without
    // reaching into the object.
    emit bridge()->singalDevDisconnFromPC(static_cast<qulonglong>(reinterpret_cast<quintptr>(device)));
    return 0;
}

void CTaskCallback::OnConnectTask(int state, long long device)
{
    // Undoes the packing of a pointer into an integer; going through quintptr keeps the conversion
    // at pointer width.
    emit bridge()->signalConnToDev(state, reinterpret_cast<void*>(static_cast<quintptr>(device)));
}

void CTaskCallback::OnBackupDevDataTask(int notify, int param) { emit bridge()->signalBackupDevData(notify, param); }

// The category is told by which function is called, not by an argument, so a new loader needs its
// own function and signal here. The load signals carry no result.
void CTaskCallback::OnLoadAddressBookDataTask() { emit bridge()->signalLoadAddressBookData(); }
void CTaskCallback::OnLoadSMSDataTask() { emit bridge()->signalLoadSMSData(); }
void CTaskCallback::OnLoadCallLogDataTask() { emit bridge()->signalLoadCallLogData(); }
void CTaskCallback::OnLoadNoteDataTask() { emit bridge()->signalLoadNoteData(); }
void CTaskCallback::OnLoadSafariHistoryDataTask() { emit bridge()->signalLoadSafariHistoryData(); }
void CTaskCallback::OnLoadSafariCookieDataTask() { emit bridge()->signalLoadSafariCookieData(); }
void CTaskCallback::OnLoadSafariCacheDataTask() { emit bridge()->signalLoadSafariCacheData(); }
void CTaskCallback::OnLoadPhotoAndVideoDataTask() { emit bridge()->signalLoadPhotoAndVideoData(); }
void CTaskCallback::OnLoadWhatsAppDataTask() { emit bridge()->signalLoadWhatsAppData(); }
void CTaskCallback::OnLoadWeChatDataTask() { emit bridge()->signalLoadWeChatData(); }
void CTaskCallback::OnLoadViberDataTask() { emit bridge()->signalLoadViberData(); }
void CTaskCallback::OnLoadLineDataTask() { emit bridge()->signalLoadLineData(); }
void CTaskCallback::OnLoadKikDataTask() { emit bridge()->signalLoadKikData(); }
void CTaskCallback::OnLoadCallendarDataTask() { emit bridge()->signalLoadCallendarData(); }
void CTaskCallback::OnLoadBookMarkDataTask() { emit bridge()->signalLoadBookMarkData(); }
void CTaskCallback::OnLoadVoiceMemosDataTask() { emit bridge()->signalLoadVoiceMemosData(); }
void CTaskCallback::OnLoadAppSizeTask() { emit bridge()->signalLoadAppSize(); }

// Both values pass through unchanged; deciding whether an erase succeeded is left to the receiver.
// Where several tasks make up one erase, they must be merged before this point, since each call
// emits a signal.
void CTaskCallback::OnEraseSMSDataTask(int notify, int param) { emit bridge()->signalEraseSMSData(notify, param); }
void CTaskCallback::OnEraseCallLogDataTask(int notify, int param) { emit bridge()->signalEraseCallLogData(notify, param); }
void CTaskCallback::OnEraseNoteDataTask(int notify, int param) { emit bridge()->signalEraseNoteData(notify, param); }
void CTaskCallback::OnEraseSMSAttachmentTask(int notify, int param) { emit bridge()->signalEraseSMSAttachmentData(notify, param); }
void CTaskCallback::OnEraseNoteAttachmentTask(int notify, int param) { emit bridge()->signalEraseNoteAttachmentData(notify, param); }
void CTaskCallback::OnEraseSafariHistoryDataTask(int notify, int param) { emit bridge()->signalEraseSafariHistoryData(notify, param); }
void CTaskCallback::OnEraseSafariCookieDataTask(int notify, int param) { emit bridge()->signalEraseSafariCookieData(notify, param); }
void CTaskCallback::OnEraseSafariCacheDataTask(int notify, int param) { emit bridge()->signalEraseSafariCacheData(notify, param); }
void CTaskCallback::OnErasePhotoAndVideoDataTask(int notify, int param) { emit bridge()->signalErasePhotoAndVideoData(notify, param); }
void CTaskCallback::OnEraseWhatsAppDataTask(int notify, int param) { emit bridge()->signalEraseWhatsAppData(notify, param); }
void CTaskCallback::OnEraseWhatsAppAttachmentDataTask(int notify, int param) { emit bridge()->signalEraseWhatsAppAttachmentData(notify, param); }
void CTaskCallback::OnEraseWeChatDataTask(int notify, int param) { emit bridge()->signalEraseWeChatData(notify, param); }
void CTaskCallback::OnEraseWeChatAttachmentDataTask(int notify, int param) { emit bridge()->signalEraseWeChatAttachmentData(notify, param); }
void CTaskCallback::OnEraseViberDataTask(int notify, int param) { emit bridge()->signalEraseViberData(notify, param); }
void CTaskCallback::OnEraseLineDataTask(int notify, int param) { emit bridge()->signalEraseLineData(notify, param); }
void CTaskCallback::OnEraseKikDataTask(int notify, int param) { emit bridge()->signalEraseKikData(notify, param); }
void CTaskCallback::OnEraseKikAttachmentDataTask(int notify, int param) { emit bridge()->signalEraseKikAttachmentData(notify, param); }
void CTaskCallback::OnEraseContactDataTask(int notify, int param) { emit bridge()->signalEraseContactData(notify, param); }
void CTaskCallback::OnEraseCalendarDataTask(int notify, int param) { emit bridge()->signalEraseCalendarData(notify, param); }
void CTaskCallback::OnEraseBookMarkDataTask(int notify, int param) { emit bridge()->signalEraseBookMarkData(notify, param); }
void CTaskCallback::OnEraseVoiceMemoDataTask(int notify, int param) { emit bridge()->signalEraseVoiceMemoData(notify, param); }

void CTaskCallback::OnRestoreDevDataTask(int notify, int param) { emit bridge()->signalRestoreDevData(notify, param); }
void CTaskCallback::OnFillDataTask(int notify, int param) { emit bridge()->signalFillDataSignal(notify, param); }
void CTaskCallback::OnOneKeyScanTask(int kind, int count) { emit bridge()->signalOneKeyScanRespond(kind, count); }

void CTaskCallback::OnOneKeyScanProcess(QString name, long long size, void* view)
{
    bridge()->ConvertOneKeyScanProcessSignal(name, size, view);
}

void CTaskCallback::ConvertOneKeyScanProcessSignal(QString name, long long size, void* view)
{
    // qlonglong is a type Qt can copy into a queued call without registration, as are QString and
    // void*.
    emit signalOneKeyScanProcess(name, static_cast<qlonglong>(size), view);
}

// Only the pointer is copied into a queued call, so the record has to outlive this function, and
// two receivers would get the same one.
void CTaskCallback::OnOneKeyClearTask(int flag, int code, void* item) { emit bridge()->signalOneKeyClearRespond(flag, code, item); }
void CTaskCallback::OnEraseAllTask(int phase, int notify) { emit bridge()->signalEraseAllTask(phase, notify); }
void CTaskCallback::OnCloseiTunes() { emit bridge()->signalsiTunesClose(); }

// A single answer is kept for the whole process, so only one question can be open at a time; a
// second would overwrite or take the first one's answer.
void CTaskCallback::SetMakeSure(int answer)
{
    m_icheckState.store(answer);
}

int CTaskCallback::GetMakeSure()
{
    return m_icheckState.load();
}
