#include "ProcessRunner.h"

#include "AppPaths.h"

#include <QAtomicPointer>
#include <QProcess>

namespace {
QAtomicPointer<ProcessRunner> g_custom;
} // namespace

ProcessRunner::~ProcessRunner() = default;

int ProcessRunner::run(const QString& program, const QStringList& arguments, QByteArray* output, int timeoutMs)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    if (!process.waitForStarted(timeoutMs))
        return -1;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return -1;
    }
    if (output)
        *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

bool ProcessRunner::startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool ProcessRunner::startHelper(const QString& name)
{
    return startDetached(AppPaths::executableDir() + QLatin1Char('/') + name, QStringList());
}

ProcessRunner* ProcessRunner::instance()
{
    static ProcessRunner real;
    ProcessRunner* custom = g_custom.loadAcquire();
    return custom ? custom : &real;
}

void ProcessRunner::setInstance(ProcessRunner* runner)
{
    g_custom.storeRelease(runner);
}
