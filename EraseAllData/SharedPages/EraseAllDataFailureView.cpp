/*
 * One page serves four outcomes: erase failed, fill failed, erase stopped and fill stopped. The
 * init methods pass heading, deletion image and fill line to SetLook, and the stop variants also
 * hide the help link. The owner calls one of them before showing the page and listens to
 * SignalSwitchPage for the way home.
 */
#include "EraseAllDataFailureView.h"

#include "EraseButtonLook.h"
#include "EraseWebLinks.h"
#include "ui_EraseAllDataFailureView.h"

EraseAllDataFailureView::EraseAllDataFailureView(QWidget* parent)
    : CCustomWidget(parent)
    , ui(new Ui::EraseAllDataFailureView)
{
    ui->setupUi(this);
    connect(ui->pushButton_home, &KVCustomNOButton::clicked, this, &EraseAllDataFailureView::TestClickedToHome);
    connect(ui->label_link, &QLabel::linkActivated, this, &EraseAllDataFailureView::slotWhyFialed);
    ui->label_link->setTextFormat(Qt::RichText);
    // QLabel emits linkActivated only while it does not open links itself, so slotWhyFialed
    // depends on this setting.
    ui->label_link->setOpenExternalLinks(false);
    EraseButtonLook::ShowImage(ui->label_image2, QStringLiteral("data_erasure_failed.png"));
    EraseButtonLook::Dress(ui->pushButton_home, QStringLiteral("back_button_normal.png"),
                           QStringLiteral("back_button_hover.png"), QStringLiteral("back_button_pressing.png"),
                           QColor(41, 144, 255, 255), 110, 30);
    initEraseFailureView(true);
}

EraseAllDataFailureView::~EraseAllDataFailureView()
{
    delete ui;
}

void EraseAllDataFailureView::SetLook(const QString& heading, const QString& deletionImage, bool showFillStep)
{
    ui->label_title->setText(heading);
    EraseButtonLook::ShowImage(ui->label_image1, deletionImage);
    ui->label_warnning3->setVisible(showFillStep);
}

void EraseAllDataFailureView::initEraseFailureView(bool showFillStep)
{
    SetLook(tr("Operation error"), QStringLiteral("data_deletion_failed.png"), showFillStep);
}

void EraseAllDataFailureView::initFillFailureView(bool showFillStep)
{
    // The fill runs after the data has been deleted, so the deletion stage is shown as a success;
    // the erasure image set in the constructor still shows the failure.
    SetLook(tr("Completed"), QStringLiteral("data_deletion_success.png"), showFillStep);
}

void EraseAllDataFailureView::initEraseStopView(bool showFillStep)
{
    SetLook(tr("Operation stopped by user"), QStringLiteral("data_deletion_failed.png"), showFillStep);
    // The failure setups do not show the link again, so it stays hidden on this instance. The
    // model keeps a separate instance for each outcome.
    ui->label_link->hide();
}

void EraseAllDataFailureView::initFillStopView(bool showFillStep)
{
    SetLook(tr("Operation stopped by user"), QStringLiteral("data_deletion_success.png"), showFillStep);
    ui->label_link->hide();
}

void EraseAllDataFailureView::SetEraseStepText(const QString& text)
{
    // The padding is added here, so callers pass the plain translated text.
    ui->label_5->setText(QStringLiteral("             ") + text);
}

void EraseAllDataFailureView::TestClickedToHome()
{
    emit SignalSwitchPage(0);
}

void EraseAllDataFailureView::slotWhyFialed(QString)
{
    EraseWebLinks::Open(EraseWebLinks::TechSupportPage());
}

void EraseAllDataFailureView::showEvent(QShowEvent* event)
{
    CCustomWidget::showEvent(event);
}
