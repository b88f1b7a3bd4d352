/*
 * Remembers each number's result, misses included, so repeated numbers cost one search; a name
 * added later is not picked up.
 */
#include "CContactNameCache.h"

#include "CGlobalData.h"

QString CContactNameCache::NameOf(const QString& number)
{
    auto found = m_obNames.constFind(number);
    if (found != m_obNames.constEnd())
        return found.value();
    QString name = CGlobalData::GetInstance()->m_obAddressBook.GetMatchedContactName(number);
    if (name.isEmpty())
        name = number;
    m_obNames.insert(number, name);
    return name;
}
