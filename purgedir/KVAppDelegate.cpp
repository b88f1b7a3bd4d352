/*
 * Starts the cache removal from the launch callback.
 */
#include "KVAppDelegate.h"

#include "DeleteDir.h"

KVWindow* KVAppDelegate::window() const
{
    return _window;
}

void KVAppDelegate::setWindow(KVWindow* window)
{
    _window = window;
}

void KVAppDelegate::applicationDidFinishLaunching(KVApplication&)
{
    initEnv();
}

void KVAppDelegate::initEnv()
{
    // Does not return, so KVApplication::run never reaches its own return.
    deleteDir();
}
