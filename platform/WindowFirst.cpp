/*
 * Lowers the calling thread's priority once and reads back its nice value.
 */
#include "WindowFirst.h"

#include <QThread>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {
const int kBackgroundNice = 10;
} // namespace

void WindowFirst::LowerThisThread()
{
    static thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    QThread::currentThread()->setPriority(QThread::LowPriority);
#ifdef Q_OS_LINUX
    // Linux keeps a nice value per thread, so passing the thread id limits the change to the
    // caller.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), kBackgroundNice);
#endif
}

int WindowFirst::NiceOfThisThread()
{
#ifdef Q_OS_LINUX
    return getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
#else
    return 0;
#endif
}
