#pragma once

// The program's globals that one test can leave behind for the next, put
// back as a fresh start has them. For fixtures of tests that link the
// application.

#include "CGlobalData.h"
#include "CTaskCallback.h"
#include "MainView.h"
#include "OneKeyClearPageIndex.h"

namespace ProgramGlobals {

// No restart under way, the default security level, no category opened
// from the quick scan, an empty one-click result set, no unlock answer.
inline void reset()
{
    MainView::SetRestrartingFlag(false);
    MainView::s_iSetLevel = 1;
    g_bIsOneKeyScan = false;
    CGlobalData::GetInstance()->m_obScanResultset = ScanResultset();
    CTaskCallback::SetMakeSure(0);
}

} // namespace ProgramGlobals
