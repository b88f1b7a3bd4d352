// Opening the record viewers and the WeChat viewer over 100 000 rows beside
// the floor: a plain QTableView over a model that computes its cells when
// they are painted, the same size, in the same process, the two taking
// turns. An open is the build, the first fill and the first painted frame;
// the records exist before it, as they do when the user opens a category.
// Each figure is the median of the rounds; the process paints a window with
// a styled table first, so both pay for no first use of the toolkit.
//
//   bench_vieweropen [rows, default 100000] [rounds, default 5] [viewer name contains]
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "../BenchViewers.h"
#include "AppStartup.h"
#include "CSkin.h"
#include "CallLogView.h"
#include "CallendarView.h"
#include "ContactView.h"
#include "KVRecordTableLook.h"
#include "KVStyleTableWidget.h"
#include "KVWechatView.h"
#include "MessageView.h"
#include "Note.h"
#include "SafariHistory.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
using namespace BenchTools;

// Shared by openFloor and openViewer, so both sides of the ratio paint a window of the same size.
const QSize kViewSize(667, 492);

// Works on its own copy, so the caller's vector keeps its order. An even count yields the upper of
// the two middle values: 1, 2, 3, 4 gives 3. The vector must not be empty, which the minimum of
// one round in main ensures.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The floor's model: rows are a number, cells are computed when painted.
class OnDemandModel : public QAbstractTableModel
{
public:
    explicit OnDemandModel(int rows) : m_rows(rows) {}
    // A valid parent is a cell, and cells of a table have no children, hence 0 for it here and in
    // columnCount.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // For the other roles, such as font, colour or alignment, an invalid QVariant makes the
        // view use its defaults.
        if (role != Qt::DisplayRole)
            return QVariant();
        return QStringLiteral("%1 / %2").arg(index.row()).arg(index.column());
    }

private:
    int m_rows;
};

// The time is read before the locals are destroyed, so tearing down the view and the model is not
// part of it. The model is built inside the clock, but it stores only the row count.
double openFloor(int rows)
{
    QElapsedTimer clock;
    clock.start();
    QTableView view;
    OnDemandModel model(rows);
    view.setModel(&model);
    view.resize(kViewSize);
    view.show();
    settle();
    view.repaint();
    return msSince(clock);
}

// Times one opening with the same closing steps as openFloor: show, settle, repaint. The inner
// readings are running totals of one clock, and ms is fixed before the phases are printed, so
// printing them does not change the result.
double openViewer(const std::function<QWidget*()>& make, const std::function<void(QWidget*)>& firstFill)
{
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QWidget> view(make());
    view->resize(kViewSize);
    const double built = msSince(clock);
    firstFill(view.get());
    const double filled = msSince(clock);
    view->show();
    settle();
    const double shown = msSince(clock);
    view->repaint();
    const double ms = msSince(clock);
    if (qEnvironmentVariableIsSet("BENCH_PHASES"))
        std::printf("  built %.2f, filled %.2f, shown %.2f, painted %.2f ms\n", built, filled, shown, ms);
    // The viewer is deleted after the time is taken, and the events this leaves behind are handled
    // here rather than in the next floor measurement.
    view.reset();
    settle();
    return ms;
}

// The small floor run also gets the first use of a plain QTableView out of the way, so the first
// round's floor does not pay for it.
void warmUp()
{
    BenchViewers::warmUp();
    openFloor(1000);
}

// One line of the result table. The viewers are handled as plain QWidget pointers, so make and
// firstFill must be written for the same class.
struct Kind
{
    const char* name;
    std::function<QWidget*()> make;
    std::function<void(QWidget*)> firstFill;
};

// The cast is unchecked: loadStart<Note>() may only be given a widget that the matching make built
// as a Note. Naming the class lets each viewer's own LoadStartData be called.
template <class View>
std::function<void(QWidget*)> loadStart()
{
    return [](QWidget* view) { static_cast<View*>(view)->LoadStartData(); };
}

} // namespace

int main(int argc, char** argv)
{
    BenchTools::offscreenByDefault();
    QApplication app(argc, argv);
    const BenchViewers::Sandbox sandbox;
    AppStartup::ConfigureSkin();
    // At least one row is kept, even for 0 or text that is no number, because threads.first()
    // below needs an entry.
    const int rows = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 100000;
    const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 5;
    const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

    // The viewers receive pointers to these lists, so the lists live in main and outlast every
    // round.
    QList<CALL_LOG_SESSION> calls;
    QList<CONTACT_INFO> contacts;
    QList<CALENDAR> events;
    QList<STSafariHistoryData> pages;
    QList<STNoteSession> notes;
    QList<SMS_SESSION> threads;
    for (int i = 0; i < rows; ++i) {
        CALL_LOG_SESSION call;
        // Widened before multiplying, so a large index cannot overflow int. The ids run 1, 8, 15
        // and never equal the row index.
        call.nID = quint64(i) * 7 + 1;
        call.strNumber = QStringLiteral("+1 555 %1").arg(i, 7, 10, QLatin1Char('0'));
        call.strContactName = i % 3 ? QStringLiteral("Caller %1").arg(i % 977) : QString();
        call.strDate = QStringLiteral("12/17/2026 06:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'));
        calls << call;
        CONTACT_INFO contact;
        contact.strName = QStringLiteral("Contact %1").arg(i);
        contact.obLPhoneNumber << call.strNumber;
        contacts << contact;
        CALENDAR event;
        event.nID = quint64(i) + 1;
        event.strTitle = QStringLiteral("Meeting %1").arg(i);
        event.strLocation = QStringLiteral("Room %1").arg(i % 40);
        events << event;
        STSafariHistoryData page;
        page.nID = quint64(i) + 1;
        page.strTitle = QStringLiteral("Page %1").arg(i);
        page.strUrl = QStringLiteral("https://example.org/%1").arg(i);
        pages << page;
        STNoteSession note;
        note.nID = quint64(i) + 1;
        note.strTitle = QStringLiteral("Note %1").arg(i);
        note.strContent = QStringLiteral("Text of note %1").arg(i);
        note.strModifyDate = QStringLiteral("03/14/2026 09:26:53");
        notes << note;
        SMS_SESSION thread;
        thread.nID = quint64(i) + 1;
        thread.strAddress = call.strNumber;
        SMS_MESSAGE message;
        message.strText = QStringLiteral("Hello %1").arg(i);
        message.strDate = call.strDate;
        // One message per thread, so this set has as many conversations as rows.
        thread.obLMessage << message;
        threads << thread;
    }
    // Starts from a copy of the first thread with its one message, and the loop from 1 adds the
    // messages of the others: the same number of messages, gathered in one conversation. The copy
    // detaches when changed, so threads stays as it was.
    QList<SMS_SESSION> oneThread{threads.first()};
    for (int i = 1; i < rows; ++i)
        oneThread.first().obLMessage << threads.at(i).obLMessage.first();
    QList<WeChatAccount> manyChats = BenchViewers::makeAccount(rows, 1);
    QList<WeChatAccount> oneChat = BenchViewers::makeAccount(1, rows);

    // Nothing is built here. The lambdas hold references to the records and run once per round, so
    // each round opens a new viewer over the same data.
    const std::vector<Kind> kinds = {
        {"call history", [&] { return new CallLogView(1, &calls); }, loadStart<CallLogView>()},
        {"contacts", [&] { return new ContactView(1, &contacts); }, loadStart<ContactView>()},
        {"calendar", [&] { return new CallendarView(1, &events); }, loadStart<CallendarView>()},
        {"Safari history", [&] { return new SafariHistory(1, &pages); }, loadStart<SafariHistory>()},
        {"notes", [&] { return new Note(1, &notes); }, loadStart<Note>()},
        {"messages, a conversation each", [&] { return new MessageView(1, &threads); }, loadStart<MessageView>()},
        {"messages, one conversation", [&] { return new MessageView(1, &oneThread); }, loadStart<MessageView>()},
        {"WeChat, a conversation each", [&] { return new KVWechatView(1, manyChats, 0, nullptr); },
         loadStart<KVWechatView>()},
        {"WeChat, one conversation", [&] { return new KVWechatView(1, oneChat, 0, nullptr); },
         loadStart<KVWechatView>()},
    };

    warmUp();
    std::printf("opening %d rows (records, conversations or messages), %d x %d px, median of %d rounds; "
                "floor: QTableView over an on-demand model, %d rows, timed in turns with each viewer\n",
                rows, kViewSize.width(), kViewSize.height(), rounds, rows);
    std::printf("%-32s %10s %10s %8s\n", "viewer", "viewer ms", "floor ms", "ratio");
    for (const Kind& kind : kinds) {
        // The match is case-sensitive and on any part of the name: "messages" selects two kinds.
        // Without the argument the string is empty, which every name contains, so all kinds run.
        if (!QString::fromLatin1(kind.name).contains(only))
            continue;
        std::vector<double> viewer, floor;
        for (int round = 0; round < rounds; ++round) {
            // Floor and viewer alternate within a round, so a slow spell of the machine tends to
            // weigh on both medians instead of one.
            floor.push_back(openFloor(rows));
            viewer.push_back(openViewer(kind.make, kind.firstFill));
        }
        // The ratio divides the two medians and is not a median of per-round ratios: 30 ms against
        // 20 ms prints 1.50x.
        std::printf("%-32s %10.2f %10.2f %7.2fx\n", kind.name, median(viewer), median(floor),
                    median(viewer) / median(floor));
        // Shows each finished row at once even when the output goes to a pipe or a file, where
        // stdout is normally buffered in blocks.
        std::fflush(stdout);
    }
    std::printf("resident at the end: %ld KiB\n", residentKiB());
    // Released only after the last round, since the WeChat lambdas pass these accounts to a new
    // viewer each time.
    BenchViewers::freeAccount(manyChats);
    BenchViewers::freeAccount(oneChat);
    return 0;
}
