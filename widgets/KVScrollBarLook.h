#pragma once

#include <QString>

// The two thin scroll bar looks of the kit's lists, as style sheets.
class KVScrollBarLook
{
public:
    static QString Grey();
    static QString Silver();
};
