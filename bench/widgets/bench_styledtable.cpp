// The styled table against a plain QTableView over a model that computes its
// cells when they are painted, side by side at 10 000, 100 000 and 1 000 000
// rows of four columns (a check cell built near the view, three computed text
// columns), with the skin set up as the program does.
//
// Every figure comes from a process of its own, the two kinds taking turns:
//   cold  from the start of the fill to the first painted frame, the first
//         fill of the process; before it the process has painted what the
//         program's window shows before any table (a skin picture, a tick
//         box, a style sheet, text), the same for both kinds, unless --bare
//         is given;
//   warm  the same after emptying the table, median of the later fills;
//   rows  resident memory the first fill added, per row.
// The styled table is also timed the old way, one item per text cell (up to
// 100 000 rows), and scrolled page by page.
//
//   bench_styledtable [--bare] [processes per figure, default 3] [rows ...]
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "AppStartup.h"
#include "CSkin.h"
#include "KVStyleCheckBoxDH.h"
#include "KVStyleTabelWidgetCheckBox.h"
#include "KVStyleTableWidget.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include "../BenchTools.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
using BenchTools::residentKiB;

const int kColumns = 4;
const int kWarmFills = 5;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QVariant cellText(int row, int column)
{
    switch (column) {
    case 1:
        return QStringLiteral("+1 555 %1").arg(row, 7, 10, QLatin1Char('0'));
    case 2:
        return QStringLiteral("2026-12-17 01:%1").arg(row % 60, 2, 10, QLatin1Char('0'));
    case 3:
        return QString::number(row % 3600) + QStringLiteral(" s");
    default:
        return QVariant();
    }
}

// The reference: rows are a number, cells are computed when painted.
class OnDemandModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : kColumns;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? cellText(index.row(), index.column()) : QVariant();
    }
    void SetRows(int rows)
    {
        if (rows > m_rows) {
            beginInsertRows(QModelIndex(), m_rows, rows - 1);
            m_rows = rows;
            endInsertRows();
        } else if (rows < m_rows) {
            beginRemoveRows(QModelIndex(), rows, m_rows - 1);
            m_rows = rows;
            endRemoveRows();
        }
    }

private:
    int m_rows = 0;
};

void settle(QAbstractItemView* view)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    view->viewport()->repaint();
}

// What the program's window has painted before any table opens: a skin
// picture, a tick box (the page's category tree), a label under a style
// sheet, text.
void paintProgramWindow()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* picture = new QLabel(&window);
    picture->setPixmap(QPixmap(gSkin.GetImagePath() + QStringLiteral("device_mini.png")));
    auto* text = new QLabel(QStringLiteral("Anna's iPhone"), &window);
    text->setStyleSheet(QStringLiteral("color: rgb(97, 108, 114); background-color: #ffffff;"));
    layout->addWidget(picture);
    layout->addWidget(new KVStyleCheckBoxDH(&window));
    layout->addWidget(text);
    window.show();
    QCoreApplication::processEvents();
    window.repaint();
}

// One process: the kind's cold fill, warm fills, and for the styled table a
// scroll through. Prints "cold warm bytesPerRow [pageMs jumpMs widgets]".
int runChild(const QString& kind, int rows, bool bare)
{
    AppStartup::ConfigureSkin();
    if (!bare)
        paintProgramWindow();
    QTableView* view = nullptr;
    KVStyleTableWidget* styled = nullptr;
    OnDemandModel* model = nullptr;
    if (kind == QLatin1String("reference")) {
        view = new QTableView;
        model = new OnDemandModel;
        view->setModel(model);
    } else {
        styled = new KVStyleTableWidget;
        styled->setColumnCount(kColumns);
        styled->SetCellWidgetFactory(0, [styled](int row) {
            auto* cell = new KVStyleTabelWidgetCheckBox(styled);
            cell->SetUserNumber(row, 0);
            cell->setCheckState(row % 3 ? Qt::Checked : Qt::Unchecked);
            return cell;
        });
        if (kind == QLatin1String("styled")) {
            for (int column = 1; column < kColumns; ++column) {
                styled->SetCellDataFactory(column, [column](int row, int role) {
                    return role == Qt::DisplayRole ? cellText(row, column) : QVariant();
                });
            }
        }
        view = styled;
    }
    view->verticalHeader()->setDefaultSectionSize(44);
    view->resize(900, 600);
    view->show();
    settle(view);

    auto fill = [&]() {
        if (model) {
            model->SetRows(rows);
        } else {
            styled->setRowCount(rows);
            if (kind == QLatin1String("items")) {
                for (int row = 0; row < rows; ++row)
                    for (int column = 1; column < kColumns; ++column)
                        styled->setItem(row, column, new QTableWidgetItem(cellText(row, column).toString()));
            }
        }
        settle(view);
    };
    auto empty = [&]() {
        if (model)
            model->SetRows(0);
        else
            styled->setRowCount(0);
        settle(view);
    };

    const long before = residentKiB();
    QElapsedTimer clock;
    clock.start();
    fill();
    const double cold = clock.nsecsElapsed() / 1e6;
    const double bytesPerRow = (residentKiB() - before) * 1024.0 / rows;
    std::vector<double> warm;
    for (int i = 0; i < kWarmFills; ++i) {
        empty();
        clock.start();
        fill();
        warm.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("%.3f %.3f %.1f", cold, median(warm), bytesPerRow);

    if (styled && kind == QLatin1String("styled")) {
        QScrollBar* bar = styled->verticalScrollBar();
        std::vector<double> pages;
        const int pageCount = std::min(500, bar->maximum() / std::max(1, bar->pageStep()));
        for (int page = 1; page <= pageCount; ++page) {
            clock.start();
            bar->setValue(page * bar->pageStep());
            settle(view);
            pages.push_back(clock.nsecsElapsed() / 1e6);
        }
        clock.start();
        bar->setValue(bar->maximum());
        settle(view);
        const double jump = clock.nsecsElapsed() / 1e6;
        std::printf(" %.3f %.3f %d", median(pages), jump,
                    int(styled->findChildren<KVStyleTabelWidgetCheckBox*>().size()));
    }
    std::printf("\n");
    delete view;
    delete model;
    return 0;
}

struct Figures
{
    std::vector<double> cold, warm, bytes, page, jump, widgets;
};

bool runOnce(const QString& kind, int rows, bool bare, Figures& figures)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral("--child"), kind, QString::number(rows)};
    if (bare)
        arguments << QStringLiteral("--bare");
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return false;
    const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
    if (values.size() < 3)
        return false;
    figures.cold.push_back(values[0].toDouble());
    figures.warm.push_back(values[1].toDouble());
    figures.bytes.push_back(values[2].toDouble());
    if (values.size() >= 6) {
        figures.page.push_back(values[3].toDouble());
        figures.jump.push_back(values[4].toDouble());
        figures.widgets.push_back(values[5].toDouble());
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    BenchTools::offscreenByDefault();
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool bare = args.removeAll(QStringLiteral("--bare")) > 0;
    if (args.size() >= 4 && args.at(1) == QLatin1String("--child"))
        return runChild(args.at(2), args.at(3).toInt(), bare);

    const int processes = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 3;
    std::vector<int> sizes;
    for (int i = 2; i < args.size(); ++i)
        sizes.push_back(args.at(i).toInt());
    if (sizes.empty())
        sizes = {10000, 100000, 1000000};

    std::printf("styled table against QTableView over an on-demand model; %d columns; median of %d processes each;\n"
                "cold: the first fill of a process that %s\n",
                kColumns, processes, bare ? "painted nothing before" : "painted a window with a picture, a tick box and text before");
    std::printf("%9s  %-26s %12s %12s %10s\n", "rows", "kind", "cold ms", "warm ms", "bytes/row");
    for (int rows : sizes) {
        Figures styled, reference, items;
        const bool withItems = rows <= 100000;
        for (int i = 0; i < processes; ++i) {
            if (!runOnce(QStringLiteral("styled"), rows, bare, styled)
                || !runOnce(QStringLiteral("reference"), rows, bare, reference)
                || (withItems && !runOnce(QStringLiteral("items"), rows, bare, items))) {
                std::fprintf(stderr, "a measuring process failed\n");
                return 1;
            }
        }
        auto line = [rows](const char* kind, const Figures& f) {
            std::printf("%9d  %-26s %12.2f %12.2f %10.1f\n", rows, kind, median(f.cold), median(f.warm),
                        median(f.bytes));
        };
        line("styled, computed cells", styled);
        line("QTableView reference", reference);
        if (withItems)
            line("styled, an item per cell", items);
        // The two kinds ran in turns, so pair by pair compares like with like.
        std::vector<double> coldPairs, warmPairs;
        for (int i = 0; i < processes; ++i) {
            coldPairs.push_back(styled.cold[i] / reference.cold[i]);
            warmPairs.push_back(styled.warm[i] / reference.warm[i]);
        }
        std::printf("%9s  ratio styled/reference: cold %.2fx (pair by pair %.2fx, first pair %.2fx), warm %.2fx "
                    "(pair by pair %.2fx)\n",
                    "", median(styled.cold) / median(reference.cold), median(coldPairs), coldPairs.front(),
                    median(styled.warm) / median(reference.warm), median(warmPairs));
        std::printf("%9s  styled scrolling: a page %.2f ms (median), jump to the end %.2f ms, check cells alive %.0f\n",
                    "", median(styled.page), median(styled.jump), median(styled.widgets));
    }
    return 0;
}
