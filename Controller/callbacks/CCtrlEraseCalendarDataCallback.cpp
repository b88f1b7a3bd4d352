/*
 * Calendar erase: supplies the log name, the shared base does the rest.
 */
#include "CCtrlEraseCalendarDataCallback.h"

CCtrlEraseCalendarDataCallback::CCtrlEraseCalendarDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseCalendarDataCallback", complete)
{
}
