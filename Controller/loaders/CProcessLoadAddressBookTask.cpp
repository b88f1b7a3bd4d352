/*
 * Reads the backup's contacts into the shared address book unless they are already there. The
 * loaded flag decides this both for a task run on its own and for LoadOnce, which runs a temporary
 * task inside another load. A walk cut short returns before SetContacts, so partial contacts are
 * not marked as loaded.
 */
#include "CProcessLoadAddressBookTask.h"

#include "CGlobalData.h"
#include "RecordData.h"

CProcessLoadAddressBookTask::CProcessLoadAddressBookTask(Complete complete)
    : CProcessLoadDataTask("CProcessLoadAddressBookTask", complete)
{
}

void CProcessLoadAddressBookTask::ProcessTask()
{
    // The contacts of this backup are already there: only report them.
    if (CGlobalData::GetInstance()->m_obAddressBook.m_bIsLoaded.load()) {
        if (m_pfnComplete && !Cancelled())
            m_pfnComplete();
        return;
    }
    CProcessLoadDataTask::ProcessTask();
}

bool CProcessLoadAddressBookTask::LoadOnce(const CProcessLoadDataTask* caller)
{
    if (CGlobalData::GetInstance()->m_obAddressBook.m_bIsLoaded.load())
        return true;
    // No completion function is given, so this nested load announces nothing; the caller goes on
    // once it returns.
    CProcessLoadAddressBookTask loader(nullptr);
    if (caller)
        loader.JoinRun(caller->RunNumber());
    loader.ProcessTask();
    return !loader.Cancelled();
}

void CProcessLoadAddressBookTask::Clear()
{
    CGlobalData::Update([](CGlobalData& data) { data.m_obAddressBook.m_obLContactInfo.clear(); });
}

bool CProcessLoadAddressBookTask::Load(IBackupDataManager* backup)
{
    QList<CONTACT_INFO> contacts;
    // Without a contact manager the list stays empty and still counts as loaded.
    if (IContactManager* manager = OpenCategory(backup, &IBackupDataManager::GetContactManager)) {
        const bool complete = Walk(manager->GetCount(), true, [&](int i) {
            const CContact* item = manager->GetItem(i);
            if (!item)
                return;
            CONTACT_INFO contact;
            const QString first = Text(item->strFirstName);
            const QString second = Text(item->strLastName);
            // The space goes in only between two names, so a contact with just one gets no stray
            // blank.
            if (!first.isEmpty() && !second.isEmpty())
                contact.strName = first + QLatin1Char(' ') + second;
            else
                contact.strName = first.isEmpty() ? second : first;
            contact.bIsDeleted = item->nIsDeleted != 0;
            contact.strText1 = Text(item->strText1);
            for (const CContactPhone* phone : item->vPhones) {
                if (!phone)
                    continue;
                QString number = Text(phone->strNumber);
                // Takes out no-break spaces, spaces and hyphens, so 555 01-23 becomes 5550123;
                // other signs such as brackets stay.
                number.remove(QChar(0x00A0));
                number.remove(QLatin1Char(' '));
                number.remove(QLatin1Char('-'));
                contact.obLPhoneNumber.append(number);
            }
            contacts.append(contact);
        });
        if (!complete)
            return false;
    }
    // Also marks this backup's contacts as loaded.
    CGlobalData::GetInstance()->m_obAddressBook.SetContacts(contacts);
    return true;
}
