/*
 * Builds the category managers of one device and hands them out through getters. The constructor
 * makes all of them at once with the same SimDevice, and each getter only passes its name, the
 * caller's out pointer and its manager to handOut. Nothing is loaded here; that happens through
 * the LoadData tasks of the managers.
 */
#include "SimBackupData.h"

#include "SimBookmarkManager.h"
#include "SimCalendarManager.h"
#include "SimCallLogManager.h"
#include "SimContactManager.h"
#include "SimDevice.h"
#include "SimKikManager.h"
#include "SimLineManager.h"
#include "SimNoteManager.h"
#include "SimPhotoVideoManager.h"
#include "SimSafariCacheManager.h"
#include "SimSafariCookieManager.h"
#include "SimSafariHistoryManager.h"
#include "SimSmsManager.h"
#include "SimViberManager.h"
#include "SimVoiceMemoManager.h"
#include "SimWechatAccountManager.h"
#include "SimWhatsAppManager.h"
#include "Trace.h"

namespace kvsim
{
// The managers keep working with the device pointer they get here, so the device must outlive this
// object. The list follows the declaration order in the class, which is the order in which members
// are really initialised.
SimBackupData::SimBackupData(SimDevice* device)
    : m_device(device), m_sms(new SimSmsManager(device)), m_contacts(new SimContactManager(device)),
      m_calls(new SimCallLogManager(device)), m_notes(new SimNoteManager(device)),
      m_photos(new SimPhotoVideoManager(device)), m_line(new SimLineManager(device)),
      m_calendar(new SimCalendarManager(device)), m_bookmarks(new SimBookmarkManager(device)),
      m_whatsapp(new SimWhatsAppManager(device)), m_voiceMemos(new SimVoiceMemoManager(device)),
      m_safariHistory(new SimSafariHistoryManager(device)), m_wechat(new SimWechatAccountManager(device)),
      m_kik(new SimKikManager(device)), m_safariCookies(new SimSafariCookieManager(device)),
      m_safariCache(new SimSafariCacheManager(device)), m_viber(new SimViberManager(device))
{
}

// Defaulted here rather than in the header, because unique_ptr needs the complete manager types to
// delete them and the header only declares their names.
SimBackupData::~SimBackupData() = default;

// Shared body of the getters. The call is traced before out is checked, so one with a null out
// also shows in the trace; it returns -1 and writes nothing. Otherwise the caller gets a borrowed
// pointer: the unique_ptr keeps ownership, so the caller must not delete it.
template <class I, class M>
int SimBackupData::handOut(const char* getter, I** out, const std::unique_ptr<M>& manager)
{
    Trace::add(QStringLiteral("%1 %2").arg(QLatin1String(getter), m_device->tag()).toStdString());
    if (!out)
        return -1;
    *out = manager.get();
    return 0;
}

int SimBackupData::GetSmsManager(ISmsManager** out) { return handOut("GetSmsManager", out, m_sms); }
int SimBackupData::GetContactManager(IContactManager** out) { return handOut("GetContactManager", out, m_contacts); }
int SimBackupData::GetCallLogManager(ICallLogManager** out) { return handOut("GetCallLogManager", out, m_calls); }
int SimBackupData::GetNoteManager(INoteManager** out) { return handOut("GetNoteManager", out, m_notes); }
int SimBackupData::GetPhotoVideoManager(IPhotoVideoManager** out)
{
    return handOut("GetPhotoVideoManager", out, m_photos);
}
int SimBackupData::GetLineManager(ILineManager** out) { return handOut("GetLineManager", out, m_line); }
int SimBackupData::GetCalendarManager(ICalendarManager** out)
{
    return handOut("GetCalendarManager", out, m_calendar);
}
int SimBackupData::GetBookmarkManager(IBookmarkManager** out)
{
    return handOut("GetBookmarkManager", out, m_bookmarks);
}
int SimBackupData::GetWhatsAppManager(IWhatsAppManager** out)
{
    return handOut("GetWhatsAppManager", out, m_whatsapp);
}
int SimBackupData::GetVoiceMemoManager(IVoiceMemoManager** out)
{
    return handOut("GetVoiceMemoManager", out, m_voiceMemos);
}
int SimBackupData::GetSafariHistoryManager(ISafariHistoryManager** out)
{
    return handOut("GetSafariHistoryManager", out, m_safariHistory);
}
// The spelling has to match the interface method it overrides, and the trace carries it too.
int SimBackupData::GetWechatAccoutManager(IWechatAccountManager** out)
{
    return handOut("GetWechatAccoutManager", out, m_wechat);
}
int SimBackupData::GetKikManager(IKikManager** out) { return handOut("GetKikManager", out, m_kik); }
int SimBackupData::GetSafariCookieManager(ISafariCookieManager** out)
{
    return handOut("GetSafariCookieManager", out, m_safariCookies);
}
int SimBackupData::GetSafariCacheManager(ISafariCacheManager** out)
{
    return handOut("GetSafariCacheManager", out, m_safariCache);
}
int SimBackupData::GetViberManager(IViberManager** out) { return handOut("GetViberManager", out, m_viber); }
} // namespace kvsim
