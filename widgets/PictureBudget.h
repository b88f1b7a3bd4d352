#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QImageReader;
class QObject;

// The one budget for every picture the program decodes from a file: the
// size is read from the header first, a picture declaring more pixels than
// the budget is not decoded at all, and a picture is decoded at the size it
// is shown. Large pictures are decoded off the GUI thread (ReadLater).
class PictureBudget
{
public:
    // Pictures declaring more pixels than this count as unreadable.
    static const qint64 MaxPicturePixels = 64LL * 1024 * 1024;
    // A decoder that cannot decode at a reduced size (all but JPEG) holds
    // every pixel declared, so such pictures stay within this many (32 MB).
    static const qint64 MaxDecodedPixels = 8LL * 1024 * 1024;
    // An animation holds whole frames while it plays, so its frames stay
    // within this many pixels (a 1024 x 1024 frame).
    static const qint64 MaxFramePixels = 1024LL * 1024;
    // How much of an animation is read to find the canvas of its frames
    // (the downloads keep no larger file).
    static const int MaxScannedBytes = 8 * 1024 * 1024;
    // Pictures up to this many pixels decode in a few milliseconds.
    static const qint64 MaxInlinePixels = 1024LL * 1024;

    // Whether a declared size is within the budget (for a format that
    // decodes at a reduced size when `scalable`, else within MaxDecodedPixels).
    static bool Fits(const QSize& declared, bool scalable = true);
    // The size a picture declaring `declared` is shown at inside `box`,
    // keeping its aspect (grown to fill the box only when `grow`); an empty
    // size when the declared size is invalid or over the budget.
    static QSize ShownSize(const QSize& declared, const QSize& box, bool grow = false);
    // The header size of a file (turned as it is shown), nothing decoded;
    // invalid when the file is no readable picture.
    static QSize DeclaredSize(const QString& path);
    // The picture of a file decoded straight at `shown` (from ShownSize);
    // a null image when it is missing, unreadable or over the budget.
    static QImage Read(const QString& path, const QSize& shown);
    // Read on a worker thread; `done` runs on the GUI thread with
    // the result, and not at all once `context` is gone.
    static void ReadLater(const QString& path, const QSize& shown, QObject* context,
                          std::function<void(const QImage&)> done);
    // A small picture (declaring at most MaxInlinePixels) is read at once,
    // a larger one with ReadLater.
    static void Load(const QString& path, const QSize& declared, const QSize& shown, QObject* context,
                     std::function<void(const QImage&)> done);

private:
    static bool Open(QImageReader& reader, QSize* declared);
};
