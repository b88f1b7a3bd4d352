#pragma once

#include <QThread>

#include <atomic>

// Rounds since the watcher's notice latch last re-opened (one watcher runs).
extern std::atomic<int> g_nItunesCheckCount;

// Keeps iTunes from running beside the program: once a second it looks for
// the iTunes process, ends it with SIGKILL and tells the main window, at
// most once in twenty rounds.
class CheckItunesThread : public QThread
{
    Q_OBJECT

public:
    CheckItunesThread(void (*callback)(), QObject* parent);

    // One check: ends the first iTunes process listed; true when one was found.
    bool CheckItunesSoftIsRunning();
    // closeThread(true) makes the loop end after the current round.
    void closeThread(bool close);

    static const char* const kItunesPath;

protected:
    void run() override;

private:
    void (*m_pfnCallBack)();
    std::atomic<bool> m_bRun;
    bool m_bNotified;
};
