#pragma once

class KVApplication;

// What the application object tells its delegate.
class KVApplicationDelegate
{
public:
    virtual ~KVApplicationDelegate();

    // Called once, when launching is complete.
    virtual void applicationDidFinishLaunching(KVApplication& application) = 0;
};
