#include "KVAppDelegate.h"
#include "KVApplication.h"

// purgedir takes no arguments.
int main()
{
    KVAppDelegate delegate;
    KVApplication application(&delegate);
    return application.run();
}
