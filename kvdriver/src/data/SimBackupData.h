/*
 * Declares the object that owns a device's backup managers and gives them out as interface
 * pointers. The manager classes are only named here, so code that includes this header does not
 * pull in their headers. The constructor, the destructor and handOut therefore have their bodies
 * in the source file, where those types are complete.
 */
#pragma once

#include "BackupDataManager.h"

#include <memory>

namespace kvsim
{
class SimDevice;
class SimBookmarkManager;
class SimCalendarManager;
class SimCallLogManager;
class SimContactManager;
class SimKikManager;
class SimLineManager;
class SimNoteManager;
class SimPhotoVideoManager;
class SimSafariCacheManager;
class SimSafariCookieManager;
class SimSafariHistoryManager;
class SimSmsManager;
class SimViberManager;
class SimVoiceMemoManager;
class SimWechatAccountManager;
class SimWhatsAppManager;

// The data of a device's last backup: one manager per category, each made
// once per device, so the handles stay the same for the device's life.
class SimBackupData : public IBackupDataManager
{
public:
    explicit SimBackupData(SimDevice* device);
    virtual ~SimBackupData();

    // The getters share one contract: 0 with the manager in *out, or -1 when out is null. Repeated
    // calls give the same pointer, valid until this object is destroyed.
    int GetSmsManager(ISmsManager** out) override;
    int GetContactManager(IContactManager** out) override;
    int GetCallLogManager(ICallLogManager** out) override;
    int GetNoteManager(INoteManager** out) override;
    int GetPhotoVideoManager(IPhotoVideoManager** out) override;
    int GetLineManager(ILineManager** out) override;
    int GetCalendarManager(ICalendarManager** out) override;
    int GetBookmarkManager(IBookmarkManager** out) override;
    int GetWhatsAppManager(IWhatsAppManager** out) override;
    int GetVoiceMemoManager(IVoiceMemoManager** out) override;
    int GetSafariHistoryManager(ISafariHistoryManager** out) override;
    int GetWechatAccoutManager(IWechatAccountManager** out) override;
    int GetKikManager(IKikManager** out) override;
    int GetSafariCookieManager(ISafariCookieManager** out) override;
    int GetSafariCacheManager(ISafariCacheManager** out) override;
    int GetViberManager(IViberManager** out) override;

private:
    template <class I, class M>
    int handOut(const char* getter, I** out, const std::unique_ptr<M>& manager);

    SimDevice* m_device;
    // Members are built in this order and destroyed in reverse, so a new manager belongs at the
    // same place here and in the constructor's list.
    std::unique_ptr<SimSmsManager> m_sms;
    std::unique_ptr<SimContactManager> m_contacts;
    std::unique_ptr<SimCallLogManager> m_calls;
    std::unique_ptr<SimNoteManager> m_notes;
    std::unique_ptr<SimPhotoVideoManager> m_photos;
    std::unique_ptr<SimLineManager> m_line;
    std::unique_ptr<SimCalendarManager> m_calendar;
    std::unique_ptr<SimBookmarkManager> m_bookmarks;
    std::unique_ptr<SimWhatsAppManager> m_whatsapp;
    std::unique_ptr<SimVoiceMemoManager> m_voiceMemos;
    std::unique_ptr<SimSafariHistoryManager> m_safariHistory;
    std::unique_ptr<SimWechatAccountManager> m_wechat;
    std::unique_ptr<SimKikManager> m_kik;
    std::unique_ptr<SimSafariCookieManager> m_safariCookies;
    std::unique_ptr<SimSafariCacheManager> m_safariCache;
    std::unique_ptr<SimViberManager> m_viber;
};
} // namespace kvsim
