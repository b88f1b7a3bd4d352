#pragma once

#include "CCallBack.h"
#include "CCtrlCallback.h"

#include <QStringList>

// The app-size scan of Erase Private Fragments: stores the data size of each
// app of interest in CGlobalData::m_obMapAppDataSize and reports the end.
class CCtrlLoadAppSizeCallback : public CCtrlCallback, public CCallBack
{
public:
    using Complete = void (*)();

    CCtrlLoadAppSizeCallback(const QStringList& appNames, Complete complete);

    int OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2, void* data) override;
    void ReportNotStarted() override;

private:
    QStringList m_obLAppNames;
    Complete m_pfnComplete;
};
