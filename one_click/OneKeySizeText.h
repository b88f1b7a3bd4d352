#pragma once

#include <QString>

// The one-click size text for widgets that translate the unit words in their
// own context: the rule of CommonTools::GetSizeText (Byte to TB) with two
// decimals.
namespace OneKeySizeText
{
// Divides value by base as the size text does; returns the divisions.
int Divide(const double& value, const double& base, double& result);
// The unit word of a number of divisions, translated in context.
QString Unit(const char* context, int divisions);
// The whole size text, units translated in context.
QString Format(const char* context, quint64 bytes);
} // namespace OneKeySizeText
