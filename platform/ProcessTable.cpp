#include "ProcessTable.h"

#include "ProcessRunner.h"

#include <QAtomicPointer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <signal.h>
#include <sys/types.h>

namespace {
QAtomicPointer<ProcessTable> g_custom;

QString readFirstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(file.readLine()).trimmed();
}
} // namespace

ProcessTable::~ProcessTable() = default;

QList<ProcessInfo> ProcessTable::processes()
{
    QList<ProcessInfo> result;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        ProcessInfo info;
        info.pid = pid;
        const QString base = QStringLiteral("/proc/") + entry;
        info.executablePath = QFileInfo(base + QStringLiteral("/exe")).symLinkTarget();
        if (info.executablePath.isEmpty()) {
            QFile cmdline(base + QStringLiteral("/cmdline"));
            if (cmdline.open(QIODevice::ReadOnly))
                info.executablePath = QString::fromLocal8Bit(cmdline.readAll().split('\0').value(0));
        }
        info.name = info.executablePath.isEmpty() ? readFirstLine(base + QStringLiteral("/comm"))
                                                  : QFileInfo(info.executablePath).fileName();
        result.append(info);
    }
    return result;
}

bool ProcessTable::sendSignal(qint64 pid, int signalNumber)
{
    if (pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), signalNumber) == 0;
}

int ProcessTable::killByExactName(const QString& name)
{
    if (name.isEmpty())
        return -1;
    return ProcessRunner::instance()->run(QStringLiteral("pkill"), {QStringLiteral("-x"), name});
}

ProcessTable* ProcessTable::instance()
{
    static ProcessTable real;
    ProcessTable* custom = g_custom.loadAcquire();
    return custom ? custom : &real;
}

void ProcessTable::setInstance(ProcessTable* table)
{
    g_custom.storeRelease(table);
}
