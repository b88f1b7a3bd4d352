// The photo and large-file pages on their own: the photo result's figures,
// the browser's days and picks, the progress percent, the large-file table
// model, its check-box delegate, the large-file filter and the cell widgets.

#include "AppStartup.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "CheckBoxDelegate.h"
#include "CommonTools.h"
#include "GeneratedPicture.h"
#include "ImageCompressionScanReslut.h"
#include "ImageExportBrowseView.h"
#include "ImageListGraphicsView.h"
#include "KVCustomWidget.h"
#include "KVProgressBarGif.h"
#include "LargeFilesCleanCheckBox.h"
#include "LargeFilesCleanView.h"
#include "LargeFilesProcessView.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "OneKeyClearPageIndex.h"
#include "ProgramGlobals.h"
#include "TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <ctime>

namespace {
// Checks the photo and large-file pages without a phone: small lists of records are handed to a
// page, and its labels, buttons, rows and signals are compared with figures worked out by hand.
// The pages work on the caller's lists through pointers, so ticks and day keys are read back from
// the records themselves, and a changed list needs a refill. The first helpers build records and
// control the time zone, while those in the test class act on the large-file table as a user
// would. State shared by the process is reset before a test, and scripted dialog answers must be
// used up by its end.
QString text(QWidget* page, const char* name)
{
    return page->findChild<QLabel*>(QLatin1String(name))->text();
}

// Sets path, name and size and leaves the other fields at their defaults. Without a slash
// lastIndexOf gives -1, so mid(0) takes the whole path as the name.
ScanResultInfo file(const QString& path, qint64 size)
{
    ScanResultInfo info;
    info.strFilePath = path;
    info.strFileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    info.llFileSize = size;
    return info;
}

// The time counts seconds from the start of 2001 in UTC. strDate stays unset, as the browser fills
// it in.
PHOTO_INFO photo(const QString& name, qint64 time, quint64 size)
{
    PHOTO_INFO info;
    info.strFileName = name;
    info.llTime = time;
    info.llFileSize = size;
    return info;
}

// The table model with indexes outside its rows at hand.
class OpenModel : public KVCustomWidget
{
public:
    // createIndex is protected, hence the subclass, and makes no range check, so it can give a row
    // that the model does not have.
    QModelIndex at(int row, int column) const { return createIndex(row, column); }
};

// Sets the time zone of the process for the life of the object.
class TimeZone
{
public:
    // The old value is saved in the initializer, before the body overwrites it. The C library may
    // keep its earlier zone until tzset() makes it read TZ again.
    explicit TimeZone(const QByteArray& zone)
        : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    // Runs also when a failed QCOMPARE returns early, so one failing row does not pass its zone on
    // to the next. An empty old value counts as unset.
    ~TimeZone()
    {
        if (m_old.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_old);
        tzset();
    }

private:
    QByteArray m_old;
};
} // namespace

class TestOneClickFilePages : public QObject
{
    Q_OBJECT

private:
    QTableView* table(LargeFilesCleanView& page) { return page.findChild<QTableView*>(QStringLiteral("tableView")); }
    // The visible rows of the large-file table by their name column.
    QStringList shownNames(LargeFilesCleanView& page)
    {
        // Filtering hides rows and does not remove them, so a row number remains the record's
        // position in the list whatever is shown.
        QStringList names;
        QTableView* view = table(page);
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            if (!view->isRowHidden(row))
                names << view->model()->index(row, 2).data().toString();
        }
        return names;
    }
    // An unknown type makes findText return -1, which leaves the combo without a selection.
    // setText does not pass through a validator, unlike typed keys.
    void search(LargeFilesCleanView& page, const QString& type, const QString& threshold)
    {
        auto* combo = page.findChild<QComboBox*>(QStringLiteral("comboBox"));
        combo->setCurrentIndex(combo->findText(type));
        page.findChild<QLineEdit*>(QStringLiteral("lineEdit_size"))->setText(threshold);
        page.findChild<QPushButton*>(QStringLiteral("pushButton_Search"))->click();
    }
    // A click on the tick box of a row, as the user makes it.
    void clickBox(LargeFilesCleanView& page, int row)
    {
        // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
        // view itself. The row has to be visible and scrolled into sight, or there is no place to
        // click.
        QTableView* view = table(page);
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxDelegate::BoxRect(cell).center());
    }

private slots:
    void initTestCase()
    {
        AppStartup::ConfigureSkin();
    }
    // QtTest calls this before each data row too. photoResultFigures appends to the process-wide
    // scan results, so its rows depend on this reset.
    void init()
    {
        ModalGate::clearAnswers();
        ProgramGlobals::reset();
    }
    void cleanup()
    {
        // A leftover answer means that an expected dialog did not appear. If this comparison fails
        // it returns before the clearing below, which is why init() clears the answers as well.
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        ModalGate::clearAnswers();
    }

    void photoResultFigures_data()
    {
        QTest::addColumn<QList<qint64>>("compressible");
        QTest::addColumn<QString>("saving");
        QTest::addColumn<bool>("compressEnabled");
        // The saving is cut to whole bytes per photo before adding: 3, 5 and 10 give 2 + 3 + 7 =
        // 12. Taking 75 % of the sum, 18, would give 13.
        QTest::newRow("75 % per photo, truncated") << QList<qint64>{3, 5, 10} << "12.00Byte" << true;
        QTest::newRow("1-byte photos save nothing") << QList<qint64>{1, 1, 1} << "0.00Byte" << false;
        // 1366 gives 1024.5, cut to 1024, which is still shown in bytes. One byte more gives
        // 1025.25, cut to 1025, and the text changes to KB: the unit switches above 1024, not at
        // it.
        QTest::newRow("1024 bytes") << QList<qint64>{1366} << "1024.00Byte" << true;
        QTest::newRow("1025 bytes") << QList<qint64>{1367} << "1.00KB" << true;
        QTest::newRow("nothing found") << QList<qint64>{} << "0.00Byte" << false;
    }
    void photoResultFigures()
    {
        QFETCH(QList<qint64>, compressible);
        QFETCH(QString, saving);
        QFETCH(bool, compressEnabled);
        ScanResultset& results = CGlobalData::GetInstance()->m_obScanResultset;
        // Each size goes into both lists, because the two buttons differ: photos of 1 byte save
        // nothing and leave compression disabled, yet they can still be exported.
        for (qint64 size : compressible) {
            results.obLCompressPhotos << file(QStringLiteral("/DCIM/IMG.JPG"), size);
            results.obLPhotos << photo(QStringLiteral("IMG.JPG"), 0, quint64(size));
        }
        ImageCompressionScanReslut page;
        page.InitResult();
        QCOMPARE(text(&page, "label_compress_size"),
                 QStringLiteral("<font color = '#f7961f'>%1</font> space can be saved by lossless photo compression.")
                     .arg(saving));
        QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("pushButton_compress"))->isEnabled(), compressEnabled);
        // The export line counts the whole size: enabled whenever photos were found.
        QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("pushButton_export"))->isEnabled(), !compressible.isEmpty());
    }

    void dayKeysFollowTheLocalDay_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<qint64>("time");
        QTest::addColumn<QString>("day");
        // Times count from 2001-01-01 00:00 UTC, so zero is the first second of that day. New York
        // is then still at 19:00 on the day before.
        QTest::newRow("start of 2001 in UTC") << QByteArray("UTC") << qint64(0) << "2001-01-01";
        QTest::newRow("west of UTC") << QByteArray("America/New_York") << qint64(0) << "2000-12-31";
        // 54000 seconds are 15 hours; with Tokyo 9 hours ahead that is exactly midnight, the first
        // moment of the next day.
        QTest::newRow("east of UTC") << QByteArray("Asia/Tokyo") << qint64(54000) << "2001-01-02";
        // 66600 seconds are 18.5 hours, and with the 5.5 hours of this zone they reach midnight.
        // One second less is still 23:59:59 on the first.
        QTest::newRow("half-hour zone") << QByteArray("Asia/Kolkata") << qint64(66600 - 1) << "2001-01-01";
        QTest::newRow("half-hour zone, next day") << QByteArray("Asia/Kolkata") << qint64(66600) << "2001-01-02";
        // The low 32 bits of 2 to the power of 32 are zero, so the day is the same as for time 0.
        QTest::newRow("only the low 32 bits count") << QByteArray("UTC") << (qint64(1) << 32) << "2001-01-01";
    }
    void dayKeysFollowTheLocalDay()
    {
        QFETCH(QByteArray, zone);
        QFETCH(qint64, time);
        QFETCH(QString, day);
        // Has to stand before the first day key is computed, and lasts to the end of the function,
        // so both ways of making the key see the same zone.
        TimeZone local(zone);
        QCOMPARE(ImageExportBrowseView::DayKey(time), day);
        // The browser's one-pass grouping gives the same key.
        QList<PHOTO_INFO> photos{photo(QStringLiteral("a.JPG"), time, 10)};
        // Declared after the list it points to, so it is destroyed first. InitComboBox writes the
        // day into the caller's records, which is where it is read back.
        ImageExportBrowseView page;
        page.setExportBrowseData(&photos);
        page.InitComboBox();
        QCOMPARE(photos.first().strDate, day);
    }

    void browserGroupsByDayAndPicksEveryPhotoOnEachFill()
    {
        TimeZone local("UTC");
        // Seconds 100 and 200 fall on 2001-01-01 and three days later is 2001-01-04, so three
        // photos make two days. The two of the same day are not neighbours in the list, so
        // grouping cannot rely on its order.
        QList<PHOTO_INFO> photos{photo(QStringLiteral("a.JPG"), 100, 1024), photo(QStringLiteral("b.JPG"), 86400 * 3, 512),
                                 photo(QStringLiteral("c.JPG"), 200, 512)};
        ImageExportBrowseView page;
        page.resize(906, 696);
        page.setExportBrowseData(&photos);
        page.InitComboBox();
        page.initData();
        auto* combo = page.findChild<QComboBox*>(QStringLiteral("comboBox"));
        QCOMPARE(combo->count(), 2);
        // Days run from the newest to the oldest, not in the order of the list.
        QCOMPARE(combo->itemText(0), QStringLiteral("2001-01-04"));
        QCOMPARE(combo->itemText(1), QStringLiteral("2001-01-01"));
        QCOMPARE(text(&page, "label_checkCount"), QStringLiteral("3"));
        // 1024 + 512 + 512 = 2048 bytes.
        QCOMPARE(text(&page, "label_allExpectSize"), QStringLiteral("2.00KB"));
        auto* grid = page.findChild<ImageListGraphicsView*>();
        // initData fills the grid although this page is not shown; Refill, used in the next test,
        // waits for the page to be shown.
        QCOMPARE(grid->groups().size(), 2);
        auto* selectAll = page.findChild<QCheckBox*>(QStringLiteral("checkBox_selectAll"));
        QCOMPARE(selectAll->checkState(), Qt::Checked);

        // Unpicking every photo disables both actions and greys their captions.
        selectAll->click();
        QCOMPARE(selectAll->checkState(), Qt::Unchecked);
        QCOMPARE(text(&page, "label_checkCount"), QStringLiteral("0"));
        for (const char* name : {"pushButton_exportOnly", "pushButton_start"}) {
            auto* button = page.findChild<QPushButton*>(QLatin1String(name));
            QVERIFY(!button->isEnabled());
            QCOMPARE(button->styleSheet(), QStringLiteral("QPushButton{color:#999999;}"));
        }
        // The picks are kept in the caller's records, so unpicking in the page has to reach this
        // list.
        for (const PHOTO_INFO& info : photos)
            QVERIFY(!info.bIsChecked);
        // A combo index outside the days does nothing.
        QMetaObject::invokeMethod(&page, "slotComboBox", Q_ARG(int, 7));

        // A new fill picks everything again.
        page.InitComboBox();
        page.initData();
        QCOMPARE(text(&page, "label_checkCount"), QStringLiteral("3"));
        QCOMPARE(selectAll->checkState(), Qt::Checked);
        for (const PHOTO_INFO& info : photos)
            QVERIFY(info.bIsChecked);

        // The list emptied: the grid holds nothing that points into it.
        photos.clear();
        // The refill has to follow the change at once, before events are handled, because the old
        // tiles refer to records that are gone.
        page.InitComboBox();
        page.initData();
        QVERIFY(grid->groups().isEmpty());
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("pushButton_start"))->isEnabled());
    }

    // The end of a scan fills the browser's combo and figures at once and
    // its grid only when the page is shown; a fill while it is shown is
    // built at once.
    void browserGridIsBuiltWhenThePageIsShown()
    {
        TimeZone local("UTC");
        QList<PHOTO_INFO> photos{photo(QStringLiteral("a.JPG"), 100, 1024), photo(QStringLiteral("b.JPG"), 86400 * 3, 512)};
        QWidget window;
        auto* page = new ImageExportBrowseView(&window);
        page->resize(906, 696);
        // A child is shown along with its parent unless it was hidden explicitly, so without this
        // window.show() would already build the grid.
        page->hide();
        window.show();
        auto* grid = page->findChild<ImageListGraphicsView*>();
        // Stands in for a count of fills: the signal comes once when the grid is built.
        QSignalSpy filled(grid, &ImageListGraphicsView::selectionChanged);
        page->setExportBrowseData(&photos);
        page->InitComboBox();
        page->Refill();
        QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("comboBox"))->count(), 2);
        QCOMPARE(text(page, "label_checkCount"), QStringLiteral("2"));
        QVERIFY(grid->groups().isEmpty());
        QCOMPARE(filled.count(), 0);
        page->show();
        // Checked without running the event loop, so the build has to happen within show() itself.
        QCOMPARE(grid->groups().size(), 2);
        QCOMPARE(filled.count(), 1);
        // Shown again: nothing is built twice.
        page->hide();
        page->show();
        QCOMPARE(filled.count(), 1);

        // While shown a refill is built at once.
        photos.append(photo(QStringLiteral("c.JPG"), 86400 * 9, 512));
        page->InitComboBox();
        page->Refill();
        // The new photo lies nine days after the first, on 2001-01-10, and adds a third day.
        QCOMPARE(grid->groups().size(), 3);
        // Hidden, a refill leaves no tile pointing into the changed list.
        page->hide();
        photos.removeFirst();
        page->InitComboBox();
        page->Refill();
        QVERIFY(grid->groups().isEmpty());
        page->show();
        // With the first photo gone two days remain; showing the page makes up for the refill it
        // skipped while hidden.
        QCOMPARE(grid->groups().size(), 2);
    }

    // A large file's copy is looked at when its row is first shown, not
    // when the scan's list is set.
    void largeFileThumbnailIsFoundWhenItsRowIsShown()
    {
        QTemporaryDir dir;
        ScanResultInfo clip = file(QStringLiteral("/a/Clip.MOV"), 7000000);
        // The path is set but no file exists there yet. It is written only after the list is in
        // the page, so a lookup made while setting the list would miss it.
        clip.strLocalPath = dir.filePath(QStringLiteral("clip.png"));
        QList<ScanResultInfo> files{clip};
        LargeFilesCleanView page;
        page.SetLargeFilesList(&files);
        page.initCheckBox();
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(clip.strLocalPath));
        // Asking the model for the thumbnail is enough to trigger the lookup; the page need not be
        // shown.
        QCOMPARE(table(page)->model()->index(0, 1).data(Qt::UserRole).toString(), clip.strLocalPath);
        // Found once: the row keeps it.
        QVERIFY(QFile::remove(clip.strLocalPath));
        // A second lookup would fail now that the file is deleted, so the same answer proves that
        // the first result was kept.
        QCOMPARE(table(page)->model()->index(0, 1).data(Qt::UserRole).toString(), clip.strLocalPath);
    }

    // A long list makes rows only where the table is looked at: none while
    // the page is hidden, a screenful once it shows, the last ones after a
    // jump to the end. The header's tick reaches every record, and a row
    // made after it shows the tick.
    void largeFileRowsAreMadeNearTheView()
    {
        QList<ScanResultInfo> files;
        // Sizes from 3000000 upwards are far above 0.00 MB, so the default filter hides none of
        // the 2000 rows.
        for (int i = 0; i < 2000; ++i)
            files << file(QStringLiteral("/a/f%1.MOV").arg(i), 3000000 + i);
        LargeFilesCleanView page;
        // Sized before it is shown, as the height decides how many rows a screenful is.
        page.resize(863, 610);
        page.SetLargeFilesList(&files);
        page.initCheckBox();
        QTableView* view = table(page);
        auto* model = qobject_cast<KVCustomWidget*>(view->model());
        QVERIFY(model);
        QCOMPARE(model->rowCount(), files.size());
        // The model has a slot for each row and leaves it null until the row is made, so the
        // entries that are not null are the rows built so far.
        const auto made = [model] {
            const QVector<KVCustomModelItem*>& rows = model->ModelItems();
            return int(std::count_if(rows.cbegin(), rows.cend(), [](KVCustomModelItem* row) { return row; }));
        };
        QCOMPARE(made(), 0);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY(model->MadeItem(0));
        // A loose limit, as the exact number depends on the row height; what matters is that it
        // stays far from 2000.
        QVERIFY2(made() < 100, qPrintable(QString::number(made())));
        view->scrollToBottom();
        QTRY_VERIFY(model->MadeItem(files.size() - 1));
        // Both screenfuls fit below 200. Building the rows passed over by the jump would come to
        // about 2000.
        QVERIFY2(made() < 200, qPrintable(QString::number(made())));

        auto* head = view->findChild<QCheckBox*>();
        head->click();
        QCOMPARE(head->checkState(), Qt::Checked);
        QVERIFY(std::all_of(files.cbegin(), files.cend(), [](const ScanResultInfo& f) { return f.bIsChecked; }));
        // The tick column answers with the check state as a number: 2 is Qt::Checked and 0 is
        // unchecked.
        QCOMPARE(model->index(files.size() - 1, 0).data(Qt::UserRole).toInt(), 2);
        // Has to be asked before the data is read, since reading the data may itself make the row.
        QVERIFY(!model->MadeItem(1000));
        QCOMPARE(model->index(1000, 0).data(Qt::UserRole).toInt(), 2);
        // One row unticked by its box: the rest stay ticked.
        clickBox(page, files.size() - 1);
        QVERIFY(!files.last().bIsChecked);
        QCOMPARE(head->checkState(), Qt::PartiallyChecked);
        QCOMPARE(int(std::count_if(files.cbegin(), files.cend(), [](const ScanResultInfo& f) { return f.bIsChecked; })),
                 files.size() - 1);
    }

    void exportPercent_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("reports");
        QTest::addColumn<QStringList>("shown");
        // Percentages are cut, not rounded, and stop at 99: 1 of 3 is 33.3 and gives 33, 2 of 3
        // gives 66, and 3 of 3 would be 100 but shows 99.
        QTest::newRow("3 files") << 3 << QList<int>{1, 2, 3} << QStringList{"33%", "66%", "99%"};
        // 1 of 150 is 0.67 and is cut to 0; 100 of 150 is 66.67 and gives 66.
        QTest::newRow("150 files") << 150 << QList<int>{1, 100, 150} << QStringList{"0%", "66%", "99%"};
        // A total of zero must not be divided by; the page stays at 0%.
        QTest::newRow("no file count") << 0 << QList<int>{1, 2} << QStringList{"0%", "0%"};
    }
    void exportPercent()
    {
        QFETCH(int, total);
        QFETCH(QList<int>, reports);
        QFETCH(QStringList, shown);
        LargeFilesProcessView page(nullptr, ePageLargeFileExporting);
        page.SetInitProgressBar();
        page.SetTotalExport(total);
        // The label is looked up inside the progress bar, because its plain name could also match
        // a label elsewhere on the page.
        auto* percent = page.findChild<KVProgressBarGif*>()->findChild<QLabel*>(QStringLiteral("label"));
        // The bar starts at 1%, so a first report from a long export can bring it down to 0%.
        QCOMPARE(percent->text(), QStringLiteral("1%"));
        QStringList seen;
        for (int report : reports) {
            page.SetLargeFileView(report);
            seen << percent->text();
        }
        QCOMPARE(seen, shown);
    }

    void tableModelAnswers()
    {
        OpenModel model;
        // SetRows takes a row count and a function that fills one item; the values given here are
        // what the columns have to answer with.
        model.SetRows(1, [](int, KVCustomModelItem& item) {
            item.createModelItem(true, QStringLiteral("/tmp/t.png"), QStringLiteral("Clip.MP4"), QStringLiteral(".MP4"),
                                 QStringLiteral("1.00MB"), 0, true);
        });
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.columnCount(), 5);
        // Tick and thumbnail are given under UserRole, for the delegate to draw, while the three
        // text columns answer to the display and edit roles.
        QCOMPARE(model.data(model.index(0, 0), Qt::UserRole), QVariant(2));
        QCOMPARE(model.data(model.index(0, 1), Qt::UserRole), QVariant(QStringLiteral("/tmp/t.png")));
        QCOMPARE(model.data(model.index(0, 2)), QVariant(QStringLiteral("Clip.MP4")));
        QCOMPARE(model.data(model.index(0, 3), Qt::EditRole), QVariant(QStringLiteral(".MP4")));
        QCOMPARE(model.data(model.index(0, 4)), QVariant(QStringLiteral("1.00MB")));
        // The roles do not mix: the tick column has no text to display, and a text column has
        // nothing under UserRole.
        QVERIFY(!model.data(model.index(0, 0)).isValid());
        QVERIFY(!model.data(model.index(0, 2), Qt::UserRole).isValid());
        QCOMPARE(model.data(model.index(0, 3), Qt::TextAlignmentRole), QVariant(int(Qt::AlignCenter)));
        // One past the last row, which index() may refuse to make; the model has to check the
        // range itself.
        QVERIFY(!model.data(model.at(1, 2)).isValid());
        QCOMPARE(model.flags(model.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // Row headers count from 1. A column past the last gets an empty string, not an invalid
        // value.
        QCOMPARE(model.headerData(0, Qt::Vertical), QVariant(1));
        QCOMPARE(model.headerData(2, Qt::Horizontal), QVariant(QStringLiteral("Name")));
        QCOMPARE(model.headerData(5, Qt::Horizontal), QVariant(QString()));

        // The value data gives for a ticked row (2) unticks it; only 1 ticks.
        QVERIFY(model.setData(model.index(0, 0), model.data(model.index(0, 0), Qt::UserRole), Qt::UserRole));
        QCOMPARE(model.data(model.index(0, 0), Qt::UserRole), QVariant(0));
        // true converts to the integer 1, the value that ticks; the row then reports 2 again, so
        // what is written and what is read differ.
        QVERIFY(model.setData(model.index(0, 0), QVariant(true), Qt::UserRole));
        QCOMPARE(model.data(model.index(0, 0), Qt::UserRole), QVariant(2));
        // Refused in turn for the wrong column, the wrong role and a row out of range.
        QVERIFY(!model.setData(model.index(0, 1), 1, Qt::UserRole));
        QVERIFY(!model.setData(model.index(0, 0), 1, Qt::EditRole));
        QVERIFY(!model.setData(model.at(1, 0), 1, Qt::UserRole));
    }

    void delegateTogglesOnAPressInTheBox_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("toggled");
        // Offsets are measured from the corner of a cell 48 wide and 50 high: (30, 22) and (39,
        // 31) lie in the box, (10, 22) lies to its left.
        QTest::newRow("left press in the box") << int(QEvent::MouseButtonPress) << int(Qt::LeftButton) << QPoint(30, 22) << 0 << true;
        QTest::newRow("right press in the box") << int(QEvent::MouseButtonPress) << int(Qt::RightButton) << QPoint(39, 31) << 0 << true;
        QTest::newRow("press beside the box") << int(QEvent::MouseButtonPress) << int(Qt::LeftButton) << QPoint(10, 22) << 0 << false;
        // Qt sends an ordinary press before the double-click event, so ignoring the latter makes a
        // double click toggle the box once.
        QTest::newRow("double click") << int(QEvent::MouseButtonDblClick) << int(Qt::LeftButton) << QPoint(30, 22) << 0 << false;
        QTest::newRow("other column") << int(QEvent::MouseButtonPress) << int(Qt::LeftButton) << QPoint(30, 22) << 1 << false;
    }
    void delegateTogglesOnAPressInTheBox()
    {
        QFETCH(int, type);
        QFETCH(int, button);
        QFETCH(QPoint, offset);
        QFETCH(int, column);
        QFETCH(bool, toggled);
        KVCustomWidget model;
        // The function leaves the item as it is, so the row starts unticked and 0 below means that
        // nothing happened.
        model.SetRows(1, [](int, KVCustomModelItem&) {});
        CheckBoxDelegate delegate;
        QStyleOptionViewItem option;
        // The cell starts at y = 50, so a delegate that took the position as relative to the cell
        // would miss the box.
        option.rect = QRect(0, 50, 48, 50);
        QMouseEvent event(QEvent::Type(type), QPointF(option.rect.topLeft() + offset), Qt::MouseButton(button),
                          Qt::MouseButtons(button), Qt::NoModifier);
        delegate.editorEvent(&event, &model, option, model.index(0, column));
        // Column 0 is read even when the press was in column 1, which reveals a tick changed from
        // the wrong column.
        QCOMPARE(model.data(model.index(0, 0), Qt::UserRole).toInt(), toggled ? 2 : 0);
    }

    // Thumbnails are decoded off the paint path within the picture budget:
    // the paint that meets a file draws nothing, the decoded thumbnail is
    // drawn after thumbnailReady, and a picture over the budget never is.
    void delegateDecodesThumbnailsOffThePaintPath()
    {
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("photo.png"));
        QImage red(64, 64, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(photo));
        const QString huge = dir.filePath(QStringLiteral("huge.png"));
        // 9000 by 9000 is 81 million pixels, far more than a thumbnail is worth decoding.
        QVERIFY(GeneratedPicture::writePng(huge, 9000, 9000));
        // A plain model will do, because the delegate needs no more than a path under UserRole in
        // column 1.
        QStandardItemModel model(2, 2);
        model.setData(model.index(0, 1), photo, Qt::UserRole);
        model.setData(model.index(1, 1), huge, Qt::UserRole);
        CheckBoxDelegate delegate;
        QSignalSpy ready(&delegate, &CheckBoxDelegate::thumbnailReady);
        // Paints one cell on a white canvas and gives back its centre pixel: white means that
        // nothing was drawn there. The painter is ended before the pixel is read, so the drawing
        // is complete.
        const auto paint = [&](int row) {
            QImage canvas(100, 50, QImage::Format_RGB32);
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 100, 50);
            delegate.paint(&painter, option, model.index(row, 1));
            painter.end();
            return canvas.pixel(50, 25);
        };
        const QRgb white = qRgb(255, 255, 255);
        QCOMPARE(paint(0), white);
        QCOMPARE(paint(1), white);
        // Row 0 is painted again before events are handled. It is still blank, and this second
        // request must not start another decoding.
        QCOMPARE(paint(0), white);
        // Two signals for two files: thumbnailReady also comes for the picture that is refused, so
        // a waiting view learns about both outcomes.
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, 60000);
        QCOMPARE(paint(0), qRgb(255, 0, 0));
        QCOMPARE(paint(1), white);
        // Each file was decoded once.
        QCoreApplication::processEvents();
        // The paints after the signals must not have asked again, neither for the finished
        // thumbnail nor for the refused picture; signals already queued are delivered first.
        QCOMPARE(ready.count(), 2);
    }

    void largeFileFilter()
    {
        // Sizes are compared in MB rounded to two decimals: 5242 bytes are 0.00499 MB and become
        // 0.00, while 5243 are just over 0.005 and become 0.01.
        QList<ScanResultInfo> files{file(QStringLiteral("/a/small.bin"), 5242), file(QStringLiteral("/a/edge.bin"), 5243),
                                    file(QStringLiteral("/a/Clip.MP"), 1048576), file(QStringLiteral("/a/Song.m4a"), 1058000),
                                    file(QStringLiteral("/a/NODOT"), 2000000), file(QStringLiteral("/a/empty.txt"), 0)};
        LargeFilesCleanView page;
        page.resize(863, 610);
        page.SetLargeFilesList(&files);
        page.initCheckBox();
        // Empty threshold: above 0.00 MB only.
        QCOMPARE(shownNames(page), (QStringList{"edge.bin", "Clip.MP", "Song.m4a", "NODOT"}));
        // Sizes of 0 add no type; a path without "." is its own type.
        auto* combo = page.findChild<QComboBox*>(QStringLiteral("comboBox"));
        QStringList types;
        for (int i = 0; i < combo->count(); ++i)
            types << combo->itemText(i);
        // Types are in capitals, sorted and listed once, after "All". The two .bin files share an
        // entry, and empty.txt adds none.
        QCOMPARE(types, (QStringList{"All", ".BIN", ".M4A", ".MP", "/A/NODOT"}));
        // Rows equal to the threshold are hidden: 1.00 MB is not above 1.
        search(page, QStringLiteral("All"), QStringLiteral("1"));
        // 1058000 bytes are 1.009 MB, rounded to 1.01, so Song.m4a passes, while Clip.MP at
        // exactly 1048576 bytes does not.
        QCOMPARE(shownNames(page), (QStringList{"Song.m4a", "NODOT"}));
        // The icons by type: ".MP" is found among the video types.
        QTableView* view = table(page);
        const QString images = gSkin.GetImagePath();
        // Row 2 is Clip.MP although the filter hides it, since rows keep their list positions. The
        // .bin row has no icon, and its path is empty.
        QCOMPARE(view->model()->index(2, 1).data(Qt::UserRole).toString(), images + QStringLiteral("large_files_video_def.png"));
        QCOMPARE(view->model()->index(3, 1).data(Qt::UserRole).toString(), images + QStringLiteral("large_files_music_def.png"));
        QCOMPARE(view->model()->index(0, 1).data(Qt::UserRole).toString(), QString());
        QCOMPARE(view->model()->index(4, 3).data().toString(), QStringLiteral("/A/NODOT"));
        // A local copy that reads as a picture is the thumbnail.
        QTemporaryDir dir;
        QImage(8, 8, QImage::Format_RGB32).save(dir.path() + QStringLiteral("/t.png"));
        // The phone's file is a .bin without an icon of its own, so the path returned can come
        // only from the local copy.
        ScanResultInfo withCopy = files.at(0);
        withCopy.strLocalPath = dir.path() + QStringLiteral("/t.png");
        QCOMPARE(LargeFilesCleanView::ThumbnailOf(withCopy), withCopy.strLocalPath);
        // The threshold field takes 1 to 999999 only.
        auto* threshold = page.findChild<QLineEdit*>(QStringLiteral("lineEdit_size"));
        threshold->clear();
        // Typed keys pass through the field's validator, which setText would bypass. A leading 0
        // is refused, and the seventh digit would make 1234567, above 999999.
        QTest::keyClicks(threshold, QStringLiteral("0"));
        QCOMPARE(threshold->text(), QString());
        QTest::keyClicks(threshold, QStringLiteral("12345678"));
        QCOMPARE(threshold->text(), QStringLiteral("123456"));
    }

    void onlyVisibleTicksAreActedOn()
    {
        QList<ScanResultInfo> files{file(QStringLiteral("/a/Clip.MP4"), 7000000), file(QStringLiteral("/a/Old.MOV"), 3000000)};
        LargeFilesCleanView page;
        page.resize(863, 610);
        // Shown before the clicks, because clickBox needs rows that have been laid out.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.SetLargeFilesList(&files);
        page.initCheckBox();
        auto* next = page.findChild<QPushButton*>(QStringLiteral("PushButtonNext"));
        QVERIFY(!next->isEnabled());
        // Tick the ".MOV" row, then filter on ".MP4": the tick stays, hidden.
        search(page, QStringLiteral(".MOV"), QString());
        QCOMPARE(shownNames(page), QStringList{"Old.MOV"});
        // Still row 1, although it is the only one shown; the filter does not renumber.
        clickBox(page, 1);
        QVERIFY(files.at(1).bIsChecked);
        QVERIFY(next->isEnabled());
        search(page, QStringLiteral(".MP4"), QString());
        QCOMPARE(shownNames(page), QStringList{"Clip.MP4"});
        QVERIFY(files.at(1).bIsChecked);
        // The button looks at visible rows alone: a ticked record that is filtered out does not
        // enable it.
        QVERIFY(!next->isEnabled());
        clickBox(page, 0);
        QVERIFY(files.at(0).bIsChecked);
        auto* head = table(page)->findChild<QCheckBox*>();
        QCOMPARE(head->checkState(), Qt::Checked);

        // Back Up & Delete: the hidden ".MOV" loses its tick. Without a
        // device nothing is posted: the page stays and says why.
        QTemporaryDir folder;
        // The answers have to be queued before the click, because the dialogs open inside it and
        // would otherwise wait for a user. First the folder is chosen, then the message is
        // confirmed.
        ModalGate::enqueueDirectory(folder.path());
        SeenMessageBox seen;
        answerMessageBox(1, &seen);
        QSignalSpy deleting(&page, &LargeFilesCleanView::onShowNextLargeFilesDeleteView);
        next->click();
        // The hidden tick is dropped even though the action goes no further, while the visible one
        // stays for another try.
        QVERIFY(!files.at(1).bIsChecked);
        QVERIFY(files.at(0).bIsChecked);
        QCOMPARE(deleting.count(), 0);
        QCOMPARE(seen.text, QStringLiteral("The device is not connected. Please connect it and try it again."));
        // The chosen folder is remembered despite the missing device, with a slash added at its
        // end.
        QCOMPARE(gSkin.GetBackupPath(), folder.path() + QLatin1Char('/'));
    }

    void checkBoxCellReportsItsPosition()
    {
        LargeFilesCleanCheckBox cell;
        QSignalSpy clicked(&cell, &LargeFilesCleanCheckBox::clickedTable);
        // A new cell is already unticked, so this changes nothing and sends no signal; only a real
        // change is reported.
        cell.setCheckBoxState(false);
        QCOMPARE(clicked.count(), 0);
        cell.setCheckBoxState(true);
        QCOMPARE(clicked.count(), 1);
        // Until a position is given the cell reports row 0, column 0.
        QCOMPARE(clicked.first(), (QList<QVariant>{0, 0}));
        // Setting the position sends nothing by itself; it is used by the next change of state.
        cell.setCheckBoxCurrentRowColumn(4, 0);
        cell.setCheckBoxState(false);
        QCOMPARE(clicked.last(), (QList<QVariant>{4, 0}));
        QCOMPARE(cell.getCheckBoxState(), Qt::Unchecked);
    }
};

// The moc output needs the complete class, so it is included at the end of this source file.
TIDRA_TEST_MAIN(TestOneClickFilePages)
#include "tst_oneclickfilepages.moc"
