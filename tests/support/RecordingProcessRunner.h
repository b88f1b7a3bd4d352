#pragma once

#include "ProcessRunner.h"

#include <QList>

// Records every program the code would start instead of starting it, and
// installs itself as the process runner while it lives.
class RecordingProcessRunner : public ProcessRunner
{
public:
    struct Call
    {
        QString program;
        QStringList arguments;
        bool detached = false;
    };

    RecordingProcessRunner();
    ~RecordingProcessRunner() override;

    int run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr,
            int timeoutMs = 30000) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;

    QList<Call> calls;
    int exitCode = 0;         // what run() answers
    QByteArray standardOutput; // what run() writes as output
};
