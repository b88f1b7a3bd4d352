// Pictures near the picture budget in every grid and chat that shows
// pictures. Generates, in a temporary folder:
//  - an 8-megapixel PNG (4096 x 2048, a few kilobytes);
//  - progressive JPEGs of 4096 x 4096 and 8000 x 8000;
//  - a 1024 x 1024 JPEG of about 2 000 scans (every coefficient of every
//    component refined bit by bit);
//  - an animated GIF of 1024 x 1024 frames (an emoji).
// Then, for each kind, opens with ten such pictures (ten copies of the
// file): the attachment grid by day (PhotoView), the photos-and-videos
// panel (CImageShowWid), the text message chat (MessageView), the note pane
// (Note), and the WeChat chat with ten picture messages and ten emoji of
// the file (JPEG and GIF, as the downloads keep them). It
// prints the longest GUI-thread freeze (a 10 ms timer on the GUI thread)
// from opening until every picture is in (or has failed), min / median /
// max of the runs.
//
//   bench_pictures [runs] [kind]   (default 5 runs, every kind)

#include "../BenchTools.h"
#include "../BenchViewers.h"
#include "CImageShowWid.h"
#include "GeneratedPicture.h"
#include "ImageGraphicsGroup.h"
#include "ImageGraphicsItem.h"
#include "ImageListGraphicsView.h"
#include "KVStyleLabel.h"
#include "KVWechatView.h"
#include "MessageView.h"
#include "MyMessageControl.h"
#include "Note.h"
#include "PhotoView.h"
#include "ScanRecords.h"
#include "WeChatContentLabel.h"
#include "WeChatContentShow.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace {
using namespace BenchTools;

// The checks for "every picture is in" compare against this number, so each view must be given
// exactly this many files; copies() sees to that.
const int kPictures = 10;

// A JPEG of side x side written row by row (no image held whole): a smooth
// gradient with a checker of 64 px squares. `scans` is the scan script of a
// progressive file (empty: baseline; one entry with comps_in_scan 0: the
// library's simple progression).
bool writeJpeg(const QString& path, int side, const std::vector<jpeg_scan_info>& scans)
{
    // False is returned only when the file cannot be opened. Later errors go to libjpeg's standard
    // handler, which prints a message and ends the process.
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // Set before jpeg_create_compress(), which may already need to report an error.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = JDIMENSION(side);
    info.image_height = JDIMENSION(side);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the input colour space set above, and clears any scan script, so the progression has
    // to be chosen after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    if (scans.size() == 1 && scans.front().comps_in_scan == 0) {
        jpeg_simple_progression(&info);
    } else if (!scans.empty()) {
        // libjpeg keeps this pointer and does not copy the script, so `scans` must stay alive and
        // unchanged until the compression is finished.
        info.scan_info = scans.data();
        info.num_scans = int(scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(side) * 3);
    // jpeg_write_scanlines() advances next_scanline, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        for (int x = 0; x < side; ++x) {
            // Squares alternate in both directions: pixel (64, 0) gives 1 + 0, odd, so dark; (64,
            // 64) gives 1 + 1, even, so light.
            const bool dark = ((x / 64) + (y / 64)) % 2;
            // Red grows to the right and green downwards: with a side of 1024, x = 512 gives 127
            // and x = 1023 gives 254.
            row[size_t(x) * 3] = JSAMPLE(x * 255 / side);
            row[size_t(x) * 3 + 1] = JSAMPLE(y * 255 / side);
            row[size_t(x) * 3 + 2] = JSAMPLE(dark ? 60 : 180);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Writes out what the library still buffers, so it must come before fclose(). The library does
    // not close the file itself.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
    return true;
}

// One entry of a progressive script: coefficients ss to se of `components` consecutive components
// from `first`. `al` is the lowest bit sent so far after this scan; `ah` is 0 in a first pass and
// al + 1 when one more bit is added.
jpeg_scan_info scan(int components, int first, int ss, int se, int ah, int al)
{
    jpeg_scan_info info{};
    info.comps_in_scan = components;
    for (int c = 0; c < components; ++c)
        info.component_index[c] = first + c;
    info.Ss = ss;
    info.Se = se;
    info.Ah = ah;
    info.Al = al;
    return info;
}

// Every coefficient of every component in a scan of its own, sent from
// bit 10 down to bit 0: 2 090 scans.
std::vector<jpeg_scan_info> manyScans()
{
    // The sum: 1 + 10 scans for the DC coefficients of the three components together, then 3
    // components x 63 coefficients x 11 scans = 2079, in all 2090.
    const int top = 10;
    std::vector<jpeg_scan_info> scans;
    // The DC scans come first because libjpeg rejects a script with an AC scan of a component
    // whose DC has not been sent.
    scans.push_back(scan(3, 0, 0, 0, 0, top));
    for (int bit = top; bit > 0; --bit)
        scans.push_back(scan(3, 0, 0, 0, bit, bit - 1));
    // A progressive AC scan may hold only one component, hence the loop over them; DC scans can
    // take all three at once.
    for (int c = 0; c < 3; ++c) {
        for (int k = 1; k < 64; ++k) {
            scans.push_back(scan(1, c, k, k, 0, top));
            // Each pass names the bit position the one before it ended at, so the passes have to
            // run downwards without a gap: 10 to 9, 9 to 8, down to 1 to 0.
            for (int bit = top; bit > 0; --bit)
                scans.push_back(scan(1, c, k, k, bit, bit - 1));
        }
    }
    return scans;
}

// Ten copies of a file, so that no two records share one.
QStringList copies(const QString& path)
{
    QStringList files;
    for (int i = 0; i < kPictures; ++i) {
        // The suffix is repeated at the end so that each copy keeps its extension: p4096.jpg
        // becomes p4096.jpg.0.jpg.
        const QString copy = QStringLiteral("%1.%2.%3").arg(path).arg(i).arg(QFileInfo(path).suffix());
        // QFile::copy() does not overwrite, so an older copy has to go first.
        QFile::remove(copy);
        QFile::copy(path, copy);
        files << copy;
    }
    return files;
}

QList<PHOTO_INFO> photos(const QStringList& files)
{
    QList<PHOTO_INFO> list;
    for (int i = 0; i < files.size(); ++i) {
        PHOTO_INFO photo;
        photo.nID = quint64(i + 1);
        // Three days in turn: of ten files, four fall on 14 March and three each on the 13th and
        // 12th, so a view by day has several groups.
        photo.llTime = QDateTime(QDate(2026, 3, 14 - i % 3), QTime(12, 0)).toSecsSinceEpoch() - 978307200;
        photo.strFilePath = files.at(i);
        photo.strLocalPath = files.at(i);
        photo.strFileName = QStringLiteral("IMG_%1.JPG").arg(i);
        photo.llFileSize = 1000000;
        list << photo;
    }
    return list;
}

struct Result
{
    // Milliseconds, like the two times below.
    qint64 freeze = 0;
    // Only the time spent inside the opening function, before events are run.
    double open = 0;
    // Counted from the same start as `open`, so it includes it.
    double allIn = 0;
    int failed = 0;
};

// Runs `open`, then the event loop until `done` says every picture is in;
// the longest GUI freeze on the way.
Result measure(const std::function<void()>& open, const std::function<bool(int*)>& done)
{
    // Comes before the meter starts, so that work left from the previous view is not counted
    // against this one.
    settle();
    StallMeter meter;
    QElapsedTimer clock;
    clock.start();
    open();
    Result result;
    result.open = msSince(clock);
    waitFor([&] { return done(&result.failed); }, 600000);
    result.allIn = msSince(clock);
    result.freeze = meter.worst();
    return result;
}

// The list is declared before the view that gets its address, and the view is reset before the
// list goes. The view lives outside the two functions because the second one looks into what the
// first one built.
Result attachmentGrid(const QStringList& files)
{
    QList<PHOTO_INFO> list = photos(files);
    std::unique_ptr<PhotoView> view;
    Result result = measure(
        [&] {
            view.reset(new PhotoView(1, &list));
            view->resize(802, 560);
            view->show();
        },
        [&](int* failed) {
            const QList<KVStyleLabel*> labels = view->findChildren<KVStyleLabel*>();
            *failed = int(std::count_if(labels.cbegin(), labels.cend(),
                                        [](KVStyleLabel* l) { return l->pictureState() == PictureBudget::Failed; }));
            // The count matters: none_of() is true for an empty list, so without it the wait would
            // end before any label exists.
            return labels.size() == kPictures && std::none_of(labels.cbegin(), labels.cend(), [](KVStyleLabel* l) {
                       return l->pictureState() == PictureBudget::Pending;
                   });
        });
    view.reset();
    settle();
    return result;
}

// Here the panel is filled before it is shown, so the first paint already finds its groups.
Result photoPanel(const QStringList& files)
{
    QList<PHOTO_INFO> list = photos(files);
    std::unique_ptr<CImageShowWid> panel;
    Result result = measure(
        [&] {
            panel.reset(new CImageShowWid(1, &list));
            panel->resize(620, 516);
            panel->RefreshCheckBoxInit(true);
            panel->InitData();
            panel->show();
        },
        [&](int* failed) {
            int in = 0;
            *failed = 0;
            // A picture counts as in once it has a pixmap or has failed; a failed one would
            // otherwise hold up the wait until the timeout.
            for (ImageGraphicsGroup* group : panel->findChild<ImageListGraphicsView*>()->groups()) {
                for (ImageGraphicsItem* item : group->allImages()) {
                    in += item->hasPixmap() || item->isLoadFailed() ? 1 : 0;
                    *failed += item->isLoadFailed() ? 1 : 0;
                }
            }
            return in == kPictures;
        });
    panel.reset();
    settle();
    return result;
}

// Shared by the message chat and the note pane, whose pictures both sit in MyMessageControl
// bubbles.
template <class View>
bool bubblesIn(View* view, int* failed)
{
    // The `template` keyword is needed because the type of `view` depends on the template
    // parameter.
    const QList<MyMessageControl*> bubbles = view->template findChildren<MyMessageControl*>();
    *failed = int(std::count_if(bubbles.cbegin(), bubbles.cend(),
                                [](MyMessageControl* b) { return b->PictureState() == PictureBudget::Failed; }));
    // At least, not exactly: bubbles beyond the pictures do not hold up the end, as long as none
    // is pending.
    return bubbles.size() >= kPictures && std::none_of(bubbles.cbegin(), bubbles.cend(), [](MyMessageControl* b) {
               return b->PictureState() == PictureBudget::Pending;
           });
}

Result messageChat(const QStringList& files)
{
    QList<SMS_SESSION> list;
    SMS_SESSION session;
    session.nID = 1;
    session.strAddress = QStringLiteral("+15550100001");
    session.strContactName = QStringLiteral("Anna Berg");
    for (int i = 0; i < files.size(); ++i) {
        SMS_MESSAGE message;
        // Every second message is a sent one, so both kinds of bubble are measured.
        message.bIsSent = i % 2;
        message.strDate = QStringLiteral("03/14/2026 09:26:53");
        message.obLAttachment << STSmsMessageAttachmentInfo{QStringLiteral("photo.jpg"), files.at(i)};
        session.obLMessage << message;
    }
    list << session;
    std::unique_ptr<MessageView> view;
    Result result = measure(
        [&] {
            view.reset(new MessageView(1, &list));
            view->resize(654, 492);
            view->show();
            view->LoadStartData();
        },
        [&](int* failed) { return bubblesIn(view.get(), failed); });
    view.reset();
    settle();
    return result;
}

Result notePane(const QStringList& files)
{
    STNoteSession note;
    note.nID = 1;
    note.strTitle = QStringLiteral("Trip");
    note.strModifyDate = QStringLiteral("03/14/2026 09:26:53");
    for (const QString& file : files) {
        // Allocated here and freed by the qDeleteAll() below, which runs only after the view is
        // gone so that it never meets a freed record.
        auto* part = new STNoteRecord;
        part->nType = 1;
        part->strText = file;
        note.obLRecord << part;
    }
    QList<STNoteSession> notes{note};
    std::unique_ptr<Note> view;
    Result result = measure(
        [&] {
            view.reset(new Note(1, &notes));
            view->resize(654, 492);
            view->LoadStartData();
            view->show();
        },
        [&](int* failed) { return bubblesIn(view.get(), failed); });
    view.reset();
    qDeleteAll(note.obLRecord);
    settle();
    return result;
}

// Ten picture messages and, when `emoji` is given, ten emoji of that file
// (whose download answers at once with it).
Result weChatChat(const QStringList& files, const QString& emoji)
{
    // Twenty messages: the first ten become pictures, the other ten emoji; without an emoji file
    // those stay as makeAccount() made them.
    QList<WeChatAccount> accounts = BenchViewers::makeAccount(1, 2 * kPictures);
    WeChatSession* session = accounts.first().vSession.first();
    for (int i = 0; i < session->vWeChatMsgs.size(); ++i) {
        // The cast relies on makeAccount() filling the session with WeChatSMSInfo objects.
        auto* message = static_cast<WeChatSMSInfo*>(session->vWeChatMsgs[i]);
        if (i < kPictures) {
            message->nMsgType = 3;
            message->strText8 = files.at(i);
            message->strText9 = files.at(i);
        } else if (!emoji.isEmpty()) {
            message->nMsgType = 47;
        }
    }
    std::unique_ptr<KVWechatView> view;
    // These labels belong to rows of the view, so the pointers are good only until view.reset().
    QList<WeChatContentLabel*> emojis;
    Result result = measure(
        [&] {
            view.reset(new KVWechatView(1, accounts, 0, nullptr));
            view->resize(594, 446);
            view->show();
            view->LoadStartData();
            // Goes over the rows shown after LoadStartData(), so the emoji have to be among them
            // for the count at the end to be reached.
            for (WeChatContentShow* row : view->ShownRows()) {
                if (row->Message()->nMsgType != 47)
                    continue;
                auto* label = row->findChild<WeChatContentLabel*>(QStringLiteral("label_content"));
                label->LoadPix(true, emoji, label);
                emojis << label;
            }
        },
        [&](int* failed) {
            *failed = 0;
            // An early return can leave the failure count partial; that does no harm, as the call
            // that ends the wait runs through both loops and counts them all.
            int pictures = 0;
            for (WeChatContentShow* row : view->ShownRows()) {
                if (row->Message()->nMsgType != 3)
                    continue;
                if (row->PictureState() == PictureBudget::Pending)
                    return false;
                ++pictures;
                *failed += row->PictureState() == PictureBudget::Failed ? 1 : 0;
            }
            for (WeChatContentLabel* label : emojis) {
                if (!label->PixLoaded())
                    return false;
                *failed += label->PixType() == 2 ? 1 : 0;
            }
            return pictures == kPictures && emojis.size() == (emoji.isEmpty() ? 0 : kPictures);
        });
    // The view goes first, since it was built on the messages that freeAccount() releases.
    view.reset();
    BenchViewers::freeAccount(accounts);
    settle();
    return result;
}

// Takes the runs by value and sorts its own copy. There must be at least one run, which main()
// ensures.
void print(const char* view, const char* kind, std::vector<Result> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Result& a, const Result& b) { return a.freeze < b.freeze; });
    // Each column is sorted by itself, so the three medians in a line may come from different
    // runs. The failure count is that of the run with the shortest freeze.
    std::vector<double> allIn, open;
    for (const Result& run : runs) {
        allIn.push_back(run.allIn);
        open.push_back(run.open);
    }
    std::sort(allIn.begin(), allIn.end());
    std::sort(open.begin(), open.end());
    // With an even number of runs, size / 2 picks the upper of the two middle values: index 2 of
    // 4.
    std::printf("%-20s %-33s freeze %3lld / %3lld / %3lld ms  open %3.0f / %3.0f / %3.0f ms  all in %5.0f / %5.0f / "
                "%5.0f ms  failed %d\n",
                view, kind, (long long)runs.front().freeze, (long long)runs[runs.size() / 2].freeze,
                (long long)runs.back().freeze, open.front(), open[open.size() / 2], open.back(), allIn.front(),
                allIn[allIn.size() / 2], allIn.back(), runs.front().failed);
    // Shows each line at once even when the output goes to a pipe or a file.
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    BenchTools::offscreenByDefault();
    QApplication app(argc, argv);
    // Read after QApplication has taken its own options out of argv, so those do not shift the
    // positions. Text that is no number becomes 0 and then 1 run.
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    // A second argument picks the kinds whose name holds it.
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const BenchViewers::Sandbox sandbox;
    BenchViewers::warmUp();
    const QTemporaryDir& dir = sandbox.folder;

    struct Kind
    {
        const char* name;
        QString path;
    };
    std::vector<Kind> kinds{
        {"8-megapixel PNG (4096 x 2048)", dir.filePath(QStringLiteral("eight.png"))},
        {"progressive JPEG 4096 x 4096", dir.filePath(QStringLiteral("p4096.jpg"))},
        {"progressive JPEG 8000 x 8000", dir.filePath(QStringLiteral("p8000.jpg"))},
        {"JPEG 1024 x 1024, 2 090 scans", dir.filePath(QStringLiteral("scans.jpg"))},
        {"animated GIF, 1024 x 1024 frames", dir.filePath(QStringLiteral("emoji.gif"))},
    };
    QElapsedTimer making;
    making.start();
    GeneratedPicture::writePng(kinds[0].path, 4096, 2048);
    // A single zeroed entry has comps_in_scan 0, the mark by which writeJpeg() chooses the simple
    // progression.
    const std::vector<jpeg_scan_info> simple{jpeg_scan_info{}};
    writeJpeg(kinds[1].path, 4096, simple);
    writeJpeg(kinds[2].path, 8000, simple);
    writeJpeg(kinds[3].path, 1024, manyScans());
    GeneratedPicture::writeGif(kinds[4].path, 1024, 1024, 24);
    std::printf("pictures made in %.0f ms:", msSince(making));
    for (const Kind& kind : kinds)
        std::printf(" %s %lld KB;", qPrintable(QFileInfo(kind.path).fileName()), QFileInfo(kind.path).size() / 1024);
    std::printf("\n%d runs each, ten pictures a view; freeze and all-in min / median / max\n", runs);

    for (const Kind& kind : kinds) {
        // Case-sensitive: "progressive" picks two kinds and "JPEG" three. With no second argument
        // every name matches. The filter saves only the measuring, as all pictures have been made
        // by now.
        if (!QString::fromLatin1(kind.name).contains(only))
            continue;
        // Made once per kind; all views and runs read the same ten files.
        const QStringList files = copies(kind.path);
        std::vector<Result> grid, panel, chat, note, wechat;
        // Every run goes through all five views before the next begins, so a slow spell of the
        // machine is spread over them and does not fall on one view alone.
        for (int run = 0; run < runs; ++run) {
            grid.push_back(attachmentGrid(files));
            panel.push_back(photoPanel(files));
            chat.push_back(messageChat(files));
            note.push_back(notePane(files));
            // Emoji are JPEG or GIF files.
            wechat.push_back(weChatChat(files, kind.path.endsWith(QLatin1String(".png")) ? QString() : kind.path));
        }
        print("attachment grid", kind.name, grid);
        print("photos-and-videos", kind.name, panel);
        print("text message chat", kind.name, chat);
        print("note pane", kind.name, note);
        print(kind.path.endsWith(QLatin1String(".png")) ? "WeChat chat" : "WeChat chat + emoji", kind.name, wechat);
    }
    return 0;
}
