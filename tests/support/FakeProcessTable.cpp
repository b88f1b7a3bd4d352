/*
 * Plays a process list from memory and registers itself as the ProcessTable instance for its
 * lifetime, with one mutex guarding both the processes and the recorded signals.
 */
#include "FakeProcessTable.h"

#include <QFileInfo>
#include <QMutexLocker>

#include <csignal>

FakeProcessTable::FakeProcessTable()
{
    ProcessTable::setInstance(this);
}

FakeProcessTable::~FakeProcessTable()
{
    ProcessTable::setInstance(nullptr);
}

QList<ProcessInfo> FakeProcessTable::processes()
{
    QMutexLocker lock(&m_mutex);
    return m_processes;
}

QList<ProcessInfo> FakeProcessTable::processesOf(const QString& executablePath)
{
    QList<ProcessInfo> running;
    // Loops over the copy from processes(), which takes the lock itself; holding the non-recursive
    // mutex here would deadlock.
    for (const ProcessInfo& process : processes()) {
        if (process.executablePath == executablePath)
            running.append(process);
    }
    return running;
}

bool FakeProcessTable::sendSignal(qint64 pid, int signalNumber)
{
    QMutexLocker lock(&m_mutex);
    // Recorded before the search, so signals to unknown pids are kept too, though the call returns
    // false.
    m_signals.append({pid, signalNumber});
    for (int i = 0; i < m_processes.size(); ++i) {
        if (m_processes.at(i).pid == pid) {
            if (signalNumber == SIGKILL)
                m_processes.removeAt(i);
            return true;
        }
    }
    return false;
}

void FakeProcessTable::addProcess(qint64 pid, const QString& executablePath)
{
    QMutexLocker lock(&m_mutex);
    m_processes.append({pid, QFileInfo(executablePath).fileName(), executablePath});
}

QList<QPair<qint64, int>> FakeProcessTable::signalsSent() const
{
    QMutexLocker lock(&m_mutex);
    return m_signals;
}
