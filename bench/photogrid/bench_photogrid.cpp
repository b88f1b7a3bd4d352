// Opens the photo grid on 20 000 generated photos and videos over 365 days
// (some of them 4000 x 3000 JPEGs), scrolls it from top to bottom waiting
// for the thumbnails of each screen, and prints the open time, the scroll
// time, thumbnails per second and the peak memory of the process. Then
// opens the photo export browser page on the same photos (days, combo,
// grid and first paint), as the one-click model fills it.
// With TIDRA_BENCH_OPEN_ONLY set it stops after the grid's open time.
#include "../BenchTools.h"
#include "AppStartup.h"
#include "ImageGraphicsGroup.h"
#include "ImageExportBrowseView.h"
#include "ImageGraphicsItem.h"
#include "ImageItemLoader.h"
#include "ImageListGraphicsView.h"
#include "ScanRecords.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>
#include <vector>

using namespace BenchTools;

int main(int argc, char** argv)
{
    BenchTools::offscreenByDefault();
    QApplication app(argc, argv);
    AppStartup::ConfigureSkin();
    const int photoCount = argc > 1 ? QString(argv[1]).toInt() : 20000;
    const int dayCount = 365;

    QTemporaryDir dir;
    // 64 distinct files, 8 of them 4000 x 3000, shared by all records.
    QStringList files;
    for (int i = 0; i < 64; ++i)
        files << writePicture(dir.path(), i, i % 8 == 0 ? QSize(4000, 3000) : QSize(1024, 768));

    std::vector<PHOTO_INFO> infos(static_cast<size_t>(photoCount));
    std::vector<PHOTO_DATA> data(static_cast<size_t>(photoCount));
    QMap<QString, QList<PHOTO_DATA*>> map;
    const QDate first(2020, 1, 1);
    for (int i = 0; i < photoCount; ++i) {
        PHOTO_INFO& info = infos[size_t(i)];
        info.llFileSize = 1000000 + quint64(i);
        info.nType = i % 10 == 0 ? 1 : 0;
        PHOTO_DATA& record = data[size_t(i)];
        record.strFilePath = files.at(i % files.size());
        record.llFileSize = qint64(info.llFileSize);
        record.strDate = first.addDays(i % dayCount).toString("yyyy-MM-dd");
        record.pPhotoInfo = &info;
        record.bIsChecked = i % 3 == 0;
        record.nType = info.nType;
        map[record.strDate].append(&record);
    }
    const long before = peakKiB();

    ImageListGraphicsView view;
    view.resize(760, 560);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        std::printf("window not exposed\n");

    QElapsedTimer timer;
    timer.start();
    view.loadPhotos(map);
    view.viewport()->repaint();
    const qint64 openMs = timer.elapsed();
    if (qEnvironmentVariableIsSet("TIDRA_BENCH_OPEN_ONLY")) {
        std::printf("photos %d over %d days\nopen (loadPhotos + first paint): %lld ms\n", photoCount, dayCount,
                    static_cast<long long>(openMs));
        return 0;
    }

    int loaded = 0;
    QObject::connect(view.loader(), &ImageItemLoader::imageLoadFinished, [&loaded] { ++loaded; });
    QScrollBar* bar = view.verticalScrollBar();
    timer.restart();
    for (int value = 0;; value += view.viewport()->height()) {
        bar->setValue(value);
        view.viewport()->repaint();
        // Wait for this screen's thumbnails.
        if (!QTest::qWaitFor([&] { return view.loader()->pendingItems().isEmpty(); }, 10000))
            std::printf("thumbnails still pending at %d\n", value);
        QCoreApplication::processEvents();
        view.viewport()->repaint();
        if (value >= bar->maximum())
            break;
    }
    const qint64 scrollMs = timer.elapsed();
    int withPicture = 0;
    for (ImageGraphicsGroup* group : view.groups())
        for (ImageGraphicsItem* tile : group->allImages())
            withPicture += tile->hasPixmap() ? 1 : 0;

    std::printf("photos %d over %d days\n", photoCount, dayCount);
    std::printf("open (loadPhotos + first paint): %lld ms\n", static_cast<long long>(openMs));
    std::printf("scroll top to bottom: %lld ms, %d thumbnails, %.0f thumbnails/s\n",
                static_cast<long long>(scrollMs), loaded, scrollMs > 0 ? loaded * 1000.0 / scrollMs : 0.0);
    std::printf("tiles holding a picture at the end: %d\n", withPicture);
    std::printf("peak memory: %.1f MB (%.1f MB before the grid)\n", peakKiB() / 1024.0, before / 1024.0);

    // The browser page: its own day keys and records, from PHOTO_INFO.
    QList<PHOTO_INFO> photos;
    for (int i = 0; i < photoCount; ++i) {
        PHOTO_INFO info = infos[size_t(i)];
        info.llTime = qint64(first.addDays(i % dayCount).startOfDay(Qt::UTC).toSecsSinceEpoch()) - 978307200 + i % 3600;
        info.strLocalPath = files.at(i % files.size());
        photos.append(info);
    }
    ImageExportBrowseView page;
    page.resize(906, 696);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page))
        std::printf("page not exposed\n");
    timer.restart();
    page.setExportBrowseData(&photos);
    page.InitComboBox();
    page.initData();
    page.repaint();
    std::printf("browser page open (days, combo, grid, first paint): %lld ms\n",
                static_cast<long long>(timer.elapsed()));
    return 0;
}
