#pragma once

#include <QString>

// The base address of the update check ("https://host"). The program uses
// the one the build names (TIDRA_UPDATE_HOST); tests point it elsewhere with
// setBase, the test frame at a closed loopback port.
class UpdateService
{
public:
    static QString base();
    static void setBase(const QString& base);
};
