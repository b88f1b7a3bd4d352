/*
 * Line erase: supplies the log name and leaves reporting to the base.
 */
#include "CCtrlEraseLineDataCallback.h"

CCtrlEraseLineDataCallback::CCtrlEraseLineDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseLineDataCallback", complete)
{
}
