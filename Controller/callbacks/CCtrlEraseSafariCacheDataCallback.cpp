/*
 * Safari cache erase: supplies the log name, the base does the rest.
 */
#include "CCtrlEraseSafariCacheDataCallback.h"

CCtrlEraseSafariCacheDataCallback::CCtrlEraseSafariCacheDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseSafariCacheDataCallback", complete)
{
}
