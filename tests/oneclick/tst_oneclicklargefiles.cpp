// The large-file list through the real main window against the simulated
// driver: Export Only and Back Up & Delete of the ticked files, with the
// files written to the chosen folder and the device's files and free space.

#include "AppStartup.h"
#include "CController.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "CheckBoxDelegate.h"
#include "CommonTools.h"
#include "Delays.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "OneClickFileTest.h"
#include "OneKeyClearPageIndex.h"
#include "PostWatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

using namespace OneClickTest;
using namespace PhotoCleanData;

namespace {
// Reads the paths from the shared scan result rather than from the table, so a check made with it
// does not depend on the filter or on which rows are hidden.
QStringList scannedLargeFiles()
{
    QStringList paths;
    for (const ScanResultInfo& file : CGlobalData::GetInstance()->m_obScanResultset.obLLargeFiles)
        paths << file.strFilePath;
    return paths;
}
} // namespace

// Each test opens a phone, scans from the home page, ticks rows and queues the folder choice
// before pressing a button. The queue has to be filled first because the choice is consumed inside
// click(), which is why the page can be compared as soon as click() returns.
class TestOneClickLargeFiles : public OneClickFileTest
{
    Q_OBJECT

private:
    QWidget* listPage() { return oneClick()->Page(ePageLargeFileList); }
    QTableView* table() { return listPage()->findChild<QTableView*>(QStringLiteral("tableView")); }
    // Goes to the home page first, so it can be called from whatever page a test has reached,
    // including for a second scan that shows what the device still holds.
    void scanLargeFiles()
    {
        oneClick()->SwitchPage(ePageHome);
        clickHome("pushButton_Large");
        QVERIFY(QTest::qWaitFor([this] { return current() == ePageLargeFileList; }, 20000));
    }
    // Searches the model, not the view, so a row hidden by the filter is still found. The name
    // must equal the text of column 2 exactly; -1 means no such row.
    int rowOf(const QString& name)
    {
        for (int row = 0; row < table()->model()->rowCount(); ++row) {
            if (table()->model()->index(row, 2).data().toString() == name)
                return row;
        }
        return -1;
    }
    // Sends a real mouse click to the viewport, aimed at the middle of the box that
    // CheckBoxDelegate places inside the column 0 cell. The row has to exist and be visible: a
    // hidden row has an empty visual rectangle, leaving nothing to aim at.
    void tick(const QString& name)
    {
        const QRect cell = table()->visualRect(table()->model()->index(rowOf(name), 0));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxDelegate::BoxRect(cell).center());
    }
    // The type must match an entry of the combo box exactly, including case; otherwise findText
    // returns -1 and the selection is cleared before the search is pressed.
    void filter(const QString& type)
    {
        auto* combo = listPage()->findChild<QComboBox*>(QStringLiteral("comboBox"));
        combo->setCurrentIndex(combo->findText(type));
        button(ePageLargeFileList, "pushButton_Search")->click();
    }

private slots:
    void exportOnlyCopiesTheTickedFiles()
    {
        openPhone(20000);
        scanLargeFiles();
        QCOMPARE(table()->model()->rowCount(), 3);
        auto* next = button(ePageLargeFileList, "PushButtonNext");
        QVERIFY(!next->isEnabled());
        tick(QStringLiteral("Clip.MP4"));
        tick(QStringLiteral("Backup.zip"));
        // Two of three rows are ticked, so the check box over the whole list has to show the state
        // between none and all.
        QCOMPARE(table()->findChild<QCheckBox*>()->checkState(), Qt::PartiallyChecked);
        QVERIFY(next->isEnabled());
        shoot(m_window.get(), QStringLiteral("page24_large_files"));

        const qint64 before = freeSpace();
        ModalGate::enqueueDirectory(m_folder->path());
        button(ePageLargeFileList, "pushButton_exportOnly")->click();
        // No wait here: the exporting page has to be up by the time click() returns, with the tabs
        // locked. The wait further down is for the copying itself.
        QCOMPARE(current(), int(ePageLargeFileExporting));
        QVERIFY(!tabsEnabled(m_window.get()));
        QVERIFY(QTest::qWaitFor([this] { return current() == ePageLargeFileExported; }, 20000));
        QVERIFY(tabsEnabled(m_window.get()));
        shootDone(m_window.get(), QStringLiteral("page27_large_exported"));
        // Comparing whole maps also fails on an extra file, so the unticked Old.MOV must not have
        // been copied. The parentheses around the QMap keep the commas in its braces from being
        // read as further macro arguments.
        QCOMPARE(filesIn(keyFolder("/Large")),
                 (QMap<QString, qint64>{{QStringLiteral("Clip.MP4"), qint64(kLargeFiles[0].size)},
                                        {QStringLiteral("Backup.zip"), qint64(kLargeFiles[2].size)}}));
        QCOMPARE(freeSpace(), before);
        button(ePageLargeFileExported, "pushButton_done")->click();
        QCOMPARE(current(), int(ePageHome));
        // Export must leave the phone untouched, so a fresh scan has to find all three files
        // again, just as the free space stayed equal.
        scanLargeFiles();
        QCOMPARE(scannedLargeFiles().size(), 3);
    }

    void backupAndDeleteTakesOnlyTheVisibleTicks()
    {
        openPhone(20000);
        scanLargeFiles();
        // ".MOV" ticked, then hidden by the ".MP4" filter; "Clip.MP4" ticked.
        filter(QStringLiteral(".MOV"));
        tick(QStringLiteral("Old.MOV"));
        filter(QStringLiteral(".MP4"));
        // rowOf still finds the row because it asks the model. The file was ticked while visible,
        // so what follows shows that a hidden tick is left out of the copy, the deletion and the
        // size.
        QVERIFY(table()->isRowHidden(rowOf(QStringLiteral("Old.MOV"))));
        tick(QStringLiteral("Clip.MP4"));

        const qint64 before = freeSpace();
        ModalGate::enqueueDirectory(m_folder->path());
        button(ePageLargeFileList, "PushButtonNext")->click();
        QCOMPARE(current(), int(ePageLargeFileDeleting));
        QVERIFY(QTest::qWaitFor([this] { return current() == ePageLargeFileDeleted; }, 20000));
        QCOMPARE(text(ePageLargeFileDeleted, "label_compression_size"), CommonTools::GetSizeText(kLargeFiles[0].size, 2));
        shootDone(m_window.get(), QStringLiteral("page28_large_deleted"));
        QCOMPARE(filesIn(keyFolder("/Large")),
                 (QMap<QString, qint64>{{QStringLiteral("Clip.MP4"), qint64(kLargeFiles[0].size)}}));
        // The figure shown and the device's own free space are checked separately, and both have
        // to grow by exactly the size of Clip.MP4. Had the hidden file been deleted too, the
        // growth would be larger.
        QCOMPARE(shownFreeSpace() - before, qint64(kLargeFiles[0].size));
        QCOMPARE(freeSpace() - before, qint64(kLargeFiles[0].size));
        QCOMPARE(record("AllCleanSize"), QString::number(kLargeFiles[0].size));
        button(ePageLargeFileDeleted, "pushButton_done")->click();
        scanLargeFiles();
        QCOMPARE(scannedLargeFiles(),
                 (QStringList{QLatin1String(kLargeFiles[1].path), QLatin1String(kLargeFiles[2].path)}));
    }

    // The folder is full after one copy: the failure box stays, the file
    // deleted is shown and counted, the two ticked files left stay listed.
    void backupAndDeleteFailingPartWayCountsWhatWasDeleted()
    {
        openPhone(0, 1);
        scanLargeFiles();
        // The table lists bare file names while kLargeFiles holds full paths, hence the QFileInfo
        // step.
        for (const LargeFile& file : kLargeFiles)
            tick(QFileInfo(QLatin1String(file.path)).fileName());
        const qint64 before = freeSpace();
        runToFailure(ePageLargeFileList, "PushButtonNext", ePageLargeFileDeleted);
        QCOMPARE(text(ePageLargeFileDeleted, "label_row1"), QStringLiteral("Deleting failed!"));
        // The test does not fix which file is copied first; it takes the one found in the folder
        // as the deleted one. The size check must come before first(), which is not valid on an
        // empty map.
        const QMap<QString, qint64> exported = filesIn(keyFolder("/Large"));
        QCOMPARE(exported.size(), 1);
        const qint64 deleted = exported.first();
        QCOMPARE(text(ePageLargeFileDeleted, "label_compression_size"), CommonTools::GetSizeText(quint64(deleted), 2));
        QCOMPARE(shownFreeSpace() - before, deleted);
        QCOMPARE(freeSpace() - before, deleted);
        QCOMPARE(record("AllCleanSize"), QString::number(deleted));
        // Without a new scan the list holds the two files still on the device.
        QStringList left;
        for (const LargeFile& file : kLargeFiles) {
            if (!exported.contains(QFileInfo(QLatin1String(file.path)).fileName()))
                left << QLatin1String(file.path);
        }
        // Both lists are sorted because the order of the remaining files is not part of the check.
        QStringList listed = scannedLargeFiles();
        listed.sort();
        left.sort();
        QCOMPARE(listed, left);
        button(ePageLargeFileDeleted, "pushButton_done")->click();
        // Returning to the list without scanning must show two rows, so the deleted file has left
        // the table as well. The scan after it confirms the same two files from the device.
        oneClick()->SwitchPage(ePageLargeFileList);
        QCOMPARE(table()->model()->rowCount(), 2);
        scanLargeFiles();
        listed = scannedLargeFiles();
        listed.sort();
        QCOMPARE(listed, left);
    }

    void unwritableFolderPostsNothing()
    {
        openPhone(0);
        scanLargeFiles();
        tick(QStringLiteral("Old.MOV"));
        // Taken before the attempt, to show later that a refused folder does not replace the
        // stored backup path.
        const QString stored = gSkin.GetBackupPath();
        // A plain file stands where the folder should be.
        QFile file(m_folder->path() + QStringLiteral("/plain"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        ModalGate::enqueueDirectory(file.fileName());
        SeenMessageBox seen;
        // Registered before the click because the box opens and is answered while click() runs;
        // seen.text is read straight afterwards.
        answerMessageBox(1, &seen);
        PostWatch watch;
        button(ePageLargeFileList, "PushButtonNext")->click();
        QCOMPARE(seen.text, QStringLiteral("There is no write permission for this folder, please change to another one."));
        QCOMPARE(current(), int(ePageLargeFileList));
        QCOMPARE(gSkin.GetBackupPath(), stored);
        QVERIFY(tabsEnabled(m_window.get()));
        QVERIFY(!watch.posted());
        QCOMPARE(scannedLargeFiles().size(), 3);
        // Cancelled: nothing either.
        ModalGate::enqueueDirectory(QString());
        // The refusal above went through the delete button and this one goes through export, so
        // between them both buttons are seen to stay on the list with the tabs enabled.
        button(ePageLargeFileList, "pushButton_exportOnly")->click();
        QCOMPARE(current(), int(ePageLargeFileList));
        QVERIFY(tabsEnabled(m_window.get()));
    }
};

TIDRA_TEST_MAIN(TestOneClickLargeFiles)
#include "tst_oneclicklargefiles.moc"
