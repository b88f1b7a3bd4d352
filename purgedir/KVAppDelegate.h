#pragma once

#include "KVApplicationDelegate.h"

class KVWindow;

// Delegate of purgedir's application object: clears the backup cache once
// launching is complete.
class KVAppDelegate : public KVApplicationDelegate
{
public:
    // Not owned; purgedir shows no window, so it stays null.
    KVWindow* window() const;
    void setWindow(KVWindow* window);

    void applicationDidFinishLaunching(KVApplication& application) override;
    // Removes the cache folder and ends the process.
    void initEnv();

private:
    KVWindow* _window = nullptr;
};
