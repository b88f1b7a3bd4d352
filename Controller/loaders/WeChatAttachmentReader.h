#pragma once

#include <QString>
#include <QtGlobal>

// What a page reads of the driver's WeChat message behind an attachment
// handle (an entry of WeChatAttachmentAccount::obLAttachmentID).
struct WeChatAttachmentMessage
{
    int nMsgType = 0;
    qint64 llTime = 0;       // seconds since 2001-01-01
    QString strContent;
    QString strPath;         // the media file
    QString strSecondPath;   // its still picture
    QString strSuffix;
    bool bIsChecked = false;
    int nIsDeleted = 0;      // 1 deleted
};

class WeChatAttachmentReader
{
public:
    // The message of a handle the WeChat loader published; false for 0.
    static bool Read(quint64 handle, WeChatAttachmentMessage* out);
};
