/*
 * Frees a WeChat message's items, even when deleted through its base.
 */
#include "MessageRecords.h"

WeChatSMSBase::~WeChatSMSBase() = default;

WeChatSMSInfo::~WeChatSMSInfo()
{
    for (WeChatSMSXml* item : vXml)
        delete item;
    vXml.clear();
}
