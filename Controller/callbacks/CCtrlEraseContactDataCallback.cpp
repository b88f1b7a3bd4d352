/*
 * Contact erase: supplies the log name, the shared base does the rest.
 */
#include "CCtrlEraseContactDataCallback.h"

CCtrlEraseContactDataCallback::CCtrlEraseContactDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseContactDataCallback", complete)
{
}
