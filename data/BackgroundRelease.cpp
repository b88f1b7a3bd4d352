#include "BackgroundRelease.h"

#include "WindowFirst.h"

#include <QThreadPool>

#include <atomic>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
std::atomic<int> g_nReleasing{0};
} // namespace

void BackgroundRelease::Start(std::function<void()> drop)
{
    ++g_nReleasing;
    QThreadPool::globalInstance()->start([drop = std::move(drop)]() mutable {
        WindowFirst::LowerThisThread();
        drop = nullptr;
#ifdef __GLIBC__
        // Pages freed in the middle of the heap stay with the process
        // otherwise.
        if (--g_nReleasing == 0)
            malloc_trim(0);
#else
        --g_nReleasing;
#endif
    });
}
