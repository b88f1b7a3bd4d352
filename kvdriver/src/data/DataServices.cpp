#include "DataServices.h"

namespace kvsim
{
DataServices::DataServices(SimDevice* device) : m_device(device)
{
}

IBackupDataManager* DataServices::backupDataManager()
{
    return nullptr;
}

IJunkCleaner* DataServices::junkCleaner(JunkKind)
{
    return nullptr;
}

IFileCleaner* DataServices::fileCleaner(FileKind)
{
    return nullptr;
}

IAppManager* DataServices::appManager()
{
    return nullptr;
}
} // namespace kvsim
