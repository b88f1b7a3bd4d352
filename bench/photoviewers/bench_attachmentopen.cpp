// Opening the attachment grid by day (PhotoView: build, show, first paint)
// of 1 000 photos over 50 days beside 20 000 photos over 1 000 days, in
// turns, with TZ unset (as on most desktops), each case five times: min,
// median and max, and the ratio of the medians.
//
//   bench_attachmentopen [runs]   (default 5)

#include "../BenchTools.h"
#include "AppStartup.h"
#include "PhotoView.h"
#include "ScanRecords.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
using namespace BenchTools;

// Photos spread over the days in turn, as a phone's attachments of many
// chats come.
QList<PHOTO_INFO> makePhotos(int count, int days, const QStringList& files)
{
    QList<PHOTO_INFO> list;
    list.reserve(count);
    const qint64 last = QDateTime(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC).toSecsSinceEpoch() - 978307200;
    for (int i = 0; i < count; ++i) {
        PHOTO_INFO photo;
        photo.nID = quint64(i + 1);
        photo.llTime = last - qint64(i % days) * 86400 + (i % 60) * 60;
        photo.strFilePath = files.at(i % files.size());
        photo.strFileName = QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
        photo.llFileSize = 1000000 + quint64(i);
        list.append(photo);
    }
    return list;
}

double openOnce(int count, int days, const QStringList& files)
{
    QList<PHOTO_INFO> photos = makePhotos(count, days, files);
    QElapsedTimer clock;
    clock.start();
    auto* view = new PhotoView(1, &photos);
    view->resize(802, 560);
    view->show();
    view->repaint();
    const double ms = msSince(clock);
    delete view;
    settle();
    return ms;
}

struct Figures
{
    double min, median, max;
};

Figures figures(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.first(), values.at(values.size() / 2), values.last()};
}
} // namespace

int main(int argc, char** argv)
{
    // Before anything asks for local time.
    unsetenv("TZ");
    tzset();
    BenchTools::offscreenByDefault();
    QApplication app(argc, argv);
    AppStartup::ConfigureSkin();
    const int runs = qMax(1, app.arguments().value(1, QStringLiteral("5")).toInt());

    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 16; ++i)
        files << writePicture(dir.path(), i, QSize(800, 600));
    openOnce(200, 10, files);   // warm-up: fonts, styles, image plug-ins

    QVector<double> small, big;
    for (int run = 0; run < runs; ++run) {
        small << openOnce(1000, 50, files);
        big << openOnce(20000, 1000, files);
    }
    const Figures a = figures(small);
    const Figures b = figures(big);
    std::printf("attachment grid open, TZ unset, %d runs each (min / median / max ms):\n", runs);
    std::printf("   1 000 photos over    50 days: %7.1f / %7.1f / %7.1f\n", a.min, a.median, a.max);
    std::printf("  20 000 photos over 1 000 days: %7.1f / %7.1f / %7.1f\n", b.min, b.median, b.max);
    std::printf("  ratio of the medians: %.2f\n", a.median > 0 ? b.median / a.median : 0.0);
    return 0;
}
