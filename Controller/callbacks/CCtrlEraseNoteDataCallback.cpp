/*
 * Note erase: supplies the log name and leaves reporting to the base.
 */
#include "CCtrlEraseNoteDataCallback.h"

CCtrlEraseNoteDataCallback::CCtrlEraseNoteDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseNoteDataCallback", complete)
{
}
