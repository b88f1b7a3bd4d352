/*
 * Measures the name in a fixed font, whatever font the caller displays it in.
 */
#include "iPhoneNameCut.h"

#include <QFont>
#include <QFontMetrics>

QString iPhoneNameCut(QString name)
{
    QFont font(QStringLiteral("Avenir"), -1, QFont::Normal, false);
    // Replaces the default size that -1 asked for.
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(name) > 174)
        return metrics.elidedText(name, Qt::ElideMiddle, 175);
    return name;
}
