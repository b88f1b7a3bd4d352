/*
 * Holds one process-wide base address behind a mutex, so that any thread may read or replace it.
 */
#include "UpdateService.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex g_baseMutex;
QString g_base = QStringLiteral(TIDRA_UPDATE_HOST);
} // namespace

QString UpdateService::base()
{
    QMutexLocker lock(&g_baseMutex);
    return g_base;
}

void UpdateService::setBase(const QString& base)
{
    QMutexLocker lock(&g_baseMutex);
    g_base = base;
}
