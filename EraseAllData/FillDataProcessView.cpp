/*
 * Shows the running fill and lets the user stop it. The owning model pushes percentages in through
 * setFillProgress, while the view sends one thing back: SignalFillStop, emitted by StopRun. The
 * Stop button itself cancels nothing; slotStop puts a question first, and the cancelling is left
 * to StopRun. Bar and percentage label are written together, so they show the same figure.
 */
#include "FillDataProcessView.h"

#include "CSkin.h"
#include "EraseButtonLook.h"
#include "KVMessageBox.h"
#include "KVStopQuestion.h"
#include "KVMovieGate.h"
#include "ui_FillDataProcessView.h"

#include <QMovie>

FillDataProcessView::FillDataProcessView(QWidget* parent)
    : CCustomWidget(parent)
    , ui(new Ui::FillDataProcessView)
{
    ui->setupUi(this);
    ui->labelInfo_2->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->labelInfo_2->setText(tr("Start unrecoverable erasing...") + QString(15, QLatin1Char(' ')));
    ui->pushButton_stop->setText(tr("Stop"));
    ui->pushButton_stop->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    EraseButtonLook::DressCommon(ui->pushButton_stop, 59, 23);
    ui->label_percent->setFont(gSkin.GetFontStyle(CSkin::FontStyle(9)));
    EraseButtonLook::DressFillPercent(ui->label_percent);
    ui->label_warnning1->setText(
        tr("1. You may see a \"Storage Almost Full\" prompt on the device. Please don't worry, tap \u201cDone\u201d to continue."));
    ui->label_warnning2->setText(tr("2. Please don't disconnect the device."));
    for (QLabel* label : {ui->label_warnning1, ui->label_warnning2})
        label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    EraseButtonLook::ShowImage(ui->label_image1, QStringLiteral("tip_erase.png"));
    EraseButtonLook::ShowImage(ui->label_image2, QStringLiteral("tip_erase.png"));
    EraseButtonLook::ShowImage(ui->labelNotePng, QStringLiteral("next_process.png"));
    ui->labelNoteText->setFont(gSkin.GetFontStyle(CSkin::FontStyle(12)));

    // setMovie does not take ownership of a movie, so the label is passed as its parent and
    // deletes it; the same holds for the fill movie below.
    m_pDeviceMovie = new QMovie(gSkin.GetImagePath() + QStringLiteral("/device_mini.png"), QByteArray(), ui->labelImageMini_2);
    ui->labelImageMini_2->setMovie(m_pDeviceMovie);
    KVMovieGate::Watch(m_pDeviceMovie, ui->labelImageMini_2);
    m_pDeviceMovie->start();
    m_pFillMovie = new QMovie(gSkin.GetImagePath() + QStringLiteral("/fill_process_gif.gif"), QByteArray(), ui->label_image);
    ui->label_image->setMovie(m_pFillMovie);
    KVMovieGate::Watch(m_pFillMovie, ui->label_image);
    m_pFillMovie->start();

    ui->widgetPro_2->setProgressBarTime(0);

    connect(ui->pushButton_stop, &KVCustomNOButton::clicked, this, &FillDataProcessView::slotStop);
}

FillDataProcessView::~FillDataProcessView()
{
    delete ui;
}

void FillDataProcessView::SetNextStepText(QString text)
{
    ui->labelNoteText->setText(text);
}

void FillDataProcessView::setFillProgress(int percent)
{
    // The last pass can report a computed 100 before the run has really ended, so 99 is the
    // ceiling: 100 becomes 99, 42 stays 42. There is no lower bound here.
    const int shown = qMin(percent, 99);
    ui->label_percent->setText(tr("%1 %").arg(shown));
    ui->widgetPro_2->setProgressBarTime(shown);
}

void FillDataProcessView::slotStop()
{
    KVMessageBox box(tr("It may damage your data or device if you stop the unrecoverable erasing process. Are you sure you want to stop now?"),
                     tr("Warning"), KVMessageBox::Ok | KVMessageBox::Cancel, this);
    box.setIcon(QStringLiteral("tip_warning.png"));
    box.setButtonText(tr("Yes"), tr("No"), tr("OK"), tr("Cancel"));
    KVStopQuestion::Ask(this, box, KVMessageBox::Ok);
}

void FillDataProcessView::StopRun()
{
    // The model's slotStopFillTask runs inside this emit, so it has cancelled the task and left
    // this page before the figures below are reset. The reset keeps a stopped run's percentage
    // from greeting the next run.
    emit SignalFillStop(10);
    ui->widgetPro_2->setProgressBarTime(0);
    ui->label_percent->setText(tr("0 %"));
}
