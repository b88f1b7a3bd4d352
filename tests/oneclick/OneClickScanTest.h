/*
 * Gives scan flow tests short access to the rows and labels of the quick-scan result page and to
 * the Stop button of a scan page. The helpers reach their page through m_window, so a test opens
 * the window first.
 */
#pragma once

// Scan flow tests: the quick-scan result rows and the Stop of a scan page.

#include "KVStyleScanProcessView.h"
#include "OneClickFlowTest.h"
#include "OneKeyCleanResultView.h"
#include "OneScanResultSubWidget.h"

class OneClickScanTest : public OneClickFlowTest
{
    Q_OBJECT

protected:
    OneScanResultSubWidget* row(const char* name)
    {
        return pageAt<OneKeyCleanResultView>(ePageQuickScanResult)->findChild<OneScanResultSubWidget*>(QLatin1String(name));
    }
    QString resultLabel(const char* name)
    {
        return pageAt<OneKeyCleanResultView>(ePageQuickScanResult)->findChild<QLabel*>(QLatin1String(name))->text();
    }
    void clickStop(int scanPage)
    {
        pageAt<KVStyleScanProcessView>(scanPage)->findChild<QPushButton*>(QStringLiteral("btnStop"))->click();
    }
};
