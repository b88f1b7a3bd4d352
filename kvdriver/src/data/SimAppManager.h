#pragma once

#include "Cleaners.h"

namespace kvsim
{
class DataServices;

// The apps installed on the device.
class SimAppManager : public IAppManager
{
public:
    explicit SimAppManager(DataServices* services);
    virtual ~SimAppManager() = default;

    ITask* ScanApps(CCallBack* callback) override;
    // One report: 14 with the app's record in data (its sizes as the device
    // had them), or 3 with -2 when no app has that identifier.
    ITask* UninstallApp(CCallBack* callback, const CScanAppInfo* app) override;

private:
    DataServices* m_services;
};
} // namespace kvsim
