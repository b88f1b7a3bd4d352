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
#include "PhotoView.h"
#include "PictureBudget.h"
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
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Seconds since 2001-01-01 UTC of local noon of a day.
qint64 timeOf(const QDate& day)
{
    return QDateTime(day, QTime(12, 0)).toSecsSinceEpoch() - 978307200;
}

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

int cellCount(PhotoView& view)
{
    int count = 0;
    for (ImagePreviewControls* group : view.groups())
        count += group->cells().size();
    return count;
}

void scrollTo(PhotoView& view, int y)
{
    QMetaObject::invokeMethod(&view, "onSliderChanged", Q_ARG(int, 0), Q_ARG(int, -y));
}

QList<int> reports(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& arguments : spy)
        values.append(arguments.first().toInt());
    return values;
}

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
    void cleanup();
    void dayOfARecord_data();
    void dayOfARecord();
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
    void oversizedPictureIsNotDecoded();
    void cellPictureComesOffTheGuiThread_data();
    void cellPictureComesOffTheGuiThread();
    void panelGroupsByFirstOccurrence();
    void panelOpeningReport_data();
    void panelOpeningReport();
    void panelTicksReportOnce();
    void panelReadOnly();
    void screenshots();
};

void TestPhotoViewers::initTestCase()
{
    AppStartup::ConfigureSkin();
}

void TestPhotoViewers::cleanup()
{
    PhotoView::SetToday(nullptr);
}

void TestPhotoViewers::dayOfARecord_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("day");
    const QDate may(2019, 5, 1);
    QTest::newRow("time") << timeOf(may) << QString() << "2019-05-01";
    QTest::newRow("decimal text") << qint64(0) << QString::number(timeOf(may)) << "2019-05-01";
    QTest::newRow("text 0") << qint64(0) << "0"
                            << QDateTime::fromSecsSinceEpoch(978307200).toString("yyyy-MM-dd");
    QTest::newRow("not a number") << qint64(0) << "abc"
                                  << QDateTime::fromSecsSinceEpoch(978307200).toString("yyyy-MM-dd");
    QTest::newRow("nothing: today") << qint64(0) << QString() << "2024-02-29";
    QTest::newRow("known to have none: no day") << qint64(-1) << QString() << QString();
    // Only the low 32 bits count.
    QTest::newRow("32-bit wrap") << (timeOf(may) + (qint64(1) << 32)) << QString() << "2019-05-01";
}

void TestPhotoViewers::dayOfARecord()
{
    QFETCH(qint64, time);
    QFETCH(QString, date);
    QFETCH(QString, day);
    PhotoView::SetToday([] { return QDate(2024, 2, 29); });
    PHOTO_INFO photo;
    photo.llTime = time;
    photo.strDate = date;
    QCOMPARE(PhotoView::DayOf(photo), day);
}

void TestPhotoViewers::daysNewestFirstWithCounts()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2018, 12, 31), 2}, {QDate(2019, 5, 1), 1}, {QDate(2018, 12, 31), 1}});
    list[1].bIsChecked = false;
    PhotoView view(1, &list);
    QCOMPARE(view.days(), (QList<QString>{"2019-05-01", "2018-12-31"}));
    QCOMPARE(view.groups().size(), 2);
    QCOMPARE(view.groups().at(1)->cells().size(), 3);
    QCOMPARE(view.findChild<QComboBox*>("comboBox")->count(), 3);
    QCOMPARE(view.findChild<QComboBox*>("comboBox")->itemText(0), QString("All Files"));
    // Every record is ticked and carries its day.
    for (const PHOTO_INFO& photo : list) {
        QVERIFY(photo.bIsChecked);
        QVERIFY(photo.bFlag);
    }
    QCOMPARE(list.at(1).strDate, QString("2018-12-31"));
}

// Records known to have no time (note attachments of no note) form one
// group without a date, after the dated days.
void TestPhotoViewers::undatedRecordsFormTheLastGroup()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2019, 5, 1), 1}});
    PHOTO_INFO undated;
    undated.nID = 99;
    undated.llTime = -1;
    list << undated;
    PhotoView view(1, &list);
    QCOMPARE(view.days(), (QList<QString>{"2019-05-01", QString()}));
    QCOMPARE(view.findChild<QComboBox*>("comboBox")->itemText(2), QString("No date"));
    QCOMPARE(view.groups().at(1)->findChild<QLabel*>("label_DateNum_2")->text(), QString("No date"));
    QCOMPARE(view.groups().at(1)->cells().size(), 1);
}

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
    scrollTo(view, 100);
    QCOMPARE(cellCount(view), cellsAfterSteps.at(3));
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
    QCOMPARE(day->cells().size(), 0);
    view.findChild<QComboBox*>("comboBox")->setCurrentIndex(2);
    QCOMPARE(day->cells().size(), 40);
    QVERIFY(view.groups().at(0)->isHidden());
    QCoreApplication::processEvents();
    QScrollBar* bar = view.findChild<QScrollArea*>("scrollArea")->verticalScrollBar();
    scrollTo(view, bar->maximum() - 1);   // not quite at the bottom
    QCOMPARE(day->cells().size(), 40);
    scrollTo(view, bar->maximum());
    QCOMPARE(day->cells().size(), 60);
    view.findChild<QComboBox*>("comboBox")->setCurrentIndex(0);
    QVERIFY(!view.groups().at(0)->isHidden());
}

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
    const int pitch = day->cells().first()->height() + 8;
    const int mostCells = (6 * screen / pitch + 3) * 5;
    int steps = 0;
    int mostAlive = 0;
    while ((!day->loadFinshed() || bar->value() < bar->maximum()) && ++steps < 1000) {
        bar->setValue(bar->value() + screen / 2);
        QCoreApplication::processEvents();
        const int alive = view.findChildren<EraseImageControls*>().size();
        mostAlive = qMax(mostAlive, alive);
        QVERIFY2(alive <= mostCells, qPrintable(QString("%1 cells alive").arg(alive)));
        // Every cell in view is there.
        for (int slot = 0; slot < day->cells().size(); ++slot) {
            const int top = day->y() + 40 + (slot / 5) * pitch - bar->value();
            if (top + pitch > 0 && top < screen)
                QVERIFY2(day->cells().at(slot), qPrintable(QString("slot %1 missing in view").arg(slot)));
        }
    }
    QVERIFY(day->loadFinshed());
    QCOMPARE(day->cells().size(), 300);
    QVERIFY(mostAlive < 300);
    QVERIFY(!day->cells().first());
    // Select All off reaches the records of released cells too.
    QMetaObject::invokeMethod(&view, "receiveLeftCheckBoxState", Q_ARG(bool, true));
    QMetaObject::invokeMethod(&view, "slotCheckBoxSelectAll", Q_ARG(bool, false));
    for (const PHOTO_INFO& photo : list)
        QVERIFY(!photo.bIsChecked);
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
    QTest::newRow("50 days of 20") << 50 << 20 << 3;
    QTest::newRow("1000 days of 20") << 1000 << 20 << 3;
    QTest::newRow("1000 days of 1") << 1000 << 1 << 31;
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
    auto* parent = new QWidget;
    auto* view = new PhotoView(1, &list, parent);
    view->resize(802, 400);
    // Built hidden, as the page does at the end of a load: nothing yet.
    QVERIFY(view->findChildren<ImagePreviewControls*>().isEmpty());
    QVERIFY(view->findChildren<EraseImageControls*>().isEmpty());
    parent->show();
    QCoreApplication::processEvents();
    QCOMPARE(view->findChildren<ImagePreviewControls*>().size(), builtAtFirst);
    QCOMPARE(view->days().size(), days);
    QCOMPARE(view->findChild<QComboBox*>("comboBox")->count(), days + 1);
    // Scrolling down builds the next days, in day order below the others.
    QScrollBar* bar = view->findChild<QScrollArea*>("scrollArea")->verticalScrollBar();
    for (int step = 0; step < 8; ++step) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    int previous = -1;
    int built = 0;
    for (ImagePreviewControls* group : view->groups()) {
        if (!group)
            continue;
        ++built;
        if (group->isHidden())
            continue;
        QVERIFY(group->y() > previous);
        previous = group->y();
    }
    QCOMPARE(built, view->findChildren<ImagePreviewControls*>().size());
    QVERIFY(built <= qMin(days, builtAtFirst + 8 * 20 + 1));
    // A day picked far down comes alone.
    view->findChild<QComboBox*>("comboBox")->setCurrentIndex(days);
    QVERIFY(view->groups().last());
    QVERIFY(!view->groups().last()->isHidden());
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
    QSignalSpy checks(&view, SIGNAL(checkCheckSignal(int)));
    // Select All off reaches the records of days without a group.
    QMetaObject::invokeMethod(&view, "receiveLeftCheckBoxState", Q_ARG(bool, false));
    for (const PHOTO_INFO& photo : list)
        QVERIFY(!photo.bIsChecked);
    QVERIFY(!view.groups().at(50));
    auto* combo = view.findChild<QComboBox*>("comboBox");
    combo->setCurrentIndex(51);
    ImagePreviewControls* day = view.groups().at(50);
    QVERIFY(day);
    QCOMPARE(headerBox(day)->checkState(), Qt::Unchecked);
    QCOMPARE(day->cells().size(), 10);
    for (EraseImageControls* cell : day->cells())
        QVERIFY(!cell || !cell->getCheckboxState());
    for (const PHOTO_INFO& photo : list)
        QVERIFY(!photo.bIsChecked);
    // That day's box ticks it alone: the whole is partly ticked.
    view.findChild<QCheckBox*>("checkBox_currentDatePhoto")->click();
    QCOMPARE(headerBox(day)->checkState(), Qt::Checked);
    QCOMPARE(reports(checks).last(), 1);
    int ticked = 0;
    for (const PHOTO_INFO& photo : list)
        ticked += photo.bIsChecked ? 1 : 0;
    QCOMPARE(ticked, 10);
    // Back to all days: the whole list's box says partly.
    combo->setCurrentIndex(0);
    QCOMPARE(view.findChild<QCheckBox*>("checkBox_currentDatePhoto")->checkState(), Qt::PartiallyChecked);
}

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
    for (PHOTO_INFO& photo : list)
        photo.strDate = PhotoView::DayOf(photo);
    ImagePreviewControls group(&list, "2020-01-01", count, 1, nullptr);
    QCOMPARE(group.initData(0, 0), -1);
    QCOMPARE(group.initData(0, 30), count);
    QVERIFY(group.loadFinshed());
    auto* grid = group.findChild<QGridLayout*>("gridLayout");
    QCOMPARE(grid->contentsMargins(), QMargins(10, 10, rightMargin, 0));
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(grid->indexOf(group.cells().last()), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(row, lastRow);
    QCOMPARE(column, (count - 1) % 5);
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
    QCOMPARE(group.initData(0, 30), 30);
    QVERIFY(!group.loadFinshed());
    QCOMPARE(list.at(29).bFlag, true);
    QCOMPARE(list.at(25).bFlag, false);   // the other day
    QCOMPARE(list.at(30).bFlag, true);
    headerBox(&group)->click();
    QCOMPARE(headerBox(&group)->checkState(), Qt::Unchecked);
    for (const PHOTO_INFO& photo : list)
        QCOMPARE(photo.bIsChecked, photo.strDate != "2020-01-01");
    QCOMPARE(group.initData(0, 20), 20);
    QVERIFY(group.loadFinshed());
    for (EraseImageControls* cell : group.cells())
        QVERIFY(!cell->getCheckboxState());
}

void TestPhotoViewers::cellToggleTurnsHeaderPartial()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 6}});
    PhotoView view(1, &list);
    QSignalSpy checks(&view, SIGNAL(checkCheckSignal(int)));
    ImagePreviewControls* group = view.groups().first();
    KVStyleLabel* thumbnail = group->cells().at(2)->findChild<KVStyleLabel*>("label");
    QTest::mouseClick(thumbnail, Qt::RightButton);
    QCOMPARE(checks.count(), 0);
    QTest::mouseClick(thumbnail, Qt::LeftButton);
    QVERIFY(!list.at(2).bIsChecked);
    QCOMPARE(headerBox(group)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(reports(checks), QList<int>{1});
    QTest::mouseClick(thumbnail, Qt::LeftButton);
    QVERIFY(list.at(2).bIsChecked);
    QCOMPARE(reports(checks), (QList<int>{1, 2}));
}

void TestPhotoViewers::selectAllOffReportsPerGroup()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 3), 5}, {QDate(2020, 1, 2), 5}, {QDate(2020, 1, 1), 5}});
    PhotoView view(1, &list);
    QSignalSpy checks(&view, SIGNAL(checkCheckSignal(int)));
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
    QSignalSpy checks(&view, SIGNAL(checkCheckSignal(int)));
    view.RefreshCheckBoxInit(false);
    QMetaObject::invokeMethod(&view, "receiveLeftCheckBoxState", Q_ARG(bool, false));
    headerBox(view.groups().first())->click();
    QTest::mouseClick(view.groups().first()->cells().first()->findChild<KVStyleLabel*>("label"), Qt::LeftButton);
    view.groups().first()->setImageControlStates(false);
    QCOMPARE(checks.count(), 0);
    for (const PHOTO_INFO& photo : list)
        QVERIFY(photo.bIsChecked);
    QVERIFY(view.findChild<QCheckBox*>("checkBox_currentDatePhoto")->isHidden());
    QVERIFY(view.findChild<QCheckBox*>("checkBox_Date")->isHidden());
    QVERIFY(view.findChild<QCheckBox*>("checkBox")->isHidden());
}

void TestPhotoViewers::accountViewAnswersOnlyItsAccount()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 4}});
    PhotoView view(1, &list, 2, nullptr);
    QSignalSpy single(&view, SIGNAL(checkCheckSignal(int)));
    QSignalSpy account(&view, SIGNAL(checkCheckSignal(int, int)));
    QMetaObject::invokeMethod(&view, "receiveLeftCheckBoxState", Q_ARG(bool, false), Q_ARG(int, 3));
    QVERIFY(list.first().bIsChecked);
    QCOMPARE(account.count(), 0);
    QMetaObject::invokeMethod(&view, "receiveLeftCheckBoxState", Q_ARG(bool, false), Q_ARG(int, 2));
    QVERIFY(!list.first().bIsChecked);
    QCOMPARE(account.count(), 1);
    QCOMPARE(account.first(), (QList<QVariant>{0, 2}));
    QCOMPARE(single.count(), 0);
}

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
    QTest::newRow("pdf before zip") << 100049 << "zip.pdf" << "default_pdf.png";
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
    list[2].strFileName = "<b>report</b><img src=\"/etc/passwd\"> with a long name.pdf";
    for (int i = 0; i < 3; ++i) {
        EraseImageControls cell(&list[i], 1);
        cell.initPhotoData();
        cell.loadPhoto();
        auto* caption = cell.findChild<QLabel*>("label_2");
        QCOMPARE(!caption->pixmap(Qt::ReturnByValue).isNull(), i == 0);
        if (i == 2) {
            QCOMPARE(caption->textFormat(), Qt::PlainText);
            QVERIFY(caption->text().startsWith("<b>"));
            QVERIFY(caption->text().endsWith(QChar(0x2026)));
            QVERIFY(caption->toolTip().contains("&lt;img src=&quot;/etc/passwd&quot;&gt;"));
        }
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
    QByteArray header(54, '\0');
    auto put32 = [&header](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = char((value >> (8 * i)) & 0xff);
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, 20000);
    put32(22, 20000);
    header[26] = 1;
    header[28] = 32;
    file.write(header);
    file.close();
    QVERIFY(PictureBudget::Read(path, QSize(100, 100)).isNull());

    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 1}}, 0, path);
    EraseImageControls cell(&list[0], 1);
    cell.initPhotoData();
    auto* label = cell.findChild<KVStyleLabel*>("label");
    QTRY_COMPARE_WITH_TIMEOUT(label->pictureState(), PictureBudget::Failed, 60000);
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(100, 100));
}

void TestPhotoViewers::cellPictureComesOffTheGuiThread_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("content");   // "" for no file
    QTest::addColumn<int>("state");         // what shows in the end
    QTest::newRow("photo") << 0 << "picture" << int(PictureBudget::Shown);
    QTest::newRow("chat image") << 3 << "picture" << int(PictureBudget::Shown);
    QTest::newRow("no file: the default at once") << 0 << "" << int(PictureBudget::Failed);
    QTest::newRow("unreadable video") << 1 << "junk" << int(PictureBudget::Failed);
}

// The thumbnail is the placeholder until the picture is decoded off the
// GUI thread at 100 x 100; a file that cannot be had shows the default
// picture of its kind. A ticked cell shows either translucent.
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
            file.write(QByteArray(4096, 'x'));
        }
    }
    const int guiDecodes = PictureBudget::DecodeCount(true);
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 1}}, type, path);
    list[0].bIsChecked = false;
    EraseImageControls cell(&list[0], 1);
    cell.initPhotoData();
    cell.loadPhoto();
    auto* label = cell.findChild<KVStyleLabel*>("label");
    const bool atOnce = content.isEmpty();
    QCOMPARE(int(label->pictureState()), atOnce ? state : int(PictureBudget::Pending));
    if (!atOnce)
        QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage(), PictureBudget::Placeholder(QSize(100, 100)).toImage());
    QTRY_COMPARE_WITH_TIMEOUT(int(label->pictureState()), state, 60000);
    const QImage shown = label->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(shown.size(), QSize(100, 100));
    if (state == PictureBudget::Shown) {
        const QColor centre = shown.pixelColor(50, 50);
        QVERIFY2(qAbs(centre.red() - 200) < 12 && centre.green() < 50, qPrintable(centre.name()));
    } else {
        const QString image = KVStyleLabel::defaultImageName(type, QString());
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
    QCOMPARE(qAlpha(label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32).pixel(50, 50)),
             0x38);
    QCOMPARE(PictureBudget::DecodeCount(true), guiDecodes);
}

void TestPhotoViewers::panelGroupsByFirstOccurrence()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 5}});
    const QStringList days{"2020-01-02", "2020-01-05", "2020-01-02", "", "2020-01-05"};
    for (int i = 0; i < list.size(); ++i)
        list[i].strDate = days.at(i);
    CImageShowWid panel(1, &list);
    panel.InitData();
    auto* combo = panel.findChild<QComboBox*>("comboBox");
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QString("2020-01-02"));
    QCOMPARE(combo->itemText(1), QString("2020-01-05"));
    QCOMPARE(combo->itemText(2), QString(""));
    auto* grid = panel.findChild<ImageListGraphicsView*>("graphicsView");
    QCOMPARE(grid->groups().size(), 3);
    QCOMPARE(grid->groups().at(1)->date(), QString("2020-01-02"));
    QCOMPARE(grid->groups().at(1)->allImages().at(1)->data()->pPhotoInfo, &list[2]);
}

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
    QSignalSpy states(&panel, SIGNAL(SlotStateChanged(int)));
    // The opening sequence of the scan result page.
    panel.RefreshCheckBoxInit(true);
    for (int i = 0; i < list.size(); ++i)
        list[i].bIsChecked = i < checkedRecords;
    panel.InitData();
    QVERIFY(!states.isEmpty());
    QCOMPARE(states.last().first().toInt(), lastReport);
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
    QSignalSpy states(&panel, SIGNAL(SlotStateChanged(int)));
    auto* grid = panel.findChild<ImageListGraphicsView*>("graphicsView");
    ImageGraphicsItem* tile = grid->groups().first()->allImages().first();
    const QPoint at = grid->mapFromScene(tile->mapToScene(QPointF(50, 50)));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(!list.first().bIsChecked);
    QCOMPARE(reports(states), QList<int>{1});
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(list.first().bIsChecked);
    QCOMPARE(reports(states), (QList<int>{1, 2}));
    // The page's box drives the panel.
    QMetaObject::invokeMethod(&panel, "slotCheckBoxSelectAll", Q_ARG(bool, false));
    for (const PHOTO_INFO& photo : list)
        QVERIFY(!photo.bIsChecked);
    QCOMPARE(states.last().first().toInt(), 0);
}

void TestPhotoViewers::panelReadOnly()
{
    QList<PHOTO_INFO> list = photosOnDays({{QDate(2020, 1, 1), 2}});
    for (PHOTO_INFO& photo : list)
        photo.strDate = "2020-01-01";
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

void TestPhotoViewers::screenshots()
{
    // The texts and pictures fit; with TIDRA_SCREENSHOTS naming a folder
    // the viewers are saved there.
    const QString folder = qEnvironmentVariable("TIDRA_SCREENSHOTS");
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
    for (int i = 0; i < list.size(); ++i)
        list[i].strFilePath = paths.at(i % paths.size());
    list[1].nType = 1;
    list[4].nType = 100049;
    list[4].strSuffix = "pdf";
    list[4].strFileName = "Boarding pass.pdf";
    PhotoView view(1, &list);
    view.resize(802, 590);
    view.show();
    QTest::mouseClick(view.groups().first()->cells().at(2)->findChild<KVStyleLabel*>("label"), Qt::LeftButton);
    QTest::qWait(50);
    TIDRA_VERIFY_FITS(&view);
    if (!folder.isEmpty())
        view.grab().save(folder + "/photo_viewer_attachments.png");

    QList<PHOTO_INFO> photos = photosOnDays({{QDate(2021, 6, 14), 8}, {QDate(2021, 5, 30), 4}});
    for (int i = 0; i < photos.size(); ++i) {
        photos[i].strFilePath = paths.at(i % paths.size());
        photos[i].strDate = PhotoView::DayOf(photos[i]);
        photos[i].nType = i == 3 ? 1 : 0;
        photos[i].bIsChecked = i % 4 != 1;
    }
    CImageShowWid panel(1, &photos);
    panel.resize(620, 516);
    panel.show();
    panel.RefreshCheckBoxInit(true);
    for (int i = 0; i < photos.size(); ++i)
        photos[i].bIsChecked = i % 4 != 1;
    panel.InitData();
    auto* grid = panel.findChild<ImageListGraphicsView*>("graphicsView");
    const bool loaded = QTest::qWaitFor([&] {
        grid->viewport()->repaint();
        return grid->loader()->pendingItems().isEmpty();
    }, 5000);
    QVERIFY(loaded);
    // The tile being decoded last has its thumbnail too: every tile in sight has one (or its failure).
    const bool shown = QTest::qWaitFor([&] {
        grid->viewport()->repaint();
        const QList<QGraphicsItem*> inSight = grid->items(grid->viewport()->rect());
        return std::all_of(inSight.cbegin(), inSight.cend(), [](QGraphicsItem* item) {
            auto* tile = dynamic_cast<ImageGraphicsItem*>(item);
            return !tile || tile->hasPixmap() || tile->isLoadFailed();
        });
    }, 5000);
    QVERIFY(shown);
    grid->viewport()->repaint();
    TIDRA_VERIFY_FITS(&panel);
    if (!folder.isEmpty())
        panel.grab().save(folder + "/photo_viewer_photos_and_videos.png");
}

TIDRA_TEST_MAIN(TestPhotoViewers)
#include "tst_photoviewers.moc"
