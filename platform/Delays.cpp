/*
 * Stretches or shortens delays by one process-wide factor, held in an atomic so threads can read
 * it while it changes.
 */
#include "Delays.h"

#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <cmath>

namespace {
double readScaleFromEnvironment()
{
    const QByteArray text = qgetenv("TIDRA_TIME_SCALE");
    bool ok = false;
    const double value = text.toDouble(&ok);
    return (ok && value > 0.0 && std::isfinite(value)) ? value : 1.0;
}

std::atomic<double>& scaleValue()
{
    // Created on first use, so the environment is read once and a later setScale overrides it.
    static std::atomic<double> value(readScaleFromEnvironment());
    return value;
}
} // namespace

int Delays::scaled(int ms)
{
    if (ms <= 0)
        return ms;
    const double result = std::round(ms * scale());
    // At a scale of 0.001, 200 ms gives 0.2, which rounds to 0 and is raised to 1; a positive
    // delay thus never becomes zero.
    if (result < 1.0)
        return 1;
    if (result > 2147483647.0)
        return 2147483647;
    return static_cast<int>(result);
}

double Delays::scale()
{
    return scaleValue().load();
}

void Delays::setScale(double factor)
{
    // An unusable factor is ignored and the earlier scale stays.
    if (factor > 0.0 && std::isfinite(factor))
        scaleValue().store(factor);
}
