#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs other programs, always with their arguments apart and never through a
// shell. Tests replace the instance with a recording one (setInstance) to see
// what would have been started.
class ProcessRunner
{
public:
    virtual ~ProcessRunner();

    // Runs the program and waits for it; returns its exit code, or -1 when it
    // could not be started or did not end within timeoutMs. Its standard
    // output goes to *output when given.
    virtual int run(const QString& program, const QStringList& arguments,
                    QByteArray* output = nullptr, int timeoutMs = 30000);
    // Starts the program without waiting for it.
    virtual bool startDetached(const QString& program, const QStringList& arguments);

    // Starts a helper program that lies beside the executable (such as
    // "purgedir"), detached, without arguments.
    bool startHelper(const QString& name);

    static ProcessRunner* instance();
    // Not owned; null restores the real runner.
    static void setInstance(ProcessRunner* runner);
};
