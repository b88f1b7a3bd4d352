/*
 * Wraps escaped text in a paragraph tag, so Qt takes it as rich text.
 */
#include "KVPlainToolTip.h"

QString KVPlainToolTip::Text(const QString& plain)
{
    if (plain.isEmpty())
        return QString();
    return QStringLiteral("<p style='white-space:pre'>") + plain.toHtmlEscaped() + QStringLiteral("</p>");
}
