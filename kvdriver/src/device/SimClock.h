#pragma once

#include <cstdint>

namespace kvsim
{
// Simulated time: every profile duration is multiplied by the factor in
// TIDRA_TIME_SCALE (read once; 1 when unset or invalid).
class SimClock
{
public:
    static double scale();
    // ms scaled, never below 1 for a positive ms; 0 or less stays 0.
    static std::int64_t scaled(std::int64_t ms);
    // Milliseconds since the library was loaded (steady clock).
    static std::int64_t now();
    // Sleeps for the scaled duration of ms.
    static void sleepScaled(std::int64_t ms);
};
} // namespace kvsim
