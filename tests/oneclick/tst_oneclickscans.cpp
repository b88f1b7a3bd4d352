// 1-Click Free Up Space scans through the real main window against the
// simulated driver: quick scan and its result, and the category scans.

#include "AppStartup.h"
#include "CGlobalData.h"
#include "CommonTools.h"
#include "Delays.h"
#include "DriverTrace.h"
#include "KVStyleScanProcessView.h"
#include "KVStyleTableWidget.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "OneClickData.h"
#include "OneClickScanTest.h"
#include "OneClickTestTools.h"
#include "OneKeyCleanResultView.h"
#include "OneKeyCleanView.h"
#include "OneKeyClearPageIndex.h"
#include "OneScanResultSubWidget.h"

#include <QLabel>
#include <QTableView>

using namespace OneClickTest;
using namespace OneClickData;

// Drives the real main window through 1-Click scans against a simulated phone, whose contents each
// test sets before the window opens. A test clicks a button on the home page, waits for the result
// page to become current, then compares rows, labels and page order with sums of the sizes placed
// on the phone. Where a scan page has to be seen mid-run, the simulated driver is held at a find
// and released afterwards, so hold, click, wait and release must stay in that order. The global
// g_bIsOneKeyScan is shared by the whole process, so tests that check it first set it to the
// opposite value.
class TestOneClickScans : public OneClickScanTest
{
    Q_OBJECT

private slots:
    void quickScanShowsWhatEachCategoryFrees_data()
    {
        QTest::addColumn<quint64>("crashLogs");
        QTest::addColumn<quint64>("crashCounted");
        // The two rows sit on either side of the limit: 5 * 1024 * 1024 = 5242880 bytes of crash
        // logs count in full, while one byte less counts as nothing.
        QTest::newRow("crash logs under 5 MiB") << quint64(5242879) << quint64(0);
        QTest::newRow("crash logs of 5 MiB") << quint64(5242880) << quint64(5242880);
    }
    void quickScanShowsWhatEachCategoryFrees()
    {
        QFETCH(quint64, crashLogs);
        QFETCH(quint64, crashCounted);
        openWindow(m_window, phone(data(crashLogs)));
        shoot(m_window.get(), QStringLiteral("page0_home"));
        QList<int> pages;
        QObject guard;
        // guard is the connection's context object. It is declared after pages, so it is destroyed
        // first and the lambda can't write to a list that is already gone.
        connect(oneClick()->findChild<QStackedWidget*>(), &QStackedWidget::currentChanged, &guard,
                [&pages](int index) { pages << index; });
        // The scan page is pictured while the driver waits after a find.
        KvDriverTesting::holdAfter("^OnStateChange dev0 Scan \\w+ 17 ");
        // The hold is armed before the click, because a find reported before it was set would not
        // stop the driver.
        clickHome("pushButton");
        QCOMPARE(current(), int(ePageQuickScan));
        QVERIFY(!tabsEnabled(m_window.get()));
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 Scan ")));
        QCOMPARE(current(), int(ePageQuickScan));
        shoot(m_window.get(), QStringLiteral("page1_quick_scan"));
        // The result page is awaited only after the release, since the held scan has to run on to
        // its end first.
        KvDriverTesting::release();
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageQuickScanResult), 20000);
        // The exact list also rules out a detour: any other page shown in between, even briefly,
        // would add an entry.
        QCOMPARE(pages, (QList<int>{ePageQuickScan, ePageQuickScanResult}));
        QVERIFY(tabsEnabled(m_window.get()));
        QVERIFY(g_bIsOneKeyScan);

        // Only the counted part of the crash logs goes in, so the first data row adds 0 here
        // although the phone holds 5242879 bytes of them.
        const quint64 junk = kUserStorage + kPhotoCaches + kDownloadTemp + kItunes + crashCounted;
        const quint64 temp = tempEstimate();
        QCOMPARE(row("widgetJunkClean")->getSize(), junk);
        QCOMPARE(row("widgetCacheClean")->getSize(), temp);
        QCOMPARE(row("widgetImage")->getSize(), kPhotos);
        QCOMPARE(row("widgetLargeFiles")->getSize(), kLarge);
        QCOMPARE(row("widgetAppManager")->getSize(), kApps);
        // The headline is the sum of the five rows above, formatted once from the bytes; adding
        // sizes already rounded for display could differ in the last digit.
        QCOMPARE(resultLabel("label"), CommonTools::GetSizeText(junk + temp + kPhotos + kLarge + kApps, 2));
        // The running figure the scan page ended on adds the same things.
        QCOMPARE(pageAt<KVStyleScanProcessView>(ePageQuickScan)->FoundSize(), junk + temp + kPhotos + kLarge + kApps);
        QCOMPARE(row("widgetJunkClean")->findChild<QLabel*>(QStringLiteral("label"))->text(),
                 CommonTools::GetSizeText(junk, 2));
        QCOMPARE(resultLabel("labelFreeSize_2"), QStringLiteral("0.00Byte"));
        QVERIFY(oneClick()->isShowResult());
        shoot(m_window.get(), QStringLiteral("page2_quick_result"));

        // Each row opens its category from the result, and the way back leads here.
        const struct
        {
            const char* row;
            int page;
        } rows[] = {{"widgetJunkClean", ePageJunkResult},
                    {"widgetImage", ePagePhotoResult},
                    {"widgetLargeFiles", ePageLargeFileList},
                    {"widgetAppManager", ePageAppList}};
        for (const auto& entry : rows) {
            // The quick scan has already left the flag true. Clearing it on each pass makes the
            // check below show that this row's click set it.
            g_bIsOneKeyScan = false;
            row(entry.row)->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
            QCOMPARE(current(), entry.page);
            QVERIFY(g_bIsOneKeyScan);
            // Going back by hand puts the result page up again for the next row, and it also adds
            // entries to pages, which is why the list is cleared before the rescan.
            oneClick()->SwitchPage(ePageQuickScanResult);
        }

        // Rescan runs a new quick scan to the result again.
        pages.clear();
        pageAt<OneKeyCleanResultView>(ePageQuickScanResult)->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
        QCOMPARE(current(), int(ePageQuickScan));
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageQuickScanResult), 20000);
        QCOMPARE(pages, (QList<int>{ePageQuickScan, ePageQuickScanResult}));
        // The same figure as after the first scan shows that a rescan replaces the earlier finds;
        // adding to them would double it.
        QCOMPARE(row("widgetJunkClean")->getSize(), junk);
    }

    // Device arrival builds the home page alone; a page is built the first
    // time it shows, and then shows what the scans before it found.
    void pagesAreBuiltWhenFirstShown()
    {
        openWindow(m_window, phone(data(100)));
        // Walks the page indexes upwards, so the list comes out in index order, whatever order the
        // pages were built in.
        auto built = [this] {
            QList<int> pages;
            for (int index = 0; index < ePageCount; ++index) {
                if (oneClick()->BuiltPage(index))
                    pages << index;
            }
            return pages;
        };
        QCOMPARE(built(), QList<int>{ePageHome});
        clickHome("pushButton");
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageQuickScanResult), 20000);
        QCOMPARE(built(), (QList<int>{ePageHome, ePageQuickScan, ePageQuickScanResult}));

        // Gives the page's widget only if the click really led there, and null otherwise, so the
        // QVERIFY after each call stops the test before a wrong page is read.
        auto open = [this](const char* name, int page) {
            row(name)->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
            return current() == page ? oneClick()->Page(page) : nullptr;
        };
        QWidget* junk = open("widgetJunkClean", ePageJunkResult);
        QVERIFY(junk);
        // The 100 bytes of crash logs are missing from this sum because they are below the 5 MiB
        // limit.
        QCOMPARE(label(junk, "label_clean_size"),
                 CommonTools::GetSizeText(kUserStorage + kPhotoCaches + kDownloadTemp + kItunes, 2));
        oneClick()->SwitchPage(ePageQuickScanResult);
        QWidget* apps = open("widgetAppManager", ePageAppList);
        QVERIFY(apps);
        QCOMPARE(apps->findChild<KVStyleTableWidget*>(QStringLiteral("tableWidget"))->rowCount(), 2);
        oneClick()->SwitchPage(ePageQuickScanResult);
        QWidget* large = open("widgetLargeFiles", ePageLargeFileList);
        QVERIFY(large);
        QCOMPARE(large->findChild<QTableView*>(QStringLiteral("tableView"))->model()->rowCount(), 1);
        oneClick()->SwitchPage(ePageQuickScanResult);
        // The app list was opened before the large files but is listed after them, as built()
        // sorts by index. No photo page appears, because the photo row was never clicked.
        QCOMPARE(built(), (QList<int>{ePageHome, ePageQuickScan, ePageQuickScanResult, ePageJunkResult,
                                      ePageLargeFileList, ePageAppList}));
    }

    void categoryScansLandOnTheirPages_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("scanPage");
        QTest::addColumn<bool>("largeFiles");
        QTest::addColumn<int>("resultPage");
        QTest::newRow("junk files") << QByteArray("pushButton_Junk") << int(ePageJunkScan) << true << int(ePageJunkResult);
        QTest::newRow("photos") << QByteArray("pushButton_Photos") << int(ePagePhotoScan) << true << int(ePagePhotoResult);
        QTest::newRow("large files") << QByteArray("pushButton_Large") << int(ePageLargeFileScan) << true
                                     << int(ePageLargeFileList);
        // Same button and scan page as the row before; only the phone's contents differ, and they
        // alone decide which page the scan ends on.
        QTest::newRow("no large file") << QByteArray("pushButton_Large") << int(ePageLargeFileScan) << false
                                       << int(ePageNoLargeFile);
        QTest::newRow("apps") << QByteArray("pushButton_Apps") << int(ePageAppScan) << true << int(ePageAppList);
    }
    void categoryScansLandOnTheirPages()
    {
        QFETCH(QByteArray, button);
        QFETCH(int, scanPage);
        QFETCH(bool, largeFiles);
        QFETCH(int, resultPage);
        openWindow(m_window, phone(data(100, "{\"itemMs\": 0}", largeFiles)));
        // Starts from the opposite value, so the check after the click shows that a category scan
        // clears the flag.
        g_bIsOneKeyScan = true;
        // The junk scan page is pictured while the driver waits after a find.
        const bool pictured = scanPage == ePageJunkScan;
        // Only the junk row is held. The other rows run straight through, so their scan page is
        // checked right after the click, before the event loop is awaited.
        if (pictured)
            KvDriverTesting::holdAfter("^OnStateChange dev0 Scan \\w+ 17 ");
        clickHome(button.constData());
        QCOMPARE(current(), scanPage);
        QVERIFY(!g_bIsOneKeyScan);
        if (pictured) {
            QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 Scan ")));
            QCOMPARE(current(), scanPage);
            shoot(m_window.get(), QStringLiteral("page3_junk_scan"));
            KvDriverTesting::release();
        }
        QTRY_COMPARE_WITH_TIMEOUT(current(), resultPage, 20000);
        QVERIFY(tabsEnabled(m_window.get()));
    }

    // One size rule on every page: photos of one figure read the same on the
    // quick-scan row, the photo result and the photo browser, above 1 TiB too.
    void sizesReadOneWayOnEveryPage_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("shown");
        // The units are powers of 1024 despite their GB and TB labels: 5368709120 / 1024^3 is
        // 5.00, and 1500000000000 / 1024^4 is about 1.364, shown as 1.36TB.
        QTest::newRow("5 GiB") << quint64(5368709120ULL) << QStringLiteral("5.00GB");
        QTest::newRow("1.5 TiB") << quint64(1649267441664ULL) << QStringLiteral("1.50TB");
        QTest::newRow("1.5 TB") << quint64(1500000000000ULL) << QStringLiteral("1.36TB");
    }
    void sizesReadOneWayOnEveryPage()
    {
        QFETCH(quint64, bytes);
        QFETCH(QString, shown);
        QByteArray photos = data(100);
        // The second photo stays at 1000000 bytes and the first takes the rest, so both add up to
        // bytes: for 5 GiB, 5367709120 + 1000000. The search text must match the output of data()
        // exactly, because replace() changes nothing when it finds no match; the size check on the
        // photo row would then fail.
        photos.replace("\"size\": 3000000}, {\"name\": \"IMG_0002.JPG\", \"time\": 600000100, \"size\": 1000000}",
                       "\"size\": " + QByteArray::number(bytes - 1000000) + "}, {\"name\": \"IMG_0002.JPG\", "
                       "\"time\": 600000100, \"size\": 1000000}");
        openWindow(m_window, phone(photos));
        clickHome("pushButton");
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageQuickScanResult), 20000);
        QCOMPARE(row("widgetImage")->getSize(), bytes);
        QCOMPARE(row("widgetImage")->findChild<QLabel*>(QStringLiteral("label"))->text(), shown);
        QCOMPARE(CommonTools::GetSizeText(bytes, 2), shown);
        row("widgetImage")->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        QCOMPARE(current(), int(ePagePhotoResult));
        const QString exportText = label(oneClick()->Page(ePagePhotoResult), "label_export_size");
        // The label holds markup, so the figure is matched together with the brackets around it. A
        // bare search for 5.00GB would also accept 15.00GB.
        QVERIFY2(exportText.contains(QLatin1Char('>') + shown + QLatin1Char('<')), qPrintable(exportText));
        QCOMPARE(label(oneClick()->Page(ePagePhotoBrowse), "label_allExpectSize"), shown);
    }

    void leavingTheTabAsksOnResultPages()
    {
        openWindow(m_window, phone(data(100)));
        clickHome("pushButton_Apps");
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageAppList), 20000);
        QVERIFY(oneClick()->isShowResult());
        SeenMessageBox seen;
        // The answer is queued before the click, because the message box appears while the click
        // is still being handled.
        answerMessageBox(2, &seen);
        tabButtons(m_window.get()).at(1)->click();
        QCOMPARE(seen.text, QStringLiteral("If you leave, the scanning result won't be saved. Are you sure you want to leave?"));
        // Answer 2 keeps the user on the first tab. The second try answers 1, and only then does
        // the index move to 1.
        QCOMPARE(m_window->GetCurrentModelIndex(), 0);
        answerMessageBox(1);
        tabButtons(m_window.get()).at(1)->click();
        QCOMPARE(m_window->GetCurrentModelIndex(), 1);
    }
};

TIDRA_TEST_MAIN(TestOneClickScans)
#include "tst_oneclickscans.moc"
