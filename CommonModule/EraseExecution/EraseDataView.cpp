/*
 * Drives the page shown while a fragment erase is under way: a device picture, the grid of items
 * filled by ResetFragmentData, a timed progress widget and the text of the next step. ReInitCtrl
 * readies the animation and the progress for a run, and InitHideEventData empties the grid when
 * the page is left. The Stop button just puts a question; the request for the stopped page goes
 * out from StopRun.
 */
#include "EraseDataView.h"

#include "CSkin.h"
#include "EraseButtonLook.h"
#include "EraseShell.h"
#include "KVCustomNOButton.h"
#include "KVMessageBox.h"
#include "KVMovieGate.h"
#include "KVStopQuestion.h"
#include "ui_EraseDataView.h"

#include <QMovie>

namespace {
const int kFragmentModel = 4;
const int kPageStopped = 6;
}

EraseDataView::EraseDataView(QWidget* parent)
    : CCustomWidget(parent)
    , m_deviceMovie(nullptr)
    , ui(new Ui::EraseDataView)
{
    ui->setupUi(this);
    m_deviceMovie = new QMovie(gSkin.GetImagePath() + QStringLiteral("/device_mini.png"), QByteArray(),
                               ui->labelImageMini_2);
    ui->labelImageMini_2->setMovie(m_deviceMovie);
    m_deviceMovie->start();
    KVMovieGate::Watch(m_deviceMovie, ui->labelImageMini_2);
    connect(ui->pushButton_2, &KVCustomNOButton::clicked, this, &EraseDataView::OnClickedEraseDataStopBtn);
    ui->labelInfo_2->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->pushButton_2->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    EraseButtonLook::Dress(ui->pushButton_2, QStringLiteral("stop_button_normal.png"),
                           QStringLiteral("stop_button_hover.png"), QStringLiteral("stop_button_pressing.png"),
                           QColor(255, 255, 255), 59, 23);
    ui->labelNoteText->setFont(gSkin.GetFontStyle(CSkin::FontStyle(12)));
    EraseButtonLook::ShowImage(ui->labelNotePng, QStringLiteral("/next_process.png"));
    ui->labelNoteText->adjustSize();
}

EraseDataView::~EraseDataView()
{
    // The movie is a child of its label, so Qt deletes it with the widget tree and it is just
    // stopped here. Deleting ui frees the struct of pointers, not the widgets.
    m_deviceMovie->stop();
    delete ui;
}

void EraseDataView::SetNextStepText(QString text)
{
    ui->labelNoteText->setText(text);
    EraseButtonLook::LayOutNow(ui->labelNoteText);
}

void EraseDataView::ResetFragmentData(int index, QMap<QString, bool>* map)
{
    ui->widget_4->InitGridLayout(index, map);
}

void EraseDataView::ReInitCtrl()
{
    m_deviceMovie->start();
    ui->widget_3->setTotalTime(1);
    ui->widget_3->initData();
}

void EraseDataView::InitShowEventData()
{
    // Read from the shell at show time, since the page itself holds no model index.
    if (EraseShell::CurrentModelIndex() == kFragmentModel)
        ui->pushButton_2->hide();
}

void EraseDataView::InitHideEventData()
{
    // The run has left this page: its items go.
    ui->widget_4->Clear();
}

void EraseDataView::OnClickedEraseDataStopBtn()
{
    KVStopQuestion::AskYesNo(
        this, tr("It may damage your data or device if you stop erasing. Are you sure you want to stop now?"),
        tr("Warning"), QStringLiteral("/warning.png"));
}

void EraseDataView::StopRun()
{
    emit signalEraseDataClickedStopBtn(kPageStopped);
}
