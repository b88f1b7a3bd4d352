/*
 * Turns a byte count into text by repeated division through CommonTools; the number of divisions
 * then picks the unit word.
 */
#include "OneKeySizeText.h"

#include "CommonTools.h"

#include <QCoreApplication>

int OneKeySizeText::Divide(const double& value, const double& base, double& result)
{
    // DivideSize gets its input through result, so value must be copied in first.
    result = value;
    return CommonTools::DivideSize(result, base);
}

QString OneKeySizeText::Unit(const char* context, int divisions)
{
    return QCoreApplication::translate(context, CommonTools::SizeUnit(divisions));
}

QString OneKeySizeText::Format(const char* context, quint64 bytes)
{
    double value = 0;
    const int divisions = Divide(double(bytes), 1024.0, value);
    return QString::number(value, 'f', 2) + Unit(context, divisions);
}
