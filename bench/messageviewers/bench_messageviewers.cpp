// The text message and chat viewers over a conversation of many messages:
// the time to open it (its newest page painted), the time of each older
// page (scroll to the top until the page is laid out and in place), the
// bubbles alive and the resident memory after 10 and after 1,000 pages;
// then a list of many conversations: open time and a tick.
//
//   bench_messageviewers [messages] [conversations]   (default 100000 100000)
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "../BenchTools.h"
#include "CSkin.h"
#include "KVChatPane.h"
#include "KVStyleTabelWidgetCheckBox.h"
#include "KVStyleTableWidget.h"
#include "KvOtherappView.h"
#include "MessageView.h"
#include "ScanIsOverFlag.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
using BenchTools::msSince;
using BenchTools::residentKiB;

// Lets queued layout and paint work run before a clock is read or bubbles are counted. Several
// passes are made because handling one event can post another.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // processEvents() leaves deleteLater() objects alive while no event loop runs, and this
    // program never calls exec(), so their deletion is forced here. Without it released widgets
    // would pile up and inflate the memory figures.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives 3 to 19 words after the number, starting at word i % 8, so neighbouring messages differ in
// length. Message 20 gets 3 + 3 = 6 words, from "at" through "Привет" and on to "dinner tonight".
QString text(int i)
{
    static const QStringList words = {QStringLiteral("dinner"), QStringLiteral("tonight"), QStringLiteral("明天下午"),
                                      QStringLiteral("🍝"), QStringLiteral("at"), QStringLiteral("seven"),
                                      QStringLiteral("the usual place"), QStringLiteral("Привет")};
    QString out = QStringLiteral("Message %1:").arg(i);
    for (int w = 0; w < 3 + i % 17; ++w)
        out += QLatin1Char(' ') + words.at((i + w) % words.size());
    return out;
}

// Opens `view` as the page does, then returns to the top of its pane again
// and again: one older page each time.
template <typename View>
void measurePaging(const char* name, View* view, int messages)
{
    const long before = residentKiB();
    QElapsedTimer clock;
    clock.start();
    view->resize(654, 492);
    view->show();
    view->LoadStartData();
    settle();
    // grab() renders the widget at once, so the open time includes a full paint even if none was
    // due.
    view->grab();
    const double open = msSince(clock);
    std::printf("%s, %d messages: open %.1f ms (newest page painted), %d bubbles\n", name, messages, open,
                int(view->Bubbles().size()));

    QScrollBar* bar = view->template findChild<QScrollArea*>(QStringLiteral("table_Detail"))->verticalScrollBar();
    std::vector<double> times;
    double building = 0;
    long after10 = 0;
    // The newest page is already there from the opening, hence the minus one. With fewer than two
    // pages of messages the result is 0 or less, the loop does not run, and the guards on empty
    // lists below print zeros.
    const int pages = std::min(1000, messages / KVChatPane::PageSize - 1);
    for (int page = 1; page <= pages; ++page) {
        clock.restart();
        // Setting the value runs the connected slots before returning, so the time up to here is
        // the synchronous part of adding a page. The bar signals only a changed value, so the next
        // round depends on the view having moved off the top during settle().
        bar->setValue(0);
        building += msSince(clock);
        settle();
        times.push_back(msSince(clock));
        if (page == 10)
            after10 = residentKiB();
    }
    const long after = residentKiB();
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // Picks by rank and rounds down: with 1,000 pages the 0.95 share gives 0.95 * 999 = 949.05, so
    // entry 949 of the sorted times.
    const auto at = [&sorted](double share) { return sorted.empty() ? 0.0 : sorted[size_t(share * (sorted.size() - 1))]; };
    double sum = 0;
    for (double t : times)
        sum += t;
    std::printf("  %d older pages: mean %.2f ms, median %.2f ms, p95 %.2f ms, max %.2f ms\n", pages,
                times.empty() ? 0.0 : sum / times.size(), at(0.5), at(0.95), sorted.empty() ? 0.0 : sorted.back());
    std::printf("  of which building the bubbles %.2f ms a page, the rest layout and release\n",
                pages > 0 ? building / pages : 0.0);
    std::printf("  pages %d, built %d, bubbles alive %d\n", view->Pane()->PageCount(), view->Pane()->BuiltPageCount(),
                int(view->Bubbles().size()));
    std::printf("  resident: before open %ld KiB, after 10 pages %ld KiB, after %d pages %ld KiB (%+ld KiB)\n", before,
                after10, pages, after, after - after10);

    // Back to the newest messages: the far pages are built again.
    clock.restart();
    bar->setValue(bar->maximum());
    settle();
    std::printf("  back to the newest page: %.1f ms, built %d\n", msSince(clock), view->Pane()->BuiltPageCount());
}
} // namespace

int main(int argc, char** argv)
{
    BenchTools::offscreenByDefault();
    QApplication app(argc, argv);
    gSkin.SetImagePath(QStringLiteral(":/Resources/"));
    gSkin.SetImagePathEx(QStringLiteral(":/Resources_2k/"));
    ScanIsOverFlag = true;
    // atoi() yields 0 for text that is no number, which is raised to 1; the default applies only
    // when the argument is absent.
    const int messages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int conversations = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100000;

    // A photo every 50th message, a missing file every 500th.
    QTemporaryDir dir;
    QImage photo(4032, 3024, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    const QString photoPath = dir.filePath(QStringLiteral("photo.jpg"));
    photo.save(photoPath, "JPG", 80);
    // Frees the decoded picture, 4032 x 3024 x 4 bytes or about 47 MiB, before any resident figure
    // is taken.
    photo = QImage();

    {
        // The view is given a pointer to this list, so the list is declared first and outlives it.
        // Leaving the block frees both before the next viewer is measured.
        QList<SMS_SESSION> list;
        SMS_SESSION session;
        session.nID = 1;
        session.strAddress = QStringLiteral("+15550100001");
        session.strContactName = QStringLiteral("Anna Berg");
        for (int i = 0; i < messages; ++i) {
            SMS_MESSAGE message;
            message.strText = text(i);
            message.bIsSent = i % 3 == 0;
            message.strDate = QStringLiteral("03/14/2026 09:26:53");
            if (i % 50 == 7)
                message.obLAttachment << STSmsMessageAttachmentInfo{QStringLiteral("photo.jpg"), photoPath};
            // This file is never written. An index with remainder 9 of 500 also has remainder 9 of
            // 50, not 7, so no message carries both a photo and a missing file.
            if (i % 500 == 9)
                message.obLAttachment << STSmsMessageAttachmentInfo{QStringLiteral("gone.jpg"), dir.filePath("gone.jpg")};
            session.obLMessage << message;
        }
        list << session;
        auto view = std::make_unique<MessageView>(1, &list);
        measurePaging("text messages", view.get(), messages);
    }
    {
        QList<OTHER_APP> list;
        OTHER_APP chat;
        chat.nID = 2;
        chat.strName = QStringLiteral("Lucía García");
        for (int i = 0; i < messages; ++i) {
            OTHER_APP_INFO message;
            message.strText = text(i);
            message.bIsSent = i % 3 == 0;
            message.strDate = QStringLiteral("03/14/2026 09:26:53");
            if (i % 50 == 7) {
                message.bHasAttachment = true;
                message.stAttachment.strFilePath = photoPath;
            }
            chat.vMessage << message;
        }
        list << chat;
        auto view = std::make_unique<KvOtherappView>(KvOtherappView::WhatsApp, 1, &list);
        measurePaging("WhatsApp", view.get(), messages);
    }
    {
        QList<OTHER_APP> list;
        for (int c = 0; c < conversations; ++c) {
            OTHER_APP chat;
            chat.nID = 100 + quint64(c);
            chat.strName = QStringLiteral("Chat %1").arg(c);
            OTHER_APP_INFO message;
            message.strText = text(c);
            message.strDate = QStringLiteral("03/14/2026 09:26:53");
            chat.vMessage << message;
            list << chat;
        }
        // Read once the conversations exist, so the printed difference covers the view and not the
        // records built above.
        const long before = residentKiB();
        QElapsedTimer clock;
        clock.start();
        auto view = std::make_unique<KvOtherappView>(KvOtherappView::Viber, 1, &list);
        view->resize(654, 492);
        view->show();
        view->LoadStartData();
        settle();
        view->grab();
        std::printf("Viber, %d conversations: open %.1f ms, resident %+ld KiB\n", conversations, msSince(clock),
                    residentKiB() - before);
        auto* table = view->findChild<KVStyleTableWidget*>();
        QScrollBar* bar = table->verticalScrollBar();
        clock.restart();
        // A scroll bar clamps at its maximum, so in a list shorter than 200 pages the last steps
        // move nothing yet still count in the average.
        for (int step = 0; step < 200; ++step) {
            bar->setValue(bar->value() + bar->pageStep());
            settle();
        }
        std::printf("  200 pages down: %.2f ms a page, %d rows filled\n", msSince(clock) / 200, view->FilledCount());
        auto* cell = qobject_cast<KVStyleTabelWidgetCheckBox*>(table->cellWidget(table->VisibleRows().first, 0));
        clock.restart();
        cell->setChecked(false);
        // The method is called by name, so a rename still compiles and fails only at run time,
        // leaving just setChecked() in the timing. The view lives in this thread, so the call is
        // direct and has finished when the clock is read.
        QMetaObject::invokeMethod(view.get(), "isCheckedRow", Q_ARG(int, table->VisibleRows().first), Q_ARG(int, 0));
        std::printf("  one tick: %.3f ms\n", msSince(clock));
    }
    return 0;
}
