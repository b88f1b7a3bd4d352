// The two photo viewers over many photos: generates JPEGs (some of them
// 4000 x 3000, shared by all records), then
//  - the attachment grid by day (PhotoView): open (build, show, first
//    paint), scrolling through every photo a screen at a time (time of one
//    scroll step with its batch), cells alive and resident memory after;
//  - the photos-and-videos panel (CImageShowWid): open (InitData and first
//    paint), scrolling through the grid waiting for each screen's
//    thumbnails, resident memory after.
// Prints peak memory too.
//
//   bench_photoviewers [photos] [days]   (defaults 20000 1000)

#include "../BenchTools.h"
#include "AppStartup.h"
#include "CImageShowWid.h"
#include "EraseImageControls.h"
#include "ImageGraphicsItem.h"
#include "ImageItemLoader.h"
#include "ImagePreviewControls.h"
#include "ImageListGraphicsView.h"
#include "PhotoView.h"
#include "ScanRecords.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {
using namespace BenchTools;

// Photos spread over the days, newest day first as the loader gives them.
QList<PHOTO_INFO> makePhotos(int count, int days, const QStringList& files)
{
    QList<PHOTO_INFO> list;
    list.reserve(count);
    // A fixed last day gives the same dates whenever the benchmark is run.
    const QDate last(2026, 12, 1);
    for (int i = 0; i < count; ++i) {
        PHOTO_INFO photo;
        photo.nID = quint64(i + 1);
        // Steps back one day per record and starts over after `days` records: with 1000 days,
        // records 0 and 1000 fall on 2026-12-01 and record 999 on 2024-03-07.
        const QDate day = last.addDays(-(i % days));
        // Between 12:00 and 12:59 local time, well clear of midnight.
        photo.llTime = QDateTime(day, QTime(12, i % 60)).toSecsSinceEpoch() - 978307200;
        photo.nTime = quint32(photo.llTime);
        photo.strFilePath = files.at(i % files.size());
        photo.strLocalPath = photo.strFilePath;
        photo.strFileName = QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
        photo.llFileSize = 1000000 + quint64(i);
        photo.nType = i % 10 == 0 ? 1 : 0;
        list.append(photo);
    }
    return list;
}

// Opens the grid, then scrolls until its range has stopped growing. `photos` must outlive the
// view, which is given its address and is deleted before returning.
void attachmentGrid(QList<PHOTO_INFO>& photos, int days)
{
    // The photo list already exists here, so the later differences leave it out.
    const long before = residentKiB();
    QElapsedTimer clock;
    clock.start();
    auto* view = new PhotoView(1, &photos);
    view->resize(802, 560);
    view->show();
    // repaint() paints before it returns, which brings the first paint into the open time; show()
    // alone could leave it to a later event.
    view->repaint();
    const double open = msSince(clock);
    const long opened = residentKiB();

    auto* area = view->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    QScrollBar* bar = area->verticalScrollBar();
    const int screen = area->viewport()->height();
    int steps = 0;
    int still = 0;
    int lastMaximum = -1;
    int mostCells = 0;
    double slowest = 0;
    clock.restart();
    // Cells come in batches that can raise the maximum, so reaching the bottom once is not the
    // end. The first arrival at a maximum of, say, 5000 sets `still` to 0; three more steps with
    // the same maximum bring it to 3 and end the loop. A new maximum at the bottom resets the
    // count.
    while (still < 3 && steps < 1000000) {
        QElapsedTimer step;
        step.start();
        // setValue() clamps to the maximum, so steps at the bottom stay there.
        bar->setValue(bar->value() + screen);
        settle();
        view->repaint();
        slowest = qMax(slowest, msSince(step));
        ++steps;
        // Counted after the step's time is read: the search does not add to `slowest`, but it is
        // part of the total and so of the mean.
        mostCells = qMax(mostCells, int(view->findChildren<EraseImageControls*>().size()));
        if (bar->value() >= bar->maximum()) {
            still = bar->maximum() == lastMaximum ? still + 1 : 0;
            lastMaximum = bar->maximum();
        }
    }
    const double scroll = msSince(clock);
    std::printf("attachment grid, %d photos over %d days:\n", int(photos.size()), days);
    std::printf("  open (build, show, first paint): %.1f ms, memory +%ld KiB\n", open, opened - before);
    std::printf("  scrolled through in %d steps, %.1f ms (%.2f ms a step, slowest %.1f ms)\n", steps, scroll,
                steps ? scroll / steps : 0.0, slowest);
    int finished = 0;
    for (ImagePreviewControls* group : view->groups())
        finished += group->loadFinshed() ? 1 : 0;
    std::printf("  day groups %d, all cells made in %d; cells alive: at most %d, at the end %d; "
                "memory after scrolling +%ld KiB\n",
                int(view->groups().size()), finished, mostCells,
                int(view->findChildren<EraseImageControls*>().size()), residentKiB() - before);
    delete view;
    settle();
}

// Pages through the panel by a running offset and lets each screen's thumbnails finish before
// moving on.
void photoPanel(QList<PHOTO_INFO>& photos, int days)
{
    const long before = residentKiB();
    QElapsedTimer clock;
    clock.start();
    auto* panel = new CImageShowWid(1, &photos);
    panel->resize(802, 560);
    panel->show();
    panel->RefreshCheckBoxInit(true);
    panel->InitData();
    panel->repaint();
    const double open = msSince(clock);
    const long opened = residentKiB();

    auto* grid = panel->findChild<ImageListGraphicsView*>();
    QScrollBar* bar = grid->verticalScrollBar();
    int loaded = 0;
    // Counts only what finishes from here on, not thumbnails already loaded while opening. The
    // counter is captured by reference and outlives the panel.
    QObject::connect(grid->loader(), &ImageItemLoader::imageLoadFinished, [&loaded] { ++loaded; });
    clock.restart();
    int steps = 0;
    // The offset may pass the maximum, where the bar clamps it, so the last partial screen is
    // visited too. With a viewport of 500 and a maximum of 1200 the offsets are 0, 500, 1000 and
    // 1500: four screens.
    for (int value = 0;; value += grid->viewport()->height()) {
        bar->setValue(value);
        grid->viewport()->repaint();
        // qWaitFor() keeps events running while it waits. After 10 seconds it gives up, the offset
        // is printed and scrolling goes on; the wait is part of the scroll time.
        if (!QTest::qWaitFor([grid] { return grid->loader()->pendingItems().isEmpty(); }, 10000))
            std::printf("  thumbnails still pending at %d\n", value);
        settle();
        ++steps;
        if (value >= bar->maximum())
            break;
    }
    const double scroll = msSince(clock);
    std::printf("photos-and-videos panel, %d photos over %d days:\n", int(photos.size()), days);
    std::printf("  open (InitData, first paint): %.1f ms, memory +%ld KiB\n", open, opened - before);
    std::printf("  scrolled through in %d screens, %.1f ms, %d thumbnails (%.0f a second); memory after +%ld KiB\n",
                steps, scroll, loaded, scroll > 0 ? loaded * 1000.0 / scroll : 0.0, residentKiB() - before);
    delete panel;
    settle();
}
} // namespace

int main(int argc, char** argv)
{
    BenchTools::offscreenByDefault();
    QApplication app(argc, argv);
    AppStartup::ConfigureSkin();
    const QStringList args = app.arguments();
    const int count = args.value(1, QStringLiteral("20000")).toInt();
    // At least 1, because makePhotos() takes the remainder by it.
    const int days = qMax(1, args.value(2, QStringLiteral("1000")).toInt());

    // 64 distinct files, 4 of them 4000 x 3000.
    QTemporaryDir dir;
    // Indexes 0, 16, 32 and 48 are the large ones, so one record in 16 shows a large picture: 1250
    // of 20000.
    QStringList files;
    for (int i = 0; i < 64; ++i)
        files << writePicture(dir.path(), i, i % 16 == 0 ? QSize(4000, 3000) : QSize(800, 600));
    std::printf("memory at start %ld KiB\n", residentKiB());

    QList<PHOTO_INFO> photos = makePhotos(count, days, files);
    attachmentGrid(photos, days);
    // A fresh list, so nothing the grid may have changed in its records reaches the panel.
    QList<PHOTO_INFO> panelPhotos = makePhotos(count, days, files);
    photoPanel(panelPhotos, days);
    // The peak is that of the whole process, with both viewers and the making of the pictures.
    std::printf("peak memory %.1f MB\n", peakKiB() / 1024.0);
    return 0;
}
