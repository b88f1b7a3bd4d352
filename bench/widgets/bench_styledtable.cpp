// Fills a KVStyleTableWidget with 100 000 rows the way the viewers do (a
// check cell in column 0, three text columns) and scrolls through it.
// Prints the fill time, the time to the first painted frame, the cost of
// scrolling a page, and the memory the rows take.
//
//   bench_styledtable [rows] [runs]
// Run it on the offscreen platform: QT_QPA_PLATFORM=offscreen.

#include "KVStyleTabelWidgetCheckBox.h"
#include "KVStyleTableWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Fill
{
    double fillMs = 0;
    double firstFrameMs = 0;
    long rowsKiB = 0;
};

Fill fillTable(KVStyleTableWidget& table, int rows, int* built)
{
    const long before = residentKiB();
    QElapsedTimer clock;
    clock.start();
    table.setRowCount(0);
    table.SetCellWidgetFactory(0, [&table, built](int row) {
        ++*built;
        auto* cell = new KVStyleTabelWidgetCheckBox(&table);
        cell->SetUserNumber(row, 0);
        cell->setCheckState(row % 3 ? Qt::Checked : Qt::Unchecked);
        return cell;
    });
    table.setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        table.setItem(row, 1, new QTableWidgetItem(QStringLiteral("+1 555 %1").arg(row, 7, 10, QLatin1Char('0'))));
        table.setItem(row, 2, new QTableWidgetItem(QStringLiteral("2026-12-17 01:%1").arg(row % 60, 2, 10, QLatin1Char('0'))));
        table.setItem(row, 3, new QTableWidgetItem(QString::number(row % 3600) + QStringLiteral(" s")));
    }
    Fill result;
    result.fillMs = clock.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    table.viewport()->repaint();
    result.firstFrameMs = clock.nsecsElapsed() / 1e6;
    result.rowsKiB = residentKiB() - before;
    return result;
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 5;

    KVStyleTableWidget table;
    table.setColumnCount(4);
    table.verticalHeader()->setDefaultSectionSize(44);
    table.resize(900, 600);
    table.show();
    QCoreApplication::processEvents();

    const long startKiB = residentKiB();
    int built = 0;
    std::vector<double> fills, frames;
    Fill first;
    for (int run = 0; run < runs; ++run) {
        const Fill fill = fillTable(table, rows, &built);
        if (run == 0)
            first = fill;
        fills.push_back(fill.fillMs);
        frames.push_back(fill.firstFrameMs);
    }

    // Scroll one page at a time through the first 2000 pages, painting each.
    built = 0;
    QScrollBar* bar = table.verticalScrollBar();
    std::vector<double> pages;
    QElapsedTimer clock;
    const int pageCount = std::min(2000, bar->maximum() / std::max(1, bar->pageStep()));
    for (int page = 1; page <= pageCount; ++page) {
        clock.start();
        bar->setValue(page * bar->pageStep());
        table.viewport()->repaint();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pages.push_back(clock.nsecsElapsed() / 1e6);
    }
    // And a jump to the far end.
    clock.start();
    bar->setValue(bar->maximum());
    table.viewport()->repaint();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double jumpMs = clock.nsecsElapsed() / 1e6;

    std::printf("styled table, %d rows x 4 columns (check cell + 3 text items), %d fills\n", rows, runs);
    std::printf("  first fill (cold):       %8.1f ms, first frame at %8.1f ms\n", first.fillMs, first.firstFrameMs);
    std::printf("  fill, median of runs:    %8.1f ms, first frame at %8.1f ms\n", median(fills), median(frames));
    std::printf("  memory of the rows:      %8ld KiB (resident, first fill); process %ld KiB\n", first.rowsKiB,
                residentKiB());
    std::printf("  scroll a page (%d pages): median %.2f ms, worst %.2f ms\n", pageCount, median(pages),
                pages.empty() ? 0.0 : *std::max_element(pages.begin(), pages.end()));
    std::printf("  jump to the end:         %8.2f ms\n", jumpMs);
    std::printf("  check cells built while scrolling: %d (of %d rows), alive at the end: %d\n", built, rows,
                int(table.findChildren<KVStyleTabelWidgetCheckBox*>().size()));
    std::printf("  resident before filling: %ld KiB\n", startKiB);
    return 0;
}
