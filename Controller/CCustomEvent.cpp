/*
 * Builds an event of the given type whose number starts at 0.
 */
#include "CCustomEvent.h"

CCustomEvent::CCustomEvent(QEvent::Type type)
    : QEvent(type)
    , m_nValue(0)
{
}
