/*
 * Gives the shared quick-scan flag its storage, off at start-up.
 */
#include "OneKeyClearPageIndex.h"

bool g_bIsOneKeyScan = false;
