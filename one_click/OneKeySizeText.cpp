#include "OneKeySizeText.h"

#include <QCoreApplication>

int OneKeySizeText::Divide(const double& value, const double& base, double& result)
{
    result = value;
    int divisions = 0;
    while (result > 1024.0) {
        result /= base;
        ++divisions;
    }
    return divisions;
}

QString OneKeySizeText::Unit(const char* context, int divisions)
{
    switch (divisions) {
    case 0: return QCoreApplication::translate(context, "Byte");
    case 1: return QCoreApplication::translate(context, "KB");
    case 2: return QCoreApplication::translate(context, "MB");
    default: return QCoreApplication::translate(context, "GB");
    }
}

QString OneKeySizeText::Format(const char* context, quint64 bytes)
{
    double value = 0;
    const int divisions = Divide(double(bytes), 1024.0, value);
    return QString::number(value, 'f', 2) + Unit(context, divisions);
}
