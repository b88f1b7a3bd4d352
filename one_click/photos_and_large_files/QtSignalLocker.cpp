/*
 * Ties the blocking of an object's signals to a scope; a null object is accepted and ignored.
 */
#include "QtSignalLocker.h"

#include <QObject>

namespace Utils {

QtSignalLocker::QtSignalLocker(QObject* object)
    : m_pObject(object)
{
    if (m_pObject)
        m_pObject->blockSignals(true);
}

QtSignalLocker::~QtSignalLocker()
{
    if (m_pObject)
        m_pObject->blockSignals(false);
}

} // namespace Utils
