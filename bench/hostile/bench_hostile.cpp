// What a hostile phone or a planted file can hand the program, each timed
// on the GUI thread with the memory it takes (resident growth and peak):
//  - WeChat picture messages whose PNG files declare 20000 x 20000 (over
//    the picture budget) and 4096 x 2048 (at it), ten of each;
//  - the large-file list's thumbnails of such files (one paint, then until
//    every thumbnail is decoded off the GUI thread);
//  - an animated emoji of 1024 x 1024 frames in 50 bubbles, and one of
//    4096 x 4096 frames (over the frame budget);
//  - a conversation of one and of 14 messages of 1 MB, a note of 100 000
//    lines, and the whole text of a 1 MB message opened in its viewer;
//  - "Level" as a link to /dev/zero and as a FIFO.
//
//   bench_hostile. Offscreen unless QT_QPA_PLATFORM says otherwise.

#include "../BenchTools.h"
#include "../BenchViewers.h"
#include "CheckBoxDelegate.h"
#include "GeneratedPicture.h"
#include "KVTextViewer.h"
#include "KVWechatView.h"
#include "LevelFile.h"
#include "Note.h"
#include "WeChatContentLabel.h"
#include "WeChatContentShow.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {
using namespace BenchTools;

// Each scenario function notes the resident size, does its work on the GUI thread under a clock
// and passes both to report, which reads the memory again at the moment of the call. Growth
// therefore covers whatever happened before report was called, including waits that the GUI time
// leaves out. The scenarios that wait for background work print a second line with that time. main
// writes the generated pictures and texts first and feeds the same ones to several scenarios, so
// their figures can be compared. Nothing is judged here: main returns 0 whatever the figures are.
void report(const char* what, double guiMs, long before)
{
    std::printf("%-62s GUI %8.1f ms, resident +%6ld KiB, peak %7ld KiB\n", what, guiMs, residentKiB() - before,
                peakKiB());
}

void pictureMessages(const QString& path, const char* what, bool shown)
{
    const long before = residentKiB();
    // Declared before rows, and so destroyed after them: each row is built on a raw pointer into
    // this vector.
    std::vector<std::unique_ptr<WeChatSMSInfo>> messages;
    std::vector<std::unique_ptr<WeChatContentShow>> rows;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 10; ++i) {
        messages.emplace_back(new WeChatSMSInfo);
        messages.back()->nMsgType = 3;
        messages.back()->nIsAccept = 1;
        messages.back()->strText8 = path;
        messages.back()->strText9 = path;
        rows.emplace_back(new WeChatContentShow(messages.back().get(), nullptr, QStringLiteral("key")));
        rows.back()->ShowMessage();
        rows.back()->show();
    }
    settle();
    // Taken before the wait below, so it holds building, showing and settling the rows, but not
    // the time until the last picture is there.
    const double gui = msSince(clock);
    // Until every picture arrived (decoded off the GUI thread) or failed.
    QElapsedTimer all;
    all.start();
    for (;;) {
        int done = 0;
        for (const auto& row : rows)
            done += row->PictureState() == PictureBudget::Pending ? 0 : 1;
        // With shown false the loop ends on its first pass, whatever state the pictures are in.
        // Otherwise it ends when no row is pending, or after ten minutes so that a stuck picture
        // cannot hang the run.
        if (!shown || done == int(rows.size()) || all.elapsed() > 600000)
            break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    report(what, gui, before);
    if (shown)
        std::printf("%-62s all shown after %.1f ms\n", "", msSince(all));
}

void thumbnails(const QString& path, const char* what)
{
    const long before = residentKiB();
    // Column 1 carries the file path under Qt::UserRole, and it is the column whose index is
    // passed to paint below.
    QStandardItemModel model(10, 2);
    QTemporaryDir dir;
    for (int i = 0; i < 10; ++i) {
        // Ten distinct names (links) so that the cache does not share them.
        const QString link = dir.filePath(QStringLiteral("f%1.png").arg(i));
        QFile::link(path, link);
        model.setData(model.index(i, 1), link, Qt::UserRole);
    }
    CheckBoxDelegate delegate;
    int ready = 0;
    QObject::connect(&delegate, &CheckBoxDelegate::thumbnailReady, [&ready] { ++ready; });
    // Ten rows of 50 pixels: row 9 starts at y = 450 and ends at the lower edge.
    QImage canvas(100, 500, QImage::Format_RGB32);
    QElapsedTimer clock;
    clock.start();
    {
        // The inner scope ends the painter as soon as the ten rows are painted, well before the
        // canvas it draws on is destroyed.
        QPainter painter(&canvas);
        for (int i = 0; i < 10; ++i) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, 50 * i, 100, 50);
            delegate.paint(&painter, option, model.index(i, 1));
        }
    }
    const double paint = msSince(clock);
    QElapsedTimer all;
    all.start();
    // Reads the counter that the thumbnailReady connection raises; ten signals end the wait, or
    // ten minutes if some never come.
    while (ready < 10 && all.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    report(what, paint, before);
    std::printf("%-62s all thumbnails ready after %.1f ms\n", "", msSince(all));
}

void emoji(const QString& path, int bubbles, const char* what)
{
    const long before = residentKiB();
    std::vector<std::unique_ptr<WeChatContentLabel>> labels;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < bubbles; ++i) {
        labels.emplace_back(new WeChatContentLabel);
        labels.back()->LoadPix(true, path, labels.back().get());
        labels.back()->show();
    }
    settle();
    const double gui = msSince(clock);
    // A few frames played.
    QElapsedTimer play;
    play.start();
    // Keeps the event loop turning for 300 ms so that the animations can advance. This time is not
    // in the GUI figure, but memory taken meanwhile is, because report reads it afterwards while
    // all the labels are still alive.
    while (play.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    report(what, gui, before);
}

void longConversation(int messages, const QString& text, const char* what)
{
    QList<WeChatAccount> accounts = BenchViewers::makeAccount(1, messages, text);
    // Read after the accounts are built, so the growth is what the view adds and not the messages
    // themselves.
    const long before = residentKiB();
    QElapsedTimer clock;
    clock.start();
    auto* view = new KVWechatView(1, accounts, 0, nullptr);
    view->resize(594, 446);
    view->show();
    view->LoadStartData();
    settle();
    view->grab();
    report(what, msSince(clock), before);
    // The view goes before the accounts it was given are freed.
    delete view;
    BenchViewers::freeAccount(accounts);
}

void longNote(const QString& text, const char* what)
{
    auto* part = new STNoteRecord;
    part->strText = text;
    STNoteSession note;
    note.nID = 1;
    note.strTitle = QStringLiteral("Long");
    note.strModifyDate = QStringLiteral("03/14/2026 09:26:53");
    note.obLRecord << part;
    QList<STNoteSession> notes{note};
    const long before = residentKiB();
    QElapsedTimer clock;
    clock.start();
    Note view(1, &notes);
    view.resize(654, 492);
    view.LoadStartData();
    view.show();
    settle();
    view.grab();
    report(what, msSince(clock), before);
    delete part;
}

void wholeText(const QString& text, const char* what)
{
    const long before = residentKiB();
    QElapsedTimer clock;
    clock.start();
    KVTextViewer* viewer = KVTextViewer::Open(text, nullptr);
    settle();
    viewer->grab();
    // The time until the viewer can be seen, first grab included. The text may still be incoming,
    // which the loop below follows to its end.
    const double open = msSince(clock);
    double longest = 0;
    QElapsedTimer all;
    all.start();
    while (!viewer->IsComplete()) {
        QElapsedTimer step;
        step.start();
        QCoreApplication::processEvents();
        // The longest single turn of the event loop is the longest time the window could not have
        // answered the user. processEvents is called without waiting, so idle time does not
        // inflate it.
        longest = qMax(longest, msSince(step));
    }
    viewer->grab();
    report(what, open, before);
    std::printf("%-62s whole text in after %.1f ms, longest step %.1f ms\n", "", msSince(all), longest);
    viewer->close();
    settle();
}

void levelFile(const char* what, bool fifo)
{
    const QString path = LevelFile::Path();
    // mkfifo and link both fail on a name that exists, so whatever is there goes first.
    QFile::remove(path);
    if (fifo)
        ::mkfifo(QFile::encodeName(path).constData(), 0600);
    else
        QFile::link(QStringLiteral("/dev/zero"), path);
    const long before = residentKiB();
    QElapsedTimer clock;
    clock.start();
    // /dev/zero has no end, and a plain open of a FIFO for reading blocks until a writer comes,
    // which none does here. What counts is that the call returns and how soon; the level itself is
    // ignored.
    const int level = LevelFile::StartupLevel(1);
    report(what, msSince(clock), before);
    Q_UNUSED(level)
    QFile::remove(path);
}
} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plugin while it is constructed.
    BenchTools::offscreenByDefault();
    QApplication app(argc, argv);
    const BenchViewers::Sandbox sandbox;
    const QTemporaryDir& dir = sandbox.folder;

    const QString huge = dir.filePath(QStringLiteral("huge.png"));
    const QString atBudget = dir.filePath(QStringLiteral("budget.png"));
    // At 4 bytes a pixel, 20000 x 20000 would take about 1.6 GB decoded, against 32 MiB for 4096 x
    // 2048.
    GeneratedPicture::writePng(huge, 20000, 20000);
    GeneratedPicture::writePng(atBudget, 4096, 2048);
    pictureMessages(huge, "10 picture messages, 20000 x 20000 PNG", false);
    pictureMessages(atBudget, "10 picture messages, 4096 x 2048 PNG", true);
    thumbnails(huge, "10 large-file thumbnails, 20000 x 20000 PNG");
    thumbnails(atBudget, "10 large-file thumbnails, 4096 x 2048 PNG");

    const QString gif = dir.filePath(QStringLiteral("emoji.gif"));
    const QString bigGif = dir.filePath(QStringLiteral("big.gif"));
    GeneratedPicture::writeGif(gif, 1024, 1024, 8);
    GeneratedPicture::writeGif(bigGif, 4096, 4096, 8);
    emoji(gif, 50, "50 bubbles of one 1024 x 1024 animated emoji");
    emoji(bigGif, 10, "10 bubbles of one 4096 x 4096 animated emoji");

    // 12 characters repeated 87382 times make 1048584, the first multiple of 12 above 1 MiB
    // (1048576).
    const QString megabyte = QStringLiteral("lorem ipsum ").repeated(87382);
    QString lines;
    // About 2.29 million characters in all, so this text is more than twice as long as the
    // megabyte one, besides having many more line breaks.
    for (int i = 0; i < 100000; ++i)
        lines += QStringLiteral("line %1 of the note\n").arg(i);
    longConversation(14, QStringLiteral("a short message"), "conversation of 14 short messages (for comparison)");
    longConversation(1, megabyte, "conversation of one 1 MB message");
    longConversation(14, megabyte, "conversation of 14 messages of 1 MB");
    longNote(lines, "note of 100 000 lines");
    wholeText(megabyte, "whole text of a 1 MB message in its viewer");
    wholeText(lines, "whole text of 100 000 lines in its viewer");

    levelFile("Level as a link to /dev/zero", false);
    levelFile("Level as a FIFO", true);
    return 0;
}
