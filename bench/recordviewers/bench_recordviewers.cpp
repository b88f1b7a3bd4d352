// The record viewers over long lists: the time to open a viewer (build,
// first fill, first painted frame), to scroll through it page by page, per
// tick and per header click, the check cells alive at the end and the
// resident memory.
//
//   bench_recordviewers [records] [pages]  (default 100000 records, scroll to the end)
// With pages, each scroll stops after that many pages (0: no scrolling).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "../BenchViewers.h"
#include "AppStartup.h"
#include "CSkin.h"
#include "CallLogView.h"
#include "CommonImgCtrl.h"
#include "Note.h"
#include "VoiceMemos.h"
#include "KVStyleTabelWidgetCheckBox.h"
#include "KVRecordTableLook.h"
#include "KVStyleTableWidget.h"
#include "SafariCache.h"
#include "ScanIsOverFlag.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include "KVTableWidget.h"
#include <QTemporaryDir>
#include <QScrollBar>

#include <cstdio>
#include <functional>
#include <memory>

namespace {
using namespace BenchTools;
using BenchViewers::warmUp;

// A negative value means no limit. The page limit from the command line overwrites it, and text
// that is no number becomes 0, which skips the scrolling. The scroll loops of measureTable and
// measureMemos both obey it.
int g_pageLimit = -1;

// Opens the viewer made by `make` as the page does and reports the figures
// of the common protocol.
void measureTable(const char* name, int records, const std::function<KVRecordTableView*()>& make)
{
    // Taken after the caller has made its records, so openKiB is the growth caused by the viewer
    // alone.
    const long before = residentKiB();
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<KVRecordTableView> view(make());
    view->resize(667, 492);
    // The clock is not restarted between the phases, so builtMs, filledMs and openMs are running
    // totals: built 10 and filled 25 means the fill itself took 15 ms.
    const double builtMs = msSince(clock);
    view->LoadStartData();
    const double filledMs = msSince(clock);
    view->show();
    settle();
    // repaint() paints at once instead of queueing a paint event, so a whole frame lies inside
    // openMs.
    view->repaint();
    const double openMs = msSince(clock);
    const long openKiB = residentKiB() - before;

    auto* table = view->findChild<KVStyleTableWidget*>();
    QScrollBar* bar = table->verticalScrollBar();
    clock.start();
    int pages = 0;
    // The maximum is read again on each turn, so rows added while scrolling lengthen the loop.
    // setValue clamps to the maximum, which ends it: with a maximum of 25 and a page step of 10
    // the bar goes 0, 10, 20, 25, which counts as 3 pages.
    while (bar->value() < bar->maximum() && (g_pageLimit < 0 || pages < g_pageLimit)) {
        bar->setValue(bar->value() + bar->pageStep());
        table->viewport()->repaint();
        settle();
        ++pages;
    }
    const double scrollMs = msSince(clock);
    const int alive = table->viewport()->findChildren<KVStyleTabelWidgetCheckBox*>().size();

    // Ticks on the last visible row, as a click does: the box toggles, then reports.
    const int row = table->rowAt(table->viewport()->height() / 2);
    // rowAt gives -1 when no row lies at that height, and the cast gives null when the cell holds
    // no such check box. The tick loop then does not run and the tick time is printed as -1.
    auto* cell = qobject_cast<KVStyleTabelWidgetCheckBox*>(table->cellWidget(row, 0));
    const int ticks = 2000;
    clock.start();
    for (int i = 0; i < ticks && cell; ++i) {
        cell->setChecked(cell->checkState() != Qt::Checked);
        // The slot is called by name through the meta-object. View and caller share a thread, so
        // the call is direct and its whole cost falls inside the clock.
        QMetaObject::invokeMethod(view.get(), "isCheckedRow", Q_ARG(int, row), Q_ARG(int, 0));
    }
    // Milliseconds for all ticks become microseconds for one: 50 ms over 2000 ticks is 25 us.
    const double tickUs = cell ? msSince(clock) * 1000.0 / ticks : -1;

    const int clicks = 20;
    clock.start();
    // Even turns pass true and odd turns false, so each click reverses the one before and the last
    // leaves the header at false.
    for (int i = 0; i < clicks; ++i)
        QMetaObject::invokeMethod(view.get(), "headerClicked_Slot", Q_ARG(bool, i % 2 == 0));
    const double headerMs = msSince(clock) / clicks;

    std::printf("%s, %d records\n", name, records);
    std::printf("  open (build, first fill, first frame): %8.1f ms, %ld KiB (built %.1f, filled %.1f ms)\n", openMs,
                openKiB, builtMs, filledMs);
    std::printf("  scroll page by page:                   %8.1f ms (%d pages, %d records filled)\n", scrollMs, pages,
                view->FilledCount());
    std::printf("  check cells alive at the end:          %8d\n", alive);
    std::printf("  tick:                                   %8.2f us\n", tickUs);
    std::printf("  header click:                           %8.2f ms\n", headerMs);
    std::printf("  resident after scrolling:               %8ld KiB\n", residentKiB());
}

// The note list, and one note of 1000 parts (text and 2000 x 1500 pictures)
// shown in the pane.
void measureNotes(int records)
{
    // The picture parts hold only a path into this directory, which is deleted with the object. It
    // is declared before the view, so it outlives it.
    QTemporaryDir dir;
    QImage photo(2000, 1500, QImage::Format_RGB32);
    photo.fill(QColor(90, 140, 200));
    const QString photoPath = dir.filePath(QStringLiteral("photo.jpg"));
    photo.save(photoPath, "JPG", 85);

    QList<STNoteSession> notes;
    for (int i = 0; i < records; ++i) {
        STNoteSession note;
        note.nID = quint64(i) + 1;
        note.strTitle = QStringLiteral("Note %1").arg(i);
        note.strContent = QStringLiteral("Text of note %1 with a few words").arg(i);
        note.strModifyDate = QStringLiteral("03/14/2026 09:26:53");
        notes << note;
    }
    // The lambda hands out a pointer to the local list. measureTable destroys its view before it
    // returns, so the list outlives that viewer.
    measureTable("notes", records, [&notes] { return new Note(1, &notes); });

    // The parts belong to this function, which deletes them at its end. obLRecord receives the
    // same pointers, not copies of the parts.
    QList<STNoteRecord*> parts;
    for (int i = 0; i < 1000; ++i) {
        auto* part = new STNoteRecord;
        // Parts 0, 10, 20 and so on are pictures, 100 in all, and their strText is the path of the
        // one photo; the other 900 carry a line of text.
        part->nType = i % 10 == 0 ? 1 : 0;
        part->strText = part->nType ? photoPath : QStringLiteral("Line %1 of a long note, with some words in it").arg(i);
        parts << part;
    }
    // Takes the notes at 1 and 0, so the list must hold at least two. The long note becomes entry
    // 1, matching the row passed to UpdateDetailForClicked.
    QList<STNoteSession> one{notes.at(1), notes.at(0)};
    one[1].obLRecord = parts;
    Note view(1, &one);
    view.resize(654, 492);
    view.LoadStartData();
    view.show();
    settle();
    auto* table = view.findChild<KVTableWidget*>();
    // Done before the clock starts, so what the change of cell sets off directly is not counted in
    // the pane's time.
    table->setCurrentCell(1, 2);
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(&view, "UpdateDetailForClicked", Q_ARG(int, 1), Q_ARG(int, 2));
    settle();
    view.repaint();
    std::printf("note of 1000 parts (100 pictures of 2000 x 1500): pane filled and painted in %.1f ms\n", msSince(clock));
    qDeleteAll(parts);
}

// Rebuilding the voice memo grid, as the page does twice at creation.
void measureMemos(int count)
{
    QList<VOICEMEMO> memos;
    for (int i = 0; i < count; ++i) {
        VOICEMEMO memo;
        memo.strName = QStringLiteral("Memo %1").arg(i);
        memos << memo;
    }
    VoiceMemos view(1, &memos);
    view.resize(760, 548);
    view.show();
    settle();
    // The view is already built and shown here, so the figure covers the two rebuilds and the
    // frame after them, not the construction.
    QElapsedTimer clock;
    clock.start();
    view.ShowAllVoiceMemo();
    view.LoadChangedData();
    settle();
    view.repaint();
    const double openMs = msSince(clock);
    auto* table = view.findChild<KVTableWidget*>();
    clock.start();
    QScrollBar* bar = table->verticalScrollBar();
    // Same end conditions as the scroll in measureTable, but painting is left to the event
    // processing in settle().
    for (int pages = 0; bar->value() < bar->maximum() && (g_pageLimit < 0 || pages < g_pageLimit); ++pages) {
        bar->setValue(bar->value() + bar->pageStep());
        settle();
    }
    std::printf("voice memos, %d: two rebuilds and first frame %.1f ms; scroll through %.1f ms; tiles alive %d\n", count,
                openMs, msSince(clock), int(table->viewport()->findChildren<CommonImgCtrl*>().size()));
}
} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when it is constructed.
    BenchTools::offscreenByDefault();
    QApplication app(argc, argv);
    ScanIsOverFlag = true;
    AppStartup::ConfigureSkin();
    const int records = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    if (argc > 2)
        g_pageLimit = QByteArray(argv[2]).toInt();
    std::printf("resident at start: %ld KiB\n", residentKiB());
    // Painting this window first keeps the one-time costs of the toolkit out of the call history
    // figures, the first ones measured.
    std::printf("the program's window (label and styled table) painted first: %.1f ms\n", warmUp());

    QList<CALL_LOG_SESSION> calls;
    for (int i = 0; i < records; ++i) {
        CALL_LOG_SESSION call;
        call.nID = quint64(i) * 7 + 1;
        call.strNumber = QStringLiteral("+1 555 %1").arg(i, 7, 10, QLatin1Char('0'));
        // Every third record has no name, and the others repeat a limited set: records 2 and 979
        // are both Caller 2.
        call.strContactName = i % 3 ? QStringLiteral("Caller %1").arg(i % 977) : QString();
        call.strDate = QStringLiteral("12/17/2026 06:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'));
        call.strDuration = QStringLiteral("0:%1:%2").arg(i % 60).arg(i % 59);
        call.nCallType = i % 5;
        calls << call;
    }
    measureTable("call history", records, [&calls] { return new CallLogView(1, &calls); });

    QList<STSafariCacheSession> cache;
    for (int i = 0; i < records; ++i) {
        STSafariCacheSession group;
        group.strTitle = QStringLiteral("cdn%1.example.net").arg(i);
        // The group size cycles with the index: group 4 is empty, while group 7 gets file0.js to
        // file2.js.
        for (int k = 0; k < i % 4; ++k)
            group.obLCacheData << STCacheData{100 + k, QStringLiteral("file%1.js").arg(k)};
        cache << group;
    }
    measureTable("Safari cache (groups of 0 to 3 items)", records, [&cache] { return new SafariCache(1, &cache); });
    // The viewers that pointed at these lists are gone, so both can be emptied before the notes
    // and memos add their own records.
    cache.clear();
    calls.clear();

    measureNotes(records);
    // Integer division: 100000 records give 10000 memos, and fewer than 10 give none.
    measureMemos(records / 10);
    return 0;
}
