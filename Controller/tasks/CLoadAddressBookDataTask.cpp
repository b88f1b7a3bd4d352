/*
 * Hands the address book loader to BindLoader, which checks the device.
 */
#include "CLoadAddressBookDataTask.h"

#include "CProcessLoadAddressBookTask.h"

CLoadAddressBookDataTask::CLoadAddressBookDataTask(Complete complete)
{
    BindLoader<CProcessLoadAddressBookTask>(complete);
}
