#pragma once

#include <QList>
#include <QString>

// One running process as the process list shows it.
struct ProcessInfo
{
    qint64 pid = 0;
    QString name;           // the program's file name
    QString executablePath; // full path of the program, where known
};

// The process list and signals to processes. On Linux the list is read from
// /proc (what `ps -ax` shows on macOS: the pid and the program's path).
// Tests replace the instance to play a list of their own.
class ProcessTable
{
public:
    virtual ~ProcessTable();

    virtual QList<ProcessInfo> processes();
    // The processes running the program at executablePath. Without that file
    // there are none (a running program whose file was removed shows as
    // "<path> (deleted)"), and the list is not read.
    virtual QList<ProcessInfo> processesOf(const QString& executablePath);
    // Sends a signal (for example SIGKILL) to one process.
    virtual bool sendSignal(qint64 pid, int signalNumber);
    // Ends every process whose name is exactly `name` (pkill -x), through the
    // process runner, without waiting for it; false when pkill could not be
    // started.
    bool killByExactName(const QString& name);

    static ProcessTable* instance();
    // Not owned; null restores the real table.
    static void setInstance(ProcessTable* table);
};
