/*
 * Turns a nominal pause into a scaled one, using a factor parsed from the environment on the first
 * call and kept for the process.
 */
#include "CommandDelays.h"

#include <cmath>
#include <cstdlib>

namespace {

double readScale()
{
    const char* text = std::getenv("TIDRA_TIME_SCALE");
    if (!text || !*text)
        return 1.0;
    char* end = nullptr;
    const double scale = std::strtod(text, &end);
    if (end == text || !std::isfinite(scale) || scale < 0.0)
        return 1.0;
    return scale;
}

} // namespace

int CommandDelays::scaled(int ms)
{
    static const double scale = readScale();
    if (ms <= 0)
        return 0;
    const double value = std::ceil(ms * scale);
    if (value < 1.0)
        return 1;
    // Compared as a double, because casting a value beyond int's range is undefined.
    if (value > 2147483647.0)
        return 2147483647;
    return static_cast<int>(value);
}
