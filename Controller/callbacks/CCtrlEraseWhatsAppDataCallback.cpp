/*
 * WhatsApp erase: supplies the log name and leaves reporting to the base.
 */
#include "CCtrlEraseWhatsAppDataCallback.h"

CCtrlEraseWhatsAppDataCallback::CCtrlEraseWhatsAppDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseWhatsAppDataCallback", complete)
{
}
