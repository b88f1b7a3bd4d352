/*
 * Polls the process table, kills the first process listed for the iTunes path and calls the
 * callback, then stays quiet until m_bNotified is cleared again. closeThread only changes a flag,
 * so a sleeping thread ends after its sleep.
 */
#include "CheckItunesThread.h"
#include "LogCategories.h"

#include "Delays.h"
#include "ProcessTable.h"

#include <QDebug>

#include <algorithm>
#include <csignal>

std::atomic<int> g_nItunesCheckCount{0};

const char* const CheckItunesThread::kItunesPath = "/Applications/iTunes.app/Contents/MacOS/iTunes";

CheckItunesThread::CheckItunesThread(void (*callback)(), QObject* parent)
    : QThread(parent)
    , m_pfnCallBack(callback)
    , m_bRun(true)
    , m_bNotified(false)
{
}

void CheckItunesThread::closeThread(bool close)
{
    m_bRun.store(!close);
    qCDebug(lcController) << "closeThread";
}

void CheckItunesThread::run()
{
    while (m_bRun.load()) {
        const int rounds = g_nItunesCheckCount.load();
        // Counts 0 to 18 take nineteen rounds and leave 19; the twentieth round sets 0 and
        // re-opens the notice, while killing goes on in every round.
        if (rounds >= 19) {
            g_nItunesCheckCount.store(0);
            m_bNotified = false;
        } else {
            g_nItunesCheckCount.store(rounds + 1);
        }
        // Listing the processes costs; a small time scale must not make it a busy loop.
        const int period = std::max(Delays::scaled(Delays::ItunesCheck), int(Delays::PollFloor));
        QThread::msleep(static_cast<unsigned long>(period));
        // Read again so that a close during the sleep skips the check.
        if (!m_bRun.load())
            break;
        CheckItunesSoftIsRunning();
    }
}

bool CheckItunesThread::CheckItunesSoftIsRunning()
{
    ProcessTable* table = ProcessTable::instance();
    bool killed = false;
    const QString path = QString::fromLatin1(kItunesPath);
    for (const ProcessInfo& process : table->processesOf(path)) {
        // For a POSIX kill a pid of 0 or less means a process group, so no signal is sent, yet the
        // entry still counts as found.
        if (process.pid > 0)
            table->sendSignal(process.pid, SIGKILL);
        killed = true;
        break;
    }
    if (killed && !m_bNotified) {
        m_bNotified = true;
        if (m_pfnCallBack)
            m_pfnCallBack();
    }
    return killed;
}
