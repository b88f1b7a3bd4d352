/*
 * Kik attachment erase: supplies the log name, the base does the rest.
 */
#include "CCtrlEraseKikAttachmentDataCallback.h"

CCtrlEraseKikAttachmentDataCallback::CCtrlEraseKikAttachmentDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseKikAttachmentDataCallback", complete)
{
}
