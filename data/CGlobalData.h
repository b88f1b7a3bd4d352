#pragma once

#include "CAddressBookManager.h"
#include "MessageRecords.h"
#include "ScanRecords.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <utility>

struct CScanFileInfo;
struct CScanAppInfo;

// The one store of the connected device's details and of every scan result.
//
// Threads: every member belongs to the GUI thread, where pages read and edit
// it directly without a lock. Code running on another thread (loaders,
// tasks, driver callbacks) never touches a member: it builds its result
// apart and hands it over whole with Publish or Update. The change is applied
// on the GUI thread - at once when the caller is on it, otherwise queued -
// and always before any queued signal the caller emits afterwards reaches a
// GUI slot, so a page that reads a list after its end signal sees it whole.
// The address book keeps its own locked copy for matching on the worker
// thread (CAddressBookManager).
class CGlobalData
{
public:
    static CGlobalData* GetInstance();

    // Applies the change to the store on the GUI thread (see above).
    static void Update(std::function<void(CGlobalData&)> change);

    // Replaces one member whole, e.g.
    //   CGlobalData::Publish(&CGlobalData::m_obLSmsSession, sessions);
    template <typename T>
    static void Publish(T CGlobalData::*member, T value)
    {
        Update([member, value = std::move(value)](CGlobalData& data) { data.*member = value; });
    }

    // Driver record <-> view record, field by field into an existing
    // destination; the destination's other fields stay as they were.
    static void InfoTransferToViewType(const CScanFileInfo& from, ScanResultInfo& to);
    static void InfoTransferToBaseType(CScanFileInfo& to, const ScanResultInfo& from);
    static void InfoTransferToViewType(const CScanAppInfo& from, AppResultInfo& to);
    static void InfoTransferToViewType(const CScanFileInfo& from, PHOTO_INFO& to);
    static void InfoTransferToBaseType(CScanFileInfo& to, const PHOTO_INFO& from);

    DEVICE_DETAIL_INFO m_obDeviceDetailInfo;
    ScanResultset m_obScanResultset;
    QList<SMS_SESSION> m_obLSmsSession;
    // The SMS attachments as their grid shows them, made on the loader thread.
    QList<PHOTO_INFO> m_obLSmsAccessory;
    QList<CALL_LOG_SESSION> m_obLCallLogSession;
    QList<STNoteSession> m_obLNoteInfo;
    QList<STNoteAttachment> m_obLNoteAttachment;
    QList<STSafariHistoryData> m_obLSafariHistory;
    QList<STSafariCookieData> m_obLSafariCookie;
    QList<STSafariCacheSession> m_obLSafariCache;
    QList<PHOTO_INFO> m_obLPhotoInfo;
    QList<OTHER_APP> m_obLWhatsAppSession;
    QList<OTHER_APP_ATTACHMENT> m_obLWhatsAppAttachment;
    // Points to heap conversations and messages owned by the WeChat loader.
    // A new WeChat load empties both lists first and deletes the previous
    // objects on the GUI thread after its end signal.
    QList<WeChatAccount> m_obLWeChatAccount;
    QList<WeChatAttachmentAccount> m_obLWeChatAttachment;
    QList<VIBER_SMS> m_obLViberSession;
    QList<LINE_SMS> m_obLLineSession;
    QList<KIK_SMS> m_obLKikSession;
    QList<KIK_ATTACHMENT> m_obLKikAttachment;
    QList<CALENDAR> m_obLCalendarInfo;
    QList<BOOKMARK> m_obLBookmark;
    QList<VOICEMEMO> m_obLVoiceMemo;
    QList<PHOTO_INFO> m_obLFragmentApp;  // Erase Private Fragments' app tiles
    CAddressBookManager m_obAddressBook;
    QMap<QString, quint64> m_obMapAppDataSize;  // app name -> data bytes

private:
    CGlobalData() = default;
    ~CGlobalData() = default;
    CGlobalData(const CGlobalData&) = delete;
    CGlobalData& operator=(const CGlobalData&) = delete;
};
