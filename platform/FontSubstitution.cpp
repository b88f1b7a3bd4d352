#include "FontSubstitution.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

QString FontSubstitution::substituteFamily()
{
    const QStringList preferred = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                                   QStringLiteral("Noto Sans"), QStringLiteral("FreeSans")};
    const QStringList installed = QFontDatabase().families();
    for (const QString& family : preferred) {
        if (installed.contains(family))
            return family;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

void FontSubstitution::install()
{
    const QString family = substituteFamily();
    for (const char* name : {"Avenir", "Segoe UI", "Lucida Grande"}) {
        const QString macName = QString::fromLatin1(name);
        if (!QFontDatabase().families().contains(macName))
            QFont::insertSubstitution(macName, family);
    }
}
