// The real main window, offscreen, on a big generated phone: 100 000
// messages in one thread (and in one WeChat conversation), 100 000 calls,
// 20 000 contacts, 20 000 photos over 1 000 days, 100 000 temporary files,
// 2 000 large files and 300 apps. A 10 ms timer on the GUI thread measures
// the freeze (its longest lateness) of each step:
//
//   start     the window built and shown (the driver reads the profile and
//             makes the records meanwhile)
//   plug      the device arrives once its records are made, and connects
//   idle      10 s left alone with the phone: wake-ups per second
//   tab       the first click on the tab of Erase Private Data (then of Erase
//             Deleted Files), which builds the feature
//   scan      Scan in Erase Private Data, then in Erase Deleted Files, up to
//             the finished tree (time, freeze, peak resident memory)
//   open      each category's viewer (time beside a plain QTableView over an
//             on-demand model of 100 000 rows, the floor, measured in this run)
//   scroll    each viewer to its end and back
//   quick     one-click Quick Scan up to its result page, then its large
//             files opened and scrolled as the viewers are
//
// and then start-up to the first painted window against a plain Qt
// hello-world (bench_hello) of the same size, alternating the two
// executables beside this one.
//
//   bench_scale [time scale (0.001)] [quick] [profile=FILE | accounts=N]
//     quick       no erase scans, no start-up
//     profile=    plays the device of that profile (also TIDRA_DEVICE_PROFILE)
//                 instead of the big phone
//     accounts=   a phone of N WeChat accounts of 3 conversations each: the
//                 erase scans up to the finished tree, no viewer opened

#include "../BenchTools.h"
#include "AppPaths.h"
#include "AppStartup.h"
#include "Delays.h"
#include "EraseTabPage.h"
#include "KVEraseScanModel.h"
#include "KVOneKeyClearModel.h"
#include "KVScanResultView.h"
#include "MainView.h"
#include "OneKeyClearPageIndex.h"
#include "libAutoUpdate.h"

#include <QAbstractScrollArea>
#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using BenchTools::msSince;
using BenchTools::peakMiB;
using BenchTools::StallMeter;

namespace {

const qint64 kWaitMs = 1800000;
const int kFloorRows = 100000;

bool waitFor(const std::function<bool()>& done)
{
    return BenchTools::waitFor(done, kWaitMs);
}

QByteArray profile()
{
    return R"({"devices": [{"name": "Big Phone", "arriveAfterMs": 0, "data": {
        "seed": 7,
        "sms": {"generate": {"threads": 1, "messages": 100000, "deletedEvery": 3, "attachmentEvery": 5}},
        "wechat": {"generate": {"accounts": 1, "threads": 1, "messages": 100000, "deletedEvery": 3}},
        "calls": {"generate": {"count": 100000, "deletedEvery": 3}},
        "contacts": {"generate": {"count": 20000, "deletedEvery": 3}},
        "photos": {"generate": {"count": 20000, "days": 1000, "videoEvery": 9, "deletedEvery": 3}},
        "tempFiles": {"generate": {"count": 100000}},
        "largeFiles": {"generate": {"count": 2000}},
        "apps": {"generate": {"count": 300}}
    }}]})";
}

// N WeChat accounts, each with a few conversations and attachments.
QByteArray accountsProfile(int accounts)
{
    return QStringLiteral(R"({"devices": [{"name": "Accounts Phone", "arriveAfterMs": 0, "data": {
        "seed": 7,
        "wechat": {"generate": {"accounts": %1, "threads": 3, "messages": 6, "deletedEvery": 3, "attachmentEvery": 2}}
    }}]})").arg(accounts).toUtf8();
}

void printStep(const char* step, const QString& what, double ms, qint64 freeze, double peak)
{
    std::printf("%-8s %-34s %10.1f %10lld %10.1f\n", step, qPrintable(what.left(34)), ms,
                static_cast<long long>(freeze), peak);
    std::fflush(stdout);
}

// The floor: rows are a number, cells are computed when painted.
class OnDemandModel : public QAbstractTableModel
{
public:
    explicit OnDemandModel(int rows) : m_rows(rows) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        return QStringLiteral("+1 555 %1 / %2").arg(index.row(), 7, 10, QLatin1Char('0')).arg(index.column());
    }

private:
    int m_rows;
};

// A plain QTableView of that many rows opened in the page's viewer container.
double floorMs(QWidget* container, int rows)
{
    QElapsedTimer clock;
    clock.start();
    auto* view = new QTableView(container);
    auto* model = new OnDemandModel(rows);
    model->setParent(view);
    view->setModel(model);
    view->setGeometry(0, 0, container->width(), container->height());
    view->show();
    BenchTools::settle();
    view->repaint();
    const double ms = msSince(clock);
    delete view;
    BenchTools::settle();
    return ms;
}

QList<QPushButton*> tabs(MainView* window)
{
    return window->findChild<QWidget*>(QStringLiteral("widgetLeft"))->findChildren<QPushButton*>();
}

bool tabsEnabled(MainView* window)
{
    const QList<QPushButton*> buttons = tabs(window);
    for (QPushButton* tab : buttons) {
        if (!tab->isEnabled())
            return false;
    }
    return !buttons.isEmpty();
}

// The shown viewer of the page's container.
QWidget* shownViewer(QWidget* container)
{
    for (QWidget* child : container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisible())
            return child;
    }
    return nullptr;
}

// Scrolls every scroll area of the viewer to its end (again while batches
// grow it, at most 3 s) and back to the top; returns the scroll steps.
int scrollThrough(QWidget* viewer)
{
    int steps = 0;
    for (QAbstractScrollArea* area : viewer->findChildren<QAbstractScrollArea*>()) {
        QScrollBar* bar = area->verticalScrollBar();
        if (!area->isVisible() || bar->maximum() <= 0)
            continue;
        QElapsedTimer clock;
        clock.start();
        do {
            bar->setValue(bar->maximum());
            area->viewport()->repaint();
            BenchTools::settle();
            ++steps;
        } while (bar->value() < bar->maximum() && clock.elapsed() < 3000);
        bar->setValue(0);
        area->viewport()->repaint();
        BenchTools::settle();
        ++steps;
    }
    return steps;
}

struct Opened
{
    QString key;
    double ms;
};

bool eraseScan(MainView* window, int index, const char* name, StallMeter& stalls, QList<Opened>* opened,
               bool openViewers)
{
    // The first click on the tab builds the feature.
    stalls.restart();
    QElapsedTimer clock;
    clock.start();
    tabs(window).at(index)->click();
    BenchTools::settle();
    window->repaint();
    printStep("tab", QString::fromLatin1(name), msSince(clock), stalls.worst(), peakMiB());
    auto* model = qobject_cast<KVEraseScanModel*>(window->Model(index));
    BenchTools::resetPeak();
    stalls.restart();
    clock.restart();
    model->m_pEraseTabPage->findChild<QPushButton*>(QStringLiteral("pushButton_scan"))->click();
    KVScanResultView* page = model->ScanResultView();
    auto* back = page->findChild<QWidget*>(QStringLiteral("btnBack"));
    if (!waitFor([&] { return page->isVisible() && back->isEnabled(); }))
        return false;
    printStep("scan", QString::fromLatin1(name), msSince(clock), stalls.worst(), peakMiB());

    auto* tree = page->findChild<QTreeWidget*>(QStringLiteral("treeWidget_Scan_Type"));
    auto* container = page->findChild<QWidget*>(QStringLiteral("widget_2"));
    for (int i = 0; openViewers && i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        const QString key = item->text(3);
        // An empty category opens nothing.
        if (item->text(2).endsWith(QLatin1String("(0)")))
            continue;
        stalls.restart();
        clock.restart();
        emit tree->itemClicked(item, 2);
        BenchTools::settle();
        window->repaint();
        const double openMs = msSince(clock);
        printStep("open", key, openMs, stalls.worst(), peakMiB());
        opened->append({key, openMs});
        QWidget* viewer = shownViewer(container);
        if (!viewer)
            continue;
        stalls.restart();
        clock.restart();
        const int steps = scrollThrough(viewer);
        printStep("scroll", QStringLiteral("%1 (%2 steps)").arg(key).arg(steps), msSince(clock), stalls.worst(),
                  peakMiB());
    }
    const double floor = openViewers ? floorMs(container, kFloorRows) : 1.0;
    if (openViewers)
        std::printf("floor    plain QTableView, %d rows         %10.1f\n", kFloorRows, floor);
    for (const Opened& open : qAsConst(*opened))
        std::printf("viewer   %-34s %10.1f ms = %.1fx the floor\n", qPrintable(open.key.left(34)), open.ms,
                    open.ms / floor);
    opened->clear();
    model->SwitchPage(0);
    page->InitWhileLeave();
    BenchTools::settle();
    return waitFor([&] { return tabsEnabled(window); });
}

// Opens a one-click page by `open`, waits until one of `pages` shows, and
// scrolls it to its end and back; one step each.
bool openAndScroll(KVOneKeyClearModel* model, StallMeter& stalls, const QString& name, const QList<int>& pages,
                   const std::function<void()>& open)
{
    stalls.restart();
    QElapsedTimer clock;
    clock.start();
    open();
    if (!waitFor([model, &pages] { return pages.contains(model->CurrentPage()); }))
        return false;
    BenchTools::settle();
    model->window()->repaint();
    const int shown = model->CurrentPage();
    printStep("open", shown == pages.first() ? name : name + QStringLiteral(" (none)"), msSince(clock), stalls.worst(),
              peakMiB());
    if (shown != pages.first())
        return true;
    stalls.restart();
    clock.restart();
    const int steps = scrollThrough(model->Page(shown));
    printStep("scroll", QStringLiteral("%1 (%2 steps)").arg(name).arg(steps), msSince(clock), stalls.worst(), peakMiB());
    return true;
}

bool quickScan(MainView* window, StallMeter& stalls)
{
    tabs(window).at(eOneKeyClearModel)->click();
    BenchTools::settle();
    auto* model = qobject_cast<KVOneKeyClearModel*>(window->Model(eOneKeyClearModel));
    auto* button = model->Page(ePageHome)->findChild<QPushButton*>(QStringLiteral("pushButton"));
    BenchTools::resetPeak();
    stalls.restart();
    QElapsedTimer clock;
    clock.start();
    button->click();
    if (!waitFor([&] { return model->CurrentPage() == ePageQuickScanResult; }))
        return false;
    printStep("quick", QStringLiteral("Quick Scan to its result"), msSince(clock), stalls.worst(), peakMiB());

    // Every page the result leads to, through its row's button: opened
    // and scrolled. The temporary-file row starts a clean, not a page.
    struct Row
    {
        const char* widget;
        const char* name;
        QList<int> pages;
    };
    const QList<Row> rows{{"widgetJunkClean", "Junk Files", {ePageJunkResult}},
                          {"widgetImage", "Photos", {ePagePhotoResult}},
                          {"widgetLargeFiles", "Large Files", {ePageLargeFileList, ePageNoLargeFile}},
                          {"widgetAppManager", "Apps", {ePageAppList}}};
    for (const Row& entry : rows) {
        model->SwitchPage(ePageQuickScanResult);
        BenchTools::settle();
        auto* row = model->Page(ePageQuickScanResult)->findChild<QWidget*>(QLatin1String(entry.widget));
        auto* open = row ? row->findChild<QPushButton*>(QStringLiteral("pushButton")) : nullptr;
        if (!open)
            return false;
        // A result without such data offers no way to it.
        if (!open->isEnabled() || !open->isVisible()) {
            std::printf("open     %s: none on this phone\n", entry.name);
            continue;
        }
        if (!openAndScroll(model, stalls, QLatin1String(entry.name), entry.pages, [open] { open->click(); }))
            return false;
        // The photos' browser, through the photo result's Export & Delete.
        if (entry.pages.first() == ePagePhotoResult && model->CurrentPage() == ePagePhotoResult) {
            auto* browse = model->Page(ePagePhotoResult)->findChild<QPushButton*>(QStringLiteral("pushButton_export"));
            if (browse && browse->isEnabled()
                && !openAndScroll(model, stalls, QStringLiteral("Photo browser"), {ePagePhotoBrowse},
                                  [browse] { browse->click(); }))
                return false;
        }
    }
    return true;
}

// Median start-up of each program, run in turn.
void startups(int rounds)
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QString window = dir + QStringLiteral("/../startup/bench_startup");
    const QString hello = dir + QStringLiteral("/../startup/bench_hello");
    QList<double> windowMs;
    QList<double> helloMs;
    auto time = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        QElapsedTimer clock;
        clock.start();
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return -1.0;
        return msSince(clock);
    };
    for (int round = 0; round < rounds; ++round) {
        windowMs << time(window, {QStringLiteral("window")});
        helloMs << time(hello, {});
    }
    auto median = [](QList<double> values) {
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    };
    if (windowMs.contains(-1.0) || helloMs.contains(-1.0)) {
        std::printf("start-up: bench_startup or bench_hello did not run\n");
        return;
    }
    const double w = median(windowMs);
    const double h = median(helloMs);
    std::printf("start-up to first paint, median of %d in turn: window %.1f ms, hello-world %.1f ms, %.2fx\n",
                rounds, w, h, w / h);
}

// Context switches of every thread of the process so far.
qint64 contextSwitches()
{
    qint64 total = 0;
    const QStringList threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& thread : threads) {
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(thread));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return total;
}

// The process left alone with the phone connected: wake-ups per second
// (context switches of all its threads), the GUI thread's timer stopped.
void idle(StallMeter& stalls, int seconds)
{
    stalls.stop();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    const qint64 before = contextSwitches();
    loop.exec();
    const qint64 woken = contextSwitches() - before;
    std::printf("idle     %d s with the phone connected: %.1f wake-ups per second, %d threads\n", seconds,
                double(woken) / seconds,
                QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    std::fflush(stdout);
    stalls.restart();
}

double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().split(' ').value(0).toDouble();
}

} // namespace

int main(int argc, char** argv)
{
    QByteArray scale("0.001");
    bool quickOnly = false;
    QString given = qEnvironmentVariable("TIDRA_DEVICE_PROFILE");
    int accounts = 0;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "quick")
            quickOnly = true;
        else if (argument.startsWith("profile="))
            given = QFile::decodeName(argument.mid(8));
        else if (argument.startsWith("accounts="))
            accounts = argument.mid(9).toInt();
        else
            scale = argument;
    }
    BenchTools::offscreenByDefault();
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "*.debug=false");
    QTemporaryDir dir;
    qputenv("HOME", QFile::encodeName(dir.path()));
    qputenv("TIDRA_TIME_SCALE", scale);
    // The driver plays the phone from the start, as the program does.
    QString path = QFileInfo(given).absoluteFilePath();
    if (given.isEmpty() || accounts > 0) {
        path = dir.path() + QStringLiteral("/phone.json");
        QFile phone(path);
        phone.open(QIODevice::WriteOnly);
        phone.write(accounts > 0 ? accountsProfile(accounts) : profile());
        phone.close();
    } else if (!QFileInfo(path).isReadable()) {
        std::fprintf(stderr, "no profile %s\n", qPrintable(path));
        return 1;
    }
    qputenv("TIDRA_DEVICE_PROFILE", QFile::encodeName(path));

    QApplication app(argc, argv);
    AppPaths::setExecutableDir(dir.path());
    Delays::setScale(scale.toDouble());
    AppStartup::ConfigureSkin();
    // The update check asks a closed port here, never the network.
    libAutoUpdate::SetServiceBase(QStringLiteral("http://127.0.0.1:9"));
    libAutoUpdate::SetAllowedSchemes({QStringLiteral("https"), QStringLiteral("http")});
    std::printf("time scale %s, load average %.2f on %d cores, device %s\n", scale.constData(), loadAverage(),
                QThread::idealThreadCount(),
                accounts > 0 ? qPrintable(QStringLiteral("of %1 WeChat accounts").arg(accounts))
                             : given.isEmpty() ? "the big phone" : qPrintable(path));
    std::printf("%-8s %-34s %10s %10s %10s\n", "step", "what", "ms", "freeze ms", "peak MiB");

    StallMeter stalls;
    QElapsedTimer clock;
    clock.start();
    auto window = std::make_unique<MainView>();
    window->show();
    BenchTools::settle();
    window->repaint();
    printStep("start", QStringLiteral("window shown"), msSince(clock), stalls.worst(), peakMiB());

    // The phone arrives once the driver has made its records.
    stalls.restart();
    clock.restart();
    if (!waitFor([&] { return window->GetCurrentModelIndex() == 0 && tabsEnabled(window.get()); })) {
        std::fprintf(stderr, "the device did not connect\n");
        return 1;
    }
    printStep("plug", QStringLiteral("device ready"), msSince(clock), stalls.worst(), peakMiB());
    // Past the update check (it asks a closed port on this machine).
    waitFor([&] { return clock.elapsed() > Delays::scaled(Delays::UpdateCheckStart) + 2000; });
    idle(stalls, 10);

    QList<Opened> opened;
    if (!quickOnly) {
        for (const auto& feature : {std::make_pair(int(eErasePrivateDataModel), "Erase Private Data"),
                                    std::make_pair(int(eEraseDeletedDataModel), "Erase Deleted Files")}) {
            if (!eraseScan(window.get(), feature.first, feature.second, stalls, &opened, accounts == 0)) {
                std::fprintf(stderr, "%s did not end\n", feature.second);
                return 1;
            }
        }
    }
    if (!quickScan(window.get(), stalls)) {
        std::fprintf(stderr, "the Quick Scan did not end\n");
        return 1;
    }
    std::printf("peak resident memory of the run: see the scan lines; load average now %.2f\n", loadAverage());
    window.reset();
    if (!quickOnly && accounts == 0)
        startups(11);
    return 0;
}
