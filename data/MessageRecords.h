#pragma once

// Conversations found in a device backup: text messages and the chats of
// WhatsApp, Viber, LINE, Kik and WeChat. Every record is a plain value type
// except the WeChat conversations, messages and message items, which live on
// the heap. nID is the driver object the record was built from and is what an
// erase request hands back; times count seconds since 2001-01-01 00:00 UTC.

#include <QList>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <vector>

struct STSmsMessageAttachmentInfo
{
    QString strFileName;
    QString strFilePath;
};

struct SMS_MESSAGE
{
    QString strText;
    bool bIsSent = false;
    QString strDate;
    bool bIsDeleted = false;
    quint64 llTime = 0;
    QList<STSmsMessageAttachmentInfo> obLAttachment;
};

struct SMS_SESSION
{
    quint64 nID = 0;
    QString strAddress;      // handles joined by ","
    QString strContactName;  // contact name (or handle) per handle, joined by ","
    QList<SMS_MESSAGE> obLMessage;
    bool bIsChecked = true;
};

// A message attachment as an erasable item of its own.
struct OTHER_APP_ATTACHMENT
{
    quint64 nID = 0;
    QString strText1;
    int nValue1 = 0;
    bool bIsChecked = true;
    quint64 llValue1 = 0;
    QString strFileName;
    QString strText2;
    QString strFilePath;
    QString strText3;
    QString strDate;
};

struct OTHER_APP_INFO
{
    QString strDate;
    bool bIsSent = false;
    int nValue1 = 0;
    int nType = 0;
    QString strText;
    quint32 nTime = 0;
    QString strText1;
    bool bIsDeleted = false;
    bool bHasAttachment = false;
    OTHER_APP_ATTACHMENT stAttachment;
};

// Declared for group chats; nothing creates one.
struct OTHER_APP_GROUP_INFO
{
    QString strText1;
    QString strText2;
    QString strText3;
    QVector<QString> vMembers;
};

// One chat: WhatsApp directly, Viber, LINE and Kik after conversion.
struct OTHER_APP
{
    quint64 nID = 0;
    QString strName;
    QString strUserID;
    bool bIsChecked = true;
    bool bIsDeleted = false;
    QVector<OTHER_APP_INFO> vMessage;
    QVector<OTHER_APP_GROUP_INFO> vGroupInfo;
};

struct VIBER_SMS_INFO
{
    quint64 nID = 0;
    QString strDate;
    QString strText1;
    QString strText2;
    QString strType;   // "received" marks an incoming message
    QString strText3;
    QString strText;
    bool bIsDeleted = false;
    int nValue1 = 0;
    QString strText4;
    quint32 nTime = 0;
};

struct VIBER_SMS
{
    quint64 nID = 0;
    bool bIsChecked = true;
    QString strUserID;
    quint64 llValue1 = 0;
    QString strDisplayName;
    QString strText1;
    QString strText2;
    QVector<VIBER_SMS_INFO> vMessage;
};

struct LINE_SMS_INFO
{
    QString strDate;
    int nDirection = 0;
    int nValue1 = 0;
    int nType = 0;
    QString strText;
    QString strText1;
    bool bIsDeleted = false;
    QString strText2;
    QString strText3;
    QString strText4;
    qint64 llValue1 = 0;
};

struct LINE_SMS
{
    quint64 nID = 0;
    quint64 llValue1 = 0;
    QString strText1;   // name the chat view falls back on
    quint64 llValue2 = 0;
    bool bIsChecked = true;
    QString strText2;   // name the chat view shows first
    QString strText3;
    QString strText4;
    QString strText5;
    quint64 llValue3 = 0;
    QString strText6;
    QString strText7;
    QVector<LINE_SMS_INFO> vMessage;
};

struct KIK_ATTACHMENT
{
    quint64 nID = 0;
    quint64 llValue1 = 0;
    int nValue1 = 0;
    QString strFilePath;
    QString strText1;
    QString strText2 = QStringLiteral("Camera");
    QString strText3;
    QString strText4;   // in the attachment list: the time text of the message holding it
    bool bIsChecked = true;
};

struct KIK_SMS_INFO
{
    QString strDate;
    int nDirection = 0;
    int nValue1 = 0;
    int nType = 0;
    QString strText;
    QString strText1;
    bool bIsDeleted = false;
    KIK_ATTACHMENT stAttachment;
    QString strText2;
    quint64 llValue1 = 0;
    quint32 nTime = 0;
};

struct KIK_SMS
{
    quint64 nID = 0;
    quint64 llValue1 = 0;
    QString strText1;
    quint64 llValue2 = 0;
    bool bIsChecked = true;
    QString strText2;
    QString strText3;
    QString strText4;
    QString strText5;
    quint64 llValue3 = 0;
    QString strText6;
    QVector<KIK_SMS_INFO> vMessage;
};

// One item of a WeChat link or app message; owned by its message.
struct WeChatSMSXml
{
    QString strText1;   // title
    int nValue1 = 0;
    QString strText2;   // web address
    QString strText3;
    QString strText4;
    QString strText5;
    QString strText6;   // description
    QString strText7;   // extra line (app messages of type 90049)
};

// A WeChat message. Heap object, never copied; deleted through the virtual
// destructor by the WeChat loader only.
class WeChatSMSBase
{
public:
    WeChatSMSBase() = default;
    virtual ~WeChatSMSBase();
    WeChatSMSBase(const WeChatSMSBase&) = delete;
    WeChatSMSBase& operator=(const WeChatSMSBase&) = delete;

    quint64 nID = 0;
    int nIsAccept = 0;   // 1 received, 0 sent
    int nMsgType = 0;
    int nIndex = 0;
    bool bIsDeleted = false;
    bool bIsChecked = true;
    qint64 llTime = 0;
    QString strDate;
    QString strText1;   // web address of an emoji picture
    QString strText2;   // local file of the downloaded emoji picture (the program writes it)
    qint64 llValue1 = 0;
    QString strText3;   // transfer note, shown after the description
    QString strText4;
    QString strText5;
    QString strText6;
    QString strText7;   // file name of a file or video, with its extension
};

// The message class the loader creates; owns the items of vXml.
class WeChatSMSInfo : public WeChatSMSBase
{
public:
    WeChatSMSInfo() = default;
    ~WeChatSMSInfo() override;

    QString strContent;
    QString strText8;   // local media file (picture, video, file)
    QString strText9;   // local thumbnail
    std::vector<WeChatSMSXml*> vXml;
};

// A WeChat conversation. Heap object; it does not own its messages.
struct WeChatSession
{
    quint64 nAccountID = 0;
    quint64 nID = 0;
    QString strName;    // the conversation's key
    int nValue1 = 0;
    // Set when any of its messages is selected; the erase of the conversation
    // takes its selected messages only.
    bool bIsChecked = true;
    QString strText1;   // display name
    QString strText2;   // the partner's user name
    QString strText3;
    QString strText4;   // web address of the avatar
    QString strText5;   // local file of the downloaded avatar (the program writes it)
    QVector<WeChatSMSBase*> vWeChatMsgs;   // newest first
};

struct WeChatAccount
{
    quint64 nAccountID = 0;   // the driver's account object; groups the erase ids
    QVector<WeChatSession*> vSession;
};

struct WeChatAttachmentAccount
{
    quint64 nAccountID = 0;
    int nValue1 = 0;   // position in the driver's account list
    QList<quint64> obLAttachmentID;
};
