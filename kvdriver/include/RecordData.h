#pragma once

#include <string>
#include <vector>

class CCallBack;
class ITask;
struct CScanFileInfo;

// Records of the backup: contacts, call history, notes, Safari, photos and
// videos, calendar, bookmarks and voice memos. As for the conversations,
// LoadData returns the ITask that reads the category, after whose Run the
// count and the items are valid. Times are seconds since 2001-01-01
// 00:00 UTC, texts UTF-8.

// ---- Contacts ----

struct CContactPhone
{
    std::string strNumber;
};

struct CContact
{
    std::string strFirstName;
    std::string strLastName;
    std::string strText1;
    std::vector<CContactPhone*> vPhones;
    int nIsDeleted = 0;
};

class IContactManager
{
public:
    virtual ITask* LoadData(int flags) = 0;
    virtual int GetCount() = 0;
    virtual CContact* GetItem(int index) = 0;
    virtual ITask* EraseAll(CCallBack* callback) = 0;

protected:
    ~IContactManager() = default;
};

// ---- Call history ----

struct CCalllog
{
    std::string strNumber;
    int nTime = 0;
    int nDuration = 0;                 // seconds
    int nCallType = 0;
    int nIsDeleted = 0;
};

class ICallLogManager
{
public:
    virtual ITask* LoadData(int flags) = 0;
    virtual int GetCount() = 0;
    virtual CCalllog* GetItem(int index) = 0;
    virtual ITask* EraseItems(std::vector<CCalllog*> items, CCallBack* callback) = 0;
    virtual ITask* EraseAll(CCallBack* callback) = 0;

protected:
    ~ICallLogManager() = default;
};

// ---- Notes ----

struct NoteAttachment
{
    std::string strAltPath;            // used when strPath is empty
    std::string strPath;
    std::string strFileName;
    double dFileSize = 0.0;
};

struct CMemo
{
    std::vector<NoteAttachment*> vAttachments;   // in placeholder order
    std::string strTitle;
    std::string strBody;               // U+FFFC marks each attachment
    int nCreateTime = 0;
    int nModifyTime = 0;
    int nIsDeleted = 0;
};

class INoteManager
{
public:
    virtual ITask* LoadData(int flags) = 0;
    virtual int GetCount() = 0;
    virtual CMemo* GetItem(int index) = 0;
    virtual std::vector<NoteAttachment*>* GetAttachments() = 0;
    virtual ITask* EraseItems(std::vector<CMemo*> items, CCallBack* callback) = 0;
    virtual ITask* EraseAttachments(std::vector<NoteAttachment*> items, CCallBack* callback) = 0;
    virtual ITask* EraseAll(CCallBack* callback) = 0;

protected:
    ~INoteManager() = default;
};

// ---- Safari history ----

struct CSarfarHistory
{
    std::string strTitle;
    std::string strUrl;
    int nIsDeleted = 0;
};

class ISafariHistoryManager
{
public:
    virtual ITask* LoadData(int flags) = 0;
    virtual int GetCount() = 0;
    virtual CSarfarHistory* GetItem(int index) = 0;
    virtual ITask* EraseItems(std::vector<CSarfarHistory*> items, CCallBack* callback) = 0;
    virtual ITask* EraseAll(CCallBack* callback) = 0;

protected:
    ~ISafariHistoryManager() = default;
};

// ---- Safari cookies ----

struct CCookieContent
{
    int nSize = 0;
    double dCreateTime = 0.0;
    double dExpireTime = 0.0;
    std::string strDomain;
    std::string strPath;
    std::string strName;
};

class ISafariCookieManager
{
public:
    virtual ITask* LoadData(int flags) = 0;
    virtual int GetCount() = 0;
    virtual CCookieContent* GetItem(int index) = 0;
    virtual ITask* EraseItems(std::vector<CCookieContent*> items, CCallBack* callback) = 0;
    virtual ITask* EraseAll(CCallBack* callback) = 0;

protected:
    ~ISafariCookieManager() = default;
};

// ---- Safari cache ----

struct CacheItemModel
{
    int nSize = 0;
    std::wstring strName;              // 32-bit characters
};

struct CacheGroupsModel
{
    int nValue1 = 0;
    int nValue2 = 0;
    int nSize = 0;
    std::string strSite;
    std::vector<CacheItemModel*> vItems;
};

class ISafariCacheManager
{
public:
    virtual ITask* LoadData(int flags) = 0;
    virtual int GetCount() = 0;
    virtual CacheGroupsModel* GetItem(int index) = 0;
    virtual ITask* EraseItems(std::vector<CacheGroupsModel*> items, CCallBack* callback) = 0;
    virtual ITask* EraseAll(CCallBack* callback) = 0;

protected:
    ~ISafariCacheManager() = default;
};

// ---- Photos and videos ----

class IPhotoVideoManager
{
public:
    virtual ITask* LoadData(int flags) = 0;
    virtual int GetCount() = 0;
    // *out preset to null; returns 0 when an item was handed out.
    virtual int GetItem(CScanFileInfo** out, int index) = 0;
    virtual ITask* EraseItems(std::vector<CScanFileInfo*> items, CCallBack* callback) = 0;

protected:
    ~IPhotoVideoManager() = default;
};

// ---- Calendar ----

struct CCalendar
{
    std::string strText1;
    int nValue1 = 0;
    std::string strText2;
    long long llEndTime = 0;
    std::string strLocation;
    long long llStartTime = 0;
    std::string strText3;
    std::string strTitle;
    int nFlag = 0;
    int nIsDeleted = 0;
};

class ICalendarManager
{
public:
    virtual ITask* LoadData(int flags) = 0;
    virtual int GetCount() = 0;
    virtual CCalendar* GetItem(int index) = 0;
    virtual ITask* EraseItems(std::vector<CCalendar*> items, CCallBack* callback) = 0;
    virtual ITask* EraseAll(CCallBack* callback) = 0;

protected:
    ~ICalendarManager() = default;
};

// ---- Bookmarks ----

struct CBookmark
{
    std::string strTitle;
    std::string strUrl;
    int nIsDeleted = 0;
};

class IBookmarkManager
{
public:
    virtual ITask* LoadData(int flags) = 0;
    virtual int GetCount() = 0;
    virtual CBookmark* GetItem(int index) = 0;
    virtual ITask* EraseAll(CCallBack* callback) = 0;

protected:
    ~IBookmarkManager() = default;
};

// ---- Voice memos ----

struct CVoiceMemo
{
    std::string strName;
    std::string strPath;
    unsigned long long llValue1 = 0;
    unsigned long long llValue2 = 0;
    int nIsDeleted = 0;
};

class IVoiceMemoManager
{
public:
    virtual ITask* LoadData(int flags) = 0;
    virtual int GetCount() = 0;
    virtual CVoiceMemo* GetItem(int index) = 0;
    virtual ITask* EraseAll(CCallBack* callback) = 0;

protected:
    ~IVoiceMemoManager() = default;
};
