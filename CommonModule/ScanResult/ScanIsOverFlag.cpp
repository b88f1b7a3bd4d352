/*
 * Defines the one shared scan-over flag, which starts out false.
 */
#include "ScanIsOverFlag.h"

bool ScanIsOverFlag = false;
