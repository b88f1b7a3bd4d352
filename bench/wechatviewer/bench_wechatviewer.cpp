// The WeChat viewer over long lists and the picture downloads:
//  - one conversation of N messages: open (build, first fill, first page of
//    rows, first frame) and one older page;
//  - N conversations: open, scrolling the whole list page by page, the
//    check cells and list cells alive at the end;
//  - downloads per second of distinct avatars from a loopback server;
//  - resident memory after each.
//
//   bench_wechatviewer [messages] [conversations] [downloads]
//   (defaults 100000 100000 200). Offscreen unless QT_QPA_PLATFORM says otherwise.

#include "../BenchViewers.h"
#include "CHeadDownload.h"
#include "CSkin.h"
#include "KVMessageListShowWidget.h"
#include "KVStyleTabelWidgetCheckBox.h"
#include "KVStyleTableWidget.h"
#include "KVWechatView.h"
#include "LoopbackServer.h"
#include "WeChatContentLabel.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdio>
#include <memory>

namespace {
using namespace BenchTools;
using BenchViewers::freeAccount;
using BenchViewers::makeAccount;

// The viewer over the accounts as the page opens it, painted; its open time.
KVWechatView* openViewer(QList<WeChatAccount>& accounts, double* openMs)
{
    // The clock spans construction, show, LoadStartData and grab, and grab renders the widget at
    // once, so a finished frame is part of the figure without the event loop running. The caller
    // owns the returned view.
    QElapsedTimer clock;
    clock.start();
    auto* view = new KVWechatView(1, accounts, 0, nullptr);
    view->resize(594, 446);
    view->show();
    view->LoadStartData();
    view->grab();
    *openMs = msSince(clock);
    return view;
}

void longConversation(int messages)
{
    QList<WeChatAccount> accounts = makeAccount(1, messages);
    // Taken after the accounts are built, so the growth printed later leaves out the test data
    // itself.
    const long before = residentKiB();
    double open = 0;
    KVWechatView* view = openViewer(accounts, &open);
    QElapsedTimer clock;
    clock.start();
    clock.restart();
    // Called by name through the meta-object, and directly because the view lives in this thread,
    // so its work is over before grab draws. The result is ignored: if the slot were renamed, this
    // would still compile and the timing would cover only the grab.
    QMetaObject::invokeMethod(view, "onSliderChanged", Q_ARG(int, 0), Q_ARG(int, 0));
    view->grab();
    const double page = msSince(clock);
    std::printf("one conversation of %d messages: open %.1f ms, older page %.1f ms, rows %d, memory +%ld KiB\n",
                messages, open, page, int(view->ShownRows().size()), residentKiB() - before);

    // Up through many pages by the scroll bar, then back down: the rows
    // alive stay bounded.
    QScrollBar* bar = view->findChild<QScrollArea*>(QStringLiteral("table_Detail"))->verticalScrollBar();
    // Integer division, so fewer messages than one page give 0 pages; the averages printed below
    // guard against dividing by that.
    const int pages = qMin(500, messages / KVWechatView::PageSize);
    int most = 0;
    clock.restart();
    for (int i = 0; i < pages; ++i) {
        // QScrollBar signals only a changed value. Going to 1 first makes the step to 0 a real
        // change even when the bar already rests at the top.
        bar->setValue(1);
        bar->setValue(0);
        settle();
        most = qMax(most, int(view->ShownRows().size()));
    }
    const double up = msSince(clock);
    const long upMemory = residentKiB() - before;
    int down = 0;
    clock.restart();
    // The cap ends the loop even if the first message never comes back into view: after 500 pages
    // up it stops at 505 steps at the latest.
    while (view->FirstShownMessage() > 0 && down < pages + 5) {
        // The same nudge at the bottom end. The maximum is read afresh for each call, since the
        // range can move as rows come and go.
        bar->setValue(bar->maximum() - 1);
        bar->setValue(bar->maximum());
        settle();
        most = qMax(most, int(view->ShownRows().size()));
        ++down;
    }
    const double back = msSince(clock);
    std::printf("  %d pages up in %.1f ms (%.2f ms a page), memory +%ld KiB; %d pages down in %.1f ms "
                "(%.2f ms a page); rows alive at most %d, widgets in the viewer %d, memory +%ld KiB\n",
                pages, up, pages ? up / pages : 0.0, upMemory, down, back, down ? back / down : 0.0, most,
                int(view->findChildren<QWidget*>().size()), residentKiB() - before);
    // The view was built over these accounts, so it goes before they are freed.
    delete view;
    freeAccount(accounts);
}

void manyConversations(int conversations)
{
    // The reverse shape of longConversation: many conversations holding one message each, which
    // loads the list rather than the message rows.
    QList<WeChatAccount> accounts = makeAccount(conversations, 1);
    const long before = residentKiB();
    double open = 0;
    KVWechatView* view = openViewer(accounts, &open);
    QElapsedTimer clock;
    clock.start();
    auto* table = view->findChild<KVStyleTableWidget*>(QStringLiteral("roughTWdg"));
    QScrollBar* bar = table->verticalScrollBar();
    clock.restart();
    int pages = 0;
    // setValue clamps to the range, so the last step lands exactly on the maximum and ends the
    // loop: from 95 of 100, a page step of 10 gives 100.
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + bar->pageStep());
        settle();
        ++pages;
    }
    const double scroll = msSince(clock);
    std::printf("%d conversations: open %.1f ms, %d pages scrolled in %.1f ms (%.2f ms a page), "
                "check cells %d, list cells %d, memory +%ld KiB\n",
                conversations, open, pages, scroll, pages ? scroll / pages : 0.0,
                int(table->viewport()->findChildren<KVStyleTabelWidgetCheckBox*>().size()),
                int(table->viewport()->findChildren<KVMessageListShowWidget*>().size()), residentKiB() - before);
    delete view;
    freeAccount(accounts);
}

// Sessions and labels are held by unique_ptr, so their addresses stay put while the vectors grow;
// the downloader is handed the raw pointers.
void downloads(int count)
{
    LoopbackServer server;
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    std::vector<std::unique_ptr<WeChatSession>> sessions;
    std::vector<std::unique_ptr<WeChatContentLabel>> labels;
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("/a/%1").arg(i);
        // Every path serves the same PNG bytes, so the downloads differ only by URL: /a/0, /a/1
        // and so on.
        server.setReply(path, buffer.data(), 200, QByteArray(), "image/png");
        sessions.emplace_back(new WeChatSession);
        sessions.back()->strText4 = server.base() + path;
        labels.emplace_back(new WeChatContentLabel);
    }
    const long before = residentKiB();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i)
        CHeadDownload::GetInitance()->PostDownloadWeChatHeadImageTask(sessions[std::size_t(i)].get(),
                                                                       labels[std::size_t(i)].get());
    int done = 0;
    // No exec() is running, so events are pumped here. The count starts from 0 on each pass, so a
    // label loaded earlier is not added twice, and after 120 seconds the loop gives up with
    // whatever is done.
    while (done < count && clock.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        done = 0;
        for (const auto& label : labels)
            done += label->PixLoaded() ? 1 : 0;
    }
    // Posting the tasks is included. 200 avatars done in 400 ms print as 500 downloads/s.
    const double ms = msSince(clock);
    int ok = 0;
    // Tallied from the sessions, apart from the labels counted above, so the two printed numbers
    // can differ.
    for (const auto& session : sessions)
        ok += session->strText5.isEmpty() ? 0 : 1;
    std::printf("%d avatar downloads: %d done, %d files, %.1f ms, %.1f downloads/s, memory +%ld KiB\n", count, done,
                ok, ms, ms > 0 ? done * 1000.0 / ms : 0.0, residentKiB() - before);
}
} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, whose constructor picks the platform plugin.
    BenchTools::offscreenByDefault();
    QApplication app(argc, argv);
    const BenchViewers::Sandbox sandbox;
    const QStringList args = app.arguments();
    // QApplication has already removed the options it knows, such as -platform, so positions count
    // only the program's own. The default applies to a missing argument; one that is not a number
    // becomes 0.
    const int messages = args.value(1, QStringLiteral("100000")).toInt();
    const int conversations = args.value(2, QStringLiteral("100000")).toInt();
    const int count = args.value(3, QStringLiteral("200")).toInt();
    longConversation(messages);
    manyConversations(conversations);
    downloads(count);
    return 0;
}
