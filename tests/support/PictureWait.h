#pragma once

#include "PictureBudget.h"

#include <QObject>
#include <QTest>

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
