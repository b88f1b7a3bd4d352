/*
 * Safari history erase: supplies the log name, the base does the rest.
 */
#include "CCtrlEraseSafariHistoryDataCallback.h"

CCtrlEraseSafariHistoryDataCallback::CCtrlEraseSafariHistoryDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseSafariHistoryDataCallback", complete)
{
}
