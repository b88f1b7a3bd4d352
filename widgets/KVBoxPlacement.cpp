/*
 * Centres a box over its parent's window by comparing their frame rectangles.
 */
#include "KVBoxPlacement.h"

#include <QWidget>

void KVBoxPlacement::CentreOnWindow(QWidget* box)
{
    if (!box || !box->isWindow() || !box->parentWidget())
        return;
    const QWidget* window = box->parentWidget()->window();
    if (!window || window == box)
        return;
    const QRect under = window->frameGeometry();
    const QSize size = box->frameGeometry().size();
    // The offset may be negative: a 500 wide box over a 400 wide window at x = 100 lands at 50.
    box->move(under.x() + (under.width() - size.width()) / 2, under.y() + (under.height() - size.height()) / 2);
}
