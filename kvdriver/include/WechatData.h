#pragma once

#include <string>
#include <vector>

class CCallBack;
class ITask;

// WeChat data of the backup, per account. Times are seconds since
// 2001-01-01 00:00 UTC, texts UTF-8.

// One item of a link or app message.
struct CWechatXmlItem
{
    std::string strText1;              // title
    int nValue1 = 0;
    std::string strText2;              // web address
    std::string strText6;              // description
    std::string strText7;              // extra line
};

struct CWechatMessage
{
    int nIsAccept = 0;                 // 1 received, 0 sent
    int nMsgType = 0;
    long long llTime = 0;
    std::string strContent;
    std::string strText1;              // web address of an emoji picture
    int nIsDeleted = 0;                // 1 deleted
    std::string strText8;              // path of the media file
    std::string strText9;              // path of its thumbnail
    int nIsChecked = 0;                // selected flag; set through IWechat::SetMessagesChecked
    std::string strText3;              // transfer note
    std::string strText4;
    std::string strText5;
    std::string strText6;
    std::vector<CWechatXmlItem*> vXmlItems;
    std::string strText7;              // file name (types 43 and 100049)
};

class IWechatThread
{
public:
    virtual int GetMessageCount() = 0;
    virtual CWechatMessage* GetMessage(int index) = 0;

    std::string strName;
    int nValue1 = 0;
    std::string strText1;              // display name
    std::string strText2;              // the partner's user name
    std::string strText3;
    std::string strText4;              // web address of the avatar
    std::string strText5;

protected:
    ~IWechatThread() = default;
};

// One WeChat account.
class IWechat
{
public:
    virtual ITask* LoadData(int flags) = 0;
    virtual int GetThreadCount() = 0;
    virtual IWechatThread* GetThread(int index) = 0;
    // Erases the selected messages of the conversations named; a
    // conversation left without messages goes whole.
    virtual ITask* EraseItems(std::vector<IWechatThread*> items, CCallBack* callback) = 0;
    virtual ITask* EraseAll(CCallBack* callback) = 0;
    // The elements are the handles of attachment messages (CWechatMessage).
    virtual ITask* EraseAttachments(std::vector<IWechat*> items, CCallBack* callback) = 0;
    // Sets the selected flag (1 or 0) of the messages named, among the
    // messages of the last load; the number set. Other handles are ignored.
    virtual int SetMessagesChecked(const std::vector<CWechatMessage*>& items, int checked) = 0;

protected:
    ~IWechat() = default;
};

class IWechatAccountManager
{
public:
    virtual ITask* LoadWechatAccountData(int flags) = 0;
    virtual int GetCount() = 0;
    virtual IWechat* GetAccount(int index) = 0;

protected:
    ~IWechatAccountManager() = default;
};
