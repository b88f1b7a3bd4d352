#pragma once

#include <QString>

// The macOS fonts the look names ("Avenir", "Segoe UI", "Lucida Grande") are
// mapped to an installed sans-serif family, so layouts stay close.
class FontSubstitution
{
public:
    static void install();
    // The family the named fonts resolve to on this machine.
    static QString substituteFamily();
};
