/*
 * Lists the apps in the device's data model and removes one on request, both as tasks obtained
 * from DataServices. UninstallApp pauses for the profile's item time, checks for a configured
 * failure, then edits the model, and each of these paths ends the operation with one report. Scans
 * and successful removals share appInfo, so they fill the same fields.
 */
#include "SimAppManager.h"

#include "DataServices.h"
#include "DriverRecords.h"
#include "SimDevice.h"

namespace kvsim
{
namespace {
const qint64 kErrorNoSuchApp = -2;

CScanAppInfo appInfo(const AppRec& app)
{
    CScanAppInfo info;
    info.strAppId = app.id;
    info.strAppName = app.name;
    info.strVersion = app.version;
    info.llAppSize = app.appSize;
    info.llDataSize = app.dataSize;
    return info;
}
} // namespace

SimAppManager::SimAppManager(DataServices* services) : m_services(services)
{
}

ITask* SimAppManager::ScanApps(CCallBack* callback)
{
    return m_services->scanTask<CScanAppInfo>(QStringLiteral("apps"), callback, [](const DataModel& model) {
        std::vector<CScanAppInfo> found;
        for (const AppRec& app : model.apps.items)
            found.push_back(appInfo(app));
        return found;
    });
}

ITask* SimAppManager::UninstallApp(CCallBack* callback, const CScanAppInfo* app)
{
    // The task keeps its own copy, so it does not depend on the caller's record. A null app
    // becomes a default record.
    const CScanAppInfo request = app ? *app : CScanAppInfo();
    return m_services->makeOperation(QStringLiteral("UninstallApp"), callback, [request](DataOperation& op) {
        SimDevice* device = op.device();
        if (!op.pause(device->data().model().oneClick.itemMs)) {
            CScanAppInfo copy = request;
            op.end(eNotifyFailed, static_cast<unsigned long long>(qint64(kErrorDeviceGone)), 0, &copy);
            return;
        }
        // A removal the profile makes fail leaves the app where it is.
        const QMap<QString, qint64>& failures = device->data().model().oneClick.removalFailures;
        const QString id = QString::fromStdString(request.strAppId);
        // This comes before the search, so a configured failure is reported even for an app that
        // is not installed.
        if (failures.contains(id)) {
            CScanAppInfo copy = request;
            op.end(eNotifyFailed, static_cast<unsigned long long>(failures.value(id)), 0, &copy);
            return;
        }
        bool found = false;
        AppRec removed;
        device->changeData([&](DeviceData& d, qint64& usedBytes) {
            auto& apps = d.edit().apps.items;
            for (auto it = apps.begin(); it != apps.end(); ++it) {
                if (it->id == request.strAppId) {
                    // The record is copied before erase, which invalidates the iterator; the loop
                    // must stop there too.
                    removed = *it;
                    found = true;
                    apps.erase(it);
                    // Negative sizes count as 0: sizes of -1 and 500 take 500 off usedBytes.
                    usedBytes -= qMax<qint64>(0, removed.appSize) + qMax<qint64>(0, removed.dataSize);
                    break;
                }
            }
        });
        if (!found) {
            CScanAppInfo copy = request;
            // The cast turns -2 into 18446744073709551614, so a receiver must read it as signed to
            // get -2 back.
            op.end(eNotifyFailed, static_cast<unsigned long long>(kErrorNoSuchApp), 0, &copy);
            return;
        }
        CScanAppInfo info = appInfo(removed);
        op.end(eNotifyFinished, 0, 0, &info);
    });
}
} // namespace kvsim
