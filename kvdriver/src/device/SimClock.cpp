/*
 * Scales the profile's durations and supplies a steady millisecond clock. now() itself is not
 * scaled, so a deadline is now() plus scaled(ms).
 */
#include "SimClock.h"

#include <QByteArray>
#include <QtGlobal>

#include <chrono>
#include <cmath>
#include <thread>

namespace kvsim
{
namespace {
double readScale()
{
    bool ok = false;
    const double value = qgetenv("TIDRA_TIME_SCALE").toDouble(&ok);
    // Zero, negative and infinite factors fall back to 1.0, like text that is no number.
    return (ok && value > 0.0 && std::isfinite(value)) ? value : 1.0;
}

const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();
} // namespace

double SimClock::scale()
{
    static const double value = readScale();
    return value;
}

std::int64_t SimClock::scaled(std::int64_t ms)
{
    if (ms <= 0)
        return 0;
    const double result = std::round(double(ms) * scale());
    // At scale 0.01, 1000 ms become 10, while 5 ms would round to 0 and become 1.
    return result < 1.0 ? 1 : std::int64_t(result);
}

std::int64_t SimClock::now()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now() - g_start).count();
}

void SimClock::sleepScaled(std::int64_t ms)
{
    const std::int64_t wait = scaled(ms);
    if (wait > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
}
} // namespace kvsim
