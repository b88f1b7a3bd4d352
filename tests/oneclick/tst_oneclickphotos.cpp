// Photo compression, photo export and photo back-up-and-delete through the
// real main window against the simulated driver: the pages, the files
// written to the chosen folder and the device's photos and free space.

#include "AppStartup.h"
#include "CController.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "CommonTools.h"
#include "Delays.h"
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

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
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

    void open(qint64 itemMs)
    {
        openPhone(itemMs);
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
        shoot(m_window.get(), QStringLiteral("page15_compress_done"));

        // The originals lie in the chosen folder with their sizes.
        QMap<QString, qint64> originals;
        for (const Photo& photo : kPhotos) {
            if (!photo.video)
                originals.insert(QLatin1String(photo.name), qint64(photo.size));
        }
        QCOMPARE(filesIn(keyFolder("/Compress")), originals);
        QCOMPARE(freeSpace() - before, qint64(kCompressSaving));

        // A new scan: the photos at a quarter of their size, nothing left to compress.
        scanPhotos();
        QMap<QString, qint64> expected;
        for (const Photo& photo : kPhotos)
            expected.insert(QLatin1String(photo.name), qint64(photo.video ? photo.size : photo.size - photo.size * 75 / 100));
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

    void stopWhileCompressingShowsThePartialSaving()
    {
        open(60000);
        scanPhotos();
        ModalGate::enqueueDirectory(m_folder->path());
        QObject watch;
        qulonglong saved = 0;
        // Stop right after the first photo was compressed.
        connect(oneClick(), &KVOneKeyClearModel::signalExpression, &watch, [&](int count, qulonglong saving) {
            if (count == 1) {
                saved = saving;
                button(ePagePhotoCompressing, "pushButton")->click();
            }
        });
        button(ePagePhotoResult, "pushButton_compress")->click();
        QVERIFY(QTest::qWaitFor([this] { return current() == ePageCompressStopped; }, 20000));
        QCOMPARE(saved, qulonglong(kPhotos[0].size * 75 / 100));
        QCOMPARE(text(ePageCompressStopped, "label_compression_size"), sizeText(saved));
        QVERIFY(tabsEnabled(m_window.get()));
        shoot(m_window.get(), QStringLiteral("page16_compress_stopped"));
        // Later reports of the stopped run move nothing.
        QTest::qWait(300);
        QCOMPARE(current(), int(ePageCompressStopped));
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
        shoot(m_window.get(), QStringLiteral("page17_photo_browser"));

        const qint64 before = freeSpace();
        ModalGate::enqueueDirectory(m_folder->path());
        button(ePagePhotoBrowse, "pushButton_exportOnly")->click();
        QCOMPARE(current(), int(ePagePhotoExporting));
        QVERIFY(!tabsEnabled(m_window.get()));
        QVERIFY(QTest::qWaitFor([this] { return current() == ePagePhotoExported; }, 20000));
        QVERIFY(tabsEnabled(m_window.get()));
        shoot(m_window.get(), QStringLiteral("page21_photo_exported"));
        QCOMPARE(filesIn(keyFolder("/Export")),
                 (QMap<QString, qint64>{{QStringLiteral("IMG_A.JPG"), qint64(kPhotos[0].size)},
                                        {QStringLiteral("IMG_C.JPG"), qint64(kPhotos[2].size)}}));
        // The device keeps them: same free space, same photos.
        QCOMPARE(freeSpace(), before);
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
        shoot(m_window.get(), QStringLiteral("page20_photo_deleted"));
        QCOMPARE(filesIn(keyFolder("/Export")),
                 (QMap<QString, qint64>{{QStringLiteral("IMG_B.JPG"), qint64(kPhotos[1].size)},
                                        {QStringLiteral("VID_D.MOV"), qint64(kPhotos[3].size)}}));
        QCOMPARE(freeSpace() - before, qint64(deleted));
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
        ModalGate::enqueueDirectory(m_folder->path());
        SeenMessageBox seen;
        answerMessageBox(4, &seen);
        button(ePagePhotoBrowse, "pushButton_start")->click();
        QVERIFY(QTest::qWaitFor([this] { return current() == ePagePhotoDeleted; }, 20000));
        QVERIFY(QTest::qWaitFor([] { return ModalGate::pendingAnswers() == 0; }, 5000));
        QVERIFY2(seen.text.contains(QStringLiteral("(Error code: -36)")), qPrintable(seen.text));
        QCOMPARE(text(ePagePhotoDeleted, "label_row1"), QStringLiteral("Deleting failed!"));
        QCOMPARE(text(ePagePhotoDeleted, "label_compression_size"), QStringLiteral("0.00Byte"));
        QVERIFY(tabsEnabled(m_window.get()));
        QCOMPARE(freeSpace(), before);
        shoot(m_window.get(), QStringLiteral("page20_photo_delete_failed"));
        // Nothing counted: no record of a clean-up.
        scanPhotos();
        QCOMPARE(scannedPhotos().size(), 4);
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
        QTest::qWait(200);
        QCOMPARE(current(), int(ePagePhotoResult));
        QCOMPARE(CGlobalData::GetInstance()->m_obScanResultset.obLCompressPhotos.size(), 3);
    }
};

TIDRA_TEST_MAIN(TestOneClickPhotos)
#include "tst_oneclickphotos.moc"
