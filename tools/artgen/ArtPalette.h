#pragma once

#include <QColor>
#include <QString>

// The colours of the artwork: the skin's colour styles and the colours its
// style sheets use, plus a few tones for category and app tiles.
class ArtPalette
{
public:
    static QColor blue() { return QColor(0x29, 0x90, 0xff); }
    static QColor blueLight() { return QColor(0x5f, 0xc6, 0xfa); }
    static QColor sky() { return QColor(169, 211, 255); }
    static QColor pale() { return QColor(0xe9, 0xf3, 0xfe); }
    static QColor ink() { return QColor(0x48, 0x48, 0x48); }
    static QColor slate() { return QColor(97, 108, 114); }
    static QColor grey() { return QColor(169, 169, 169); }
    static QColor line() { return QColor(0xe6, 0xe6, 0xe6); }
    static QColor green() { return QColor(85, 179, 104); }
    static QColor orange() { return QColor(247, 150, 31); }
    static QColor red() { return QColor(232, 83, 74); }

    // A named tone ("blue", "green", ...); an unknown name gives an invalid colour.
    static QColor tone(const QString& name);
    // The colour of a state: hover lighter, pressed darker, disabled grey.
    static QColor forState(const QColor& base, const QString& state);
    static bool isState(const QString& state);
};
