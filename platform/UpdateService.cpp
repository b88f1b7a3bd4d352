#include "UpdateService.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex g_mutex;
QString g_base = QStringLiteral(TIDRA_UPDATE_HOST);
} // namespace

QString UpdateService::base()
{
    QMutexLocker lock(&g_mutex);
    return g_base;
}

void UpdateService::setBase(const QString& base)
{
    QMutexLocker lock(&g_mutex);
    g_base = base;
}
