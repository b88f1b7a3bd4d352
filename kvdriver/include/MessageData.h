#pragma once

#include <string>
#include <vector>

class CCallBack;
class ITask;

// Conversations of the backup: messages, WhatsApp, Viber, LINE and Kik.
// Every manager works the same way: LoadData returns the ITask that reads
// the category; after its Run the count, the items and the attachment
// vector are valid. Times are seconds since 2001-01-01 00:00 UTC, texts
// UTF-8. Erase calls take vectors of item pointers handed out by the same
// manager; other pointers are ignored.

// ---- Messages ----

struct SMSAttachmentFile
{
    std::string strPath;               // path of the file in the backup
    std::string strFileName;
};

struct SMSAttachment
{
    std::vector<SMSAttachmentFile*> vFiles;   // the first one is used
    long long llTime = 0;
    std::string strFileName;
};

class ISmsMessage
{
public:
    std::vector<SMSAttachment*> vAttachments;

    virtual long long GetDate() = 0;
    virtual int IsSent() = 0;
    virtual std::string GetText() = 0;
    virtual int IsDeleted() = 0;

protected:
    ~ISmsMessage() = default;
};

class ISmsThread
{
public:
    virtual int GetMessageCount() = 0;
    virtual ISmsMessage* GetMessage(int index) = 0;
    // Phone numbers or mail addresses separated by ",".
    virtual std::string GetHandles() = 0;

protected:
    ~ISmsThread() = default;
};

class ISmsManager
{
public:
    virtual ITask* LoadData(int flags) = 0;
    virtual int GetCount() = 0;
    virtual ISmsThread* GetThread(int index) = 0;
    virtual std::vector<SMSAttachment*>* GetAttachments() = 0;
    virtual ITask* EraseItems(std::vector<ISmsThread*> items, CCallBack* callback) = 0;
    virtual ITask* EraseAttachments(std::vector<SMSAttachment*> items, CCallBack* callback) = 0;
    virtual ITask* EraseAll(CCallBack* callback) = 0;

protected:
    ~ISmsManager() = default;
};

// ---- WhatsApp ----

struct CWhatsAppAttachment
{
    std::string strText1;
    int nValue1 = 0;                   // 0: no usable attachment
    unsigned long long llValue1 = 0;   // 0: no usable attachment
    std::string strFileName;
    std::string strText2;
    std::string strFilePath;
    std::string strText3;
    std::string strDate;               // decimal seconds since 2001-01-01
};

struct CWhatsAppMessage
{
    std::string strDate;               // decimal seconds since 2001-01-01
    int nIsSent = 0;
    int nValue1 = 0;
    int nType = 0;
    std::string strText;
    std::string strText1;
    int nIsDeleted = 0;
    CWhatsAppAttachment* pAttachment = nullptr;
    int nTime = 0;
};

class IWhatsAppSmsThread
{
public:
    virtual int GetMessageCount() = 0;
    virtual CWhatsAppMessage* GetMessage(int index) = 0;

    std::string strName;
    std::string strUserID;
    int nIsDeleted = 0;

protected:
    ~IWhatsAppSmsThread() = default;
};

class IWhatsAppManager
{
public:
    virtual ITask* LoadData(int flags) = 0;
    virtual int GetCount() = 0;
    virtual IWhatsAppSmsThread* GetThread(int index) = 0;
    virtual std::vector<CWhatsAppAttachment*>* GetAttachments() = 0;
    virtual ITask* EraseItems(std::vector<IWhatsAppSmsThread*> items, CCallBack* callback) = 0;
    virtual ITask* EraseAttachments(std::vector<CWhatsAppAttachment*> items, CCallBack* callback) = 0;
    virtual ITask* EraseAll(CCallBack* callback) = 0;

protected:
    ~IWhatsAppManager() = default;
};

// ---- Viber ----

struct CViberMessage
{
    unsigned long long llID = 0;       // copied as it is into the record's nID
    std::string strDate;               // decimal seconds since 2001-01-01
    std::string strText1;
    std::string strText2;
    std::string strType;
    std::string strText3;
    std::string strText;               // empty: the message is not listed
    int nIsDeleted = 0;
    int nValue1 = 0;
    std::string strText4;
};

class IViberSmsThread
{
public:
    virtual int GetMessageCount() = 0;
    virtual CViberMessage* GetMessage(int index) = 0;

    std::string strUserID;
    unsigned long long llValue1 = 0;
    std::string strDisplayName;
    std::string strText1;
    std::string strText2;

protected:
    ~IViberSmsThread() = default;
};

class IViberManager
{
public:
    virtual ITask* LoadData(int flags) = 0;
    virtual int GetCount() = 0;
    virtual IViberSmsThread* GetThread(int index) = 0;
    virtual ITask* EraseItems(std::vector<IViberSmsThread*> items, CCallBack* callback) = 0;
    virtual ITask* EraseDeletedItems(std::vector<IViberSmsThread*> items, CCallBack* callback) = 0;

protected:
    ~IViberManager() = default;
};

// ---- LINE ----

struct CLineMessage
{
    long long llTime = 0;
    int nDirection = 0;                // 0 sent
    int nValue1 = 0;
    int nType = 0;
    std::string strText;
    int nIsDeleted = 0;
    std::string strText1;              // media path
};

class ILineSmsThread
{
public:
    virtual int GetMessageCount() = 0;
    virtual CLineMessage* GetMessage(int index) = 0;

    unsigned long long llValue1 = 0;
    std::string strText1;
    unsigned long long llValue2 = 0;
    std::string strText2;
    std::string strText3;
    std::string strText4;
    std::string strText5;
    unsigned long long llValue3 = 0;

protected:
    ~ILineSmsThread() = default;
};

class ILineManager
{
public:
    virtual ITask* LoadData(int flags) = 0;
    virtual int GetCount() = 0;
    virtual ILineSmsThread* GetThread(int index) = 0;
    virtual ITask* EraseItems(std::vector<ILineSmsThread*> items, CCallBack* callback) = 0;
    virtual ITask* EraseAll(CCallBack* callback) = 0;

protected:
    ~ILineManager() = default;
};

// ---- Kik ----

struct CKikAttachment
{
    unsigned long long llValue1 = 0;
    int nValue1 = 0;
    std::string strFilePath;
    std::string strText1;
    std::string strText2;
    std::string strText3;
};

struct CKikMessage
{
    std::string strDate;               // decimal seconds since 2001-01-01
    int nDirection = 0;                // 2 sent
    int nValue1 = 0;
    int nType = 0;
    std::string strText;
    std::string strText1;
    int nIsDeleted = 0;
    CKikAttachment* pAttachment = nullptr;
    std::string strText2;
    unsigned long long llValue1 = 0;
};

class IKikSmsThread
{
public:
    virtual int GetMessageCount() = 0;
    virtual CKikMessage* GetMessage(int index) = 0;

    unsigned long long llValue1 = 0;
    std::string strText1;
    unsigned long long llValue2 = 0;
    std::string strText2;
    std::string strText3;
    std::string strText4;
    std::string strText5;
    unsigned long long llValue3 = 0;
    std::string strText6;

protected:
    ~IKikSmsThread() = default;
};

class IKikManager
{
public:
    virtual ITask* LoadData(int flags) = 0;
    virtual int GetCount() = 0;
    virtual IKikSmsThread* GetThread(int index) = 0;
    virtual std::vector<CKikAttachment*>* GetAttachments() = 0;
    virtual ITask* EraseItems(std::vector<IKikSmsThread*> items, CCallBack* callback) = 0;
    virtual ITask* EraseAttachments(std::vector<CKikAttachment*> items, CCallBack* callback) = 0;
    virtual ITask* EraseAll(CCallBack* callback) = 0;

protected:
    ~IKikManager() = default;
};
