/*
 * Checks the two viewers of PHOTO_INFO lists: PhotoView, with a group of cell widgets per day, and
 * CImageShowWid, a panel around the photo grid. Both get the address of the caller's list and
 * write ticks into its records, so the list has to outlive the viewer. A tick passes from cell or
 * tile to record to header box and leaves as a signal with 0 for none, 1 for some and 2 for all.
 * PhotoView makes its groups and cells in batches while it is scrolled, and pictures are decoded
 * away from the GUI thread; much of the testing is about what holds before those widgets and
 * pictures exist. A first constructor argument of 1 makes a viewer selectable, 0 read-only.
 */
#include "AppStartup.h"
#include "CSkin.h"
#include "CImageShowWid.h"
#include "EraseImageControls.h"
#include "ImageGraphicsGroup.h"
#include "ImageGraphicsItem.h"
#include "ImageItemLoader.h"
#include "ImageListGraphicsView.h"
#include "ImagePreviewControls.h"
#include "KVStyleLabel.h"
#include "LayoutFitCheck.h"
#include "PhotoDayNamer.h"
#include "PhotoView.h"
#include "PictureBudget.h"
#include "PictureWait.h"
#include "ScanRecords.h"
#include "TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <algorithm>
#include <ctime>
#include <random>

namespace {

// Seconds since 2001-01-01 UTC of local noon of a day.
qint64 timeOf(const QDate& day)
{
    // 978307200 is 2001-01-01 00:00 UTC in Unix seconds; taking it off turns Qt's count from 1970
    // into the count the records use.
    return QDateTime(day, QTime(12, 0)).toSecsSinceEpoch() - 978307200;
}

// Makes one record per photo, in the order of the days given, which need not be sorted and may
// repeat. The number in nID and in the file name is the record's index in the list.
QList<PHOTO_INFO> photosOnDays(const QList<QPair<QDate, int>>& days, int type = 0, const QString& path = QString())
{
    QList<PHOTO_INFO> list;
    for (const auto& day : days) {
        for (int i = 0; i < day.second; ++i) {
            PHOTO_INFO photo;
            photo.nID = quint64(list.size());
            photo.llTime = timeOf(day.first);
            photo.nType = type;
            photo.strFilePath = path;
            photo.strFileName = QString("file%1.jpg").arg(list.size());
            list.append(photo);
        }
    }
    return list;
}

// Counts slots, not widgets: a released cell stays in cells() as a null entry. A day that is not
// built yet is null in groups(), so this is for views whose groups all exist.
int cellCount(PhotoView& view)
{
    int count = 0;
    for (ImagePreviewControls* group : view.groups())
        count += group->cells().size();
    return count;
}

// Calls the view's slot by name with the offset negated, as content moved up by y. It needs no
// shown window and does not move the real scroll bar.
void scrollTo(PhotoView& view, int y)
{
    QMetaObject::invokeMethod(&view, "onSliderChanged", Q_ARG(int, 0), Q_ARG(int, -y));
}

// The first argument of each signal caught, oldest first; for the signals tested here that is the
// tick state.
QList<int> reports(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& arguments : spy)
        values.append(arguments.first().toInt());
    return values;
}

// The box in a day group's header, found by its object name.
QCheckBox* headerBox(ImagePreviewControls* group)
{
    return group->findChild<QCheckBox*>("checkBox_Date");
}

} // namespace

class TestPhotoViewers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dayOfARecord_data();
    void dayOfARecord();
    void dayNamerAgreesWithLocalTime_data();
    void dayNamerAgreesWithLocalTime();
    void daysNewestFirstWithCounts();
    void undatedRecordsFormTheLastGroup();
    void firstFillAndScrollBatches_data();
    void firstFillAndScrollBatches();
    void pickedDayFillsFortyThenTwentyAtTheBottom();
    void cellsFarFromViewAreReleased();
    void dayGroupsComeAsTheViewReachesThem_data();
    void dayGroupsComeAsTheViewReachesThem();
    void untickedDaysStayUntickedWhenTheirGroupComes();
    void groupGridAndFiller_data();
    void groupGridAndFiller();
    void headerUntickReachesRecordsWithoutCells();
    void cellToggleTurnsHeaderPartial();
    void selectAllOffReportsPerGroup();
    void readOnlyViewNeverEmitsNorWrites();
    void accountViewAnswersOnlyItsAccount();
    void defaultPictures_data();
    void defaultPictures();
    void cellBadgeAndCaption();
    void fileCaptionClearOfItsIcon_data();
    void fileCaptionClearOfItsIcon();
    void dayGroupsPackedUnderEachOther_data();
    void dayGroupsPackedUnderEachOther();
    void dayComboHighlightsWholeRows();
    void oversizedPictureIsNotDecoded();
    void cellPictureComesOffTheGuiThread_data();
    void cellPictureComesOffTheGuiThread();
    void waitingCellsShareOneMarkedPlaceholder();
    void panelGroupsByFirstOccurrence();
    void panelOpeningReport_data();
    void panelOpeningReport();
    void panelTicksReportOnce();
    void panelReadOnly();
    void screenshots();
};

// Sets up the image folder behind gSkin, from which the tests of default pictures and file icons
// load their files to compare.
void TestPhotoViewers::initTestCase()
{
    AppStartup::ConfigureSkin();
}

// The time decides if it is set. With a time of 0 the text is read as decimal seconds, and text
// that is no number counts as 0. No text at all, or a time of -1, means that the record has no
// day.
void TestPhotoViewers::dayOfARecord_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("day");
    const QDate may(2019, 5, 1);
    QTest::newRow("time") << timeOf(may) << QString() << "2019-05-01";
    QTest::newRow("decimal text") << qint64(0) << QString::number(timeOf(may)) << "2019-05-01";
    // The expected day is worked out rather than written down, since the start of 2001 in UTC is
    // still 2000-12-31 in zones west of it.
    QTest::newRow("text 0") << qint64(0) << "0"
                            << QDateTime::fromSecsSinceEpoch(978307200).toString("yyyy-MM-dd");
    QTest::newRow("not a number") << qint64(0) << "abc"
                                  << QDateTime::fromSecsSinceEpoch(978307200).toString("yyyy-MM-dd");
    QTest::newRow("nothing: no day") << qint64(0) << QString() << QString();
    QTest::newRow("known to have none: no day") << qint64(-1) << QString() << QString();
    // Only the low 32 bits count.
    QTest::newRow("32-bit wrap") << (timeOf(may) + (qint64(1) << 32)) << QString() << "2019-05-01";
}

void TestPhotoViewers::dayOfARecord()
{
    QFETCH(qint64, time);
    QFETCH(QString, date);
    QFETCH(QString, day);
    PHOTO_INFO photo;
    photo.llTime = time;
    photo.strDate = date;
    QCOMPARE(PhotoView::DayOf(photo), day);
}

// The records of 2018-12-31 do not lie together in the list, yet they have to end in one group of
// three.
void TestPhotoViewers::daysNewestFirstWithCounts()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2018, 12, 31), 2}, {QDate(2019, 5, 1), 1}, {QDate(2018, 12, 31), 1}});
    // Unticked by hand, to show that opening the viewer ticks every record.
    list[1].bIsChecked = false;
    PhotoView view(1, &list);
    QCOMPARE(view.days(), (QList<QString>{"2019-05-01", "2018-12-31"}));
    QCOMPARE(view.groups().size(), 2);
    QCOMPARE(view.groups().at(1)->cells().size(), 3);
    // Two days and the entry for all files above them. A day's combo index is therefore its group
    // index plus 1.
    QCOMPARE(view.findChild<QComboBox*>("comboBox")->count(), 3);
    QCOMPARE(view.findChild<QComboBox*>("comboBox")->itemText(0), QString("All Files"));
    // Every record is ticked and carries its day.
    for (const PHOTO_INFO& photo : list) {
        QVERIFY(photo.bIsChecked);
        QVERIFY(photo.bFlag);
    }
    // The view writes the day into the record; the groups pick their records by this text.
    QCOMPARE(list.at(1).strDate, QString("2018-12-31"));
}

// Records known to have no time (note attachments of no note) and records
// with neither time nor date text form one group "unknown", after the dated
// days, whatever day it is today.
void TestPhotoViewers::undatedRecordsFormTheLastGroup()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate::currentDate(), 1}});
    // This record says that it has no time, with -1; the next one simply has neither time nor
    // text. Both have to end in the same group.
    PHOTO_INFO undated;
    undated.nID = 99;
    undated.llTime = -1;
    PHOTO_INFO noTime;
    noTime.nID = 100;
    list << undated << noTime;
    PhotoView view(1, &list);
    // The group without a day has an empty string as its key, and "unknown" is just what the combo
    // and the header show for it. The first day is today, so undated records taken for today's
    // would show up as a third cell there.
    QCOMPARE(view.days(), (QList<QString>{QDate::currentDate().toString("yyyy-MM-dd"), QString()}));
    QCOMPARE(view.findChild<QComboBox*>("comboBox")->itemText(2), QString("unknown"));
    QCOMPARE(view.groups().at(1)->findChild<QLabel*>("label_DateNum_2")->text(), QString("unknown"));
    QCOMPARE(view.groups().at(0)->cells().size(), 1);
    QCOMPARE(view.groups().at(1)->cells().size(), 2);
}

// The day of a time stamp, worked out from the zone's offsets, is the local
// date the C library gives, in any zone (summer time either side of the
// equator, half and quarter hour offsets, a rule given in TZ itself, and TZ
// unset), also a second either side of each change of offset and of each
// local midnight, in any order; and the zone is asked once per stretch of
// one offset, not per record.
void TestPhotoViewers::dayNamerAgreesWithLocalTime_data()
{
    QTest::addColumn<QByteArray>("zone");   // empty: TZ unset
    QTest::addColumn<int>("fromYear");      // five years from its first day
    QTest::addColumn<bool>("fewLookups");   // Qt reads the zone as the C library does
    QTest::newRow("TZ unset") << QByteArray() << 2009 << true;
    QTest::newRow("Berlin") << QByteArray("Europe/Berlin") << 2009 << true;
    QTest::newRow("New York") << QByteArray("America/New_York") << 2009 << true;
    QTest::newRow("Sydney") << QByteArray("Australia/Sydney") << 2009 << true;
    QTest::newRow("Lord Howe (half hour summer time)") << QByteArray("Australia/Lord_Howe") << 2009 << true;
    QTest::newRow("Kolkata (+5:30)") << QByteArray("Asia/Kolkata") << 2009 << true;
    QTest::newRow("Chatham (+12:45)") << QByteArray("Pacific/Chatham") << 2009 << true;
    QTest::newRow("Samoa (skipped a day)") << QByteArray("Pacific/Apia") << 2009 << true;
    QTest::newRow("colon form") << QByteArray(":Europe/London") << 2009 << true;
    // Qt does not read this one as the C library does: the days must still
    // be right (a local day at a time, each checked at both ends).
    QTest::newRow("rule in TZ") << QByteArray("EST5EDT,M3.2.0,M11.1.0") << 2009 << false;
    // Nor local times after 2037, which Qt takes from a like year.
    QTest::newRow("Berlin, 2100 (a device's 32-bit time)") << QByteArray("Europe/Berlin") << 2100 << false;
}

void TestPhotoViewers::dayNamerAgreesWithLocalTime()
{
    QFETCH(QByteArray, zone);
    QFETCH(int, fromYear);
    // Where true, the number of zone lookups is limited to 3 * (2 * 5 + 6) = 48 for the whole run;
    // where false, only the days are checked.
    QFETCH(bool, fewLookups);
    const QByteArray before = qgetenv("TZ");
    // Remembered apart from the value, because an empty TZ and an unset one are different things.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    if (zone.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    // Makes the C library read the changed TZ; setting the variable alone need not reach it.
    tzset();
    // Puts the zone back when the function is left, also when a failed check returns early.
    // Otherwise the tests that follow would run in a foreign zone.
    struct Restore
    {
        QByteArray value;
        bool set;
        ~Restore()
        {
            if (set)
                qputenv("TZ", value);
            else
                qunsetenv("TZ");
            tzset();
        }
    } restore{before, hadZone};

    // Five years (Samoa's lost day is 2011-12-30): every change of offset
    // and every local midnight a second either side, and noon of each day;
    // then the same times again, shuffled.
    const qint64 from = QDateTime(QDate(fromYear, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    // Both limits are in UTC, so the length of the span does not depend on the zone under test.
    const qint64 to = QDateTime(QDate(fromYear + 5, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    QVector<qint64> times;
    const QTimeZone system = QTimeZone::systemTimeZone();
    for (const QTimeZone::OffsetData& change :
         system.transitions(QDateTime::fromSecsSinceEpoch(from, Qt::UTC), QDateTime::fromSecsSinceEpoch(to, Qt::UTC))) {
        const qint64 at = change.atUtc.toSecsSinceEpoch();
        // The second before the change, the change itself and the second after it: an error of one
        // second at the edge of a stretch shows here.
        times << at - 1 << at << at + 1;
    }
    for (qint64 t = from; t < to; t += 86400) {
        const QDateTime local = QDateTime::fromSecsSinceEpoch(t);
        // The step is 24 hours of UTC time, so the local midnight has to be found anew for each
        // date; it shifts with summer time.
        const qint64 midnight = QDateTime(local.date(), QTime(0, 0)).toSecsSinceEpoch();
        times << midnight - 1 << midnight << midnight + 1 << midnight + 12 * 3600;
    }
    QVector<qint64> shuffled = times;
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 random(7);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    // About 1826 days with four times each, and the whole list twice, give some 14,600 times.
    times += shuffled;

    // One namer for the whole run: what it remembers from the ordered pass has to stay right when
    // the shuffled pass jumps between years.
    PhotoDayNamer namer;
    int wrong = 0;
    QString firstWrong;
    for (qint64 t : qAsConst(times)) {
        const QString expected = QDateTime::fromSecsSinceEpoch(t).toString("yyyy-MM-dd");
        const QString day = namer.dayOfUnix(t);
        // The count goes up at each mismatch, but only the first is kept for the message.
        if (day != expected && wrong++ == 0)
            firstWrong = QString("%1: %2, not %3").arg(t).arg(day, expected);
    }
    QVERIFY2(wrong == 0, qPrintable(firstWrong));
    // About two changes a year (and a stretch is at most two years), each
    // stretch asked at a time and both its ends; a zone asked for every day
    // met would have been asked thousands of times.
    if (fewLookups)
        QVERIFY2(namer.zoneLookups() <= 3 * (2 * 5 + 6), qPrintable(QString::number(namer.zoneLookups())));
}

// The first fill aims at 30 cells, and reaching a new depth adds up to 20. A day of 100 goes 30,
// 50, 70; three days with 25 photos are complete at once. With 20 and 50, the first day falls
// short of 30, so the second gives 30 of its own and the start is 50.
void TestPhotoViewers::firstFillAndScrollBatches_data()
{
    QTest::addColumn<QList<int>>("dayCounts");
    QTest::addColumn<QList<int>>("cellsAfterSteps");   // first fill, then 270, 540, back, 540 again
    QTest::newRow("10/10/5") << QList<int>{10, 10, 5} << QList<int>{25, 25, 25, 25, 25};
    QTest::newRow("one day of 100") << QList<int>{100} << QList<int>{30, 50, 70, 70, 70};
    QTest::newRow("20 and 50") << QList<int>{20, 50} << QList<int>{50, 70, 70, 70, 70};
}

void TestPhotoViewers::firstFillAndScrollBatches()
{
    QFETCH(QList<int>, dayCounts);
    QFETCH(QList<int>, cellsAfterSteps);
    QList<QPair<QDate, int>> days;
    // Newest first, so the groups have the order of dayCounts.
    for (int i = 0; i < dayCounts.size(); ++i)
        days.append({QDate(2020, 3, 10).addDays(-i), dayCounts.at(i)});
    QList<PHOTO_INFO> list = photosOnDays(days);
    PhotoView view(1, &list);
    QCOMPARE(view.loadTimes(), 1);
    QCOMPARE(cellCount(view), cellsAfterSteps.at(0));
    if (dayCounts.size() == 3) {
        for (ImagePreviewControls* group : view.groups())
            QVERIFY(!group->isHidden());
    }
    scrollTo(view, 270);
    QCOMPARE(cellCount(view), cellsAfterSteps.at(1));
    scrollTo(view, 540);
    QCOMPARE(cellCount(view), cellsAfterSteps.at(2));
    // Scrolling back adds nothing.
    scrollTo(view, 100);
    QCOMPARE(cellCount(view), cellsAfterSteps.at(3));
    // This depth was reached before, so it adds nothing either; only going deeper would.
    scrollTo(view, 540);
    QCOMPARE(cellCount(view), cellsAfterSteps.at(4));
}

void TestPhotoViewers::pickedDayFillsFortyThenTwentyAtTheBottom()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 2), 30}, {QDate(2020, 1, 1), 80}});
    PhotoView view(1, &list);
    view.resize(802, 400);
    view.show();
    ImagePreviewControls* day = view.groups().at(1);
    // The newer day's 30 photos used up the first fill.
    QCOMPARE(day->cells().size(), 0);
    // Entry 2 is the second day, as entry 0 stands for all files. Picking it hides the other day
    // and gives this one its first 40 cells.
    view.findChild<QComboBox*>("comboBox")->setCurrentIndex(2);
    QCOMPARE(day->cells().size(), 40);
    QVERIFY(view.groups().at(0)->isHidden());
    // Lets the layout take in the new cells; before that the bar's maximum would be out of date.
    QCoreApplication::processEvents();
    QScrollBar* bar = view.findChild<QScrollArea*>("scrollArea")->verticalScrollBar();
    scrollTo(view, bar->maximum() - 1);   // not quite at the bottom
    QCOMPARE(day->cells().size(), 40);
    // Here the next batch of 20 comes at the very end of the bar and not one pixel earlier.
    scrollTo(view, bar->maximum());
    QCOMPARE(day->cells().size(), 60);
    view.findChild<QComboBox*>("comboBox")->setCurrentIndex(0);
    QVERIFY(!view.groups().at(0)->isHidden());
}

// 300 photos in 60 rows: cells are made as the view comes near and deleted when it is far away.
// What must survive is their ticks, which live in the records, and their slots in cells().
void TestPhotoViewers::cellsFarFromViewAreReleased()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 300}});
    PhotoView view(1, &list);
    view.resize(802, 400);
    view.show();
    QCoreApplication::processEvents();
    ImagePreviewControls* day = view.groups().first();
    // The user unticks the first photo, then scrolls through the whole day.
    QTest::mouseClick(day->cells().first()->findChild<KVStyleLabel*>("label"), Qt::LeftButton);
    QVERIFY(!list.first().bIsChecked);
    auto* area = view.findChild<QScrollArea*>("scrollArea");
    QScrollBar* bar = area->verticalScrollBar();
    const int screen = area->viewport()->height();
    // The distance from one row of cells to the next: the cell's height and 8 px of spacing.
    const int pitch = day->cells().first()->height() + 8;
    // The limit on living cells: the rows that fit into six screens and three more, with five
    // cells to a row.
    const int mostCells = (6 * screen / pitch + 3) * 5;
    int steps = 0;
    int mostAlive = 0;
    // Goes on until the day has its cells and the bar stands at the end, since the content grows
    // while scrolling. The limit of 1000 steps ends the loop if neither happens.
    while ((!day->loadFinshed() || bar->value() < bar->maximum()) && ++steps < 1000) {
        bar->setValue(bar->value() + screen / 2);
        QCoreApplication::processEvents();
        // Counts the widgets that exist, unlike cells().size(), which also counts the slots of
        // released cells.
        const int alive = view.findChildren<EraseImageControls*>().size();
        mostAlive = qMax(mostAlive, alive);
        QVERIFY2(alive <= mostCells, qPrintable(QString("%1 cells alive").arg(alive)));
        // Every cell in view is there.
        for (int slot = 0; slot < day->cells().size(); ++slot) {
            // Where the slot's row should be on screen: the group's y, 40 px for its header, the
            // rows above it, less the scroll offset. A row that is even partly in view has to have
            // its cells.
            const int top = day->y() + 40 + (slot / 5) * pitch - bar->value();
            if (top + pitch > 0 && top < screen)
                QVERIFY2(day->cells().at(slot), qPrintable(QString("slot %1 missing in view").arg(slot)));
        }
    }
    QVERIFY(day->loadFinshed());
    // Still 300 slots, though fewer widgets lived at any step; the first slot is null by now.
    QCOMPARE(day->cells().size(), 300);
    QVERIFY(mostAlive < 300);
    QVERIFY(!day->cells().first());
    // Select All off reaches the records of released cells too.
    QMetaObject::invokeMethod(&view, "receiveLeftCheckBoxState", Q_ARG(bool, true));
    // The call before this one ticks the records, so the clearing has something to do even in
    // those whose cells are gone.
    QMetaObject::invokeMethod(&view, "slotCheckBoxSelectAll", Q_ARG(bool, false));
    for (const PHOTO_INFO& photo : list)
        QVERIFY(!photo.bIsChecked);
    // Changed in the record alone, without telling the view. The cell made anew for it has to come
    // up ticked and its neighbour unticked, which shows that cells take their state from the
    // records.
    list[1].bIsChecked = true;
    // Back at the top the cells come again from their records.
    bar->setValue(0);
    QCoreApplication::processEvents();
    QVERIFY(day->cells().first());
    QVERIFY(!day->cells().at(0)->getCheckboxState());
    QVERIFY(day->cells().at(1)->getCheckboxState());
    QVERIFY(view.findChildren<EraseImageControls*>().size() <= mostCells);
}

void TestPhotoViewers::dayGroupsComeAsTheViewReachesThem_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("perDay");
    QTest::addColumn<int>("builtAtFirst");   // the first batch's days and the next one
    // Two days of 20 pass the first 30 cells, and one day more is built ahead: 3.
    QTest::newRow("50 days of 20") << 50 << 20 << 3;
    QTest::newRow("1000 days of 20") << 1000 << 20 << 3;
    // Thirty days of one photo make up the first batch, and with the next day that is 31 of 1000.
    QTest::newRow("1000 days of 1") << 1000 << 1 << 31;
    // No more days than there are.
    QTest::newRow("2 days of 3") << 2 << 3 << 2;
}

void TestPhotoViewers::dayGroupsComeAsTheViewReachesThem()
{
    QFETCH(int, days);
    QFETCH(int, perDay);
    QFETCH(int, builtAtFirst);
    QList<QPair<QDate, int>> spread;
    for (int i = 0; i < days; ++i)
        spread.append({QDate(2020, 3, 10).addDays(-i), perDay});
    QList<PHOTO_INFO> list = photosOnDays(spread);
    // Owns the view, which is deleted along with it at the end of the test.
    auto* parent = new QWidget;
    auto* view = new PhotoView(1, &list, parent);
    view->resize(802, 400);
    // Built hidden, as the page does at the end of a load: nothing yet.
    QVERIFY(view->findChildren<ImagePreviewControls*>().isEmpty());
    QVERIFY(view->findChildren<EraseImageControls*>().isEmpty());
    parent->show();
    QCoreApplication::processEvents();
    // Built once the parent is shown, and no more than the first batch needs, whatever the number
    // of days.
    QCOMPARE(view->findChildren<ImagePreviewControls*>().size(), builtAtFirst);
    QCOMPARE(view->days().size(), days);
    // The combo lists all days from the start, built or not, with the entry for all files on top.
    QCOMPARE(view->findChild<QComboBox*>("comboBox")->count(), days + 1);
    // Scrolling down builds the next days, in day order below the others.
    QScrollBar* bar = view->findChild<QScrollArea*>("scrollArea")->verticalScrollBar();
    for (int step = 0; step < 8; ++step) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    int previous = -1;
    int built = 0;
    // groups() has a place for each day; null means that the day is not built yet.
    for (ImagePreviewControls* group : view->groups()) {
        if (!group)
            continue;
        ++built;
        if (group->isHidden())
            continue;
        // Each shown group lies below the one before it, so groups built later went in at their
        // day's place.
        QVERIFY(group->y() > previous);
        previous = group->y();
    }
    QCOMPARE(built, view->findChildren<ImagePreviewControls*>().size());
    // A step adds at most 20 cells, and with one photo per day that means 20 groups. For 1000 days
    // of 1 the limit is 31 + 160 + 1 = 192, far below the whole.
    QVERIFY(built <= qMin(days, builtAtFirst + 8 * 20 + 1));
    // A day picked far down comes alone.
    view->findChild<QComboBox*>("comboBox")->setCurrentIndex(days);
    // The last combo entry is the oldest day, far beyond what the scrolling built; it is made on
    // its own when picked.
    QVERIFY(view->groups().last());
    QVERIFY(!view->groups().last()->isHidden());
    // A picked day starts with up to 40 cells, so these days come complete.
    QCOMPARE(view->groups().last()->cells().size(), qMin(perDay, 40));
    delete parent;
}

void TestPhotoViewers::untickedDaysStayUntickedWhenTheirGroupComes()
{
    QList<QPair<QDate, int>> spread;
    for (int i = 0; i < 100; ++i)
        spread.append({QDate(2020, 3, 10).addDays(-i), 10});
    QList<PHOTO_INFO> list = photosOnDays(spread);
    PhotoView view(1, &list);
    // The signal exists with one and with two arguments; this picks the one without an account.
    QSignalSpy checks(&view, qOverload<int>(&PhotoView::checkCheckSignal));
    // Select All off reaches the records of days without a group.
    QMetaObject::invokeMethod(&view, "receiveLeftCheckBoxState", Q_ARG(bool, false));
    for (const PHOTO_INFO& photo : list)
        QVERIFY(!photo.bIsChecked);
    // The first fill does not come near this day, so the ticks were cleared while it had no group.
    QVERIFY(!view.groups().at(50));
    auto* combo = view.findChild<QComboBox*>("comboBox");
    // Entry 51 is the day at index 50.
    combo->setCurrentIndex(51);
    ImagePreviewControls* day = view.groups().at(50);
    QVERIFY(day);
    // A new group has to take its box from the records instead of starting ticked.
    QCOMPARE(headerBox(day)->checkState(), Qt::Unchecked);
    QCOMPARE(day->cells().size(), 10);
    for (EraseImageControls* cell : day->cells())
        QVERIFY(!cell || !cell->getCheckboxState());
    // Building the group must not tick the records again, neither of this day nor of others.
    for (const PHOTO_INFO& photo : list)
        QVERIFY(!photo.bIsChecked);
    // That day's box ticks it alone: the whole is partly ticked.
    view.findChild<QCheckBox*>("checkBox_currentDatePhoto")->click();
    // With one day picked, this box acts on that day alone. The report covers the whole list, of
    // which 10 out of 1000 are now ticked: 1.
    QCOMPARE(headerBox(day)->checkState(), Qt::Checked);
    QCOMPARE(reports(checks).last(), 1);
    int ticked = 0;
    for (const PHOTO_INFO& photo : list)
        ticked += photo.bIsChecked ? 1 : 0;
    QCOMPARE(ticked, 10);
    // Back to all days: the whole list's box says partly.
    combo->setCurrentIndex(0);
    // With all days shown, the same box stands for the whole list.
    QCOMPARE(view.findChild<QCheckBox*>("checkBox_currentDatePhoto")->checkState(), Qt::PartiallyChecked);
}

// Rows hold five cells. Three photos leave the only row short, which brings a right margin of 20
// and a filler item; seven fill the first row and need neither.
void TestPhotoViewers::groupGridAndFiller_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rightMargin");
    QTest::addColumn<int>("lastRow");
    QTest::newRow("3 photos") << 3 << 20 << 0;
    QTest::newRow("7 photos") << 7 << 0 << 1;
}

void TestPhotoViewers::groupGridAndFiller()
{
    QFETCH(int, count);
    QFETCH(int, rightMargin);
    QFETCH(int, lastRow);
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), count}});
    // A group used without its view finds its records by strDate, so the day has to be written in
    // first.
    for (PHOTO_INFO& photo : list)
        photo.strDate = PhotoView::DayOf(photo);
    ImagePreviewControls group(&list, "2020-01-01", count, 1, nullptr);
    // Asking for no cells gives -1, which differs from the 0 returned once the day is complete.
    // Otherwise the return value is the number of cells added.
    QCOMPARE(group.initData(0, 0), -1);
    QCOMPARE(group.initData(0, 30), count);
    QVERIFY(group.loadFinshed());
    auto* grid = group.findChild<QGridLayout*>("gridLayout");
    QCOMPARE(grid->contentsMargins(), QMargins(10, 10, rightMargin, 0));
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(grid->indexOf(group.cells().last()), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(row, lastRow);
    // Seven photos end in column 6 % 5 = 1 of row 1, three in column 2 of row 0.
    QCOMPARE(column, (count - 1) % 5);
    // The extra item is the filler that takes up the rest of a short single row.
    QCOMPARE(grid->count(), count + (count < 5 ? 1 : 0));
    QCOMPARE(group.initData(0, 30), 0);
}

void TestPhotoViewers::headerUntickReachesRecordsWithoutCells()
{
    // Records of another day in between are passed over.
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 25}, {QDate(2020, 1, 2), 3}, {QDate(2020, 1, 1), 25}});
    for (PHOTO_INFO& photo : list)
        photo.strDate = PhotoView::DayOf(photo);
    ImagePreviewControls group(&list, "2020-01-01", 50, 1, nullptr);
    // Takes records 0 to 24, passes over the three of the other day at 25 to 27, and goes on with
    // 28 to 32.
    QCOMPARE(group.initData(0, 30), 30);
    QVERIFY(!group.loadFinshed());
    QCOMPARE(list.at(29).bFlag, true);
    QCOMPARE(list.at(25).bFlag, false);   // the other day
    QCOMPARE(list.at(30).bFlag, true);
    // Twenty records of the day, 33 to 52, have no cells yet; the header has to clear them all the
    // same.
    headerBox(&group)->click();
    QCOMPARE(headerBox(&group)->checkState(), Qt::Unchecked);
    // Unticked exactly where the record belongs to this day; the three others keep their ticks.
    for (const PHOTO_INFO& photo : list)
        QCOMPARE(photo.bIsChecked, photo.strDate != "2020-01-01");
    QCOMPARE(group.initData(0, 20), 20);
    QVERIFY(group.loadFinshed());
    // Cells made after the header was cleared come up unticked.
    for (EraseImageControls* cell : group.cells())
        QVERIFY(!cell->getCheckboxState());
}

void TestPhotoViewers::cellToggleTurnsHeaderPartial()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 6}});
    PhotoView view(1, &list);
    QSignalSpy checks(&view, qOverload<int>(&PhotoView::checkCheckSignal));
    ImagePreviewControls* group = view.groups().first();
    KVStyleLabel* thumbnail = group->cells().at(2)->findChild<KVStyleLabel*>("label");
    // The right button must not change the tick.
    QTest::mouseClick(thumbnail, Qt::RightButton);
    QCOMPARE(checks.count(), 0);
    QTest::mouseClick(thumbnail, Qt::LeftButton);
    QVERIFY(!list.at(2).bIsChecked);
    QCOMPARE(headerBox(group)->checkState(), Qt::PartiallyChecked);
    // Five of six are still ticked: 1. The second click ticks the last one again and reports 2.
    QCOMPARE(reports(checks), QList<int>{1});
    QTest::mouseClick(thumbnail, Qt::LeftButton);
    QVERIFY(list.at(2).bIsChecked);
    QCOMPARE(reports(checks), (QList<int>{1, 2}));
}

void TestPhotoViewers::selectAllOffReportsPerGroup()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 3), 5}, {QDate(2020, 1, 2), 5}, {QDate(2020, 1, 1), 5}});
    PhotoView view(1, &list);
    QSignalSpy checks(&view, qOverload<int>(&PhotoView::checkCheckSignal));
    // The groups are cleared one after the other and each sends a report. After the first and the
    // second the list is still partly ticked, after the third it is empty: 1, 1, 0.
    view.findChild<QCheckBox*>("checkBox_selectAll")->click();
    QCOMPARE(reports(checks), (QList<int>{1, 1, 0}));
    for (const PHOTO_INFO& photo : list)
        QVERIFY(!photo.bIsChecked);
    // The page's command ticks everything again.
    QMetaObject::invokeMethod(&view, "receiveLeftCheckBoxState", Q_ARG(bool, true));
    for (const PHOTO_INFO& photo : list)
        QVERIFY(photo.bIsChecked);
}

void TestPhotoViewers::readOnlyViewNeverEmitsNorWrites()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 2), 3}, {QDate(2020, 1, 1), 3}});
    PhotoView view(0, &list);
    QSignalSpy checks(&view, qOverload<int>(&PhotoView::checkCheckSignal));
    // From here on each way of changing ticks is tried on a read-only view: two commands, the
    // header, a cell and a group's own call. None may reach a record or send a signal.
    view.RefreshCheckBoxInit(false);
    QMetaObject::invokeMethod(&view, "receiveLeftCheckBoxState", Q_ARG(bool, false));
    // click() works on a hidden box too, so the handlers themselves have to hold back; hiding the
    // boxes is not enough.
    headerBox(view.groups().first())->click();
    QTest::mouseClick(view.groups().first()->cells().first()->findChild<KVStyleLabel*>("label"), Qt::LeftButton);
    view.groups().first()->setImageControlStates(false);
    QCOMPARE(checks.count(), 0);
    for (const PHOTO_INFO& photo : list)
        QVERIFY(photo.bIsChecked);
    // isHidden() asks whether the box itself was hidden. isVisible() would be false in any case,
    // as the view is not shown.
    QVERIFY(view.findChild<QCheckBox*>("checkBox_currentDatePhoto")->isHidden());
    QVERIFY(view.findChild<QCheckBox*>("checkBox_Date")->isHidden());
    QVERIFY(view.findChild<QCheckBox*>("checkBox")->isHidden());
}

void TestPhotoViewers::accountViewAnswersOnlyItsAccount()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 4}});
    // The third argument is the account the view belongs to.
    PhotoView view(1, &list, 2, nullptr);
    QSignalSpy single(&view, qOverload<int>(&PhotoView::checkCheckSignal));
    QSignalSpy account(&view, qOverload<int, int>(&PhotoView::checkCheckSignal));
    // Meant for account 3, so the view of account 2 leaves its records alone and stays silent.
    QMetaObject::invokeMethod(&view, "receiveLeftCheckBoxState", Q_ARG(bool, false), Q_ARG(int, 3));
    QVERIFY(list.first().bIsChecked);
    QCOMPARE(account.count(), 0);
    QMetaObject::invokeMethod(&view, "receiveLeftCheckBoxState", Q_ARG(bool, false), Q_ARG(int, 2));
    QVERIFY(!list.first().bIsChecked);
    QCOMPARE(account.count(), 1);
    // State 0 and account 2. A view with an account uses the two-argument signal, and the plain
    // one stays silent.
    QCOMPARE(account.first(), (QList<QVariant>{0, 2}));
    QCOMPARE(single.count(), 0);
}

// Types 0, 1, 3, 34 and 43 name their picture by themselves; for 100049 the suffix decides,
// whatever its case. An empty name means that there is no default picture.
void TestPhotoViewers::defaultPictures_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("image");
    QTest::newRow("photo") << 0 << "" << "default_photo.png";
    QTest::newRow("video") << 1 << "" << "default_video.png";
    QTest::newRow("chat image") << 3 << "" << "default_photo.png";
    QTest::newRow("audio") << 34 << "" << "default_audio.png";
    QTest::newRow("chat video") << 43 << "" << "default_video.png";
    QTest::newRow("DOCX") << 100049 << "DOCX" << "default_word.png";
    QTest::newRow("pptx") << 100049 << "pptx" << "default_ppt.png";
    // Both "zip" and "pdf" occur in the text, and pdf wins.
    QTest::newRow("pdf before zip") << 100049 << "zip.pdf" << "default_pdf.png";
    // The match is on any part of the text and not on the true ending: "pdf" is found although the
    // name ends in xls.
    QTest::newRow("pdf-list.xls") << 100049 << "pdf-list.xls" << "default_pdf.png";
    QTest::newRow("unknown suffix") << 100049 << "txt" << "";
    QTest::newRow("no kind") << 7 << "" << "";
}

void TestPhotoViewers::defaultPictures()
{
    QFETCH(int, type);
    QFETCH(QString, suffix);
    QFETCH(QString, image);
    QCOMPARE(KVStyleLabel::defaultImageName(type, suffix), image);
}

void TestPhotoViewers::cellBadgeAndCaption()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 3}});
    list[0].nType = 1;    // video: badge even without a file
    list[1].nType = 43;   // chat video: no badge
    list[2].nType = 100049;
    list[2].strSuffix = "pdf";
    // Markup in a file name has to be shown as written and not take effect.
    list[2].strFileName = "<b>report</b><img src=\"/etc/passwd\"> with a long name.pdf";
    for (int i = 0; i < 3; ++i) {
        EraseImageControls cell(&list[i], 1);
        cell.initPhotoData();
        cell.loadPhoto();
        auto* caption = cell.findChild<QLabel*>("label_2");
        // The caption carries a pixmap, the badge, for the plain video alone.
        QCOMPARE(!caption->pixmap(Qt::ReturnByValue).isNull(), i == 0);
        if (i == 2) {
            // Without plain text the label could take the name for HTML. The caption keeps its
            // start and ends in an ellipsis, as the name is too long for the cell.
            QCOMPARE(caption->textFormat(), Qt::PlainText);
            QVERIFY(caption->text().startsWith("<b>"));
            QVERIFY(caption->text().endsWith(QChar(0x2026)));
            // A tool tip has no plain text setting and shows HTML if its text looks like it, so
            // the name is escaped there.
            QVERIFY(caption->toolTip().contains("&lt;img src=&quot;/etc/passwd&quot;&gt;"));
        }
        // No record has a file, yet each thumbnail shows some picture.
        QVERIFY(!cell.findChild<KVStyleLabel*>("label")->pixmap(Qt::ReturnByValue).isNull());
    }
}

void TestPhotoViewers::oversizedPictureIsNotDecoded()
{
    // A bitmap whose header declares 20000 x 20000 pixels and holds none.
    QTemporaryDir dir;
    const QString path = dir.path() + "/huge.bmp";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A bitmap's file header takes 14 bytes and its info header 40, 54 in all; what is not set
    // below stays zero.
    QByteArray header(54, '\0');
    // Writes the lowest byte first, as the format wants: 20000 is 0x4E20 and becomes 20 4E 00 00.
    auto put32 = [&header](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = char((value >> (8 * i)) & 0xff);
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    // Width and height. At 32 bits per pixel the picture would need 20000 * 20000 * 4 bytes, 1.6
    // GB, so it has to be turned down from its header, before memory is taken.
    put32(18, 20000);
    put32(22, 20000);
    header[26] = 1;
    header[28] = 32;
    file.write(header);
    file.close();
    // Asking for a small result does not help: the declared size counts.
    QVERIFY(PictureBudget::Read(path, QSize(100, 100)).isNull());

    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 1}}, 0, path);
    EraseImageControls cell(&list[0], 1);
    cell.initPhotoData();
    auto* label = cell.findChild<KVStyleLabel*>("label");
    // The answer comes through the event loop; the cell ends as failed and still shows a picture
    // of the usual size.
    QTRY_COMPARE_WITH_TIMEOUT(label->pictureState(), PictureBudget::Failed, 60000);
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(100, 100));
}

void TestPhotoViewers::cellPictureComesOffTheGuiThread_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("content");   // "" for no file
    QTest::addColumn<int>("state");         // what shows in the end
    // Shown means that the file's own picture arrived, Failed that the default picture of the kind
    // took its place.
    QTest::newRow("photo") << 0 << "picture" << int(PictureBudget::Shown);
    QTest::newRow("chat image") << 3 << "picture" << int(PictureBudget::Shown);
    // Without a path there is nothing to wait for, so the state is final before the event loop
    // runs.
    QTest::newRow("no file: the default at once") << 0 << "" << int(PictureBudget::Failed);
    QTest::newRow("unreadable video") << 1 << "junk" << int(PictureBudget::Failed);
}

// The thumbnail is the placeholder until the picture is decoded off the
// GUI thread at 100 x 100; a file that cannot be had shows the default
// picture of its kind. A ticked cell shows either translucent.
// Ticked cells waiting for their pictures show the placeholder marked
// (translucent), one pixmap made once for all of them, not one per cell.
void TestPhotoViewers::waitingCellsShareOneMarkedPlaceholder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.jpg");
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(path, "JPG"));
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 2}}, 0, path);
    EraseImageControls first(&list[0], 1);
    EraseImageControls second(&list[1], 1);
    QList<QPixmap> shown;
    // Both cells are loaded without a return to the event loop, so neither can have its picture
    // yet. The records are ticked, so the placeholders are the marked ones.
    for (EraseImageControls* cell : {&first, &second}) {
        cell->initPhotoData();
        cell->loadPhoto();
        auto* label = cell->findChild<KVStyleLabel*>("label");
        // The decode's answer comes through the event loop, not yet run.
        QCOMPARE(int(label->pictureState()), int(PictureBudget::Pending));
        shown << label->pixmap(Qt::ReturnByValue);
    }
    const QImage marked = shown.first().toImage();
    // The unmarked placeholder, whose colour must show through in the marked one.
    const QColor grey = PictureBudget::Placeholder(QSize(100, 100)).toImage().pixelColor(50, 50);
    const QColor drawn = marked.pixelColor(50, 50);
    // 0x38 is 56 of 255, the opacity of a ticked picture. At that alpha one stored level stands
    // for about 4.5 plain ones, so the colours do not come back exactly.
    QCOMPARE(drawn.alpha(), 0x38);
    // Within the rounding of a premultiplied pixmap.
    QVERIFY2(qAbs(drawn.red() - grey.red()) <= 2 && qAbs(drawn.blue() - grey.blue()) <= 2,
             qPrintable(drawn.name() + " " + grey.name()));
    // Equal keys mean one shared pixmap, where two equal-looking copies would have different ones.
    QCOMPARE(shown.at(1).cacheKey(), shown.at(0).cacheKey());
}

void TestPhotoViewers::cellPictureComesOffTheGuiThread()
{
    QFETCH(int, type);
    QFETCH(QString, content);
    QFETCH(int, state);
    QTemporaryDir dir;
    QString path;
    if (!content.isEmpty()) {
        path = dir.filePath("p.jpg");
        if (content == "picture") {
            QImage image(640, 480, QImage::Format_RGB32);
            image.fill(QColor(200, 30, 30));
            QVERIFY(image.save(path, "JPG"));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file exists and can be read, but it is no picture.
            file.write(QByteArray(4096, 'x'));
        }
    }
    // The count so far; other tests may have added to it, so the end is compared with this and not
    // with 0.
    const int guiDecodes = PictureBudget::DecodeCount(true);
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 1}}, type, path);
    // Unticked, so that the pixels can be compared with the picture itself before the tick makes
    // it translucent.
    list[0].bIsChecked = false;
    EraseImageControls cell(&list[0], 1);
    cell.initPhotoData();
    cell.loadPhoto();
    auto* label = cell.findChild<KVStyleLabel*>("label");
    const bool atOnce = content.isEmpty();
    // Checked before the event loop runs: a cell with a file waits and shows the placeholder, one
    // without a path is finished.
    QCOMPARE(int(label->pictureState()), atOnce ? state : int(PictureBudget::Pending));
    if (!atOnce)
        QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage(), PictureBudget::Placeholder(QSize(100, 100)).toImage());
    QTRY_COMPARE_WITH_TIMEOUT(int(label->pictureState()), state, 60000);
    const QImage shown = label->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(shown.size(), QSize(100, 100));
    if (state == PictureBudget::Shown) {
        const QColor centre = shown.pixelColor(50, 50);
        // JPEG changes colours a little, so the centre only has to be close to the red that was
        // saved.
        QVERIFY2(qAbs(centre.red() - 200) < 12 && centre.green() < 50, qPrintable(centre.name()));
    } else {
        const QString image = KVStyleLabel::defaultImageName(type, QString());
        // The default picture loaded straight from its file and scaled to the cell's size, to
        // compare the centre pixel within 2 levels.
        const QImage fallback = QImage(gSkin.GetImagePath() + image).scaled(100, 100);
        QVERIFY(!fallback.isNull());
        const QColor drawn = shown.pixelColor(50, 50);
        const QColor expected = fallback.pixelColor(50, 50);
        QVERIFY2(qAbs(drawn.red() - expected.red()) <= 2 && qAbs(drawn.green() - expected.green()) <= 2
                     && qAbs(drawn.blue() - expected.blue()) <= 2 && qAbs(drawn.alpha() - expected.alpha()) <= 2,
                 qPrintable(drawn.name(QColor::HexArgb) + " " + expected.name(QColor::HexArgb)));
    }
    // Ticked: the same picture, translucent.
    cell.SetCheckBoxStatus(true);
    // Read in a format with alpha, whatever format the pixmap gives.
    QCOMPARE(qAlpha(label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32).pixel(50, 50)),
             0x38);
    // Neither loading nor redrawing for the tick decoded anything on the GUI thread.
    QCOMPARE(PictureBudget::DecodeCount(true), guiDecodes);
}

void TestPhotoViewers::panelGroupsByFirstOccurrence()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 5}});
    // Five records in mixed day order, one of them without a day. The panel goes by this text, as
    // the times of the records are all on 2020-01-01.
    const QStringList days{"2020-01-02", "2020-01-05", "2020-01-02", "", "2020-01-05"};
    for (int i = 0; i < list.size(); ++i)
        list[i].strDate = days.at(i);
    CImageShowWid panel(1, &list);
    panel.InitData();
    auto* combo = panel.findChild<QComboBox*>("comboBox");
    // The combo has the days in the order they first occur in the list, with the empty day as an
    // entry of its own.
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QString("2020-01-02"));
    QCOMPARE(combo->itemText(1), QString("2020-01-05"));
    QCOMPARE(combo->itemText(2), QString(""));
    auto* grid = panel.findChild<ImageListGraphicsView*>("graphicsView");
    QCOMPARE(grid->groups().size(), 3);
    // The grid sorts newest first instead, so 2020-01-02 is second there and first in the combo.
    QCOMPARE(grid->groups().at(1)->date(), QString("2020-01-02"));
    // Records 0 and 2 have this day. The tile's data points into the caller's list, which is how a
    // tick reaches it.
    QCOMPARE(grid->groups().at(1)->allImages().at(1)->data()->pPhotoInfo, &list[2]);
}

// Four records: all, two or none ticked make the last report 2, 1 or 0.
void TestPhotoViewers::panelOpeningReport_data()
{
    QTest::addColumn<int>("checkedRecords");
    QTest::addColumn<int>("lastReport");
    QTest::newRow("all") << 4 << 2;
    QTest::newRow("some") << 2 << 1;
    QTest::newRow("none") << 0 << 0;
}

void TestPhotoViewers::panelOpeningReport()
{
    QFETCH(int, checkedRecords);
    QFETCH(int, lastReport);
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 4}});
    for (int i = 0; i < list.size(); ++i) {
        list[i].strDate = "2020-01-01";
        list[i].bIsChecked = i < checkedRecords;
    }
    CImageShowWid panel(1, &list);
    QSignalSpy states(&panel, &CImageShowWid::SlotStateChanged);
    // The opening sequence of the scan result page.
    panel.RefreshCheckBoxInit(true);
    // Set again after RefreshCheckBoxInit(true), so that InitData() reads the wanted ticks
    // whatever that call did to them.
    for (int i = 0; i < list.size(); ++i)
        list[i].bIsChecked = i < checkedRecords;
    panel.InitData();
    QVERIFY(!states.isEmpty());
    // Opening may send more than one report; the last one has to match the records.
    QCOMPARE(states.last().first().toInt(), lastReport);
    // The box's own states have the same numbers: 0 unchecked, 1 partly, 2 checked.
    QCOMPARE(int(panel.findChild<QCheckBox*>("checkBox_selectAll")->checkState()), lastReport);
}

void TestPhotoViewers::panelTicksReportOnce()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 3}});
    for (PHOTO_INFO& photo : list)
        photo.strDate = "2020-01-01";
    CImageShowWid panel(1, &list);
    panel.resize(620, 516);
    panel.show();
    panel.InitData();
    // Made after InitData(), so that the reports of the opening are not counted.
    QSignalSpy states(&panel, &CImageShowWid::SlotStateChanged);
    auto* grid = panel.findChild<ImageListGraphicsView*>("graphicsView");
    ImageGraphicsItem* tile = grid->groups().first()->allImages().first();
    // The middle of the tile, where a click both ticks and clears. The view must be shown and laid
    // out for the mapping to be right.
    const QPoint at = grid->mapFromScene(tile->mapToScene(QPointF(50, 50)));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(!list.first().bIsChecked);
    // Exactly one report per click: two of three are left, so 1, and with the last one back 2.
    QCOMPARE(reports(states), QList<int>{1});
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(list.first().bIsChecked);
    QCOMPARE(reports(states), (QList<int>{1, 2}));
    // The page's box drives the panel.
    QMetaObject::invokeMethod(&panel, "slotCheckBoxSelectAll", Q_ARG(bool, false));
    for (const PHOTO_INFO& photo : list)
        QVERIFY(!photo.bIsChecked);
    // Only the last report is checked; how many the command sends is left open.
    QCOMPARE(states.last().first().toInt(), 0);
}

void TestPhotoViewers::panelReadOnly()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 2}});
    for (PHOTO_INFO& photo : list)
        photo.strDate = "2020-01-01";
    // 0 makes the panel read-only: the two widgets checked below are not shown, and a click on a
    // tile leaves its record ticked.
    CImageShowWid panel(0, &list);
    panel.resize(620, 516);
    panel.show();
    panel.InitData();
    QVERIFY(!panel.findChild<QWidget*>("widget")->isVisible());
    QVERIFY(!panel.findChild<QWidget*>("widget_2")->isVisible());
    auto* grid = panel.findChild<ImageListGraphicsView*>("graphicsView");
    ImageGraphicsItem* tile = grid->groups().first()->allImages().first();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->mapFromScene(tile->mapToScene(QPointF(50, 50))));
    QVERIFY(list.first().bIsChecked);
}

// A file attachment's name is written in the lower part of its tile: the
// icon leaves that part clear, so the name is never drawn over it.
void TestPhotoViewers::fileCaptionClearOfItsIcon_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("icon");
    QTest::newRow("pdf") << "pdf" << "default_pdf.png";
    QTest::newRow("doc") << "docx" << "default_word.png";
    QTest::newRow("ppt") << "ppt" << "default_ppt.png";
    QTest::newRow("xls") << "xlsx" << "default_excel.png";
    QTest::newRow("zip") << "zip" << "default_zip.png";
}

void TestPhotoViewers::fileCaptionClearOfItsIcon()
{
    QFETCH(QString, suffix);
    QFETCH(QString, icon);
    PHOTO_INFO record;
    // The type whose picture goes by the suffix.
    record.nType = 100049;
    record.strSuffix = suffix;
    record.strFileName = "Boarding pass." + suffix;
    EraseImageControls cell(&record, 1);
    cell.initPhotoData();
    auto* caption = cell.findChild<QLabel*>("label_2");
    auto* thumbnail = cell.findChild<KVStyleLabel*>("label");
    QVERIFY(!caption->isHidden());
    QVERIFY(!caption->text().isEmpty());
    // The icon as the thumbnail shows it, and the caption's place over it.
    const QImage shown = QImage(gSkin.GetImagePath() + icon)
                             .scaled(thumbnail->size(), Qt::IgnoreAspectRatio)
                             .convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!shown.isNull());
    // The caption's rectangle is in the cell's coordinates; taking off the thumbnail's position
    // gives the matching part of the icon, cut to the icon's edges.
    const QRect place = caption->geometry().translated(-thumbnail->pos()).intersected(shown.rect());
    // Without any overlap the count below would be 0 for no reason.
    QVERIFY(!place.isEmpty());
    int drawn = 0;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            // Counts what the eye would see as drawn: not nearly transparent, and with at least
            // one channel clearly darker than white.
            if (pixel.alpha() > 16 && qMin(pixel.red(), qMin(pixel.green(), pixel.blue())) < 235)
                ++drawn;
        }
    }
    QCOMPARE(drawn, 0);
}

// Day groups stand right under each other, however few rows they hold and
// however much room the view has: no white band under a group.
void TestPhotoViewers::dayGroupsPackedUnderEachOther_data()
{
    QTest::addColumn<QList<int>>("dayCounts");
    QTest::newRow("three one-row days") << QList<int>{2, 5, 1};
    QTest::newRow("one-row and two-row days") << QList<int>{3, 7, 4};
    QTest::newRow("one day") << QList<int>{2};
}

void TestPhotoViewers::dayGroupsPackedUnderEachOther()
{
    QFETCH(QList<int>, dayCounts);
    QList<QPair<QDate, int>> days;
    for (int i = 0; i < dayCounts.size(); ++i)
        days << qMakePair(QDate(2021, 6, 14).addDays(-i), dayCounts.at(i));
    // Once read-only and once selectable, since the two show different boxes and could be laid out
    // differently.
    for (int eraseType : {0, 1}) {
        QList<PHOTO_INFO> list = photosOnDays(days);
        PhotoView view(eraseType, &list);
        view.resize(760, 560);
        view.show();
        // Positions are final only once the window is on screen and its layouts have run.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.groups().size(), dayCounts.size());
        const QWidget* content = view.findChild<QScrollArea*>("scrollArea")->widget();
        for (int i = 0; i < view.groups().size(); ++i) {
            ImagePreviewControls* group = view.groups().at(i);
            QVERIFY(group->isVisible());
            // The lowest cell's bottom, in the content's coordinates.
            int cellsEnd = 0;
            for (EraseImageControls* cell : group->cells())
                cellsEnd = qMax(cellsEnd, cell->mapTo(content, QPoint(0, cell->height())).y());
            const int groupEnd = group->mapTo(content, QPoint(0, group->height())).y();
            // The last group has none below it, so its own end is used and the second check says
            // nothing new.
            const int next = i + 1 < view.groups().size() ? view.groups().at(i + 1)->y() : groupEnd;
            const QString where = QString("type %1, day %2: cells end at %3, group at %4, next group at %5")
                                      .arg(eraseType).arg(i).arg(cellsEnd).arg(groupEnd).arg(next);
            // At most 12 px from the lowest cell to the group's end, and 20 px to the next group.
            // A group stretched to fill spare room in the view would go past both.
            QVERIFY2(groupEnd - cellsEnd <= 12, qPrintable(where));
            QVERIFY2(next - cellsEnd <= 20, qPrintable(where));
        }
    }
}

// In the day combo's list the current entry and the one under the pointer
// are marked across the whole row, not by a block over the first letters.
void TestPhotoViewers::dayComboHighlightsWholeRows()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2021, 6, 14), 1}, {QDate(2021, 6, 13), 1}, {QDate(2021, 6, 12), 1}});
    PhotoView view(1, &list);
    view.resize(760, 560);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* combo = view.findChild<QComboBox*>("comboBox");
    // Makes the second of four entries current before the list opens.
    combo->setCurrentIndex(1);
    combo->showPopup();
    // The test needs the rows as list items, so it relies on the combo using a QListWidget for its
    // list.
    auto* popupList = qobject_cast<QListWidget*>(combo->view());
    QVERIFY(popupList);
    QTRY_VERIFY(popupList->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(popupList->window()));
    // A line above the text of a row, inside a frame the row may have: one
    // colour from end to end.
    auto rowLine = [popupList](int row, QColor* colour) {
        const QImage image = popupList->viewport()->grab().toImage();
        // Two pixels in from each side and three down from the top, to miss a frame and stay above
        // the letters.
        const QRect rect = popupList->visualItemRect(popupList->item(row)).adjusted(2, 3, -2, 0);
        const int y = rect.top();
        *colour = image.pixelColor(rect.left(), y);
        QString odd;
        for (int x = rect.left(); x <= rect.right() && x < image.width(); ++x) {
            if (image.pixelColor(x, y) != *colour) {
                odd = QString("row %1: %2 at x %3, %4 at x %5 (row %6 px wide)")
                          .arg(row).arg(colour->name()).arg(rect.left()).arg(image.pixelColor(x, y).name()).arg(x)
                          .arg(rect.width());
                break;
            }
        }
        return odd;
    };
    QColor plain, current, underPointer;
    // Row 0 is neither current nor under the pointer, so it gives the plain colour for the
    // comparisons.
    QString odd = rowLine(0, &plain);
    QVERIFY2(odd.isEmpty(), qPrintable(odd));
    odd = rowLine(1, &current);
    QVERIFY2(odd.isEmpty(), qPrintable(odd));
    QVERIFY2(current != plain, qPrintable(current.name()));
    // The pointer over the last entry marks it (and makes it current).
    const QRect hovered = popupList->visualItemRect(popupList->item(3));
    // Moves onto the list's own viewport, whose coordinates the item rectangles use.
    QTest::mouseMove(popupList->viewport(), hovered.center());
    // The mark may come a moment later, so the row is grabbed anew at each try and both variables
    // are set again.
    QTRY_VERIFY2((odd = rowLine(3, &underPointer)).isEmpty() && underPointer != plain,
                 qPrintable(odd + " " + underPointer.name()));
    // With the pointer on another row, the entry marked before has to look plain again: one row is
    // marked at a time.
    odd = rowLine(1, &current);
    QVERIFY2(odd.isEmpty() && current == plain, qPrintable(odd + " " + current.name()));
    combo->hidePopup();
}

void TestPhotoViewers::screenshots()
{
    // The texts and pictures fit; with TIDRA_PIECE_SCREENSHOTS naming a
    // folder the viewers are saved there (the pictures of docs/ come from
    // the main window, tst_windowlooks).
    const QString folder = qEnvironmentVariable("TIDRA_PIECE_SCREENSHOTS");
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 5; ++i) {
        QImage image(QSize(400, 300), QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 70, 110, 230));
        QPainter painter(&image);
        painter.setBrush(QColor::fromHsv(i * 70, 60, 255));
        painter.drawEllipse(QRect(100, 50, 200, 200));
        painter.end();
        paths << dir.path() + QString("/a%1.jpg").arg(i);
        image.save(paths.last(), "JPG");
    }
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2021, 6, 14), 7}, {QDate(2021, 5, 30), 3}});
    // Ten records share the five pictures in turn.
    for (int i = 0; i < list.size(); ++i)
        list[i].strFilePath = paths.at(i % paths.size());
    // One video and one file attachment, so that a badge and a caption over an icon are in the
    // picture.
    list[1].nType = 1;
    list[4].nType = 100049;
    list[4].strSuffix = "pdf";
    list[4].strFileName = "Boarding pass.pdf";
    PhotoView view(1, &list);
    view.resize(802, 590);
    view.show();
    // Clears one tick, so that the header and the boxes above show the partly ticked state.
    QTest::mouseClick(view.groups().first()->cells().at(2)->findChild<KVStyleLabel*>("label"), Qt::LeftButton);
    // Checked as shown: on screen, with the cells' pictures in place.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The cells would otherwise be grabbed with their placeholders.
    QVERIFY(waitForPictureDecodes());
    TIDRA_VERIFY_FITS(&view);
    if (!folder.isEmpty())
        view.grab().save(folder + "/photo_viewer_attachments.png");

    QList<PHOTO_INFO> photos = photosOnDays({{QDate(2021, 6, 14), 8}, {QDate(2021, 5, 30), 4}});
    for (int i = 0; i < photos.size(); ++i) {
        photos[i].strFilePath = paths.at(i % paths.size());
        photos[i].strDate = PhotoView::DayOf(photos[i]);
        photos[i].nType = i == 3 ? 1 : 0;
        // Photos 1, 5 and 9 are unticked, nine of twelve stay ticked.
        photos[i].bIsChecked = i % 4 != 1;
    }
    CImageShowWid panel(1, &photos);
    panel.resize(620, 516);
    panel.show();
    panel.RefreshCheckBoxInit(true);
    // The same order as when the scan result page opens: the boxes first, then the ticks of the
    // records, then InitData() to show them.
    for (int i = 0; i < photos.size(); ++i)
        photos[i].bIsChecked = i % 4 != 1;
    panel.InitData();
    auto* grid = panel.findChild<ImageListGraphicsView*>("graphicsView");
    // Each repaint lets visible tiles ask for what they still lack, so an empty queue here comes
    // after the asking and not before it.
    const bool loaded = QTest::qWaitFor([&] {
        grid->viewport()->repaint();
        return grid->loader()->pendingItems().isEmpty();
    }, 5000);
    QVERIFY(loaded);
    // The tile being decoded last has its thumbnail too: every tile in sight has one (or its failure).
    QVERIFY(waitForTilesInSight(grid, 5000));
    grid->viewport()->repaint();
    TIDRA_VERIFY_FITS(&panel);
    if (!folder.isEmpty())
        panel.grab().save(folder + "/photo_viewer_photos_and_videos.png");
}

TIDRA_TEST_MAIN(TestPhotoViewers)
#include "tst_photoviewers.moc"
