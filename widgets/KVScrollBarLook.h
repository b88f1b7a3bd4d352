#pragma once

#include <QString>

class QAbstractScrollArea;

// The two thin scroll bar looks of the kit's lists, as style sheets.
class KVScrollBarLook
{
public:
    static constexpr int MinimumHandle = 30;

    static QString Grey();
    static QString Silver();
    // Keeps the vertical handle of `area` at least MinimumHandle px long,
    // however long the list, so it can be seen and dragged. Set on the
    // bar's container: the bar keeps the look set on it.
    static void KeepHandleLength(QAbstractScrollArea* area);
};
