#pragma once

#include "ProcessTable.h"

#include <QMutex>
#include <QPair>

// A process list played by the test; signals are recorded, and a process
// that receives SIGKILL leaves the list. Installs itself while it lives.
class FakeProcessTable : public ProcessTable
{
public:
    FakeProcessTable();
    ~FakeProcessTable() override;

    QList<ProcessInfo> processes() override;
    // The played processes of that path (no file needed).
    QList<ProcessInfo> processesOf(const QString& executablePath) override;
    bool sendSignal(qint64 pid, int signalNumber) override;

    void addProcess(qint64 pid, const QString& executablePath);
    QList<QPair<qint64, int>> signalsSent() const;

private:
    mutable QMutex m_mutex;
    QList<ProcessInfo> m_processes;
    QList<QPair<qint64, int>> m_signals;
};
