/*
 * Shows the page for a stopped selective erase and offers the way home: the constructor dresses
 * the labels and the button, showing the page enables the feature tabs again, and a click on the
 * button asks the owning model for page 0.
 */
#include "ErasingReturnView.h"

#include "CSkin.h"
#include "EraseButtonLook.h"
#include "EraseShell.h"
#include "KVCustomNOButton.h"
#include "ui_ErasingReturnView.h"

ErasingReturnView::ErasingReturnView(QWidget* parent)
    : CCustomWidget(parent)
    , ui(new Ui::ErasingReturnView)
{
    ui->setupUi(this);
    InitCtrl();
}

ErasingReturnView::~ErasingReturnView()
{
    delete ui;
}

void ErasingReturnView::InitCtrl()
{
    connect(ui->pushButton, &KVCustomNOButton::clicked, this, &ErasingReturnView::OnClickedHomeBtn);
    ui->label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(26)));
    ui->label_5->setFont(gSkin.GetFontStyle(CSkin::FontStyle(16)));
    ui->label_6->setFont(gSkin.GetFontStyle(CSkin::FontStyle(16)));
    ui->pushButton->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    ui->pushButton->SetCustomButtonTextAlignmentStyle(int(Qt::AlignCenter));
    EraseButtonLook::DressBack(ui->pushButton, 110, 30);
}

// The argument has no effect: both images are set whatever type is passed, so one call after
// construction is enough.
void ErasingReturnView::SetReturnShowImage(int)
{
    EraseButtonLook::ShowImage(ui->label_4, QStringLiteral("data_deletion_success.png"));
    EraseButtonLook::ShowImage(ui->label_3, QStringLiteral("data_erasure_failed.png"));
}

void ErasingReturnView::InitShowEventData()
{
    EraseShell::SetTabsEnabled(true);
}

void ErasingReturnView::OnClickedHomeBtn()
{
    // The fragment model connects this to its SwitchPage, where 0 is the start page.
    emit SignalSwitchPage(0);
}
