/*
 * Abstract entry point to the backup data: a caller asks this object for the manager of one
 * category and then works through that manager's own interface. It holds no data and no code
 * itself; an implementing class supplies the getters.
 */
#pragma once

class IBookmarkManager;
class ICalendarManager;
class ICallLogManager;
class IContactManager;
class IKikManager;
class ILineManager;
class INoteManager;
class IPhotoVideoManager;
class ISafariCacheManager;
class ISafariCookieManager;
class ISafariHistoryManager;
class ISmsManager;
class IViberManager;
class IVoiceMemoManager;
class IWechatAccountManager;
class IWhatsAppManager;

// The data of the device's last backup, one manager per category. Getters
// take an out pointer preset to null and return 0 on success.
class IBackupDataManager
{
public:
    // Virtual calls commonly go by position in the class, so adding, removing or reordering
    // getters means rebuilding the implementation and its callers together.
    virtual int GetSmsManager(ISmsManager** out) = 0;
    virtual int GetContactManager(IContactManager** out) = 0;
    virtual int GetCallLogManager(ICallLogManager** out) = 0;
    virtual int GetNoteManager(INoteManager** out) = 0;
    virtual int GetPhotoVideoManager(IPhotoVideoManager** out) = 0;
    virtual int GetLineManager(ILineManager** out) = 0;
    virtual int GetCalendarManager(ICalendarManager** out) = 0;
    virtual int GetBookmarkManager(IBookmarkManager** out) = 0;
    virtual int GetWhatsAppManager(IWhatsAppManager** out) = 0;
    virtual int GetVoiceMemoManager(IVoiceMemoManager** out) = 0;
    virtual int GetSafariHistoryManager(ISafariHistoryManager** out) = 0;
    // An implementation must repeat this exact spelling to override it; the type name has
    // "Account".
    virtual int GetWechatAccoutManager(IWechatAccountManager** out) = 0;
    virtual int GetKikManager(IKikManager** out) = 0;
    virtual int GetSafariCookieManager(ISafariCookieManager** out) = 0;
    virtual int GetSafariCacheManager(ISafariCacheManager** out) = 0;
    virtual int GetViberManager(IViberManager** out) = 0;

protected:
    // Protected and non-virtual: deleting through this interface does not compile, so callers
    // cannot destroy the object with it.
    ~IBackupDataManager() = default;
};
