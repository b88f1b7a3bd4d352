#pragma once

// Marks the functions the driver library exports.
#if defined(KVDRIVER_BUILDING)
#define KVDRIVER_API __attribute__((visibility("default")))
#else
#define KVDRIVER_API
#endif
