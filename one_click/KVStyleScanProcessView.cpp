/*
 * Runs the page that follows a scan from start to finish. scanCallBackNotify resets it before a
 * run, then slotOneKeyScanProcess receives a stream that mixes found items with two markers, told
 * apart by name and size together. Items go into a running total and a last name, and a
 * single-shot timer copies both to the labels, so drawing does not keep pace with the arrivals.
 * m_bIsStopScan freezes those figures from StopRun until the next reset, while markers are still
 * handled.
 */
#include "KVStyleScanProcessView.h"

#include "CController.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "CTaskCallback.h"
#include "CommonTools.h"
#include "Delays.h"
#include "KVMessageBox.h"
#include "KVMovieGate.h"
#include "KVStopQuestion.h"
#include "MainView.h"
#include "OneKeyLook.h"
#include "ui_KVStyleScanProcessView.h"

#include <QMovie>

namespace {
// 3 GiB, since 3 * 1073741824 = 3221225472; ProgressChangeView divides the used space by it.
const qint64 kScanBytesPerMinute = 3221225472LL;

// GetMainView() may give null, in which case there are no controls to switch and the call does
// nothing.
void setTabsEnabled(bool enabled)
{
    if (MainView* window = MainView::GetMainView())
        window->SetControlWidgetEnabled(enabled);
}
} // namespace

KVStyleScanProcessView::KVStyleScanProcessView(const QString& gif, QWidget* parent, OneKeyClearPageIndex index)
    : CCustomWidget(parent)
    , ui(new Ui::KVStyleScanProcessView)
    , m_pScanMovie(nullptr)
    , m_pLockTipBox(nullptr)
    , m_llFoundSize(0)
    , m_nPageIndex(index)
    , m_bIsStopScan(false)
{
    ui->setupUi(this);
    ui->label->hide();
    for (QWidget* widget : {static_cast<QWidget*>(ui->labelImage), static_cast<QWidget*>(ui->widget),
                            static_cast<QWidget*>(ui->labelInfo)})
        widget->setAttribute(Qt::WA_TranslucentBackground);
    ui->label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->labelInfo->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->btnStop->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->scanFileName->setFont(gSkin.GetFontStyle(CSkin::FontStyle(9)));
    // Names come from the device.
    ui->scanFileName->setTextFormat(Qt::PlainText);
    OneKeyLook::ShowImage(ui->labelImageMini, QStringLiteral("device_mini.png"));
    m_pScanMovie = new QMovie(gif, QByteArray(), ui->labelImage);
    ui->labelImage->setMovie(m_pScanMovie);
    m_pScanMovie->start();
    // Watch gets the movie together with the label that shows it, after the movie was started.
    KVMovieGate::Watch(m_pScanMovie, ui->labelImage);
    OneKeyLook::SetStopButtonLook(ui->btnStop);
    connect(ui->btnStop, &QAbstractButton::clicked, this, &KVStyleScanProcessView::StopScan);
    ui->labelInfo->setText(tr("Scanning your device. Please do not use the device to avoid any problems."));
    // Single-shot, and started only while inactive: the first change starts the wait and later
    // ones join the same draw. Restarting it on each item would let a steady stream put the draw
    // off again and again.
    m_obRedrawTimer.setSingleShot(true);
    m_obRedrawTimer.setInterval(Delays::scaled(Delays::ScanRedraw));
    connect(&m_obRedrawTimer, &QTimer::timeout, this, &KVStyleScanProcessView::slotRedraw);
}

KVStyleScanProcessView::~KVStyleScanProcessView()
{
    // The box is a child of this page. Deleting it here takes it off the parent's list of
    // children, so the base destructor does not delete it again.
    delete m_pLockTipBox;
    delete ui;
}

void KVStyleScanProcessView::scanCallBackNotify()
{
    m_llFoundSize = 0;
    m_bIsStopScan = false;
    // Without this, the next redraw would show the last item of the previous scan again.
    m_strLastName.clear();
    // setPaused(false) resumes a movie that StopRun paused, and start() covers one that is not
    // running; a running movie is left as it is.
    m_pScanMovie->setPaused(false);
    m_pScanMovie->start();
    ui->labelInfo->setText(tr("Scanning your device. Please do not use the device to avoid any problems."));
    ui->scanFileName->clear();
    ui->btnStop->show();
    ShowTotal();
}

void KVStyleScanProcessView::ProgressInitView()
{
    ui->scanFileName->clear();
    ui->widgetPro->setTaskExecuteGif(gSkin.GetImagePath() + QStringLiteral("/cache_clean_processBar.gif"));
}

void KVStyleScanProcessView::ProgressChangeView()
{
    ui->widgetPro->setGif(gSkin.GetImagePath() + QStringLiteral("/cache_clean_processBar.gif"));
    const DEVICE_DETAIL_INFO device = CGlobalData::GetInstance()->m_obDeviceDetailInfo;
    // Free space above the total would make the difference negative; it then counts as 0 and the
    // estimate falls to its minimum of 2.
    const qint64 used = qMax<qint64>(0, device.llTotalSpace - device.llFreeSpace);
    // The division drops the remainder and the 2 keeps short scans from starting at zero. With 64
    // GiB used, 64 / 3 gives 21, so the timer is set to 23.
    ui->widgetPro->ResetTimer(int(used / kScanBytesPerMinute + 2));
}

bool KVStyleScanProcessView::IsStopScan() const
{
    return m_bIsStopScan;
}

quint64 KVStyleScanProcessView::FoundSize() const
{
    return m_llFoundSize;
}

void KVStyleScanProcessView::AddFound(quint64 bytes)
{
    // After a stop the total stays as it was, even if an estimate still comes in.
    if (m_bIsStopScan || bytes == 0)
        return;
    m_llFoundSize += bytes;
    if (isVisible() && !m_obRedrawTimer.isActive())
        m_obRedrawTimer.start();
}

// Markers are tested before the stop mark, so a stopped page still leaves when its scan is given
// up. ptr names the page a marker is meant for and is only compared, never dereferenced; a marker
// for another page is dropped here and not counted as an item.
void KVStyleScanProcessView::slotOneKeyScanProcess(QString name, qlonglong size, void* ptr)
{
    if (name == QLatin1String("DEVICE-LOCK") && size == 101) {
        if (ptr == this)
            AskToUnlock();
        return;
    }
    if (name == QLatin1String("VIEWRETURN") && size == -101) {
        if (ptr != this)
            return;
        setTabsEnabled(true);
        CController::GetInstance()->PostCancalAllTask();
        // Only the quick scan has a result page to fall back on; a scan of a single category
        // returns to the home page.
        emit ShowNextView(m_nPageIndex == ePageQuickScan ? ePageQuickScanResult : ePageHome);
        // Cleared after the signal, so a slot that runs directly within the emit can still read
        // the total through FoundSize().
        m_llFoundSize = 0;
        return;
    }
    if (m_bIsStopScan)
        return;
    m_llFoundSize += quint64(size);
    m_strLastName = name;
    // Many items a second may arrive: only a shown page draws, at most once
    // per redraw interval.
    if (isVisible() && !m_obRedrawTimer.isActive())
        m_obRedrawTimer.start();
}

void KVStyleScanProcessView::AskToUnlock()
{
    // exec() below runs its own event loop, so another lock marker can arrive while the box is
    // open. Returning here keeps that box from being deleted underneath its own exec().
    if (m_pLockTipBox && m_pLockTipBox->isVisible())
        return;
    delete m_pLockTipBox;
    m_pLockTipBox = new KVMessageBox(tr("It failed to access your apps. Please enter your password to unlock your "
                                        "device. Then click \"OK\" to continue."),
                                     QString(), KVMessageBox::Yes | KVMessageBox::No, this);
    m_pLockTipBox->setButtonText(tr("OK"), tr("Cancel"), tr("OK"), tr("Cancel"));
    m_pLockTipBox->exec();
    // Only a click on OK reports 1; Cancel, or closing the box in some other way, reports -1.
    CTaskCallback::SetMakeSure(m_pLockTipBox->GetClickedBtn() == KVMessageBox::Yes ? 1 : -1);
}

void KVStyleScanProcessView::StopScan()
{
    // The click only puts the question; the cancelling itself is in StopRun.
    KVStopQuestion::AskYesNo(this, tr("If you stop scanning, some data won't be detected. Are you sure you want to stop?"),
                             QString(), QString(), MainView::GetMainView());
    ui->btnStop->setChecked(false);
}

void KVStyleScanProcessView::StopRun()
{
    // A hidden page must not act, because PostCancalAllTask is not limited to this page's scan.
    if (isHidden())
        return;
    setTabsEnabled(true);
    CController::GetInstance()->PostCancalAllTask();
    ui->btnStop->hide();
    ui->scanFileName->clear();
    ui->labelInfo->setText(tr("Canceling, please wait a moment..."));
    ui->widgetPro->clearTimerShow();
    m_pScanMovie->setPaused(true);
    m_bIsStopScan = true;
    // A redraw already waiting is dropped, so it cannot follow the cancelling text.
    m_obRedrawTimer.stop();
}

void KVStyleScanProcessView::showEvent(QShowEvent* event)
{
    CCustomWidget::showEvent(event);
    // Items that arrive while the page is not visible change the figures but start no timer, so
    // showing the page has to draw them itself.
    slotRedraw();
}

void KVStyleScanProcessView::slotRedraw()
{
    // StopRun has emptied the name label; drawing now, for instance on a new show, would put the
    // last item back beside the cancelling text.
    if (m_bIsStopScan)
        return;
    ui->scanFileName->setText(m_strLastName);
    ShowTotal();
}

void KVStyleScanProcessView::ShowTotal()
{
    ui->label_AllFileSize->setText(
        QStringLiteral("<html><head/><body><p style=\"height:18px;line-height:38px;font-size:18px;font-family:Avenir;"
                       "color:#f7961f\">%1<font  color=\"#484848\">%2</font></p></body></html>")
            .arg(CommonTools::GetSizeText(m_llFoundSize, 2), tr("   more can be freed up")));
}
