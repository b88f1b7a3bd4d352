#pragma once

// Background threads give way to the GUI thread: on a busy machine the
// window runs first. Qt's priorities do not reach a normal Linux thread,
// its nice value does.
class WindowFirst
{
public:
    // Lowers the calling thread below the GUI thread, once per thread.
    static void LowerThisThread();
    // The nice value of the calling thread (0 where there is none).
    static int NiceOfThisThread();
};
