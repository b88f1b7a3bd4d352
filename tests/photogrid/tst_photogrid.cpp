/*
 * Checks the photo grid from its records to its pixels. A test fills a Photos object and hands its
 * map to ImageListGraphicsView::loadPhotos(), which makes a group per day, newest first, and tiles
 * in rows under it. Ticks set by mouse, key or call go into the records and come back as
 * selectionChanged, while the view's loader thread decodes thumbnails and reports them with
 * imageLoadFinished. The numbers rest on a 30 px header and a 115 px tile pitch, and the records
 * are declared before the view so that they outlive it.
 */
#include "AppStartup.h"
#include "ImageGraphicsGroup.h"
#include "ImageGraphicsItem.h"
#include "ImageItemLoader.h"
#include "ImageListGraphicsView.h"
#include "PhotoGridRecords.h"
#include "ScanRecords.h"
#include "TestEnvironment.h"

#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

namespace {

// Clicks at a point given in the item's own coordinates. The events go to the viewport, where a
// graphics view receives its mouse input, so the point is mapped from item to scene to view first.
// It has to lie inside the visible part of the view.
void press(ImageListGraphicsView& view, QGraphicsItem* item, QPointF local, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint pos = view.mapFromScene(item->mapToScene(local));
    QTest::mousePress(view.viewport(), button, Qt::NoModifier, pos);
    QTest::mouseRelease(view.viewport(), button, Qt::NoModifier, pos);
}

// Gives the loader a file it can decode. The tests that use it ask whether a pixmap arrives, not
// what it shows, so one plain colour will do.
QString writeImage(const QString& dir, const QString& name, QSize size, const char* format = "JPG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString path = dir + "/" + name;
    image.save(path, format);
    return path;
}

// Waits for the queue to empty, with the event loop running so that results can arrive. A tile
// already taken from the queue may still be decoding when this returns true.
bool waitForLoader(ImageListGraphicsView& view)
{
    return QTest::qWaitFor([&] { return view.loader()->pendingItems().isEmpty(); }, 5000);
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot ending in _data
// first, to get the rows for the test of the same name.
class TestPhotoGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newestDayFirstAndRowsOfSix_data();
    void newestDayFirstAndRowsOfSix();
    void fiveColumnsForThePanel();
    void loadCountsSizesAndSelectedRecords();
    void tileClickWritesThroughToRecords_data();
    void tileClickWritesThroughToRecords();
    void headerClickSelectsOrClearsWithOneSignal_data();
    void headerClickSelectsOrClearsWithOneSignal();
    void readOnlyIgnoresClicksButNotSelectAll();
    void menuOnlyOverTiles();
    void scrollToUnknownDayKeepsPosition();
    void newLoadOpensAtTheTop();
    void tilesAreMadeOnlyNearTheView();
    void badgeTextPosition_data();
    void badgeTextPosition();
    void loaderQueueKeepsTheNewest();
    void thumbnailScaleAndCrop_data();
    void thumbnailScaleAndCrop();
    void emptyPathFailsAtOnceAndSignals();
    void missingFileIsRequestedOnce();
    void thumbnailsShowAndReloadWhileClearing();
};

void TestPhotoGrid::initTestCase()
{
    // The program's image folders: tiles and headers draw the real pictures.
    AppStartup::ConfigureSkin();
}

void TestPhotoGrid::newestDayFirstAndRowsOfSix_data()
{
    QTest::addColumn<int>("newerCount");
    QTest::addColumn<int>("olderHeaderY");
    // A header and one row: 30 + 115 = 145.
    QTest::newRow("six fill one row") << 6 << 30 + 115;
    // The seventh photo opens a second row: 30 + 2 * 115 = 260.
    QTest::newRow("seven take two rows") << 7 << 30 + 230;
    // A day without photos still takes the height of its header.
    QTest::newRow("empty day") << 0 << 30;
}

// The older day is added first and also sorts first in the map, so the grid has to turn the order
// round to pass.
void TestPhotoGrid::newestDayFirstAndRowsOfSix()
{
    QFETCH(int, newerCount);
    QFETCH(int, olderHeaderY);
    Photos photos;
    photos.addDay("2016-01-02", 2);
    photos.addDay("2017-05-01", newerCount);
    // addDay() with a count of 0 leaves the map untouched; the [] puts in the day with an empty
    // list.
    if (newerCount == 0)
        photos.map["2017-05-01"];
    ImageListGraphicsView view;
    view.resize(800, 600);
    view.loadPhotos(photos.map);
    QCOMPARE(view.groups().size(), 2);
    QCOMPARE(view.groups().at(0)->date(), QString("2017-05-01"));
    QCOMPARE(view.groups().at(0)->pos(), QPointF(20, 0));
    QCOMPARE(view.groups().at(1)->pos(), QPointF(20, olderHeaderY));
    // Six columns of 115 px.
    QCOMPARE(view.groups().at(0)->boundingRect().width(), 690.0);
    if (newerCount == 7)
        QCOMPARE(view.groups().at(0)->allImages().at(6)->pos(), QPointF(30, 30 + 115));
}

// The variable is added to the usual six columns: 6 - 1 = 5, so the group is 5 * 115 = 575 px
// wide. The tile at index 4 ends the first row at x 490, and index 5 starts the second at y 145.
void TestPhotoGrid::fiveColumnsForThePanel()
{
    Photos photos;
    photos.addDay("2020-01-01", 6);
    ImageListGraphicsView view;
    view.setDefaultColumnsVariable(-1);
    view.loadPhotos(photos.map);
    ImageGraphicsGroup* group = view.groups().first();
    QCOMPARE(group->boundingRect().width(), 575.0);
    QCOMPARE(group->allImages().at(4)->pos(), QPointF(30 + 4 * 115, 30));
    QCOMPARE(group->allImages().at(5)->pos(), QPointF(30, 30 + 115));
}

void TestPhotoGrid::loadCountsSizesAndSelectedRecords()
{
    Photos photos;
    photos.add("2020-01-01", QString(), true, 0, 100);
    photos.add("2020-01-01", QString(), false, 0, 20);
    photos.add("2020-01-02", QString(), true, 0, 3);
    ImageListGraphicsView view;
    // Made before the load, so that the load's own signal is counted: one for the whole load, not
    // one per ticked record.
    QSignalSpy changes(&view, &ImageListGraphicsView::selectionChanged);
    // The return value is the size of all photos, ticked or not: 100 + 20 + 3. The selected size
    // leaves out the unticked 20 and is 103.
    QCOMPARE(view.loadPhotos(photos.map), qulonglong(123));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(view.getSelectedItemsSize(), qulonglong(103));
    QCOMPARE(view.selectedCount(), 2);
    // A group's state is 2 with all its photos ticked, 1 with some and 0 with none. The newer day
    // has its one photo ticked, the older day one of two.
    QCOMPARE(view.groups().at(0)->checkState(), 2);   // 2020-01-02
    QCOMPARE(view.groups().at(1)->checkState(), 1);
}

// A click anywhere tried on an unticked tile ticks it, but a ticked tile is cleared only from an
// inner zone. The points (50, 50) and (100, 105) lie in that zone; (105, 50) and (50, 10) lie
// outside, and there the tick stays.
void TestPhotoGrid::tileClickWritesThroughToRecords_data()
{
    QTest::addColumn<bool>("selectedBefore");
    QTest::addColumn<QPointF>("where");
    QTest::addColumn<bool>("selectedAfter");
    QTest::newRow("unselected, middle") << false << QPointF(50, 50) << true;
    QTest::newRow("unselected, right edge") << false << QPointF(105, 50) << true;
    QTest::newRow("selected, middle") << true << QPointF(50, 50) << false;
    QTest::newRow("selected, right edge") << true << QPointF(105, 50) << true;
    QTest::newRow("selected, top edge") << true << QPointF(50, 10) << true;
    QTest::newRow("selected, zone corner") << true << QPointF(100, 105) << false;
}

// Follows one click through the tile, both records behind it, the signal and the header.
void TestPhotoGrid::tileClickWritesThroughToRecords()
{
    QFETCH(bool, selectedBefore);
    QFETCH(QPointF, where);
    QFETCH(bool, selectedAfter);
    Photos photos;
    PHOTO_DATA* record = photos.add("2020-01-01", QString(), selectedBefore);
    // The second photo stays unticked, so the header can reach 1 but not 2 when the first is
    // ticked.
    photos.add("2020-01-01", QString(), false);
    ImageListGraphicsView view;
    view.resize(800, 400);
    view.show();
    view.loadPhotos(photos.map);
    QSignalSpy changes(&view, &ImageListGraphicsView::selectionChanged);
    ImageGraphicsItem* tile = view.groups().first()->allImages().first();
    press(view, tile, where);
    QCOMPARE(tile->isSelected(), selectedAfter);
    QCOMPARE(record->bIsChecked, selectedAfter);
    QCOMPARE(record->pPhotoInfo->bIsChecked, selectedAfter);
    // A click that leaves the tick as it was must not signal a change.
    QCOMPARE(changes.count(), selectedAfter == selectedBefore ? 0 : 1);
    QCOMPARE(view.groups().first()->checkState(), selectedAfter ? 1 : 0);
}

// A header click clears the day only if it is fully ticked; from none or some it ticks the rest.
// In the row whose last photo is ticked already, the last tile does not change, yet one signal is
// still expected.
void TestPhotoGrid::headerClickSelectsOrClearsWithOneSignal_data()
{
    QTest::addColumn<QList<bool>>("before");
    QTest::addColumn<bool>("after");
    QTest::newRow("none") << QList<bool>{false, false, false} << true;
    QTest::newRow("partly, last unselected") << QList<bool>{true, false, false} << true;
    QTest::newRow("partly, last already selected") << QList<bool>{false, false, true} << true;
    QTest::newRow("all") << QList<bool>{true, true, true} << false;
}

void TestPhotoGrid::headerClickSelectsOrClearsWithOneSignal()
{
    QFETCH(QList<bool>, before);
    QFETCH(bool, after);
    Photos photos;
    for (bool checked : before)
        photos.add("2020-01-01", QString(), checked);
    ImageListGraphicsView view;
    view.resize(800, 400);
    view.show();
    view.loadPhotos(photos.map);
    QSignalSpy changes(&view, &ImageListGraphicsView::selectionChanged);
    ImageGraphicsGroup* group = view.groups().first();
    // (20, 15) is inside the header's box and (40, 15), tried below, is beside it.
    press(view, group, QPointF(20, 15));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(group->checkState(), after ? 2 : 0);
    // PHOTO_DATA and PHOTO_INFO each hold a copy of the tick, and the two have to agree.
    for (const auto& record : photos.data) {
        QCOMPARE(record->bIsChecked, after);
        QCOMPARE(record->pPhotoInfo->bIsChecked, after);
    }
    // Outside the box nothing happens.
    press(view, group, QPointF(40, 15));
    QCOMPARE(changes.count(), 1);
}

// Read-only mode stops the mouse, not the grid's commands: Ctrl+A and selectAll() still change the
// records and signal once each.
void TestPhotoGrid::readOnlyIgnoresClicksButNotSelectAll()
{
    Photos photos;
    photos.addDay("2020-01-01", 3);
    ImageListGraphicsView view;
    view.resize(800, 400);
    view.show();
    view.setForNoSelected(true);
    view.loadPhotos(photos.map);
    QSignalSpy changes(&view, &ImageListGraphicsView::selectionChanged);
    // These are the points that change ticks in a selectable grid, so the silence comes from the
    // mode and not from a missed target.
    press(view, view.groups().first(), QPointF(20, 15));
    press(view, view.groups().first()->allImages().first(), QPointF(50, 50));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(view.selectedCount(), 0);

    QTest::keyClick(view.viewport(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(view.selectedCount(), 3);
    QVERIFY(photos.data.front()->pPhotoInfo->bIsChecked);
    view.selectAll(false);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(view.selectedCount(), 0);
    QCOMPARE(view.groups().first()->checkState(), 0);
}

void TestPhotoGrid::menuOnlyOverTiles()
{
    Photos photos;
    photos.addDay("2020-01-01", 2);
    ImageListGraphicsView view;
    view.resize(800, 400);
    view.show();
    view.loadPhotos(photos.map);
    // Sends the event directly, so the handler has run when sendEvent() returns, and then looks
    // for a menu among the view's children. The menu has to open without blocking, as the test
    // works with it from here. A menu from an earlier call would be found too, which is why the
    // two places without one are tried first.
    auto rightClickAt = [&](QPoint pos) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view.viewport()->mapToGlobal(pos));
        QCoreApplication::sendEvent(view.viewport(), &event);
        return view.findChild<QMenu*>();
    };
    ImageGraphicsGroup* group = view.groups().first();
    // On the day's header, beside its box.
    QVERIFY(!rightClickAt(view.mapFromScene(group->mapToScene(QPointF(100, 15)))));
    // In the empty space beyond the two tiles.
    QVERIFY(!rightClickAt(QPoint(700, 350)));
    QMenu* menu = rightClickAt(view.mapFromScene(group->allImages().first()->mapToScene(QPointF(50, 50))));
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), QString("Select All"));
    QCOMPARE(menu->actions().at(1)->text(), QString("Cancel All Selections"));
    menu->actions().at(0)->trigger();
    QCOMPARE(view.selectedCount(), 2);
    menu->actions().at(1)->trigger();
    QCOMPARE(view.selectedCount(), 0);
    menu->close();
}

// Nine days of 12 photos take two rows each, so a day is 30 + 2 * 115 = 260 px high. Two newer
// days lie above 2020-01-07, which puts its top at 520. A day that is not in the grid must leave
// the scroll bar where it is.
void TestPhotoGrid::scrollToUnknownDayKeepsPosition()
{
    Photos photos;
    for (int day = 1; day <= 9; ++day)
        photos.addDay(QString("2020-01-%1").arg(day, 2, 10, QChar('0')), 12);
    ImageListGraphicsView view;
    view.resize(800, 300);
    view.show();
    view.loadPhotos(photos.map);
    view.scrollTo("2020-01-07");
    const int position = view.verticalScrollBar()->value();
    QCOMPARE(position, 2 * (30 + 2 * 115));
    view.scrollTo("1999-01-01");
    QCOMPARE(view.verticalScrollBar()->value(), position);
}

// A new load starts at its first day, wherever the last one was scrolled.
void TestPhotoGrid::newLoadOpensAtTheTop()
{
    Photos photos;
    for (int day = 1; day <= 9; ++day)
        photos.addDay(QString("2020-01-%1").arg(day, 2, 10, QChar('0')), 12);
    ImageListGraphicsView view;
    view.resize(800, 300);
    view.show();
    view.loadPhotos(photos.map);
    // Seven days lie above this one, so the bar stands far from the top before the same map is
    // loaded again.
    view.scrollTo("2020-01-02");
    QVERIFY(view.verticalScrollBar()->value() > 0);
    view.loadPhotos(photos.map);
    QCOMPARE(view.verticalScrollBar()->value(), 0);
}

// A big load makes tiles for the rows near the view only; the scene spans
// every row, headers count every photo, and the ticks of tiles not made yet
// are kept and shown when scrolling makes them.
void TestPhotoGrid::tilesAreMadeOnlyNearTheView()
{
    Photos photos;
    for (int day = 1; day <= 9; ++day)
        photos.addDay(QString("2020-01-%1").arg(day, 2, 10, QChar('0')), day == 9 ? 1200 : 60, true);
    // 480 photos in the eight older days and 1200 in the newest, 1680 together. Each has size 1,
    // so the same number serves as count and as size.
    const int total = 8 * 60 + 1200;
    ImageListGraphicsView view;
    view.resize(800, 300);
    view.show();
    QSignalSpy changed(&view, &ImageListGraphicsView::selectionChanged);
    QCOMPARE(view.loadPhotos(photos.map), qulonglong(total));
    QCOMPARE(changed.count(), 1);
    // 200 rows for the big day and ten for each of the other eight: 280 rows. With nine headers
    // the scene is 270 + 32200 = 32470 px high, although few tiles exist yet.
    const int rows = 1200 / 6 + 8 * 10;
    QCOMPARE(int(view.sceneRect().height()), 9 * 30 + rows * 115);
    // Gathers the tiles that exist now, over all groups; photos without a tile are not in it.
    const auto made = [&] {
        QList<ImageGraphicsItem*> tiles;
        for (ImageGraphicsGroup* group : view.groups())
            tiles += group->allImages();
        return tiles;
    };
    // Allows 800 px above and below what the viewport shows; a tile beyond that was made too
    // early.
    const auto nearView = [&](ImageGraphicsItem* tile) {
        const QRectF shown = view.mapToScene(view.viewport()->rect()).boundingRect();
        return tile->sceneBoundingRect().intersects(shown.adjusted(0, -800, 0, 800));
    };
    QList<ImageGraphicsItem*> tiles = made();
    QVERIFY(!tiles.isEmpty());
    // 300 px of view and 800 px below it hold about ten rows, some 60 tiles, so 200 is a generous
    // limit that still fails if the whole load gets tiles.
    QVERIFY(tiles.size() < 200);
    for (ImageGraphicsItem* tile : tiles)
        QVERIFY(nearView(tile));
    // The first rows are there at their places.
    ImageGraphicsGroup* newest = view.groups().first();
    QCOMPARE(newest->count(), 1200);
    QCOMPARE(newest->checkState(), 2);
    // Index 7 is the second tile of the second row.
    QCOMPARE(newest->tileAt(7)->pos(), QPointF(30 + 115, 30 + 115));
    QCOMPARE(view.selectedCount(), total);
    QCOMPARE(view.getSelectedItemsSize(), qulonglong(total));

    // Unticked while not made: the oldest day's tiles show it when made.
    ImageGraphicsGroup* oldest = view.groups().last();
    QCOMPARE(oldest->allImages().size(), 0);
    // This day has no tiles, so the change has to go straight to the records: 1680 - 60 = 1620
    // stay selected.
    oldest->selectAll(false);
    QCOMPARE(view.selectedCount(), total - 60);
    // One more photo off, this time through an existing tile: the newest day turns partly ticked
    // and 1619 stay selected.
    newest->tileAt(0)->setSelected(false);
    QCOMPARE(newest->checkState(), 1);
    view.scrollTo("2020-01-01");
    QVERIFY(oldest->tileAt(0));
    for (ImageGraphicsItem* tile : oldest->allImages()) {
        QVERIFY(!tile->isSelected());
        QVERIFY(nearView(tile));
    }
    QCOMPARE(view.selectedCount(), total - 61);
    // Scrolled through, every tile is made once and ticks still add up.
    for (int value = 0; value <= view.verticalScrollBar()->maximum(); value += 200)
        view.verticalScrollBar()->setValue(value);
    // The steps of 200 may stop short of the end, so the last rows are reached here.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    // Equal to the number of photos: tiles are kept once made, and going past a row again adds no
    // second one.
    QCOMPARE(made().size(), total);
    // Tile 59 is in column 5 of row 9. A tile's y counts from the top of the scene, not from its
    // group, hence the group's own y in the sum.
    QCOMPARE(oldest->tileAt(59)->pos(), QPointF(30 + 5 * 115, oldest->pos().y() + 30 + 9 * 115));
    QVERIFY(!oldest->tileAt(59)->isSelected());
    view.selectAll(true);
    QCOMPARE(view.selectedCount(), total);
    QVERIFY(oldest->tileAt(0)->isSelected());
}

// In a group 690 px wide the text starts further left as the count gets longer. The steps are not
// even, 5 px from three to four digits but 10 px from four to five, so each length has its own row
// here.
void TestPhotoGrid::badgeTextPosition_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("x");
    QTest::newRow("9") << 9 << 687;
    QTest::newRow("10") << 10 << 683;
    QTest::newRow("100") << 100 << 678;
    QTest::newRow("1000") << 1000 << 673;
    QTest::newRow("12345") << 12345 << 663;
}

void TestPhotoGrid::badgeTextPosition()
{
    QFETCH(int, count);
    QFETCH(int, x);
    QCOMPARE(int(ImageGraphicsGroup::badgeTextX(690, count)), x);
}

// The queue holds 21 tiles: of 25 asked for, the first four are dropped and the rest stay in the
// order of asking.
void TestPhotoGrid::loaderQueueKeepsTheNewest()
{
    Photos photos;
    photos.addDay("2020-01-01", 25);
    ImageListGraphicsView view;
    view.loadPhotos(photos.map);
    ImageItemLoader* loader = view.loader();
    loader->stop();   // nothing is taken while the queue fills
    // The thread must have ended before the queue is filled, or it could still take a tile and
    // spoil the comparison.
    QVERIFY(loader->wait(2000));
    const QList<ImageGraphicsItem*> tiles = view.groups().first()->allImages();
    for (ImageGraphicsItem* tile : tiles)
        loader->doLoadImageItem(tile);
    QCOMPARE(loader->pendingItems(), tiles.mid(4));
    // This tile is in the queue already; asking again neither adds it twice nor moves it to the
    // end.
    loader->doLoadImageItem(tiles.at(10));
    QCOMPARE(loader->pendingItems(), tiles.mid(4));
    loader->clear();
    QVERIFY(loader->pendingItems().isEmpty());
    loader->start();
}

// The shorter side becomes 110 px with the proportions kept, and the middle 110 x 110 is cut out.
// 2000 x 1000 becomes 220 x 110 and is cut from x (220 - 110) / 2 = 55; 1000 x 3000 becomes 110 x
// 330 and is cut from y 110. A small picture is enlarged in the same way, 40 x 20 to 220 x 110.
void TestPhotoGrid::thumbnailScaleAndCrop_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("scaled");
    QTest::addColumn<QPoint>("crop");
    QTest::newRow("wide") << QSize(2000, 1000) << QSize(220, 110) << QPoint(55, 0);
    QTest::newRow("tall") << QSize(1000, 3000) << QSize(110, 330) << QPoint(0, 110);
    QTest::newRow("exact") << QSize(110, 110) << QSize(110, 110) << QPoint(0, 0);
    QTest::newRow("small") << QSize(40, 20) << QSize(220, 110) << QPoint(55, 0);
}

void TestPhotoGrid::thumbnailScaleAndCrop()
{
    QFETCH(QSize, source);
    QFETCH(QSize, scaled);
    QFETCH(QPoint, crop);
    QCOMPARE(ImageItemLoader::scaledSize(source), scaled);
    QCOMPARE(ImageItemLoader::cropOrigin(scaled), crop);

    // The decoded thumbnail shows the middle of the picture: a picture whose
    // outer margin (a quarter on each side) is red and centre blue.
    QTemporaryDir dir;
    QImage image(source, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter(&image).fillRect(QRect(source.width() / 4, source.height() / 4, source.width() / 2, source.height() / 2),
                              Qt::blue);
    // PNG keeps the colours exact, so the centre can be compared with pure blue.
    const QString path = dir.path() + "/picture.png";
    QVERIFY(image.save(path));
    const QImage thumbnail = ImageItemLoader::loadThumbnail(path);
    QCOMPARE(thumbnail.size(), QSize(110, 110));
    // For 2000 x 1000 the blue part scales to x 55 to 165, and the cut moves it to 0 to 110, so
    // the centre pixel is well inside it.
    QCOMPARE(QColor(thumbnail.pixel(55, 55)), QColor(Qt::blue));
}

void TestPhotoGrid::emptyPathFailsAtOnceAndSignals()
{
    Photos photos;
    photos.add("2020-01-01", QString());
    ImageListGraphicsView view;
    view.resize(400, 300);
    QSignalSpy finished(view.loader(), &ImageItemLoader::imageLoadFinished);
    view.loadPhotos(photos.map);
    view.show();
    // The wait counts only signals sent after it begins, so the report of the failure has to come
    // through the event loop and not from within loadPhotos() or show().
    QVERIFY(finished.wait(5000));
    ImageGraphicsItem* tile = view.groups().first()->allImages().first();
    QCOMPARE(finished.first().first().value<ImageGraphicsItem*>(), tile);
    QVERIFY(tile->isLoadFailed());
    QVERIFY(!tile->hasPixmap());
    // The decoder itself gives a null image for an empty path.
    QVERIFY(ImageItemLoader::loadThumbnail(QString()).isNull());
}

void TestPhotoGrid::missingFileIsRequestedOnce()
{
    QTemporaryDir dir;
    Photos photos;
    photos.add("2020-01-01", dir.path() + "/missing.jpg");
    photos.add("2020-01-01", writeImage(dir.path(), "present.jpg", QSize(300, 200)));
    ImageListGraphicsView view;
    view.resize(800, 400);
    QSignalSpy finished(view.loader(), &ImageItemLoader::imageLoadFinished);
    view.loadPhotos(photos.map);
    view.show();
    ImageGraphicsItem* missing = view.groups().first()->allImages().at(0);
    ImageGraphicsItem* present = view.groups().first()->allImages().at(1);
    // Counts the reports that name one tile; the spy also holds those of the other.
    auto reportsFor = [&](ImageGraphicsItem* tile) {
        int count = 0;
        for (const QList<QVariant>& arguments : qAsConst(finished))
            count += arguments.first().value<ImageGraphicsItem*>() == tile ? 1 : 0;
        return count;
    };
    // The present picture has to arrive as well, which shows that a failure does not stop the
    // loader.
    QVERIFY(QTest::qWaitFor([&] { return missing->isLoadFailed() && present->hasPixmap(); }, 5000));
    QCOMPARE(reportsFor(missing), 1);
    // Whatever the paints ask of the loader has been asked.
    for (int i = 0; i < 3; ++i) {
        // Painting asks the loader for thumbnails. A failed tile must not be asked for again, or
        // each paint would bring another failed read and another report.
        view.viewport()->repaint();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QVERIFY(waitForLoader(view));
    QCOMPARE(reportsFor(missing), 1);
    QVERIFY(!missing->hasPixmap());
}

void TestPhotoGrid::thumbnailsShowAndReloadWhileClearing()
{
    QTemporaryDir dir;
    QStringList paths;
    // Large pictures take time to decode, so loads and clears can fall into the middle of one.
    for (int i = 0; i < 6; ++i)
        paths << writeImage(dir.path(), QString("p%1.jpg").arg(i), QSize(1600, 1200));
    ImageListGraphicsView view;
    view.resize(800, 600);
    view.show();
    // Loads and clears while pictures decode: the loader must never hand a
    // picture to a tile of an earlier load (the sanitizers watch).
    for (int round = 0; round < 20; ++round) {
        Photos photos;
        // Six photos on each of four days.
        for (int i = 0; i < 24; ++i)
            photos.add(QString("2020-01-%1").arg(1 + i % 4, 2, 10, QChar('0')), paths.at(i % paths.size()));
        view.loadPhotos(photos.map);
        view.viewport()->repaint();
        // 0, 1 or 2 ms in turn, so that the next step meets the loader at different points of its
        // work.
        QTest::qWait(round % 3);
        // Odd rounds empty the view; after an even round the next load replaces a grid that is
        // still filled.
        if (round % 2)
            view.clear();
    }
    // After all the interruptions the loader must still serve an ordinary load.
    Photos photos;
    photos.add("2020-01-01", paths.first());
    view.loadPhotos(photos.map);
    view.viewport()->repaint();
    ImageGraphicsItem* tile = view.groups().first()->allImages().first();
    QVERIFY(QTest::qWaitFor([&] { return tile->hasPixmap(); }, 5000));
    view.clear();
}

TIDRA_TEST_MAIN(TestPhotoGrid)
#include "tst_photogrid.moc"
