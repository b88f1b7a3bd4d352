/*
 * Starts an app scan whose callback is given the app names to measure.
 */
#include "CLoadAppSizeTask.h"

#include "CCtrlLoadAppSizeCallback.h"
#include "CGlobalData.h"
#include "kvdriver.h"

CLoadAppSizeTask::CLoadAppSizeTask(const QStringList& appNames, void (*complete)())
{
    // Cleared before the device check, so sizes from an earlier run never outlive a new request.
    CGlobalData::Update([](CGlobalData& store) { store.m_obMapAppDataSize.clear(); });
    auto* callback = AdoptCallback(new CCtrlLoadAppSizeCallback(appNames, complete));
    IPhoneScrubkit* device = CurrentDevice();
    IAppManager* apps = nullptr;
    if (device)
        device->GetAppManager(&apps);
    if (apps)
        BindITask(apps->ScanApps(callback));
}
