#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>

class QImageReader;
class QObject;

// The one budget and the one loader for every picture the window shows
// from a file: the size is read from the header first, a picture declaring
// more pixels than the budget is not decoded at all, a picture is decoded
// at the size it is shown, and a decode that runs longer than its time
// budget is cut and counts as unreadable. Pictures are decoded on a worker
// thread (ReadLater, ReadFramesLater); the widgets show a placeholder until
// the result comes. A thread other than the GUI thread that decodes runs at
// a lower priority from then on.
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
    // The frames of one animation, decoded at their shown size, stay within
    // this many pixels together.
    static const qint64 MaxAnimationPixels = 4LL * 1024 * 1024;
    // The longest one decode may take.
    static const int DecodeBudgetMs = 3000;

    // Where a widget's picture is: the placeholder shows while it is
    // decoded, the failed-picture look when it cannot be had.
    enum State { Pending, Shown, Failed };

    // The size a picture declaring `declared` is shown at, or an empty size
    // when it is not to be decoded. Runs on the decoding thread.
    using Sizer = std::function<QSize(const QSize& declared)>;
    struct Frames
    {
        QVector<QImage> images;
        // Milliseconds each image stays.
        QVector<int> delays;
    };

    // Whether a declared size is within the budget (for a format that
    // decodes at a reduced size when `scalable`, else within MaxDecodedPixels).
    static bool Fits(const QSize& declared, bool scalable = true);
    // The size a picture declaring `declared` is shown at inside `box`,
    // keeping its aspect (grown to fill the box only when `grow`); an empty
    // size when the declared size is invalid or over the budget.
    static QSize ShownSize(const QSize& declared, const QSize& box, bool grow = false);
    // The size the header states (turned as it is shown), for laying out a
    // picture before it is decoded: only the first bytes are read. Invalid
    // when the file is no readable picture or declares more than the budget
    // of its format (an animation's canvas is checked when it is decoded).
    static QSize HeaderSize(const QString& path);
    // The picture of a file decoded straight at `shown` (from ShownSize),
    // or at what `sizer` makes of its declared size; a null image when it
    // is missing, unreadable, over the budget or its decode takes too long.
    static QImage Read(const QString& path, const QSize& shown);
    static QImage Read(const QString& path, const Sizer& sizer);
    // Every frame of an animation (one for a still picture) at what `sizer`
    // makes of its declared size, within the time budget and
    // MaxAnimationPixels; no frame when the first one cannot be had.
    static Frames ReadFrames(const QString& path, const Sizer& sizer);

    // Read on the worker thread; `done` runs on the GUI thread with the
    // result, and not at all once `context` is gone.
    static void ReadLater(const QString& path, const QSize& shown, QObject* context,
                          std::function<void(const QImage&)> done);
    static void ReadLater(const QString& path, Sizer sizer, QObject* context,
                          std::function<void(const QImage&)> done);
    static void ReadFramesLater(const QString& path, Sizer sizer, QObject* context,
                                std::function<void(const Frames&)> done);

    // What a picture shows until it is decoded: a plain light square.
    static QPixmap Placeholder(const QSize& size);
    // `picture` centred on a transparent canvas of `size` (for a failed
    // picture taking the room that was kept for it).
    static QPixmap Centred(const QPixmap& picture, const QSize& size);

    // Decodes run so far on the GUI thread and on others (for tests).
    static int DecodeCount(bool onGuiThread);
    // Tests shorten the time budget (a negative value restores
    // DecodeBudgetMs) and slow every read of a picture file down.
    static void SetDecodeBudgetForTests(int milliseconds);
    static void SetReadDelayForTests(int milliseconds);

private:
    static bool Open(QImageReader& reader, const QString& path, QSize* declared);
    static Frames Decode(const QString& path, const Sizer& sizer, bool everyFrame);
};
