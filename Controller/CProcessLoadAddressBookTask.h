/*
 * Adds just a constructor to the load run in CProcessLoadDataTask.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadAddressBookTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadAddressBookTask(Complete complete);
};
