#pragma once

#include <QString>
#include <QStringList>

class QPainter;
struct ArtEntry;

// Draws the frames of the animated GIFs of the manifest. A recipe reads
// "anim:<name>:<frames>:<delay ms>"; frames play on white.
class AnimationPainter
{
public:
    struct Timing
    {
        int frames = 0;
        int delayMs = 0;
        bool loop = true;
    };

    static const QStringList& animations();
    // The frame count and delay of the entry; an error text when the recipe is bad.
    static QString timing(const ArtEntry& entry, Timing* out);
    // Draws frame `frame` of the entry in its 2k size.
    static QString paintFrame(QPainter& p, const ArtEntry& entry, int frame);
};
