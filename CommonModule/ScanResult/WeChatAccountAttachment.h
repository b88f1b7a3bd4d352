#pragma once

#include "ScanRecords.h"

#include <QList>
#include <QtGlobal>

// The attachments of one WeChat account, converted for the photo grid.
struct WeChatAccountAttachment
{
    int nIndex = 0;            // the account's place among the accounts kept
    quint64 nAccountID = 0;    // the driver's account object
    QList<PHOTO_INFO> obLPhotoInfo;
};
