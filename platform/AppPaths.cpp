/*
 * Works out the program's folders. The executable's folder comes from the first source that has
 * one: the override, the environment, the running application, then the current directory.
 */
#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex g_dirMutex;
QString g_override;
} // namespace

QString AppPaths::executableDir()
{
    {
        // The lock covers only the override, the one value here that setExecutableDir can change
        // from another thread.
        QMutexLocker lock(&g_dirMutex);
        if (!g_override.isEmpty())
            return g_override;
    }
    const QString fromEnv = qEnvironmentVariable("TIDRA_APP_DIR");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    // Qt knows the application's folder only once an application object exists.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void AppPaths::setExecutableDir(const QString& dir)
{
    QMutexLocker lock(&g_dirMutex);
    // An empty dir removes the override.
    g_override = dir.isEmpty() ? QString() : QDir::cleanPath(dir);
}

QString AppPaths::applicationSupportDir()
{
    return homeDir() + QStringLiteral("/Library/Application Support/kelvaro");
}

QString AppPaths::homeDir()
{
    return QDir::homePath();
}
