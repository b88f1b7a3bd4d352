/*
 * Publishes each contact list twice: as a read-only number index for lookups from other threads,
 * and as the plain list handed on through CGlobalData::Update.
 */
#include "CAddressBookManager.h"

#include "CContactNumberIndex.h"
#include "CGlobalData.h"

#include <QMutexLocker>

QString CAddressBookManager::GetMatchedContactName(const QString& strNumber) const
{
    std::shared_ptr<const CContactNumberIndex> index;
    {
        QMutexLocker lock(&m_obMatchLock);
        // The shared copy keeps this index alive while it is searched outside the lock, even if
        // SetContacts replaces it meanwhile.
        index = m_pMatchIndex;
    }
    if (!index)
        return QString();
    return index->NameOf(CContactNumberIndex::BareNumber(strNumber));
}

void CAddressBookManager::SetContacts(const QList<CONTACT_INFO>& contacts)
{
    // Built before locking, so lookups do not wait for the indexing.
    auto index = std::make_shared<const CContactNumberIndex>(contacts);
    {
        QMutexLocker lock(&m_obMatchLock);
        m_pMatchIndex = std::move(index);
    }
    m_bIsLoaded = true;
    CAddressBookManager* book = this;
    CGlobalData::Update([book, contacts](CGlobalData&) { book->m_obLContactInfo = contacts; });
}
