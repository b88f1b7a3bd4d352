/*
 * Supplies the artwork's colours by name and shifts a base colour to suit a control state. The
 * lookups hold no changing state, so call order does not matter.
 */
#include "ArtPalette.h"

#include <QHash>

QColor ArtPalette::tone(const QString& name)
{
    // The tones sky and grey differ from the colours that sky() and grey() return.
    static const QHash<QString, QColor> tones = {
        {"blue", blue()},          {"sky", QColor(0x3a, 0xa8, 0xf0)}, {"green", green()},
        {"teal", QColor(0x2f, 0xb2, 0xa0)}, {"orange", orange()},      {"amber", QColor(0xf2, 0xb1, 0x2a)},
        {"red", red()},            {"pink", QColor(0xe4, 0x6a, 0xa4)}, {"purple", QColor(0x8a, 0x6f, 0xe8)},
        {"grey", QColor(0xc3, 0xc8, 0xcc)}, {"slate", slate()},        {"white", Qt::white},
    };
    return tones.value(name);
}

QColor ArtPalette::forState(const QColor& base, const QString& state)
{
    if (state == QLatin1String("hover"))
        return base.lighter(115);
    if (state == QLatin1String("pressed"))
        return base.darker(118);
    if (state == QLatin1String("disabled"))
        return QColor(0xc8, 0xcd, 0xd0);
    // Normal, selected and unknown names all end here with the base unchanged.
    return base;
}

bool ArtPalette::isState(const QString& state)
{
    return state == QLatin1String("normal") || state == QLatin1String("hover")
        || state == QLatin1String("pressed") || state == QLatin1String("disabled")
        || state == QLatin1String("selected");
}
