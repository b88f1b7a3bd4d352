#pragma once

#include "CTask.h"
#include "CtrlTypes.h"
#include "kvdriver.h"

#include <QtGlobal>

#include <vector>

// Base of the category erase tasks: reaching a category manager of the
// current device's backup, and turning record ids back into driver items.
class CEraseDataTask : public CTask
{
public:
    using Complete = void (*)(int notify, int param);

protected:
    // The category's manager through the backup-data manager of the current
    // device; null when any step gives none.
    template <typename Manager>
    static Manager* CategoryManager(int (IBackupDataManager::*getter)(Manager**))
    {
        IPhoneScrubkit* device = CurrentDevice();
        if (!device)
            return nullptr;
        IBackupDataManager* backup = nullptr;
        device->GetBackupDataManager(&backup);
        if (!backup)
            return nullptr;
        Manager* manager = nullptr;
        (backup->*getter)(&manager);
        return manager;
    }

    // Each id is the address of the driver item it was read from.
    template <typename Item>
    static std::vector<Item*> ToItems(const std::vector<unsigned long long>& ids)
    {
        std::vector<Item*> items;
        items.reserve(ids.size());
        for (unsigned long long id : ids)
            items.push_back(reinterpret_cast<Item*>(static_cast<quintptr>(id)));
        return items;
    }
};
