/*
 * Collects app sizes from the driver's scan: each app found is matched against the wanted names
 * and its data size stored. Any report other than an item counts as the end, so a failed scan
 * releases the waiting page just as a finished one does. After a cancel nothing is stored or
 * reported.
 */
#include "CCtrlLoadAppSizeCallback.h"
#include "LogCategories.h"

#include "CGlobalData.h"
#include "DriverRecords.h"

#include <QDebug>

CCtrlLoadAppSizeCallback::CCtrlLoadAppSizeCallback(const QStringList& appNames, Complete complete)
    : m_obLAppNames(appNames)
    , m_pfnComplete(complete)
{
}

int CCtrlLoadAppSizeCallback::OnStateChange(CallBackType notify, unsigned long long, unsigned long long, void* data)
{
    if (IsCancelled())
        return eCallbackCancel;
    if (notify == eNotifyItemFound) {
        if (!data)
            return eCallbackContinue;
        const auto* app = static_cast<const CScanAppInfo*>(data);
        AppResultInfo info;
        CGlobalData::InfoTransferToViewType(*app, info);
        qCDebug(lcController, "name:%s data size:%lld", app->strAppName.c_str(), static_cast<long long>(app->llDataSize));
        QString name = info.strAppName;
        // An app listed under this name is looked up and stored as WeChat, so both names lead to
        // one entry.
        if (name == QString::fromUtf8("\xE5\xBE\xAE\xE4\xBF\xA1"))
            name = QStringLiteral("WeChat");
        // Case is ignored in the match, but the map key keeps the app's own spelling, not that of
        // the wanted list.
        if (m_obLAppNames.contains(name, Qt::CaseInsensitive)) {
            const quint64 size = quint64(info.llDataSize);
            CGlobalData::Update([name, size](CGlobalData& store) { store.m_obMapAppDataSize.insert(name, size); });
            qCDebug(lcController, "name:%s data size:%lld", qPrintable(name), static_cast<long long>(size));
        }
        return eCallbackContinue;
    }
    m_pfnComplete();
    return eCallbackContinue;
}

void CCtrlLoadAppSizeCallback::ReportNotStarted()
{
    if (!IsCancelled())
        m_pfnComplete();
}
