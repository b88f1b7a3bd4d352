/*
 * Makes text set in the designed fonts keep its size and width with the fonts installed here.
 * prepare() must run before the QApplication reads the font resolution, and install() after, since
 * it queries the font database and sets application fonts. standIns() supplies the candidates that
 * install() filters.
 */
#include "FontSubstitution.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace {
const char kSystemFamily[] = "Lucida Grande";
const int kSystemPointSize = 13;
const int kToolTipPointSize = 11;
} // namespace

void FontSubstitution::prepare()
{
    // At 72 dots per inch, 13 points are 13 pixels; at 96 they would be about 17.
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "72");
}

QStringList FontSubstitution::standIns(const QString& designed)
{
    // Average letter widths, relative to the designed face: Lato 2 % narrower
    // than Segoe UI, Inter 3 % narrower than Lucida Grande (see README).
    if (designed == QLatin1String("Avenir") || designed == QLatin1String("Segoe UI"))
        return {QStringLiteral("Lato"), QStringLiteral("DejaVu Sans")};
    if (designed == QLatin1String(kSystemFamily))
        return {QStringLiteral("Inter"), QStringLiteral("DejaVu Sans")};
    return {};
}

QString FontSubstitution::substituteFamily(const QString& designed)
{
    return QFontInfo(QFont(designed)).family();
}

void FontSubstitution::install()
{
    const QStringList installed = QFontDatabase().families();
    for (const char* name : {"Avenir", "Segoe UI", kSystemFamily}) {
        const QString designed = QString::fromLatin1(name);
        // A designed font that is installed is used as it is.
        if (installed.contains(designed))
            continue;
        // Keeps the order of standIns(), so the best installed match is tried first.
        QStringList present;
        for (const QString& family : standIns(designed)) {
            if (installed.contains(family))
                present << family;
        }
        QFont::insertSubstitutions(designed, present);
    }
    QApplication::setFont(QFont(QString::fromLatin1(kSystemFamily), kSystemPointSize));
    // QTipLabel is the class Qt draws tool tips with, so this font applies to them alone.
    QApplication::setFont(QFont(QString::fromLatin1(kSystemFamily), kToolTipPointSize), "QTipLabel");
}
