// Photo compression, photo export and photo back-up-and-delete through the
// real main window against the simulated driver: the pages, the files
// written to the chosen folder and the device's photos and free space.

#include "AppStartup.h"
#include "CController.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "CommonTools.h"
#include "Delays.h"
#include "DriverTrace.h"
#include "ImageCompressionFinshed.h"
#include "ImageCompressionScanReslut.h"
#include "ImageExportBrowseView.h"
#include "ImageGraphicsGroup.h"
#include "ImageGraphicsItem.h"
#include "ImageListGraphicsView.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "OneClickFileTest.h"
#include "OneKeyClearPageIndex.h"
#include "PictureWait.h"
#include "PostWatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace OneClickTest;
using namespace PhotoCleanData;

namespace {
QString sizeText(quint64 bytes)
{
    return CommonTools::GetSizeText(bytes, 2);
}

// The photos of the last scan by name, with their sizes.
QMap<QString, qint64> scannedPhotos()
{
    QMap<QString, qint64> photos;
    for (const PHOTO_INFO& photo : CGlobalData::GetInstance()->m_obScanResultset.obLPhotos)
        photos.insert(photo.strFileName, qint64(photo.llFileSize));
    return photos;
}
} // namespace

class TestOneClickPhotos : public OneClickFileTest
{
    Q_OBJECT

private:
    QList<int> m_pages;
    std::unique_ptr<QObject> m_pageWatch;

    void open(qint64 itemMs, int exportRoom = -1)
    {
        openPhone(itemMs, exportRoom);
        m_pages.clear();
        m_pageWatch.reset(new QObject);
        connect(oneClick()->findChild<QStackedWidget*>(), &QStackedWidget::currentChanged, m_pageWatch.get(),
                [this](int index) { m_pages << index; });
    }
    void scanPhotos()
    {
        oneClick()->SwitchPage(ePageHome);
        clickHome("pushButton_Photos");
        QVERIFY(QTest::qWaitFor([this] { return current() == ePagePhotoResult; }, 20000));
        m_pages.clear();
    }
    ImageListGraphicsView* grid() { return pageAt<QWidget>(ePagePhotoBrowse)->findChild<ImageListGraphicsView*>(); }
    // Leaves exactly the named photos picked in the browser.
    void pick(const QStringList& names)
    {
        for (ImageGraphicsGroup* group : grid()->groups())
            for (ImageGraphicsItem* tile : group->allImages())
                tile->setSelected(names.contains(tile->data()->pPhotoInfo->strFileName));
    }

private slots:
    void compressionKeepsTheOriginalsAndShrinksThePhotos()
    {
        open(30000);
        scanPhotos();
        QCOMPARE(text(ePagePhotoResult, "label_compress_size"),
                 QStringLiteral("<font color = '#f7961f'>%1</font> space can be saved by lossless photo compression.")
                     .arg(sizeText(kCompressSaving)));
        QVERIFY(text(ePagePhotoResult, "label_export_size").contains(sizeText(kAllPhotos)));
        QVERIFY(button(ePagePhotoResult, "pushButton_compress")->isEnabled());
        shoot(m_window.get(), QStringLiteral("page12_photo_result"));

        const qint64 before = freeSpace();
        ModalGate::enqueueDirectory(m_folder->path());
        button(ePagePhotoResult, "pushButton_compress")->click();
        QCOMPARE(gSkin.GetBackupPath(), m_folder->path() + QLatin1Char('/'));
        QCOMPARE(current(), int(ePagePhotoBackup));
        QVERIFY(!tabsEnabled(m_window.get()));
        QVERIFY(QTest::qWaitFor([this] { return current() == ePageCompressDone; }, 20000));
        QCOMPARE(m_pages, (QList<int>{ePagePhotoBackup, ePagePhotoCompressing, ePageCompressDone}));
        // The backup count reads "k-1/n" at the last copy.
        QVERIFY(text(ePagePhotoBackup, "labelInfo").contains(QStringLiteral("2/3")));
        QCOMPARE(text(ePageCompressDone, "label_compression_size"), sizeText(kCompressSaving));
        QCOMPARE(text(ePageCompressDone, "label_row1"), QStringLiteral("Congratulations! Compressed successfully."));
        QVERIFY(tabsEnabled(m_window.get()));
        shootDone(m_window.get(), QStringLiteral("page15_compress_done"));

        // The originals lie in the chosen folder with their sizes.
        QMap<QString, qint64> originals;
        for (const Photo& photo : kPhotos) {
            if (!photo.video)
                originals.insert(QLatin1String(photo.name), qint64(photo.size));
        }
        QCOMPARE(filesIn(keyFolder("/Compress")), originals);
        // The device panel, the device and the record agree to the byte.
        QCOMPARE(shownFreeSpace() - before, qint64(kCompressSaving));
        QCOMPARE(freeSpace() - before, qint64(kCompressSaving));
        QCOMPARE(record("AllCleanSize"), QString::number(kCompressSaving));

        // Before a new scan the photos already show their compressed sizes.
        QMap<QString, qint64> expected;
        quint64 compressedTotal = 0;
        for (const Photo& photo : kPhotos) {
            const quint64 size = photo.video ? photo.size : photo.size - photo.size * 75 / 100;
            expected.insert(QLatin1String(photo.name), qint64(size));
            compressedTotal += size;
        }
        QCOMPARE(scannedPhotos(), expected);
        button(ePageCompressDone, "pushButton_done")->click();
        oneClick()->SwitchPage(ePagePhotoResult);
        QVERIFY(text(ePagePhotoResult, "label_export_size").contains(sizeText(compressedTotal)));
        button(ePagePhotoResult, "pushButton_export")->click();
        QCOMPARE(text(ePagePhotoBrowse, "label_checkSize"), sizeText(compressedTotal));

        // A new scan: the photos at a quarter of their size, nothing left to compress.
        scanPhotos();
        QCOMPARE(scannedPhotos(), expected);
        QVERIFY(CGlobalData::GetInstance()->m_obScanResultset.obLCompressPhotos.isEmpty());
        QVERIFY(text(ePagePhotoResult, "label_compress_size").contains(QStringLiteral("0.00Byte")));
        QVERIFY(!button(ePagePhotoResult, "pushButton_compress")->isEnabled());
    }

    // Only the photos ticked in the scan's list are compressed: an unticked
    // one is neither copied nor shrunk, and the next scan offers it again.
    void compressionLeavesUntickedPhotos()
    {
        open(30000);
        scanPhotos();
        QList<ScanResultInfo>& offered = CGlobalData::GetInstance()->m_obScanResultset.obLCompressPhotos;
        QCOMPARE(offered.size(), 3);
        for (ScanResultInfo& photo : offered)
            photo.bIsChecked = photo.strFileName != QLatin1String("IMG_B.JPG");
        const qint64 before = freeSpace();
        ModalGate::enqueueDirectory(m_folder->path());
        button(ePagePhotoResult, "pushButton_compress")->click();
        QVERIFY(QTest::qWaitFor([this] { return current() == ePageCompressDone; }, 20000));
        QCOMPARE(filesIn(keyFolder("/Compress")),
                 (QMap<QString, qint64>{{"IMG_A.JPG", 4000000}, {"IMG_C.JPG", 1000001}}));
        QCOMPARE(freeSpace() - before, qint64(3000000 + 750000));

        scanPhotos();
        QCOMPARE(scannedPhotos().value(QStringLiteral("IMG_B.JPG")), qint64(2000000));
        QCOMPARE(scannedPhotos().value(QStringLiteral("IMG_A.JPG")), qint64(1000000));
        const QList<ScanResultInfo>& left = CGlobalData::GetInstance()->m_obScanResultset.obLCompressPhotos;
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().strFileName, QStringLiteral("IMG_B.JPG"));
    }

    // The photo under way when Stop comes is compressed all the same: the
    // stopped page and the total count every report of the run.
    void stopWhileCompressingCountsEveryPhotoOfTheRun()
    {
        open(60000);
        scanPhotos();
        const qint64 before = freeSpace();
        ModalGate::enqueueDirectory(m_folder->path());
        QObject watch;
        qulonglong savedAtStop = 0;
        // Stop right after the first photo was compressed.
        connect(oneClick(), &KVOneKeyClearModel::signalExpression, &watch, [&](int count, qulonglong saving) {
            if (count == 1) {
                savedAtStop = saving;
                button(ePagePhotoCompressing, "pushButton")->click();
            }
        });
        button(ePagePhotoResult, "pushButton_compress")->click();
        QVERIFY(QTest::qWaitFor([this] { return current() == ePageCompressStopped; }, 20000));
        QCOMPARE(savedAtStop, qulonglong(kPhotos[0].size * 75 / 100));
        QVERIFY(tabsEnabled(m_window.get()));
        shoot(m_window.get(), QStringLiteral("page16_compress_stopped"));
        // The run's end: the record holds what the device saved, to the byte.
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("ProcessFiles")}));
        QTRY_VERIFY_WITH_TIMEOUT(!record("AllCleanSize").isEmpty(), 20000);
        const qint64 saved = shownFreeSpace() - before;
        QCOMPARE(freeSpace() - before, saved);
        QVERIFY(saved >= qint64(savedAtStop));
        QCOMPARE(record("AllCleanSize"), QString::number(saved));
        QCOMPARE(text(ePageCompressStopped, "label_compression_size"), sizeText(quint64(saved)));
        QCOMPARE(current(), int(ePageCompressStopped));
    }

    // The compressor cannot write its copies: the failure page and its box,
    // nothing compressed and nothing counted.
    void failedCompressionCountsNothing()
    {
        open(0, 1);
        scanPhotos();
        const qint64 before = freeSpace();
        runToFailure(ePagePhotoResult, "pushButton_compress", ePageCompressStopped);
        QCOMPARE(text(ePageCompressStopped, "label_compression_size"), sizeText(0));
        QVERIFY(!m_pages.contains(ePageCompressDone));
        QVERIFY(tabsEnabled(m_window.get()));
        QCOMPARE(freeSpace(), before);
        QCOMPARE(record("AllCleanSize"), QString());
        QCOMPARE(CGlobalData::GetInstance()->m_obScanResultset.obLCompressPhotos.size(), 3);
    }

    // The browser opens at its newest day, with the date combo naming the
    // day shown, wherever it was left: after a new scan or on a new visit
    // from the result page, scrolled with the combo or with the scroll bar.
    void browserOpensAtItsFirstDay_data()
    {
        QTest::addColumn<bool>("newScan");
        QTest::addColumn<bool>("byCombo");
        QTest::newRow("new scan, day picked in the combo") << true << true;
        QTest::newRow("new scan, scrolled with the bar") << true << false;
        QTest::newRow("same scan, day picked in the combo") << false << true;
        QTest::newRow("same scan, scrolled with the bar") << false << false;
    }
    void browserOpensAtItsFirstDay()
    {
        QFETCH(bool, newScan);
        QFETCH(bool, byCombo);
        // Nine days of twelve photos: more than the browser shows at once.
        QByteArray photos;
        for (int day = 0; day < 9; ++day) {
            for (int k = 0; k < 12; ++k) {
                photos += QByteArray(photos.isEmpty() ? "" : ", ") + "{\"name\": \"IMG_"
                          + QByteArray::number(day * 12 + k) + ".JPG\", \"time\": " + QByteArray::number(600000000 + day * 86400 + k * 60)
                          + ", \"size\": 100000}";
            }
        }
        m_folder.reset(new QTemporaryDir);
        OneClickTest::openWindow(m_window, OneClickTest::phone("{\"photos\": {\"items\": [" + photos
                                                               + "]}, \"oneClick\": {\"itemMs\": 0}}"));
        auto* combo = pageAt<QWidget>(ePagePhotoBrowse)->findChild<QComboBox*>(QStringLiteral("comboBox"));
        QVERIFY(combo);
        // The day whose tiles lie at the top of the browser.
        const auto dayShown = [this] {
            const int top = int(grid()->mapToScene(0, 0).y());
            QString shown;
            for (ImageGraphicsGroup* group : grid()->groups()) {
                if (group->pos().y() <= top)
                    shown = group->date();
            }
            return shown;
        };

        for (int round = 0; round < 3; ++round) {
            if (round == 0 || newScan)
                scanPhotos();
            button(ePagePhotoResult, "pushButton_export")->click();
            QCOMPARE(current(), int(ePagePhotoBrowse));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCOMPARE(combo->count(), 9);
            QCOMPARE(combo->currentIndex(), 0);
            QCOMPARE(grid()->verticalScrollBar()->value(), 0);
            QCOMPARE(grid()->mapToScene(0, 0).toPoint(), QPoint(0, 0));
            QCOMPARE(dayShown(), combo->itemText(0));

            // The user looks at a later day, then goes back.
            if (byCombo) {
                combo->setCurrentIndex(6);
                QCOMPARE(dayShown(), combo->itemText(6));
            } else {
                // Part of the way into a day: its header cut.
                grid()->verticalScrollBar()->setValue(grid()->verticalScrollBar()->maximum() / 2 + 7);
                QCOMPARE(combo->currentIndex(), 0);
            }
            QVERIFY(grid()->verticalScrollBar()->value() > 0);
            button(ePagePhotoBrowse, "pushButton_back")->click();
            QCOMPARE(current(), int(ePagePhotoResult));
        }
    }

    void exportOnlyCopiesThePickedPhotosAndKeepsThem()
    {
        open(20000);
        scanPhotos();
        button(ePagePhotoResult, "pushButton_export")->click();
        QCOMPARE(current(), int(ePagePhotoBrowse));
        QVERIFY(oneClick()->isShowResult());
        // Two days, newest first; every photo picked.
        auto* combo = pageAt<QWidget>(ePagePhotoBrowse)->findChild<QComboBox*>(QStringLiteral("comboBox"));
        QCOMPARE(combo->count(), 2);
        QVERIFY(combo->itemText(0) > combo->itemText(1));
        QCOMPARE(text(ePagePhotoBrowse, "label_checkCount"), QStringLiteral("4"));
        QCOMPARE(text(ePagePhotoBrowse, "label_checkSize"), sizeText(kAllPhotos));
        auto* selectAll = pageAt<QWidget>(ePagePhotoBrowse)->findChild<QCheckBox*>(QStringLiteral("checkBox_selectAll"));
        QCOMPARE(selectAll->checkState(), Qt::Checked);

        pick({QStringLiteral("IMG_A.JPG"), QStringLiteral("IMG_C.JPG")});
        QCOMPARE(text(ePagePhotoBrowse, "label_checkCount"), QStringLiteral("2"));
        QCOMPARE(text(ePagePhotoBrowse, "label_checkSize"), sizeText(kPhotos[0].size + kPhotos[2].size));
        QCOMPARE(selectAll->checkState(), Qt::PartiallyChecked);
        // The picture shows the photos, not their placeholders.
        QVERIFY(waitForTilesInSight(grid()));
        for (ImageGraphicsGroup* group : grid()->groups())
            for (ImageGraphicsItem* tile : group->allImages())
                QVERIFY(tile->hasPixmap());
        shoot(m_window.get(), QStringLiteral("page17_photo_browser"));

        const qint64 before = freeSpace();
        ModalGate::enqueueDirectory(m_folder->path());
        button(ePagePhotoBrowse, "pushButton_exportOnly")->click();
        QCOMPARE(current(), int(ePagePhotoExporting));
        QVERIFY(!tabsEnabled(m_window.get()));
        QVERIFY(QTest::qWaitFor([this] { return current() == ePagePhotoExported; }, 20000));
        QVERIFY(tabsEnabled(m_window.get()));
        shootDone(m_window.get(), QStringLiteral("page21_photo_exported"));
        QCOMPARE(filesIn(keyFolder("/Export")),
                 (QMap<QString, qint64>{{QStringLiteral("IMG_A.JPG"), qint64(kPhotos[0].size)},
                                        {QStringLiteral("IMG_C.JPG"), qint64(kPhotos[2].size)}}));
        // The device keeps them: same free space, same photos, nothing
        // released or recorded.
        QCOMPARE(freeSpace(), before);
        QCOMPARE(record("AllCleanSize"), QString());
        scanPhotos();
        QCOMPARE(scannedPhotos().size(), 4);
    }

    void backupAndDeleteRemovesOnlyThePickedPhotos()
    {
        open(20000);
        scanPhotos();
        button(ePagePhotoResult, "pushButton_export")->click();
        pick({QStringLiteral("IMG_B.JPG"), QStringLiteral("VID_D.MOV")});
        const qint64 before = freeSpace();
        ModalGate::enqueueDirectory(m_folder->path());
        button(ePagePhotoBrowse, "pushButton_start")->click();
        QCOMPARE(current(), int(ePagePhotoDeleting));
        // The grid lets go of the records the request took.
        QVERIFY(grid()->groups().isEmpty());
        QVERIFY(QTest::qWaitFor([this] { return current() == ePagePhotoDeleted; }, 20000));
        const quint64 deleted = kPhotos[1].size + kPhotos[3].size;
        QCOMPARE(text(ePagePhotoDeleted, "label_compression_size"), sizeText(deleted));
        shootDone(m_window.get(), QStringLiteral("page20_photo_deleted"));
        QCOMPARE(filesIn(keyFolder("/Export")),
                 (QMap<QString, qint64>{{QStringLiteral("IMG_B.JPG"), qint64(kPhotos[1].size)},
                                        {QStringLiteral("VID_D.MOV"), qint64(kPhotos[3].size)}}));
        QCOMPARE(shownFreeSpace() - before, qint64(deleted));
        QCOMPARE(freeSpace() - before, qint64(deleted));
        QCOMPARE(record("AllCleanSize"), QString::number(deleted));
        button(ePagePhotoDeleted, "pushButton_done")->click();
        QCOMPARE(current(), int(ePageHome));
        scanPhotos();
        QCOMPARE(scannedPhotos(), (QMap<QString, qint64>{{QStringLiteral("IMG_A.JPG"), qint64(kPhotos[0].size)},
                                                         {QStringLiteral("IMG_C.JPG"), qint64(kPhotos[2].size)}}));
    }

    void failedExportIsNoSuccess()
    {
        open(0);
        scanPhotos();
        button(ePagePhotoResult, "pushButton_export")->click();
        // A file where the export folder should be: the driver cannot write.
        QVERIFY(QDir().mkpath(keyFolder("")));
        QFile blocker(keyFolder("/Export"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const qint64 before = freeSpace();
        runToFailure(ePagePhotoBrowse, "pushButton_start", ePagePhotoDeleted);
        QCOMPARE(text(ePagePhotoDeleted, "label_row1"), QStringLiteral("Deleting failed!"));
        QCOMPARE(text(ePagePhotoDeleted, "label_compression_size"), QStringLiteral("0.00Byte"));
        QVERIFY(tabsEnabled(m_window.get()));
        QCOMPARE(freeSpace(), before);
        shoot(m_window.get(), QStringLiteral("page20_photo_delete_failed"));
        // Nothing counted: no record of a clean-up.
        scanPhotos();
        QCOMPARE(scannedPhotos().size(), 4);
    }

    // The folder is full after two copies: the failure box stays, the two
    // photos deleted are shown and counted, the two left stay listed.
    void backupAndDeleteFailingPartWayCountsWhatWasDeleted()
    {
        open(0, 2);
        scanPhotos();
        button(ePagePhotoResult, "pushButton_export")->click();
        const qint64 before = freeSpace();
        runToFailure(ePagePhotoBrowse, "pushButton_start", ePagePhotoDeleted);
        QCOMPARE(text(ePagePhotoDeleted, "label_row1"), QStringLiteral("Deleting failed!"));
        const QMap<QString, qint64> exported = filesIn(keyFolder("/Export"));
        QCOMPARE(exported.size(), 2);
        qint64 deleted = 0;
        for (qint64 size : exported)
            deleted += size;
        QCOMPARE(text(ePagePhotoDeleted, "label_compression_size"), sizeText(quint64(deleted)));
        QCOMPARE(shownFreeSpace() - before, deleted);
        QCOMPARE(freeSpace() - before, deleted);
        QCOMPARE(record("AllCleanSize"), QString::number(deleted));
        // Without a new scan the lists hold the two photos still on the device.
        QMap<QString, qint64> left;
        qint64 leftBytes = 0;
        for (const Photo& photo : kPhotos) {
            if (!exported.contains(QLatin1String(photo.name))) {
                left.insert(QLatin1String(photo.name), qint64(photo.size));
                leftBytes += qint64(photo.size);
            }
        }
        QCOMPARE(scannedPhotos(), left);
        button(ePagePhotoDeleted, "pushButton_done")->click();
        oneClick()->SwitchPage(ePagePhotoResult);
        QVERIFY(text(ePagePhotoResult, "label_export_size").contains(sizeText(quint64(leftBytes))));
        button(ePagePhotoResult, "pushButton_export")->click();
        QCOMPARE(text(ePagePhotoBrowse, "label_checkCount"), QStringLiteral("2"));
        scanPhotos();
        QCOMPARE(scannedPhotos(), left);
    }

    // The phone leaves mid-run: what it deleted is counted, and it still
    // holds the rest when it comes back.
    void deviceLeavingMidDeleteCountsWhatWasDeleted()
    {
        open(60000);
        scanPhotos();
        button(ePagePhotoResult, "pushButton_export")->click();
        const qint64 before = freeSpace();
        KvDriverTesting::clearTrace();
        // The run waits after its first photo until the phone has left.
        KvDriverTesting::holdAfter("^OnStateChange dev0 ProcessFiles photos 18 ");
        ModalGate::enqueueDirectory(m_folder->path());
        button(ePagePhotoBrowse, "pushButton_start")->click();
        auto reports = [](const char* notify) {
            int count = 0;
            for (const std::string& line : KvDriverTesting::trace())
                count += QString::fromStdString(line).startsWith(QLatin1String("OnStateChange dev0 ProcessFiles photos ")
                                                                 + QLatin1String(notify)) ? 1 : 0;
            return count;
        };
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 ProcessFiles photos 18 ")));
        // The deletion cut off is told once the window is usable.
        answerMessageBox(4);
        KvDriverTesting::unplug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), 5, 20000);
        KvDriverTesting::release();
        QVERIFY(QTest::qWaitFor([&] { return reports("3 ") == 1; }, 20000));
        const QMap<QString, qint64> exported = filesIn(keyFolder("/Export"));
        QVERIFY(exported.size() < 4);
        qint64 deleted = 0;
        for (qint64 size : exported)
            deleted += size;
        QTRY_COMPARE_WITH_TIMEOUT(record("AllCleanSize"), QString::number(deleted), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 20000);
        KvDriverTesting::plug(0);
        QTRY_VERIFY_WITH_TIMEOUT(tabsEnabled(m_window.get()), 20000);
        QCOMPARE(freeSpace() - before, deleted);
        scanPhotos();
        QCOMPARE(scannedPhotos().size(), 4 - exported.size());
    }

    void folderChoiceCanStopTheAction_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("dialog cancelled") << true;
        QTest::newRow("folder not writable") << false;
    }
    void folderChoiceCanStopTheAction()
    {
        QFETCH(bool, cancel);
        open(0);
        scanPhotos();
        const QString stored = gSkin.GetBackupPath();
        PostWatch watch;
        if (cancel) {
            ModalGate::enqueueDirectory(QString());
        } else {
            ModalGate::enqueueDirectory(m_folder->path() + QStringLiteral("/missing"));
            SeenMessageBox seen;
            answerMessageBox(1, &seen);
            button(ePagePhotoResult, "pushButton_compress")->click();
            QCOMPARE(seen.text, QStringLiteral("There is no write permission for this folder, please change to another one."));
            QCOMPARE(seen.buttons, 1);
        }
        if (cancel)
            button(ePagePhotoResult, "pushButton_compress")->click();
        QCOMPARE(current(), int(ePagePhotoResult));
        QCOMPARE(gSkin.GetBackupPath(), stored);
        QVERIFY(tabsEnabled(m_window.get()));
        QVERIFY(!watch.posted());
        QCOMPARE(CGlobalData::GetInstance()->m_obScanResultset.obLCompressPhotos.size(), 3);
    }
};

TIDRA_TEST_MAIN(TestOneClickPhotos)
#include "tst_oneclickphotos.moc"
