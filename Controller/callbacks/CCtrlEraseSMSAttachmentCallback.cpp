/*
 * SMS attachment erase: supplies the log name, the base does the rest.
 */
#include "CCtrlEraseSMSAttachmentCallback.h"

CCtrlEraseSMSAttachmentCallback::CCtrlEraseSMSAttachmentCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseSMSAttachmentCallback", complete)
{
}
