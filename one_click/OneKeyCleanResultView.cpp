/*
 * Turns the shared scan results into five category rows and a grand total. UpdateResultInfo
 * rebuilds the row of one kind from the store, marks it when its scan was cut off, then adds up
 * the rows; SetScanFinished must therefore come before the update that should show the mark. The
 * released figure is kept apart from the rows and changes only through UpdateClearSize. Clicks on
 * rows and buttons leave as signals that carry the page to open, so the page itself never switches
 * views.
 */
#include "OneKeyCleanResultView.h"

#include "AppLanguage.h"
#include "CController.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "CommonTools.h"
#include "CtrlTypes.h"
#include "OneKeyClearPageIndex.h"
#include "OneKeyLook.h"
#include "OneScanResultSubWidget.h"
#include "ui_OneKeyCleanResultView.h"

namespace {
// Junk the quick scan found: crash logs count only from 5 MiB on.
quint64 junkTotal(ScanResultset& results)
{
    // The limit itself counts: with 10 MiB of other junk, 4 MiB of crash logs give a total of 10
    // MiB, while 5 MiB of them give 15 MiB.
    const quint64 crash = CommonTools::getTotalSize(results.obLCrashLogs);
    return (crash >= kCrashLogThreshold ? crash : 0) + CommonTools::getTotalSize(results.obLDownloadTempFiles)
           + CommonTools::getTotalSize(results.obLItunesCaches) + CommonTools::getTotalSize(results.obLPhotoCaches)
           + CommonTools::getTotalSize(results.obLUserStorageFiles);
}
} // namespace

OneKeyCleanResultView::OneKeyCleanResultView(QWidget* parent)
    : CCustomWidget(parent)
    , ui(new Ui::OneKeyCleanResultView)
    , m_llReleasedSize(0)
{
    ui->setupUi(this);
    InitImage();
    // Every row needs a size from the start, because UpdateResultInfo adds up all five, including
    // those whose kind has not been reported yet.
    ResetViewState();
    for (QWidget* widget : {static_cast<QWidget*>(ui->widget_2), static_cast<QWidget*>(ui->label),
                            static_cast<QWidget*>(ui->labelFreeSize)})
        widget->setAttribute(Qt::WA_TranslucentBackground);
    // The rows share one class and one signal; each is tied to its own slot, and the slot, not the
    // row, decides which page opens.
    connect(ui->widgetJunkClean, &OneScanResultSubWidget::ShowNextView, this, &OneKeyCleanResultView::slotShowJunkView);
    connect(ui->widgetCacheClean, &OneScanResultSubWidget::ShowNextView, this,
            &OneKeyCleanResultView::slotShowCacheView);
    connect(ui->widgetImage, &OneScanResultSubWidget::ShowNextView, this, &OneKeyCleanResultView::slotShowImageView);
    connect(ui->widgetLargeFiles, &OneScanResultSubWidget::ShowNextView, this,
            &OneKeyCleanResultView::slotShowLargeFilesView);
    connect(ui->widgetAppManager, &OneScanResultSubWidget::ShowNextView, this, &OneKeyCleanResultView::slotShowAppView);
    connect(ui->pushButton_2, &QAbstractButton::clicked, this, &OneKeyCleanResultView::slotRescan);
    connect(ui->pushButton, &QAbstractButton::clicked, this, &OneKeyCleanResultView::slotBackHome);
}

OneKeyCleanResultView::~OneKeyCleanResultView()
{
    delete ui;
}

void OneKeyCleanResultView::InitImage()
{
    OneKeyLook::ShowImage(ui->label_4, QStringLiteral("device_mini.png"));
    ui->pushButton->SetCustomButtonBkFileName(QStringLiteral("back_button_normal.png"),
                                              QStringLiteral("back_button_hover.png"),
                                              QStringLiteral("back_button_pressing.png"), QString(), QString());
    ui->pushButton->SetCustomButtonTextPos(QRect(QPoint(10, 0), QPoint(119, 29)));
    ui->pushButton->SetCustomButtonTextColor(QColor(41, 144, 255), Qt::white, Qt::white, Qt::white, Qt::white);
    OneKeyLook::SetButtonLook(ui->pushButton_2, QStringLiteral("common1_button_normal.png"),
                              QStringLiteral("common_button_hover.png"), QStringLiteral("common_button_pressing.png"),
                              QString(), 90, 30, Qt::white, Qt::white);
    if (g_sAppLanguage == QLatin1String("Portuguese"))
        ui->pushButton_2->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(6)));
    ui->labelFreeSize->setFont(gSkin.GetFontStyle(CSkin::FontStyle(12)));
    ui->labelFreeSize_2->setFont(gSkin.GetFontStyle(CSkin::FontStyle(12)));
    ui->label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(16)));
    ui->label_5->setFont(gSkin.GetFontStyle(CSkin::FontStyle(16)));
}

// Puts texts and rows back to zero but leaves m_llReleasedSize and m_unfinishedKinds alone. A
// fresh released figure needs UpdateClearSize with nType 0, and a mark goes only through
// SetScanFinished with true.
void OneKeyCleanResultView::ResetViewState()
{
    const QString zero = CommonTools::GetSizeText(0, 2);
    ui->label->setText(zero);
    ui->labelFreeSize_2->setText(zero);
    ui->label_5->setText(tr(" More can be freed up."));
    ui->labelFreeSize->setText(tr(" has been released!"));
    const QString images = gSkin.GetImagePath();
    const QString done = tr("Done");
    ui->widgetJunkClean->SetInfo(images + QStringLiteral("/quick_junk_files.png"), tr("Junk Files:"), 0, done, false, 0);
    ui->widgetCacheClean->SetCacheInfo(images + QStringLiteral("/quick_temp_files.png"), tr("Temporary Files:"), 0,
                                       done, false, 0);
    ui->widgetImage->SetImageInfo(images + QStringLiteral("/quick_photos.png"), tr("Photos:"), 0, done, false, 0);
    ui->widgetLargeFiles->SetImageInfo(images + QStringLiteral("/quick_large_files.png"), tr("Large Files:"), 0, done,
                                       false, 0);
    ui->widgetAppManager->SetImageInfo(images + QStringLiteral("/quick_apps.png"), tr("Apps:"), 0, done, false, 0);
}

void OneKeyCleanResultView::InitView()
{
    ResetViewState();
}

// Sizes are read from the store on each call and not passed in, so calling it again after the
// store has changed brings the row up to date. A kind without a case changes no row, and the total
// is still worked out.
void OneKeyCleanResultView::UpdateResultInfo(int nTaskType)
{
    const QString images = gSkin.GetImagePath();
    ScanResultset& results = CGlobalData::GetInstance()->m_obScanResultset;
    // An empty category reads Done and one with something to free reads Clean; the flag passed
    // beside the caption follows the same test.
    auto caption = [this](quint64 size) { return size != 0 ? tr("Clean") : tr("Done"); };
    switch (nTaskType) {
    case eScanTempFiles: {
        const quint64 size = CommonTools::getCacheSize();
        ui->widgetCacheClean->SetCacheInfo(images + QStringLiteral("/quick_temp_files.png"), tr("Temporary Files:"),
                                           size, caption(size), size != 0, 0);
        break;
    }
    case eScanLargeFiles: {
        const quint64 size = CommonTools::getTotalSize(results.obLLargeFiles);
        ui->widgetLargeFiles->SetImageInfo(images + QStringLiteral("/quick_large_files.png"), tr("Large Files:"), size,
                                           caption(size), size != 0, 0);
        break;
    }
    case eScanApps: {
        const quint64 size = CommonTools::getTotalSize(results.obLApps);
        ui->widgetAppManager->SetImageInfo(images + QStringLiteral("/quick_apps.png"), tr("Apps:"), size,
                                           caption(size), size != 0, 0);
        break;
    }
    // Five kinds share the junk row. Whichever of them reports, the sum over all five is taken
    // anew, so their order does not matter and nothing is counted twice.
    case eScanUserStorage:
    case eScanPhotoCaches:
    case eScanDownloadTemp:
    case eScanCrashLogs:
    case eScanItunesCaches: {
        const quint64 size = junkTotal(results);
        ui->widgetJunkClean->SetInfo(images + QStringLiteral("/quick_junk_files.png"), tr("Junk Files:"), size,
                                     caption(size), size != 0, 0);
        break;
    }
    case eScanPhotos: {
        const quint64 size = CommonTools::getTotalSize(results.obLPhotos);
        ui->widgetImage->SetImageInfo(images + QStringLiteral("/quick_photos.png"), tr("Photos:"), size, caption(size),
                                      size != 0, 0);
        break;
    }
    default:
        break;
    }
    // Has to follow the switch, which has just written the row's normal figure and caption.
    MarkUnfinishedRow(nTaskType);
    // Read back from the rows and not from the store, so a category counts with the size its row
    // last received. Junk at 300 MB, photos at 700 MB and the others at 0 give 1000 MB.
    const quint64 total = ui->widgetCacheClean->getSize() + ui->widgetLargeFiles->getSize()
                          + ui->widgetAppManager->getSize() + ui->widgetJunkClean->getSize()
                          + ui->widgetImage->getSize();
    ui->label->setText(CommonTools::GetSizeText(total, 2));
}

// Only records the state; the row changes at the next UpdateResultInfo for that kind. Repeated
// calls do no harm, since a set holds each kind once.
void OneKeyCleanResultView::SetScanFinished(int nTaskType, bool finished)
{
    if (finished)
        m_unfinishedKinds.remove(nTaskType);
    else
        m_unfinishedKinds.insert(nTaskType);
}

void OneKeyCleanResultView::MarkUnfinishedRow(int nTaskType)
{
    static const QSet<int> junkKinds{eScanUserStorage, eScanPhotoCaches, eScanDownloadTemp, eScanCrashLogs,
                                     eScanItunesCaches};
    OneScanResultSubWidget* row = nullptr;
    bool unfinished = m_unfinishedKinds.contains(nTaskType);
    if (junkKinds.contains(nTaskType)) {
        row = ui->widgetJunkClean;
        // One unfinished junk kind marks the shared row, whichever kind is being reported. If the
        // crash logs were cut off and the iTunes caches then report a complete scan, the row is
        // still marked, because its sum may lack crash logs.
        unfinished = m_unfinishedKinds.intersects(junkKinds);
    } else if (nTaskType == eScanTempFiles) {
        row = ui->widgetCacheClean;
    } else if (nTaskType == eScanLargeFiles) {
        row = ui->widgetLargeFiles;
    } else if (nTaskType == eScanApps) {
        row = ui->widgetAppManager;
    } else if (nTaskType == eScanPhotos) {
        row = ui->widgetImage;
    }
    // row stays null for a kind that has no row here.
    if (row && unfinished)
        row->SetUnfinished();
}

// A call with (500, 0) sets the figure to 500, a following (200, 1) raises it to 700, and (0, 0)
// starts again from zero.
void OneKeyCleanResultView::UpdateClearSize(qulonglong size, int nType)
{
    if (nType != 0)
        m_llReleasedSize += size;
    else
        m_llReleasedSize = size;
    ui->labelFreeSize_2->setText(CommonTools::GetSizeText(m_llReleasedSize, 2));
}

void OneKeyCleanResultView::slotShowJunkView()
{
    emit ShowJunkView(ePageJunkResult);
}

void OneKeyCleanResultView::slotShowCacheView()
{
    // Asks for the device details before the clean page opens, as the home page does on its own
    // way there.
    CController::GetInstance()->GetIOSDeviceDetailInfo();
    // Set before the signal, so that a slot run directly by it already sees that the clean was
    // entered from the quick-scan result; the home page sets false.
    g_bIsOneKeyScan = true;
    emit ShowCacheView(ePageTempCleaning);
}

void OneKeyCleanResultView::slotShowImageView()
{
    emit ShowImageView(ePagePhotoResult);
}

void OneKeyCleanResultView::slotShowLargeFilesView()
{
    emit ShowLargeFilesView(ePageLargeFileList);
}

void OneKeyCleanResultView::slotShowAppView()
{
    emit ShowAppView(ePageAppList);
}

// Goes ahead without a question, unlike the way back home.
void OneKeyCleanResultView::slotRescan()
{
    emit Rescan();
}

void OneKeyCleanResultView::slotBackHome()
{
    // The signal is sent only when the user agrees; otherwise the page and its results stay as
    // they are.
    if (OneKeyLook::AskGoBack(this, tr("If you go back, the scanning result won't be saved. Are you sure you want to go back?"),
                              tr("Warning")))
        emit onBackHome(ePageHome);
}
