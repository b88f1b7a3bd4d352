/*
 * Kik erase: supplies the log name and leaves reporting to the base.
 */
#include "CCtrlEraseKikDataCallback.h"

CCtrlEraseKikDataCallback::CCtrlEraseKikDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseKikDataCallback", complete)
{
}
