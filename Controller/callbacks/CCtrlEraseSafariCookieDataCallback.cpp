/*
 * Safari cookie erase: supplies the log name, the base does the rest.
 */
#include "CCtrlEraseSafariCookieDataCallback.h"

CCtrlEraseSafariCookieDataCallback::CCtrlEraseSafariCookieDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseSafariCookieDataCallback", complete)
{
}
