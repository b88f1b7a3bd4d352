/*
 * Photo and video erase: supplies the log name, the base reports.
 */
#include "CCtrlErasePhotoAndVideoDataCallback.h"

CCtrlErasePhotoAndVideoDataCallback::CCtrlErasePhotoAndVideoDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlErasePhotoAndVideoDataCallback", complete)
{
}
