#include "IDeviceManager.h"
#include "KvDriverTesting.h"

namespace {
class EmptyDeviceManager : public IDeviceManager
{
public:
    int SetDeviceConnectCallBack(CDeviceConnectCallBack*, void*) override { return 0; }
};
} // namespace

int CreateDeviceManager(IDeviceManager** out)
{
    static EmptyDeviceManager manager;
    if (out)
        *out = &manager;
    return 0;
}

int GetiOSScrubkitDevice(IPhoneScrubkit** out, IBaseDevice*)
{
    if (out)
        *out = nullptr;
    return -1;
}

namespace KvDriverTesting
{
bool reset(const std::string&) { return true; }
std::string lastError() { return std::string(); }
int deviceCount() { return 0; }
IBaseDevice* device(int) { return nullptr; }
void plug(int) {}
void unplug(int) {}
void lock(int) {}
void unlock(int) {}
std::vector<std::string> trace() { return {}; }
void clearTrace() {}
} // namespace KvDriverTesting
