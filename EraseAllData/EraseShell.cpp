/*
 * Gives the erase pages access to the main window's page index, tab lock, restarting flag and
 * level. The choice is made at build time: with MainView.h present the calls go to MainView,
 * otherwise the flag and level live in this file, the index is -1 and the tab lock does nothing.
 */
#include "EraseShell.h"

#if __has_include("MainView.h")
#include "MainView.h"

int EraseShell::CurrentModelIndex()
{
    MainView* view = MainView::GetMainView();
    return view ? view->GetCurrentModelIndex() : -1;
}

void EraseShell::SetTabsEnabled(bool enabled)
{
    // Without a window the request is dropped, not kept for later.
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

#else
// Until the main window joins the build.
namespace {
bool g_restarting = false;
// Medium, matching the level EraseAllDataView starts with.
int g_level = 1;
} // namespace

int EraseShell::CurrentModelIndex()
{
    return -1;
}

void EraseShell::SetTabsEnabled(bool)
{
}

void EraseShell::SetRestarting(bool restarting)
{
    g_restarting = restarting;
}

bool EraseShell::IsRestarting()
{
    return g_restarting;
}

int EraseShell::Level()
{
    return g_level;
}

void EraseShell::SetLevel(int level)
{
    g_level = level;
}
#endif
