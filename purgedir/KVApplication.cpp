#include "KVApplication.h"

#include "KVApplicationDelegate.h"

KVApplication::KVApplication(KVApplicationDelegate* delegate)
    : m_pDelegate(delegate)
{
}

KVApplicationDelegate* KVApplication::delegate() const
{
    return m_pDelegate;
}

int KVApplication::run()
{
    if (m_pDelegate)
        m_pDelegate->applicationDidFinishLaunching(*this);
    // No window and no event source: nothing is left to run.
    return 0;
}
