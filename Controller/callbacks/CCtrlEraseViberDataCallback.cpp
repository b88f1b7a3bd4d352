/*
 * Viber erase: supplies the log name and leaves reporting to the base.
 */
#include "CCtrlEraseViberDataCallback.h"

CCtrlEraseViberDataCallback::CCtrlEraseViberDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseViberDataCallback", complete)
{
}
