#include "BackgroundRelease.h"

#include <QThreadPool>

void BackgroundRelease::Start(std::function<void()> work)
{
    QThreadPool::globalInstance()->start(std::move(work));
}
