#pragma once

class KVApplicationDelegate;

// The application object of a program without windows: it launches, tells
// its delegate once that launching is complete, and has no events to run.
class KVApplication
{
public:
    // The delegate is not owned and may be null.
    explicit KVApplication(KVApplicationDelegate* delegate);

    KVApplicationDelegate* delegate() const;

    // Launches the application; returns its exit code.
    int run();

private:
    KVApplicationDelegate* m_pDelegate;
};
