/*
 * Passes the erase pages' questions and requests on to MainView. Calls that need the window object
 * test it first and fall back to -1, 0 or doing nothing; the restart flag and the security level
 * are static and need no window.
 */
#include "EraseShell.h"

#include "MainView.h"

int EraseShell::CurrentModelIndex()
{
    MainView* view = MainView::GetMainView();
    return view ? view->GetCurrentModelIndex() : -1;
}

unsigned long long EraseShell::CurrentDevice()
{
    MainView* view = MainView::GetMainView();
    return view ? view->CurrentDevice() : 0;
}

void EraseShell::SetTabsEnabled(bool enabled)
{
    if (MainView* view = MainView::GetMainView())
        view->SetControlWidgetEnabled(enabled);
}

void EraseShell::SetRestarting(bool restarting)
{
    MainView::SetRestrartingFlag(restarting);
}

bool EraseShell::IsRestarting()
{
    return MainView::m_bIsRestarting;
}

int EraseShell::Level()
{
    return MainView::s_iSetLevel;
}

void EraseShell::SetLevel(int level)
{
    MainView::s_iSetLevel = level;
}
