#pragma once

#include <QString>

// Small picture files whose headers declare what a test needs: a picture
// of any size costs a few kilobytes on disk however many pixels it declares.
namespace GeneratedPicture {
// A black two-tone PNG of width x height.
bool writePng(const QString& path, int width, int height);
// An endless GIF animation whose frames are width x height; each frame
// draws one pixel, so the file stays tiny.
bool writeGif(const QString& path, int width, int height, int frames = 2);
} // namespace GeneratedPicture
