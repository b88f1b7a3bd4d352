#pragma once

#include <QProcess>
#include <QString>

#include <functional>

// Runs a program under the limits a test asks for: a small limit of open
// files, and, when the test runs as root, as the unprivileged user
// "nobody", so that file permissions bind it.
class RestrictedProcess : public QProcess
{
public:
    explicit RestrictedProcess(QObject* parent = nullptr);

    void setOpenFileLimit(int limit);
    void setUnprivileged(bool unprivileged);

protected:
    void setupChildProcess() override;

private:
    int m_openFileLimit = 0;
    bool m_unprivileged = false;
};

// Permission tests for a run as root: the work is done in a child process
// that has given up root for "nobody"; as any other user it is done here.
namespace Unprivileged {

// Whether the tests run as root (and so need a child process).
bool needed();
// Makes path and everything below it belong to the user the unprivileged
// work runs as, and lets that user pass through the folders above it.
bool handOver(const QString& path);
// Runs work as the unprivileged user and returns its result (0 to 255).
// -1 when the child could not be started or give up root.
int call(const std::function<int()>& work);
// Gives up root in this process for good (the child side of the above).
bool dropPrivileges();

} // namespace Unprivileged
