// One-click destructive runs interrupted at each of their pages, through the
// real main window against the simulated driver. One fixture, one invariant
// read from the driver's trace and the device afterwards: nothing outside
// what was ticked is deleted, nothing destructive is done once the
// interruption took effect, and the page the run ends on says what happened
// with a figure that counts what was really done.

#include "AppManagerView.h"
#include "CheckBoxDelegate.h"
#include "CommonTools.h"
#include "DriverTrace.h"
#include "ImageGraphicsGroup.h"
#include "ImageGraphicsItem.h"
#include "ImageListGraphicsView.h"
#include "InterruptionTable.h"
#include "JunkCleanScanResultView.h"
#include "KVStyleTableWidget.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "OneClickFlowTest.h"
#include "OneClickTestTools.h"
#include "TaskWidget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

using namespace OneClickTest;

namespace {
// The values index the tables in donePage, itemBytes and runName, so a new or moved entry has to
// be changed in all three.
enum Run { Junk, Temp, Apps, Compress, PhotoDelete, LargeDelete };
// Failure is built into the phone's data before the run starts; the others happen while the run is
// held. PostAfterStop takes the path of Stop and then asks for a new scan.
enum Interruption { Stop, Unplug, OtherPhone, Failure, Exit, PostAfterStop };

// With six of each, junk has 3 * 6 = 18 ticked items and 6 kept, while apps, photos to delete and
// large files have 5 ticked and 1 kept. Compression ticks nothing and takes all six photos.
const int kItems = 6;               // of each kind; the user ticks all but one (junk: three kinds of four)
const qint64 kItemMs = 50000;       // driver time per item
const quint64 kJunkSize = 100000;
const quint64 kPhotoSize = 1000000;
const quint64 kLargeSize = 100000000;
const quint64 kAppSize = 1500000;
// Object names of the rows on the junk result page. The fourth row, wiTunesCaches, is left out on
// purpose and serves as the kind that must stay whole.
const char* const kTickedJunk[] = {"wStorageFiles", "wPhotoCaches", "wDownloadedTemp"};

QByteArray files(const QByteArray& folder, quint64 size, const QByteArray& extra = QByteArray())
{
    QByteArray items;
    for (int i = 1; i <= kItems; ++i) {
        if (!items.isEmpty())
            items += ", ";
        items += "{\"path\": \"/var/mobile/" + folder + "/f" + QByteArray::number(i) + ".bin\", \"size\": "
                 + QByteArray::number(size) + ", \"time\": 600000000}";
    }
    return "{" + extra + "\"items\": [" + items + "]}";
}

// The phone of every row; the failure of the run when asked for.
QByteArray phoneData(Run run, bool failing)
{
    // Goes into one category: downloadTemp for a junk run, so that the other ticked kinds can
    // still be cleaned, or tempFiles for a temporary-file run.
    const QByteArray failure = "\"eraseFailure\": 5, ";
    QByteArray photos;
    // Every photo ends with a comma because the video is appended after the last one. The times
    // differ by one, from 600000001 to 600000006.
    for (int i = 1; i <= kItems; ++i)
        photos += "{\"name\": \"IMG_" + QByteArray::number(i) + ".JPG\", \"time\": " + QByteArray::number(600000000 + i)
                  + ", \"size\": " + QByteArray::number(kPhotoSize) + "}, ";
    photos += "{\"name\": \"VID_9.MOV\", \"time\": 600000100, \"size\": 3000000, \"video\": true}";
    QByteArray apps;
    // An app's two sizes add up to 1000000 + 500000 = 1500000, which is kAppSize. Changing one
    // without the other breaks the figure expected on the end page.
    for (int i = 1; i <= kItems; ++i)
        apps += QByteArray(i > 1 ? ", " : "") + "{\"id\": \"com.app.a" + QByteArray::number(i) + "\", \"name\": \"App "
                + QByteArray::number(i) + "\", \"version\": \"1.0\", \"appSize\": 1000000, \"dataSize\": 500000}";
    QByteArray oneClick = "\"itemMs\": " + QByteArray::number(kItemMs);
    // One app in the middle fails, so there are apps before and after it to show that the removal
    // goes on.
    if (failing && run == Apps)
        oneClick += ", \"removalFailures\": {\"com.app.a3\": 7}";
    // The three runs that ask for a folder are made to fail through this setting instead of an
    // erase or removal failure.
    if (failing && (run == Compress || run == PhotoDelete || run == LargeDelete))
        oneClick += ", \"exportRoom\": 3";
    // All categories are present whatever the run is, so the check afterwards can also find a
    // deletion in a category the run had no business with.
    return "{\"userStorage\": " + files("userStorage", kJunkSize)
           + ", \"photoCaches\": " + files("photoCaches", kJunkSize)
           + ", \"downloadTemp\": " + files("downloadTemp", kJunkSize, failing && run == Junk ? failure : QByteArray())
           + ", \"itunesCaches\": " + files("itunesCaches", kJunkSize)
           + ", \"tempFiles\": " + files("tmp", kJunkSize, failing && run == Temp ? failure : QByteArray())
           + ", \"largeFiles\": " + files("Media", kLargeSize) + ", \"photos\": {\"items\": [" + photos
           + "]}, \"apps\": {\"items\": [" + apps + "]}, \"oneClick\": {" + oneClick + "}}";
}

// The driver operation of the run, as named in the trace after "Run dev0 ".
QString operation(Run run)
{
    // The result is a piece of a regular expression, not plain text. Junk gives four alternatives,
    // which is why callers put it in parentheses. The kept kind itunesCaches is among them, so
    // cleaning it by mistake would be counted too.
    switch (run) {
    case Junk:
        return QStringLiteral("Clean (userStorage|photoCaches|downloadTemp|itunesCaches)");
    case Temp:
        return QStringLiteral("Clean tempFiles");
    case Apps:
        return QStringLiteral("UninstallApp");
    case Compress:
        return QStringLiteral("ProcessFiles compressPhotos");
    case PhotoDelete:
        return QStringLiteral("ProcessFiles photos");
    case LargeDelete:
        return QStringLiteral("ProcessFiles largeFiles");
    }
    return QString();
}

// Trace lines of the run's operations: their starts, and the reports of an
// item removed, compressed or (apps) uninstalled.
QRegularExpression started(Run run)
{
    // Anchored at both ends, so "Run dev0 Clean tempFiles" matches and a longer line does not.
    return QRegularExpression(QStringLiteral("^Run dev0 (%1)$").arg(operation(run)));
}
QRegularExpression itemDone(Run run)
{
    // Apps report a finished item as state 14, the other runs as state 18. The space after the
    // number keeps a longer number from matching. For a temporary-file run the pattern is
    // "^OnStateChange dev0 (Clean tempFiles) 18 ".
    return QRegularExpression(
        QStringLiteral("^OnStateChange dev0 (%1) %2 ").arg(operation(run), run == Apps ? QStringLiteral("14") : QStringLiteral("18")));
}
// The report that shows the run is at the page.
QRegularExpression atPageReport(Run run, int page)
{
    // On the backup page this is state 71, where a photo is saved but none is compressed yet, so
    // no item counts as done there. On every other page it equals the pattern of itemDone, and the
    // run is held with one item finished.
    return QRegularExpression(QStringLiteral("^OnStateChange dev0 (%1) %2 ")
                                  .arg(operation(run), page == ePagePhotoBackup ? QStringLiteral("71")
                                                                                : run == Apps ? QStringLiteral("14")
                                                                                              : QStringLiteral("18")));
}

// Copies the trace as it stands now. Positions in the full list equal those given by
// KvDriverTesting::trace().size(), so a size noted earlier can be used to cut off what came
// before. A start past the end gives an empty list.
QStringList traceLines(std::size_t from = 0)
{
    QStringList lines;
    const std::vector<std::string> trace = KvDriverTesting::trace();
    for (std::size_t i = from; i < trace.size(); ++i)
        lines << QString::fromStdString(trace[i]);
    return lines;
}

// Runs left out here have no Stop on their page. Their Stop rows check that it is absent and then
// let the run go to its normal end.
bool offersStop(Run run)
{
    return run == Junk || run == Temp || run == Compress;
}

// The page a run ends on when nothing cuts it short.
int donePage(Run run)
{
    // In the order of Run, which is used as the index.
    static const int pages[] = {ePageJunkDone, ePageTempDone, ePageAppRemoved, ePageCompressDone, ePagePhotoDeleted,
                                ePageLargeFileDeleted};
    return pages[run];
}
// Meant for the runs that offersStop accepts; whatever is neither Junk nor Temp gets the page of
// the stopped compression.
int stoppedPage(Run run)
{
    return run == Junk ? int(ePageJunkStopped) : run == Temp ? int(ePageTempStopped) : int(ePageCompressStopped);
}
// What the run frees per item done.
quint64 itemBytes(Run run)
{
    // Compressing a photo frees 1000000 * 75 / 100 = 750000 bytes, so two photos give 1500000.
    // Temp has 0 because its end page is not checked for a size.
    static const quint64 bytes[] = {kJunkSize, 0, kAppSize, kPhotoSize * 75 / 100, kPhotoSize, kLargeSize};
    return bytes[run];
}
QString runName(Run run)
{
    // These names open the text of the disconnect box, which is compared word for word, so they
    // have to match what the window shows.
    static const char* const names[] = {"Junk Files cleanup", "Temp Files cleanup", "App removal",
                                        "Backup & Compress of photos", "Backup & Delete of photos",
                                        "Back Up & Delete of large files"};
    return QLatin1String(names[run]);
}
} // namespace

// Needed for QTest::addColumn and QFETCH to carry the two enums, and placed after the unnamed
// namespace because the macro has to stand at global scope.
Q_DECLARE_METATYPE(Run)
Q_DECLARE_METATYPE(Interruption)

class TestOneClickInterruptions : public OneClickFlowTest
{
    Q_OBJECT

private:
    // Target of the backups, made new for each row of interruptedRun. Replacing or destroying it
    // removes the files of the row before.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Every page shown since the run started, in order. A done page that appears for a moment and
    // is replaced would be missed by looking at the current page, but it stays in this list.
    QList<int> m_pages;

    QPushButton* button(int page, const char* name)
    {
        return oneClick()->Page(page)->findChild<QPushButton*>(QLatin1String(name));
    }
    // Goes to the home page first, so it works from whatever page a run ended on. On a timeout it
    // prints the last 30 trace lines. QFAIL leaves this helper alone, so a caller that must not go
    // on has to ask QTest::currentTestFailed().
    void fromHome(const char* homeButton, int resultPage)
    {
        oneClick()->SwitchPage(ePageHome);
        clickHome(homeButton);
        if (!QTest::qWaitFor([this, resultPage] { return current() == resultPage; }, DriverTrace::hangTimeout())) {
            qWarning().noquote() << "on page" << current() << "after:\n"
                                 << traceLines().mid(traceLines().size() - 30).join(QLatin1Char('\n'));
            QFAIL("the scan's result page did not come");
        }
    }
    TaskWidget* junkRow(const char* name)
    {
        return pageAt<JunkCleanScanResultView>(ePageJunkResult)->findChild<TaskWidget*>(QLatin1String(name));
    }
    // Adds up the counts shown by the named rows, so it needs the junk result page of a fresh
    // scan. All four rows of an untouched phone give 4 * 6 = 24.
    int junkLeft(const QStringList& rows)
    {
        int left = 0;
        for (const QString& name : rows)
            left += int(junkRow(name.toLatin1().constData())->GetCount());
        return left;
    }
    AppManagerView* appPage() { return pageAt<AppManagerView>(ePageAppList); }
    QTableView* largeTable()
    {
        return oneClick()->Page(ePageLargeFileList)->findChild<QTableView*>(QStringLiteral("tableView"));
    }

    // Scans the run's category and ticks all but what the user keeps; the
    // name of what is kept.
    QString prepare(Run run)
    {
        // The returned name is handed to verifyDevice after the run, so it has to be read here,
        // while the untouched list is still on screen.
        switch (run) {
        case Junk: {
            fromHome("pushButton_Junk", ePageJunkResult);
            for (TaskWidget* widget : pageAt<JunkCleanScanResultView>(ePageJunkResult)->findChildren<TaskWidget*>()) {
                auto* box = widget->findChild<QCheckBox*>();
                // Sets each enabled box on or off outright, so the result does not depend on what
                // the page ticks by default.
                if (box->isEnabled())
                    box->setChecked(QStringList{kTickedJunk[0], kTickedJunk[1], kTickedJunk[2]}.contains(widget->objectName()));
            }
            return QStringLiteral("wiTunesCaches");
        }
        case Apps: {
            fromHome("pushButton_Apps", ePageAppList);
            auto* table = appPage()->findChild<KVStyleTableWidget*>(QStringLiteral("tableWidget"));
            // Stops one short of the last row: with six apps, rows 0 to 4 are clicked and row 5
            // stays. A click toggles, so the rows have to start unticked. The last id in AppIds
            // has to belong to the last row.
            for (int row = 0; row + 1 < table->rowCount(); ++row)
                table->cellWidget(row, 0)->findChild<QCheckBox*>()->click();
            return appPage()->AppIds().constLast();
        }
        case Compress:
            // Nothing is ticked for a compression. The video is not a photo to compress, so it is
            // the item that must still be there.
            fromHome("pushButton_Photos", ePagePhotoResult);
            return QStringLiteral("VID_9.MOV");
        case PhotoDelete: {
            fromHome("pushButton_Photos", ePagePhotoResult);
            button(ePagePhotoResult, "pushButton_export")->click();
            auto* grid = oneClick()->Page(ePagePhotoBrowse)->findChild<ImageListGraphicsView*>();
            // Every tile is set, selected or not. IMG_1 to IMG_5 are ticked, while IMG_6 and the
            // video are not. The name of the photo is returned, and the video is covered by the
            // count in verifyDevice.
            for (ImageGraphicsGroup* group : grid->groups())
                for (ImageGraphicsItem* tile : group->allImages())
                    tile->setSelected(tile->data()->pPhotoInfo->strFileName.startsWith(QLatin1String("IMG_"))
                                      && tile->data()->pPhotoInfo->strFileName != QLatin1String("IMG_6.JPG"));
            return QStringLiteral("IMG_6.JPG");
        }
        case LargeDelete: {
            fromHome("pushButton_Large", ePageLargeFileList);
            QTableView* table = largeTable();
            for (int row = 0; row + 1 < table->model()->rowCount(); ++row) {
                // The check box is drawn by the delegate and is no widget of its own, so the click
                // goes to the viewport at the place where the delegate puts the box.
                const QRect cell = table->visualRect(table->model()->index(row, 0));
                QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  CheckBoxDelegate::BoxRect(cell).center());
            }
            // Column 2 holds the name, and verifyDevice reads the same column again.
            return table->model()->index(table->model()->rowCount() - 1, 2).data().toString();
        }
        case Temp:
            return QString();
        }
        return QString();
    }

    // Starts the run from its page; the page it runs on first.
    int start(Run run)
    {
        // Answers to a question or a folder dialog are queued before the click that brings them
        // up, since the click does not return until they are answered. The returned page is
        // compared right after the call.
        switch (run) {
        case Junk:
            button(ePageJunkResult, "pushButton_clean_junk")->click();
            return ePageJunkCleaning;
        case Temp:
            // This clean starts from the home page without a result page, which is why prepare has
            // nothing to do for it.
            oneClick()->SwitchPage(ePageHome);
            clickHome("pushButton_Temporary");
            return ePageTempCleaning;
        case Apps:
            // Answer 1 accepts the question asked before the removal. The apps are removed on the
            // list page itself, so that page is returned.
            answerMessageBox(1);
            appPage()->findChild<QPushButton*>(QStringLiteral("pushButton_uninstall"))->click();
            return ePageAppList;
        case Compress:
            ModalGate::enqueueDirectory(m_folder->path());
            button(ePagePhotoResult, "pushButton_compress")->click();
            // A compression starts on the backup page and moves to ePagePhotoCompressing later;
            // rows for that second page wait for it after the start.
            return ePagePhotoBackup;
        case PhotoDelete:
            ModalGate::enqueueDirectory(m_folder->path());
            button(ePagePhotoBrowse, "pushButton_start")->click();
            return ePagePhotoDeleting;
        case LargeDelete:
            ModalGate::enqueueDirectory(m_folder->path());
            button(ePageLargeFileList, "PushButtonNext")->click();
            return ePageLargeFileDeleting;
        }
        return -1;
    }

    // The Stop of the page, where one is shown.
    QAbstractButton* stopButton(int page)
    {
        // Goes by the visible text and not by an object name, so the same search can prove both
        // that a Stop is offered and that none is.
        for (QPushButton* candidate : oneClick()->Page(page)->findChildren<QPushButton*>()) {
            if (candidate->isVisible() && candidate->text() == QLatin1String("Stop"))
                return candidate;
        }
        return nullptr;
    }

    // Reads the device again through a scan of the run's category: what is
    // kept is all there, and of what was ticked exactly the items the driver
    // reported done are gone.
    void verifyDevice(Run run, const QString& kept, int done)
    {
        // The done count comes from the driver's own reports, so an item removed but not reported
        // fails here, and so does one reported but still there. Each case scans again and does not
        // trust the counts on screen.
        switch (run) {
        case Junk:
            fromHome("pushButton_Junk", ePageJunkResult);
            QCOMPARE(junkLeft({kept}), kItems);
            // With 7 items reported done, 3 * 6 - 7 = 11 have to be left in the ticked rows,
            // however they are spread over the three kinds.
            QCOMPARE(junkLeft({kTickedJunk[0], kTickedJunk[1], kTickedJunk[2]}), 3 * kItems - done);
            break;
        case Temp:
            // Nothing but the temporary files is touched.
            fromHome("pushButton_Junk", ePageJunkResult);
            QCOMPARE(junkLeft({"wStorageFiles", "wPhotoCaches", "wDownloadedTemp", "wiTunesCaches"}), 4 * kItems);
            break;
        case Apps: {
            fromHome("pushButton_Apps", ePageAppList);
            const QStringList ids = appPage()->AppIds();
            QVERIFY(ids.contains(kept));
            QCOMPARE(ids.size(), kItems - done);
            break;
        }
        case Compress:
        case PhotoDelete: {
            fromHome("pushButton_Photos", ePagePhotoResult);
            // Read from the scan result and not from the page, because it lists the video and the
            // already compressed photos too.
            const ScanResultset& found = CGlobalData::GetInstance()->m_obScanResultset;
            QStringList names;
            for (const PHOTO_INFO& photo : found.obLPhotos)
                names << photo.strFileName;
            QVERIFY2(names.contains(kept), qPrintable(names.join(QLatin1Char(' '))));
            // Compressing replaces photos and deletes none, so all 6 + 1 names stay and the list
            // of photos still to compress shrinks. Two done leave 4.
            if (run == Compress) {
                QCOMPARE(names.size(), kItems + 1);
                QCOMPARE(found.obLCompressPhotos.size(), kItems - done);
            } else {
                // Five deleted photos leave 7 - 5 = 2 names: IMG_6.JPG and the video.
                QCOMPARE(names.size(), kItems + 1 - done);
            }
            break;
        }
        case LargeDelete: {
            fromHome("pushButton_Large", ePageLargeFileList);
            QTableView* table = largeTable();
            QStringList names;
            for (int row = 0; row < table->model()->rowCount(); ++row)
                names << table->model()->index(row, 2).data().toString();
            QVERIFY(names.contains(kept));
            // When all five ticked files are gone, 6 - 5 = 1 is left, and the line above makes
            // sure that it is the kept one.
            QCOMPARE(names.size(), kItems - done);
            break;
        }
        }
    }

    // Nothing destructive after the interruption took effect: no run of the
    // operations, and at most the item each run had under way; after a
    // failure, nothing more of the operation that failed (of apps and junk
    // kinds the others go on, as the user ticked them).
    void verifyNothingAfter(Run run, Interruption interruption, std::size_t tookEffect)
    {
        // Here tookEffect is the length of the trace at the moment of the interruption, so cutting
        // there leaves what came later. It works as long as the trace is not cleared in between.
        const QStringList trace = traceLines();
        if (interruption == Failure) {
            // State 3 is the report of a failure. The search takes the first one and everything
            // after it is checked.
            const QRegularExpression failure(QStringLiteral("^OnStateChange dev0 (%1) 3 ").arg(operation(run)));
            int failedAt = 0;
            while (failedAt < trace.size() && !failure.match(trace.at(failedAt)).hasMatch())
                ++failedAt;
            // Without a failure in the trace the checks below would pass on an empty list, so the
            // row fails instead.
            QVERIFY2(failedAt < trace.size(), qPrintable(trace.join(QLatin1Char('\n'))));
            // Fields 2 and 3 name the operation: "OnStateChange dev0 Clean downloadTemp 3 ..."
            // gives "Clean downloadTemp". The other junk kinds are thereby left out of the check
            // and may go on.
            const QString op = trace.at(failedAt).section(QLatin1Char(' '), 2, 3);
            const QStringList after = trace.mid(failedAt + 1);
            // Each app is removed by a run of its own under the same name, so later starts are
            // expected after one app failed. For the other operations a second start would mean a
            // retry.
            if (run != Apps)
                QCOMPARE(after.filter(QRegularExpression(QStringLiteral("^Run dev0 ") + QRegularExpression::escape(op)
                                                         + QStringLiteral("$"))),
                         QStringList());
            QCOMPARE(after.filter(itemDone(run)).filter(QStringLiteral("OnStateChange dev0 ") + op + QLatin1Char(' ')),
                     QStringList());
            return;
        }
        // Covers two cases: nothing was traced after the interruption, or it had no effect on the
        // run, as in the rows without a Stop, where the value is still the largest possible one.
        // Returning here also keeps that value out of the conversion to int.
        if (tookEffect >= std::size_t(trace.size()))
            return;
        const QStringList after = trace.mid(int(tookEffect));
        QCOMPARE(after.filter(started(run)), QStringList());
        QStringList runs;
        // An item under way when the interruption came may still be reported, once for each
        // operation. A second report of the same operation means the run went on to another item.
        for (const QString& line : after.filter(itemDone(run))) {
            const QString op = line.section(QLatin1Char(' '), 2, 3);
            QVERIFY2(!runs.contains(op), qPrintable(QStringLiteral("more than the item under way: ") + line));
            runs << op;
            // After a Stop or an exit even that one late report has to end in "= -1". On an
            // unplugged phone the result is left open.
            if (interruption != Unplug)
                QVERIFY2(line.endsWith(QLatin1String("= -1")), qPrintable(line));
        }
    }

private slots:
    // Crosses seven pages with six interruptions, which makes 42 rows.
    void interruptedRun_data()
    {
        QTest::addColumn<Run>("run");
        QTest::addColumn<int>("atPage");
        QTest::addColumn<Interruption>("interruption");
        // Compression is listed twice because its run has two pages, and an interruption has to
        // work on both.
        const struct
        {
            const char* name;
            Run run;
            int page;
        } pages[] = {{"junk clean", Junk, ePageJunkCleaning},
                     {"temporary-file clean", Temp, ePageTempCleaning},
                     {"app removal", Apps, ePageAppList},
                     {"compression, backup", Compress, ePagePhotoBackup},
                     {"compression, compressing", Compress, ePagePhotoCompressing},
                     {"photos Back Up & Delete", PhotoDelete, ePagePhotoDeleting},
                     {"large files Back Up & Delete", LargeDelete, ePageLargeFileDeleting}};
        const struct
        {
            const char* name;
            Interruption interruption;
        } interruptions[] = {{"Stop", Stop},
                             {"running phone unplugged", Unplug},
                             {"another phone", OtherPhone},
                             {"failure", Failure},
                             {"Exit", Exit},
                             {"new post right after a Stop", PostAfterStop}};
        for (const auto& page : pages) {
            // Names are joined from both tables, for example "junk clean, Stop", and can be given
            // on the command line to run a single row.
            for (const auto& interruption : interruptions)
                QTest::addRow("%s, %s", page.name, interruption.name) << page.run << page.page << interruption.interruption;
        }
    }

    // In order: open the phone, scan and tick, hold and start the run, interrupt it, release the
    // driver, wait for the end, then compare the end page, the device and the trace. The release
    // has to follow the interruption, or the run could finish first.
    void interruptedRun()
    {
        StepLog steps;
        QFETCH(Run, run);
        QFETCH(int, atPage);
        QFETCH(Interruption, interruption);
        m_folder.reset(new QTemporaryDir);
        QVERIFY(m_folder->isValid());
        QByteArray devices = phone(phoneData(run, interruption == Failure));
        // The second phone has index 1. With -1 as its arrival time it does not come on its own;
        // the OtherPhone case brings it.
        if (interruption == OtherPhone)
            devices += ", {\"name\": \"Other Phone\", \"deviceKey\": \"OTHER-KEY\", \"arriveAfterMs\": -1}";
        openWindow(m_window, devices);
        const QString kept = prepare(run);
        // A failed check inside prepare returns from the helper it stands in, so the row has to be
        // ended here before it clicks on a page that never came.
        if (QTest::currentTestFailed())
            return;

        // Done after the scan, so that the trace holds the run from its first line and the count
        // of finished items starts at zero.
        KvDriverTesting::clearTrace();
        m_pages.clear();
        QObject watch;
        // Direct children only, since pages may hold stacked widgets of their own. The local
        // object watch is the context, so the connection ends with the function.
        connect(oneClick()->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly),
                &QStackedWidget::currentChanged, &watch, [this](int index) { m_pages << index; });
        SeenMessageBox seen;
        // A failure is told in a box (apps: on their end page).
        const bool failureBox = interruption == Failure && run != Apps;
        // The run waits after its report of the page until a phone left,
        // or a Stop or exit came.
        if (interruption != Failure)
            KvDriverTesting::holdAfter(atPageReport(run, atPage).pattern().toStdString());
        // The hold is already set here, so even a first item that finishes quickly cannot slip
        // past it.
        const int firstPage = start(run);
        if (failureBox)
            answerMessageBox(4, &seen);
        QCOMPARE(current(), firstPage);

        // The run is at the page with an item done, unless its failure ends it first.
        if (interruption != Failure) {
            // The report is looked for before the page, because it proves that the driver has
            // reached the point where it is held.
            const QRegularExpression reached = atPageReport(run, atPage);
            QVERIFY2(QTest::qWaitFor([&] { return !traceLines().filter(reached).isEmpty(); }, 60000),
                     qPrintable(traceLines().join(QLatin1Char('\n'))));
            // The page can follow the report a little later, as the window still has to handle it.
            QTRY_COMPARE_WITH_TIMEOUT(current(), atPage, 30000);
        }

        // The largest value stands for "has not taken effect". It stays so when the run is meant
        // to go on, and verifyNothingAfter then has nothing to check.
        std::size_t tookEffect = std::numeric_limits<std::size_t>::max();
        // Stays -1 for Unplug and Exit, which have no end page to wait for.
        int endPage = -1;
        switch (interruption) {
        case Stop:
        case PostAfterStop:
            if (!offersStop(run)) {
                // No Stop on the page: the run goes on to its end.
                QVERIFY(!stopButton(atPage));
                endPage = donePage(run);
                break;
            }
            // The temporary-file clean asks before it stops, while junk and compression stop at
            // once. The Yes has to be queued before the click.
            if (run == Temp)
                answerMessageBox(1);
            QVERIFY(stopButton(atPage));
            stopButton(atPage)->click();
            // The driver is held, so no report of the run can fall between the click and this
            // reading. Everything from this position on counts as after the Stop.
            tookEffect = KvDriverTesting::trace().size();
            endPage = stoppedPage(run);
            QCOMPARE(current(), endPage);
            if (interruption == PostAfterStop) {
                // Done and a new scan at once: the stopped run stays stopped.
                button(endPage, "pushButton_done")->click();
                // Done does not have to lead home from every stopped page, and the next click
                // needs the home page.
                if (current() != ePageHome)
                    oneClick()->SwitchPage(ePageHome);
                // The new scan is asked for while the stopped run is still held, so it has to wait
                // behind it. A late report of the old run must then not disturb the new scan's
                // page.
                clickHome(run == Compress ? "pushButton_Photos" : "pushButton_Junk");
            }
            break;
        case Unplug:
            answerMessageBox(4, &seen);
            // It takes effect when the window learns of it (the one-click
            // pages go home), whatever the driver did on the gone device.
            connect(oneClick()->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly),
                    &QStackedWidget::currentChanged, &watch, [&tookEffect](int index) {
                        // Keeps the first return to the home page; a later one must not move the
                        // mark.
                        if (index == ePageHome && tookEffect == std::numeric_limits<std::size_t>::max())
                            tookEffect = KvDriverTesting::trace().size();
                    });
            QVERIFY(DriverTrace::waitFor(QStringLiteral("Held ")));
            KvDriverTesting::unplug(0);
            // The driver is released after the window has gone home, so whatever it still reports
            // comes after the mark and is checked.
            QTRY_VERIFY_WITH_TIMEOUT(tookEffect != std::numeric_limits<std::size_t>::max(), 30000);
            KvDriverTesting::release();
            break;
        case OtherPhone:
            // It comes and goes while the run is held on its page: the run stays there.
            QVERIFY(InterruptionTable::otherPhoneComesAndGoes(1));
            // Waits until the arrival and the departure have been handled. Otherwise the page
            // could be compared before the window had a chance to react wrongly.
            DriverTrace::waitForDeviceEvents();
            QCOMPARE(current(), atPage);
            endPage = donePage(run);
            break;
        case Failure:
            // After a failure, junk, temporary files and compression end on their stopped page.
            // The others have no such page and use their done page with a different title, which
            // is checked below.
            endPage = run == Junk || run == Temp || run == Compress ? stoppedPage(run) : donePage(run);
            break;
        case Exit:
            // Also sets the position in the trace and collects the text of the question that is
            // asked on closing.
            QVERIFY(InterruptionTable::exitThroughClose(m_window.get(), &tookEffect, &seen));
            QVERIFY2(seen.text.startsWith(QLatin1String("The device is still being worked on.")), qPrintable(seen.text));
            // The closed window is no more checked for its layout.
            QObject::disconnect(oneClick()->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly),
                                &QStackedWidget::currentChanged, m_window.get(), nullptr);
            break;
        }
        // Reached by all rows: after an unplugging the driver is already released, and for a
        // failure it was not held at all.
        KvDriverTesting::release();

        // A run that goes on has reached its end page (or, after a new
        // post, the scan's result); every run of the operations has ended
        // and been heard.
        if (interruption == PostAfterStop && offersStop(run))
            QTRY_COMPARE_WITH_TIMEOUT(current(), int(run == Compress ? ePagePhotoResult : ePageJunkResult), 60000);
        else if (endPage >= 0)
            QTRY_COMPARE_WITH_TIMEOUT(current(), endPage, 60000);
        // A page can show its end before the driver has finished, so the finished items are
        // counted after this wait.
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Clean"), QStringLiteral("UninstallApp"),
                                               QStringLiteral("ProcessFiles")}));
        // An answer left over means that a box or folder dialog expected by the row never
        // appeared.
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        // Includes an item that was under way at the interruption and still finished, because it
        // is gone from the device as well.
        const int done = traceLines().filter(itemDone(run)).size();
        if (interruption == Exit) {
            // The program ends once the window has heard the last reports.
            m_window.reset();
            // With the window gone there is no page to read and no scan to start, so the trace is
            // all that is checked.
            verifyNothingAfter(run, interruption, tookEffect);
            return;
        }

        // The page the run ends on says what happened.
        const QString figure = CommonTools::GetSizeText(quint64(done) * itemBytes(run), 2);
        // The expected figure is the number of finished items times the bytes for each; three
        // removed apps give 3 * 1500000 = 4500000 bytes.
        switch (interruption) {
        case Unplug:
            QCOMPARE(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel));
            QCOMPARE(seen.text, runName(run) + QStringLiteral(" did not finish: the device was disconnected while it "
                                                              "was running. Connect your device and scan again to see "
                                                              "what is left."));
            // No end page once the device left.
            QCOMPARE(m_pages.mid(m_pages.lastIndexOf(ePageHome)), (QList<int>{ePageHome}));
            QCOMPARE(current(), int(ePageHome));
            // Nothing of the cut-off run opens the tabs without a device.
            QVERIFY(!tabsEnabled(m_window.get()));
            // No figure beyond what was really done.
            QVERIFY2(record("AllCleanSize").toULongLong() <= quint64(done) * itemBytes(run),
                     qPrintable(record("AllCleanSize")));
            // The phone has to be back and the tabs open before verifyDevice can scan it.
            KvDriverTesting::plug(0);
            QTRY_VERIFY_WITH_TIMEOUT(
                tabsEnabled(m_window.get()) && m_window->GetCurrentModelIndex() == eOneKeyClearModel, 30000);
            break;
        case Exit:
            return;
        case PostAfterStop:
            // The new scan has taken the place of the stopped page, so its result page is expected
            // and the done page must not have been shown in between. A run without a Stop went to
            // its end and is checked like any other.
            if (offersStop(run)) {
                QCOMPARE(current(), int(run == Compress ? ePagePhotoResult : ePageJunkResult));
                QVERIFY(!m_pages.contains(donePage(run)));
                break;
            }
            Q_FALLTHROUGH();
        default: {
            QCOMPARE(current(), endPage);
            // The done page may be in the list just when it is the page the run should end on.
            QVERIFY(!m_pages.contains(donePage(run)) || endPage == donePage(run));
            QWidget* end = oneClick()->Page(endPage);
            const QString title = label(end, "label_row1");
            // A failed run may share its page with a successful one, so the title has to tell them
            // apart: it must not open like a success, and a run that went through must.
            if (interruption == Failure) {
                if (failureBox)
                    QVERIFY2(seen.text.contains(QLatin1String("(Error code: ")), qPrintable(seen.text));
                QVERIFY2(!title.startsWith(QLatin1String("Congratulations")) && !title.startsWith(QLatin1String("All ")),
                         qPrintable(title));
            } else if (endPage == donePage(run)) {
                QVERIFY2(title.startsWith(QLatin1String("Congratulations")) || title.startsWith(QLatin1String("All ")),
                         qPrintable(title));
            }
            // The size on the page has to equal the figure worked out from the driver's reports,
            // also after a Stop or a failure partway.
            if (run != Temp)
                QCOMPARE(label(end, "label_compression_size"), figure);
            break;
        }
        }
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        // Runs last because its scans leave the end page and add to the trace.
        verifyDevice(run, kept, done);
        // The scans of the check ran after whatever the run had queued.
        verifyNothingAfter(run, interruption, tookEffect);
    }

    // The temporary-file clean's Stop question left open while the clean
    // goes on behind it, answered Yes or No: an answer after the clean
    // ended, or after the phone left, changes nothing but the box.
    void questionLeftOpen_data()
    {
        QTest::addColumn<InterruptionTable::OpenQuestion>("answered");
        QTest::addColumn<bool>("stop");
        // Either the clean ends or the phone leaves while the question is still open. Each is
        // crossed with every answer, as a late Yes must do no more than a late No.
        const std::pair<const char*, InterruptionTable::OpenQuestion> rows[] = {
            {"temporary-file clean question, answered after the clean ended", InterruptionTable::RunEnded},
            {"temporary-file clean question, answered after the phone left", InterruptionTable::PhoneLeft}};
        for (const auto& row : rows) {
            for (const InterruptionTable::NamedAnswer& answer : InterruptionTable::answers())
                QTest::addRow("%s, %s", row.first, answer.name) << row.second << answer.stop;
        }
    }

    // The order matters: the question is opened on the held clean, the clean then ends or loses
    // its phone, and the answer comes last. No Stop may follow from it.
    void questionLeftOpen()
    {
        QFETCH(InterruptionTable::OpenQuestion, answered);
        QFETCH(bool, stop);
        openWindow(m_window, phone(phoneData(Temp, false)));
        KvDriverTesting::clearTrace();
        m_pages.clear();
        QObject watch;
        connect(oneClick()->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly),
                &QStackedWidget::currentChanged, &watch, [this](int index) { m_pages << index; });
        SeenMessageBox told;
        // Asked while the clean runs.
        const std::size_t tookEffect = InterruptionTable::answerLeftOpen(
            {"^OnStateChange dev0 Clean tempFiles 18 ", [this] { start(Temp); },
             [this] { return QTest::qWaitFor([this] { return current() == int(ePageTempCleaning); }, 30000); },
             [this] {
                 // The clean is held at its first finished item, so the Stop is still on the page
                 // when it is clicked.
                 QVERIFY(stopButton(ePageTempCleaning));
                 stopButton(ePageTempCleaning)->click();
             },
             stop ? 1 : 2,
             [&] {
                 // In this case the driver stays held until the phone has gone. In the other the
                 // release lets the clean finish behind the open question.
                 if (answered == InterruptionTable::PhoneLeft)
                     return InterruptionTable::heldPhoneLeaves(m_window.get());
                 KvDriverTesting::release();
                 return QTest::qWaitFor([this] { return current() == int(ePageTempDone); }, DriverTrace::hangTimeout());
             },
             answered == InterruptionTable::PhoneLeft ? &told : nullptr});
        // Zero is no valid position here, since the report on which the clean was held is already
        // in the trace.
        QVERIFY(tookEffect > 0);
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Clean")}));
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
        // Holds for Yes as well: the stopped page would claim that a clean was cut short which had
        // already ended or lost its phone.
        QVERIFY(!m_pages.contains(ePageTempStopped));
        if (answered == InterruptionTable::PhoneLeft) {
            // Only the box closed: the window follows the device state.
            QCOMPARE(told.text, runName(Temp) + QStringLiteral(" did not finish: the device was disconnected while it "
                                                               "was running. Connect your device and scan again to "
                                                               "see what is left."));
            QCOMPARE(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel));
            QCOMPARE(current(), int(ePageHome));
            QVERIFY(!tabsEnabled(m_window.get()));
            // Brings the phone back for the scan in verifyDevice, which needs the tabs open.
            KvDriverTesting::plug(0);
            QTRY_VERIFY_WITH_TIMEOUT(
                tabsEnabled(m_window.get()) && m_window->GetCurrentModelIndex() == eOneKeyClearModel, 30000);
        } else {
            QCOMPARE(current(), int(ePageTempDone));
            QVERIFY(tabsEnabled(m_window.get()));
            QVERIFY2(label(oneClick()->Page(ePageTempDone), "label_row1").startsWith(QLatin1String("Congratulations")),
                     qPrintable(label(oneClick()->Page(ePageTempDone), "label_row1")));
        }
        // For temporary files the check uses neither the kept name nor the count: it looks for all
        // 24 junk items, so empty values will do.
        verifyDevice(Temp, QString(), 0);
        // Passed as Unplug when the phone left, which leaves the result of a late report open, and
        // as Stop otherwise. In both cases no clean may start after the mark.
        verifyNothingAfter(Temp, answered == InterruptionTable::PhoneLeft ? Unplug : Stop, tookEffect);
    }
};

// The moc output follows the class here too, because it has to see the full definition of the
// Q_OBJECT class.
TIDRA_TEST_MAIN(TestOneClickInterruptions)
#include "tst_oneclickinterruptions.moc"
