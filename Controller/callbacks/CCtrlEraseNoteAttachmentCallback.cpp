/*
 * Note attachment erase: supplies the log name, the base does the rest.
 */
#include "CCtrlEraseNoteAttachmentCallback.h"

CCtrlEraseNoteAttachmentCallback::CCtrlEraseNoteAttachmentCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseNoteAttachmentCallback", complete)
{
}
