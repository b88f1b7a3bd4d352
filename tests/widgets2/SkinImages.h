#pragma once

#include <QColor>
#include <QString>
#include <QTemporaryDir>

class QWidget;

// A temporary skin image folder: gSkin serves images from it while the
// fixture lives. Images are plain colour squares written on demand.
class SkinImages
{
public:
    SkinImages();
    ~SkinImages();

    // Writes name as a size x size square of colour; returns its path.
    QString write(const QString& name, const QColor& colour, int size = 12);
    // Writes a small two-frame animated GIF; returns its path.
    QString writeGif(const QString& name);
    QString folder() const;

    // What the widget paints itself (no window background) at a point.
    static QColor paintedColour(QWidget* widget, const QPoint& point);

private:
    QTemporaryDir m_dir;
    QString m_previousFolder;
};
