#pragma once

// Every delay the program waits for, in milliseconds, and the one mechanism
// that scales them: the environment variable TIDRA_TIME_SCALE (a factor such
// as 0.001, read once) or Delays::setScale. The program itself runs at 1.
// Code never waits for a literal number: it asks Delays::scaled(Delays::X).
class Delays
{
public:
    static constexpr int RestartWait = 300000;      // device restart after an erase
    static constexpr int StopWait = 15000;          // waiting for an operation to stop
    static constexpr int Countdown = 60000;         // one-minute countdowns
    static constexpr int ShortStop = 5000;          // short stop waits
    static constexpr int CancelWait = 6000;         // a stopped restore before its result page
    static constexpr int LockPoll = 2000;           // passcode lock poll
    static constexpr int ItunesCheck = 1000;        // iTunes watcher round
    static constexpr int AppScanPause = 200;        // between two apps of an app scan
    static constexpr int UpdateCheckStart = 800;    // update check after start-up
    static constexpr int NestedLoop = 1000;         // one-second nested event loops
    static constexpr int CmdPause = 1000;           // pause between helper steps
    static constexpr int NetworkTimeout = 30000;    // a web request that never answers
    static constexpr int MessageBoxPlace = 100;     // placing a message box after it is shown
    static constexpr int ProgressStep = 1000;       // self-advancing progress bar step
    static constexpr int DeviceLeftReport = 5000;   // a removal this soon after a failure explains it
    static constexpr int PollFloor = 100;           // shortest period of a background poll, never scaled
    static constexpr int ScanRedraw = 50;           // one-click scan page: at most one redraw this often
    static constexpr int CacheCleanSettle = 60000;  // wait after a temporary-file clean before re-reading the device
    static constexpr int WeChatImageTimeout = 1000; // each of the two requests of an avatar or emoji download
    static constexpr int NetworkFloor = 500;        // shortest network time-out, never scaled

    // ms multiplied by the scale, never below 1 for a positive ms.
    static int scaled(int ms);
    static double scale();
    static void setScale(double factor);
};
