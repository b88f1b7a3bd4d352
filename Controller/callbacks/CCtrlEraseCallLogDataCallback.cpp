/*
 * Call log erase: supplies the log name and leaves reporting to the base.
 */
#include "CCtrlEraseCallLogDataCallback.h"

CCtrlEraseCallLogDataCallback::CCtrlEraseCallLogDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseCallLogDataCallback", complete)
{
}
