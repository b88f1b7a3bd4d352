#pragma once

#include "ScanRecords.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>

class CContactNumberIndex;

// The contacts of the current backup and the matching of phone numbers
// against them.
//
// m_obLContactInfo is GUI-thread data like every list of the store. The
// contact loader hands its list over with SetContacts, which also builds a
// number index, kept under a lock, for GetMatchedContactName on the worker
// thread.
class CAddressBookManager
{
public:
    CAddressBookManager() = default;
    CAddressBookManager(const CAddressBookManager&) = delete;
    CAddressBookManager& operator=(const CAddressBookManager&) = delete;

    // The name of the first contact with a number matching strNumber, or an
    // empty string. Any thread; searches the contacts last given to
    // SetContacts.
    QString GetMatchedContactName(const QString& strNumber) const;

    // Any thread: the contacts for matching from now on, the list handed
    // over to m_obLContactInfo (CGlobalData::Update), and the loaded flag set.
    // Used on the store's own instance, which outlives the hand-over.
    void SetContacts(const QList<CONTACT_INFO>& contacts);

    std::atomic<bool> m_bIsLoaded{false};
    QList<CONTACT_INFO> m_obLContactInfo;

private:
    mutable QMutex m_obMatchLock;
    std::shared_ptr<const CContactNumberIndex> m_pMatchIndex;
};
