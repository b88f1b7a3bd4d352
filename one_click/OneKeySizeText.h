#pragma once

#include <QString>

// The one-click size text for widgets that translate the unit words in their
// own context: the count divided by 1024 while above 1024, two decimals,
// then the unit picked by the number of divisions (0 Byte, 1 KB, 2 MB, 3 or
// more GB).
namespace OneKeySizeText
{
// Divides value by base while it is above 1024; returns the divisions.
int Divide(const double& value, const double& base, double& result);
// The unit word of a number of divisions, translated in context.
QString Unit(const char* context, int divisions);
// The whole size text, units translated in context.
QString Format(const char* context, quint64 bytes);
} // namespace OneKeySizeText
