#pragma once

#include <QByteArray>
#include <QImage>
#include <QVector>

// Writes an animated GIF (Qt reads GIF but cannot write it): one shared
// palette of up to 256 colours, LZW-coded frames, each frame after the first
// only the rectangle that changed.
class GifWriter
{
public:
    // All frames must have the same size; alpha is ignored (frames are opaque).
    // loop: repeat for ever; otherwise the animation plays once.
    static QByteArray encode(const QVector<QImage>& frames, int delayMs, bool loop);
};
