/*
 * Bookmark erase: supplies the log name, the shared base does the rest.
 */
#include "CCtrlEraseBookMarkDataCallback.h"

CCtrlEraseBookMarkDataCallback::CCtrlEraseBookMarkDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseBookMarkDataCallback", complete)
{
}
