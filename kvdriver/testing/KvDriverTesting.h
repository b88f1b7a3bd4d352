#pragma once

// Control of the simulated driver for tests. The program never includes it.

#include "KvExport.h"

#include <string>
#include <vector>

class IBaseDevice;

namespace KvDriverTesting
{
// Drops every device and plays the profile at path instead (an empty path:
// the built-in demo device). Devices already handed out stay valid but are
// no longer reported. Returns false, with lastError() set, when the profile
// is missing or malformed; no device is played then.
KVDRIVER_API bool reset(const std::string& profilePath);

// The error of the last profile load, empty when it was read.
KVDRIVER_API std::string lastError();

// Devices of the profile, in profile order.
KVDRIVER_API int deviceCount();
KVDRIVER_API IBaseDevice* device(int index);

// Plugs or unplugs a device now (reported on the driver's thread).
KVDRIVER_API void plug(int index);
KVDRIVER_API void unplug(int index);
// Returns once every arrival and removal due by now (a plug, an unplug, the
// removal of a restart) has been told to the callback.
KVDRIVER_API void waitForDeviceEvents();

// Asks for, or drops, the device's passcode.
KVDRIVER_API void lock(int index);
KVDRIVER_API void unlock(int index);

// The user data the device holds now (records of every category, junk,
// apps), as compact JSON text; empty when it holds none.
KVDRIVER_API std::string userData(int index);

// Every driver call and every report since the last clearTrace(), one line
// each: the name followed by its arguments, separated by blanks.
KVDRIVER_API std::vector<std::string> trace();
KVDRIVER_API void clearTrace();

// The next operation report whose trace line (as trace() shows it) matches
// pattern, a regular expression, holds its operation once the program has
// heard it: the operation waits until release(), and the trace gets
// "Held " followed by that line. One report is held per call; reset()
// releases too. A device's removal can be held the same way before it is
// told, as "Removing dev<index>": its operations find it gone meanwhile.
KVDRIVER_API void holdAfter(const std::string& pattern);
KVDRIVER_API void release();
// Releases the held operation and arms holdAfter(pattern) in one step: the
// report that comes next cannot slip past before the pattern is armed.
KVDRIVER_API void releaseAndHoldAfter(const std::string& pattern);
} // namespace KvDriverTesting
