#include "CAddressBookManager.h"

#include "CGlobalData.h"

#include <QMutexLocker>

namespace {
// The number as the contact loader stores numbers: without no-break spaces,
// blanks and hyphens.
QString bareNumber(QString number)
{
    number.remove(QChar(0x00A0));
    number.remove(QLatin1Char(' '));
    number.remove(QLatin1Char('-'));
    return number;
}

// Equal strings always match; a containment match either way round needs the
// shorter one to have at least six characters.
bool numbersMatch(const QString& number, const QString& stored)
{
    if (stored.isEmpty())
        return false;
    if (stored.length() < number.length())
        return stored.length() > 5 && number.contains(stored);
    return stored.contains(number) && (number.length() > 5 || stored == number);
}
} // namespace

QString CAddressBookManager::GetMatchedContactName(const QString& strNumber) const
{
    QList<CONTACT_INFO> contacts;
    {
        QMutexLocker lock(&m_obMatchLock);
        contacts = m_obLMatchContacts;
    }
    const QString number = bareNumber(strNumber);
    for (const CONTACT_INFO& contact : qAsConst(contacts)) {
        for (const QString& stored : contact.obLPhoneNumber) {
            if (numbersMatch(number, stored))
                return contact.strName;
        }
    }
    return QString();
}

void CAddressBookManager::SetContacts(const QList<CONTACT_INFO>& contacts)
{
    {
        QMutexLocker lock(&m_obMatchLock);
        m_obLMatchContacts = contacts;
    }
    m_bIsLoaded = true;
    CAddressBookManager* book = this;
    CGlobalData::Update([book, contacts](CGlobalData&) { book->m_obLContactInfo = contacts; });
}
