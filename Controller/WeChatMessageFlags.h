#pragma once

#include <QVector>
#include <QtGlobal>

// Writes the selected flag of the driver's WeChat messages, the flag the
// erase of a conversation reads: the driver looks every handle up among the
// messages of its last load and ignores (and traces) any other, so a handle
// the program holds is never used as an address here. GUI thread.
class WeChatMessageFlags
{
public:
    // accountId: WeChatAccount::nAccountID; ids: message handles (nID) of that
    // account, 0 skipped. The number of flags set; 0 without a device or when
    // the account is not one of the device's.
    static int Set(quint64 accountId, const QVector<quint64>& ids, bool checked);
};
