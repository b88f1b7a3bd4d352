#pragma once

// What the erase pages ask of the main window, in one place: the pages also
// work (and are tested) without a main window.
class EraseShell
{
public:
    // The feature the main window shows, -1 without a main window.
    static int CurrentModelIndex();
    // The device in use (the driver's handle), 0 without one or without a
    // main window. Device reports are compared with it.
    static unsigned long long CurrentDevice();
    static void SetTabsEnabled(bool enabled);
    static void SetRestarting(bool restarting);
    static bool IsRestarting();
    // The running program's security level (0 High, 1 Medium, 2 Low).
    static int Level();
    static void SetLevel(int level);
};
