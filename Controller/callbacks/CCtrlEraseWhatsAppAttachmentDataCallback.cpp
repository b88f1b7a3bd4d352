/*
 * WhatsApp attachment erase: supplies the log name and leaves reporting to the base.
 */
#include "CCtrlEraseWhatsAppAttachmentDataCallback.h"

CCtrlEraseWhatsAppAttachmentDataCallback::CCtrlEraseWhatsAppAttachmentDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseWhatsAppAttachmentDataCallback", complete)
{
}
