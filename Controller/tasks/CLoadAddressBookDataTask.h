/*
 * Address book load, with no filter by erase type.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadAddressBookDataTask : public CLoadDataTask
{
public:
    explicit CLoadAddressBookDataTask(Complete complete);
};
