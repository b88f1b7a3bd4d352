// Renders the photo grid, selectable and read-only, to PNG files for the
// documentation. Not a test: run by hand.
//   photogrid_screenshots <output folder>

#include "AppStartup.h"
#include "FontSubstitution.h"
#include "ImageGraphicsGroup.h"
#include "ImageGraphicsItem.h"
#include "ImageListGraphicsView.h"
#include "PhotoGridRecords.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

int main(int argc, char** argv)
{
    // Comes before the QApplication is made, and install() comes after it; keep both on their
    // sides of that line.
    FontSubstitution::prepare();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A missing folder ends with 2, a failed load or save further down with 1.
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: photogrid_screenshots <output folder>\n";
        return 2;
    }
    FontSubstitution::install();
    // The program's image folders: tiles and headers draw the real pictures.
    AppStartup::ConfigureSkin();
    QDir().mkpath(args.at(1));
    const QDir out(args.at(1));

    // Holds the source pictures and is deleted with them when main() returns, so it has to stay
    // alive through both rounds below.
    QTemporaryDir dir;
    const QColor colours[] = {QColor(0x4f, 0x8f, 0xd8), QColor(0xe0, 0x8a, 0x3c), QColor(0x5c, 0xb0, 0x6a),
                              QColor(0xb0, 0x5c, 0xa8)};
    QStringList paths;
    for (int i = 0; i < 4; ++i) {
        QImage image(QSize(640, 480), QImage::Format_RGB32);
        image.fill(colours[i]);
        QPainter painter(&image);
        painter.setBrush(colours[i].lighter(150));
        painter.drawEllipse(QRect(160, 80, 320, 320));
        // Ends the painting, so that the whole picture is in the image when it is saved.
        painter.end();
        paths << dir.path() + QString("/shot%1.jpg").arg(i);
        image.save(paths.last(), "JPG");
    }
    // One round per mode, with its own records and view. The records are declared before the view
    // and so are destroyed after it.
    for (bool readOnly : {false, true}) {
        Photos photos;
        // Nine tiles make a full row of six and a second one of three. Tiles 0, 3 and 6 are ticked
        // and tile 4 has type 1, so the picture shows mixed ticks and kinds.
        for (int i = 0; i < 9; ++i)
            photos.add("2021-06-14", paths.at(i % 4), i % 3 == 0, i == 4 ? 1 : 0);
        for (int i = 0; i < 4; ++i)
            photos.add("2021-05-30", paths.at((i + 1) % 4), true, i == 2 ? 1 : 0);
        ImageListGraphicsView view;
        view.resize(760, 520);
        view.setForNoSelected(readOnly);
        view.loadPhotos(photos.map);
        view.show();
        // Repaints at every check, since painting is what makes tiles ask for their thumbnails,
        // and waits up to five seconds until no made tile lacks one. A tile whose file failed
        // would keep this false until the time runs out.
        const bool loaded = QTest::qWaitFor([&] {
            view.viewport()->repaint();
            for (ImageGraphicsGroup* group : view.groups())
                for (ImageGraphicsItem* tile : group->allImages())
                    if (!tile->hasPixmap())
                        return false;
            return true;
        }, 5000);
        if (!loaded) {
            QTextStream(stderr) << "the thumbnails did not load\n";
            return 1;
        }
        const QString path = out.filePath(readOnly ? "photo_grid_read_only.png" : "photo_grid.png");
        if (!view.grab().save(path))
            return 1;
        QTextStream(stdout) << path << "\n";
    }
    return 0;
}
