/*
 * Shows the progress of the fill and turns its end into a page switch: finished, failed or
 * stopped. InitShowEventData opens a run by setting m_bShown; reports from CTaskCallback are acted
 * on while that flag is set and the page's feature is the current one. For the fragments feature
 * the report slot returns at once; setFillProgress drives the display instead and
 * signalFillDataFinished tells the end. The three page switches clear m_bShown first, so late
 * reports do nothing.
 */
#include "CompleteEraseView.h"
#include "LogCategories.h"

#include "CController.h"
#include "CSkin.h"
#include "CTaskCallback.h"
#include "Delays.h"
#include "EraseButtonLook.h"
#include "EraseSafeConfirm.h"
#include "EraseShell.h"
#include "KVCustomNOButton.h"
#include "KVEraseDeletedFilesModel.h"
#include "KVErasePrivateDataModel.h"
#include "KVMessageBox.h"
#include "KVMovieGate.h"
#include "KVStopQuestion.h"
#include "PendingFailure.h"
#include "ui_CompleteEraseView.h"

#include <QDebug>
#include <QMovie>
#include <QTimer>

namespace {
const int kDeletedFilesModel = 2;
const int kPrivateDataModel = 3;
const int kFragmentModel = 4;
// Values of a fill report's type. A type other than these two is handled as a failure, with the
// report's value as the error code.
const int kPassDone = 14;
const int kFillProgress = 18;
const int kPageStopped = 7;
const int kPageFailure = 8;
const int kPageFinished = 9;
} // namespace

CompleteEraseView::CompleteEraseView(int index, QWidget* parent)
    : CCustomWidget(parent)
    , m_deviceMovie(nullptr)
    , m_fillMovie(nullptr)
    , m_pFailure(new PendingFailure(this))
    , m_bFinished(false)
    , m_bSecondFill(false)
    , m_bShown(false)
    , ui(new Ui::CompleteEraseView)
    , m_index(index)
{
    ui->setupUi(this);
    InitCtrl();
    InitView();
    connect(CTaskCallback::GetInstance(), &CTaskCallback::signalFillDataSignal, this,
            &CompleteEraseView::SlotEraseConducting);
    connect(this, &CompleteEraseView::signalUpdateFillProcess, this, &CompleteEraseView::slotUpdateFillProcess);
}

CompleteEraseView::~CompleteEraseView()
{
    // The movies belong to their labels, which Qt deletes with the page after this destructor;
    // delete ui frees only the struct of pointers.
    if (m_deviceMovie)
        m_deviceMovie->stop();
    if (m_fillMovie)
        m_fillMovie->stop();
    delete ui;
}

void CompleteEraseView::InitCtrl()
{
    // The percentage has a backdrop of its own (below).
    for (QWidget* widget : {static_cast<QWidget*>(ui->widgetBackground), static_cast<QWidget*>(ui->label_image)})
        widget->setAttribute(Qt::WA_TranslucentBackground);
    ui->label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(12)));
    EraseButtonLook::DressFillPercent(ui->label);
    ui->label->setText(tr("1 %"));

    const QString images = gSkin.GetImagePath();
    m_deviceMovie = new QMovie(images + QStringLiteral("device_mini.png"), QByteArray(), ui->labelImageMini_2);
    ui->labelImageMini_2->setMovie(m_deviceMovie);
    m_deviceMovie->start();
    KVMovieGate::Watch(m_deviceMovie, ui->labelImageMini_2);
    m_fillMovie = new QMovie(images + QStringLiteral("fill_process_gif.gif"), QByteArray(), ui->label_image);
    ui->label_image->setMovie(m_fillMovie);
    m_fillMovie->start();
    KVMovieGate::Watch(m_fillMovie, ui->label_image);
    EraseButtonLook::ShowImage(ui->label_image1, QStringLiteral("tip_erase.png"));
    EraseButtonLook::ShowImage(ui->label_image2, QStringLiteral("tip_erase.png"));

    ui->pushButton_2->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->pushButton_2->SetCustomButtonTextAlignmentStyle(int(Qt::AlignCenter));
    EraseButtonLook::Dress(ui->pushButton_2, QStringLiteral("stop_button_normal.png"),
                           QStringLiteral("stop_button_hover.png"), QStringLiteral("stop_button_pressing.png"),
                           QColor(255, 255, 255), 60, 24);
    ui->widgetPro_2->setProgressBarTime(1);
    connect(ui->pushButton_2, &KVCustomNOButton::clicked, this, &CompleteEraseView::OnFillDataStopBtn);
    for (QLabel* label : {ui->labelInfo_2, ui->label_warnning1, ui->label_warnning2})
        label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
}

void CompleteEraseView::InitView()
{
    ui->labelNoteText->setFont(gSkin.GetFontStyle(CSkin::FontStyle(12)));
    EraseButtonLook::ShowImage(ui->labelNotePng, QStringLiteral("/next_process.png"));
    ui->labelNoteText->adjustSize();
}

void CompleteEraseView::SetNextStepText(QString text)
{
    ui->labelNoteText->setText(text);
    EraseButtonLook::LayOutNow(ui->labelNoteText);
}

void CompleteEraseView::SetInitLable()
{
    ui->label->setText(tr("0 %"));
}

// The count is read from the feature's model on each report and not stored. A feature without a
// model here counts as one pass.
int CompleteEraseView::FillTimes() const
{
    KVEraseScanModel* model = nullptr;
    if (m_index == kDeletedFilesModel)
        model = KVEraseDeletedFilesModel::GetInstance();
    else if (m_index == kPrivateDataModel)
        model = KVErasePrivateDataModel::GetInstance();
    return model ? model->SafeConfirm()->m_nFillTimes : 1;
}

void CompleteEraseView::SlotEraseConducting(int type, int value)
{
    if (m_index == kFragmentModel)
        return;
    qCDebug(lcCommon) << "CompleteEraseView fill report" << type << value;
    if (EraseShell::CurrentModelIndex() != m_index || !m_bShown)
        return;
    const int passes = FillTimes();
    if (type == kPassDone) {
        // With two passes the first done report starts the second fill and leaves the page up; the
        // flag makes the next done report count as the end. With 0 or 1 passes the first done
        // report ends the run.
        if (passes == 2 && !m_bSecondFill) {
            CController::GetInstance()->PostFillDataTask();
            m_bSecondFill = true;
            return;
        }
        m_bShown = false;
        EraseShell::SetTabsEnabled(true);
        emit SignalSwitchPage(kPageFinished);
        return;
    }
    if (type == kFillProgress) {
        int shown = value;
        // Each of two passes takes half of the bar: a report of 60 shows as 30 in the first pass
        // and as 80 in the second.
        if (passes == 2)
            shown = value / 2 + (m_bSecondFill ? 50 : 0);
        emit signalUpdateFillProcess(shown);
        return;
    }
    // The run has ended: no Stop while the page waits.
    ui->pushButton_2->hide();
    // The first function tells whether the page is still up, the second does the telling. value is
    // copied, since the telling may come after this slot has returned.
    m_pFailure->Defer([this] { return m_bShown; },
                      [this, value] {
                          m_bShown = false;
                          EraseShell::SetTabsEnabled(true);
                          KVMessageBox box(tr("Sorry, Fill failed!(Error code: %1)").arg(value), tr("warning"),
                                           KVMessageBox::Ok, this);
                          // exec runs an event loop in which more reports can arrive; m_bShown is
                          // already false, so the slot ignores them. The page is switched once the
                          // user has closed the box.
                          box.exec();
                          emit SignalSwitchPage(kPageFailure);
                      });
}

void CompleteEraseView::slotUpdateFillProcess(int percent)
{
    // 100 is held at 99: the done report, not the percentage, ends the fill.
    const int shown = qMin(percent, 99);
    ui->widgetPro_2->setProgressBarTime(shown);
    ui->label->setText(QString::number(shown) + QLatin1Char('%'));
}

void CompleteEraseView::setFillProgress(int percent)
{
    const int shown = qMin(percent, 99);
    ui->widgetPro_2->setProgressBarTime(shown);
    ui->label->setText(tr("%1 %").arg(shown));
    // Values from 99 up arrive here as 99. The finish is signalled after a delay, and
    // SetSendFinishedSignal looks at m_bFinished when the delay is over, so a run stopped in
    // between sends nothing.
    if (shown == 99)
        QTimer::singleShot(Delays::scaled(Delays::RestartWait), this, &CompleteEraseView::SetSendFinishedSignal);
}

void CompleteEraseView::SetSendFinishedSignal()
{
    if (!m_bFinished)
        emit signalFillDataFinished();
}

void CompleteEraseView::OnFillDataStopBtn()
{
    // This only asks. The fill is not touched here; cancelling is the work of StopRun.
    KVMessageBox box(tr("It may damage your data or device if you stop the unrecoverable erasing process. Are you "
                        "sure you want to stop now?"),
                     tr("Warning"), KVMessageBox::Ok | KVMessageBox::Cancel, this);
    box.setIcon(QStringLiteral("/tip_warning.png"));
    KVStopQuestion::Ask(this, box, KVMessageBox::Ok);
}

void CompleteEraseView::StopRun()
{
    // The fill has failed already: that is what is told.
    if (m_pFailure->TellNow())
        return;
    // Cleared before the cancel, so that a report arriving because of it is not taken for a
    // failure of the fill.
    m_bShown = false;
    CController::GetInstance()->CancelTask(eTaskFill);
    EraseShell::SetTabsEnabled(true);
    m_bFinished = true;
    emit SignalSwitchPage(kPageStopped);
}

void CompleteEraseView::InitShowEventData()
{
    SetInitLable();
    ui->widgetPro_2->setProgressBarTime(0);
    m_bSecondFill = false;
    m_bShown = true;
    // A failure in an earlier run has hidden the button, so it is brought back for the new one.
    ui->pushButton_2->show();
}

void CompleteEraseView::InitHideEventData()
{
    // A failure still waiting to be told is discarded with the page, and m_bShown going false
    // turns later reports away at the slot.
    m_pFailure->Drop();
    m_bSecondFill = false;
    m_bShown = false;
    ui->widgetPro_2->setProgressBarTime(0);
}
