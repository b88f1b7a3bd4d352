/*
 * Runs as CProcessLoadDataTask does, with the default type eEraseTypePrivate.
 */
#include "CProcessLoadAddressBookTask.h"

CProcessLoadAddressBookTask::CProcessLoadAddressBookTask(Complete complete)
    : CProcessLoadDataTask("CProcessLoadAddressBookTask", complete)
{
}
