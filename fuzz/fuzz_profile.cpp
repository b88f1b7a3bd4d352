// Feeds arbitrary bytes to the simulated driver's device-profile reader.

#include "DeviceProfile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kvsim::DeviceProfile profile;
    QString error;
    if (!profile.parse(QByteArray(reinterpret_cast<const char*>(data), int(size)), &error) && error.isEmpty())
        __builtin_trap(); // a refused profile always says why
    return 0;
}
