/*
 * Registers itself as the process runner, notes each call and answers with preset values.
 */
#include "RecordingProcessRunner.h"

RecordingProcessRunner::RecordingProcessRunner()
{
    ProcessRunner::setInstance(this);
}

RecordingProcessRunner::~RecordingProcessRunner()
{
    // Leaves null as the instance, not a runner set before this one.
    ProcessRunner::setInstance(nullptr);
}

int RecordingProcessRunner::run(const QString& program, const QStringList& arguments, QByteArray* output, int)
{
    calls.append({program, arguments, false});
    if (output)
        *output = standardOutput;
    return exitCode;
}

bool RecordingProcessRunner::startDetached(const QString& program, const QStringList& arguments)
{
    calls.append({program, arguments, true});
    return true;
}
