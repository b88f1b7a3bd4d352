/*
 * SMS erase: supplies the log name and leaves reporting to the base.
 */
#include "CCtrlEraseSMSDataCallback.h"

CCtrlEraseSMSDataCallback::CCtrlEraseSMSDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseSMSDataCallback", complete)
{
}
