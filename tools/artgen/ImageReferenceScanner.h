#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Finds the image names that source files (.cpp, .h, .ui, .qss) name, so that
// a check can tell which file names an image the manifest lacks.
//
// A string like "tip_mark.png", "/tip_mark.png" or ":/Resources_2k/tip_mark.png"
// names one image. Names built at run time are matched as follows:
//  - "%1" (any %N or %L) stands for any text: "erase_scan_%1.png" needs at
//    least one manifest image that it matches;
//  - a piece starting with '_' ("_no_data.png") is the end of a name built
//    elsewhere: some manifest image must end with it;
//  - a literal right after '+' or inside arg() is either a whole name
//    (folder + "tip_mark.png") or the end of one (prefix + "normal.png"): the
//    manifest must hold it, or an image ending in '_' followed by it;
//  - ".png" alone, and paths into other folders ("/skin/default/x.png",
//    "appIconTemp/"), are not compiled-in images and are skipped;
//  - a line holding "artcheck: ignore" is skipped.
class ImageReferenceScanner
{
public:
    enum Kind { Exact, Pattern, Suffix, Appended };
    struct Reference
    {
        QString file;
        int line = 0;
        QString name;
        Kind kind = Exact;
    };

    static QVector<Reference> scanText(const QString& text, const QString& fileName);
    static bool satisfied(const Reference& ref, const QStringList& manifestNames);
    static QString describe(const Reference& ref, const QString& manifestPath);

    // Scans every source below root except the folders named in skip
    // (relative to root) and returns one message per missing image.
    static QStringList missingImages(const QString& root, const QStringList& skip,
                                     const QStringList& manifestNames, const QString& manifestPath,
                                     int* filesScanned = nullptr);
};
