#pragma once

#include <QString>
#include <QStringList>

// The look names macOS fonts ("Avenir", "Segoe UI", "Lucida Grande") and
// sizes its forms in points, which macOS draws one point to a pixel. Here
// each name maps to the installed family whose letters are closest in width
// (Lato, Inter; DejaVu Sans only when those are missing), and points are
// drawn as on macOS, so every text keeps the room its form gives it.
class FontSubstitution
{
public:
    // Before the QApplication exists: one point to a pixel, unless the
    // user chose a font resolution with QT_FONT_DPI.
    static void prepare();
    // After: the mappings, and the macOS system font as the application's
    // default font (13 points; tool tips 11).
    static void install();
    // The families a designed name maps to, best first; empty for another name.
    static QStringList standIns(const QString& designed);
    // The installed family the name resolves to.
    static QString substituteFamily(const QString& designed);
};
