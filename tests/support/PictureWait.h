#pragma once

#include "ImageGraphicsItem.h"
#include "ImageListGraphicsView.h"
#include "PictureBudget.h"

#include <QObject>
#include <QTest>

#include <algorithm>

// Waits until every picture decode asked for before the call has reached
// its widget: the decodes run one after another, and their results come
// in the order they were asked for. False on time-out.
inline bool waitForPictureDecodes(int timeoutMs = 60000)
{
    QObject context;
    bool done = false;
    PictureBudget::ReadLater(QString(), QSize(1, 1), &context, [&done](const QImage&) { done = true; });
    return QTest::qWaitFor([&done] { return done; }, timeoutMs);
}

// Waits until every tile in sight of the photo grid has its thumbnail (or
// its failure): a tile asks for it when painted, so the grid is painted
// until then. False on time-out.
inline bool waitForTilesInSight(ImageListGraphicsView* grid, int timeoutMs = 60000)
{
    return QTest::qWaitFor([grid] {
        grid->viewport()->repaint();
        const QList<QGraphicsItem*> inSight = grid->items(grid->viewport()->rect());
        return std::all_of(inSight.cbegin(), inSight.cend(), [](QGraphicsItem* item) {
            auto* tile = dynamic_cast<ImageGraphicsItem*>(item);
            return !tile || tile->hasPixmap() || tile->isLoadFailed();
        });
    }, timeoutMs);
}
