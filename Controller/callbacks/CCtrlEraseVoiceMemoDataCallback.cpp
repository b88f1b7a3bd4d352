/*
 * Voice memo erase: supplies the log name, the base does the rest.
 */
#include "CCtrlEraseVoiceMemoDataCallback.h"

CCtrlEraseVoiceMemoDataCallback::CCtrlEraseVoiceMemoDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseVoiceMemoDataCallback", complete)
{
}
