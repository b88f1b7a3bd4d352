/*
 * Shows the success page with an animated icon, a caption set by the owner and a Done button. Done
 * does no cleanup; it only asks the owner, through SignalSwitchPage, for page 0.
 */
#include "EraseAllDataFinishedView.h"

#include "CSkin.h"
#include "EraseButtonLook.h"
#include "KVMovieGate.h"
#include "ui_EraseAllDataFinishedView.h"

#include <QMovie>

EraseAllDataFinishedView::EraseAllDataFinishedView(QWidget* parent)
    : CCustomWidget(parent)
    , ui(new Ui::EraseAllDataFinishedView)
{
    ui->setupUi(this);
    connect(ui->pushButton_done, &KVStyleButton::clicked, this, &EraseAllDataFinishedView::DoneButtonClicked);
    const QString images = gSkin.GetImagePath();
    ui->pushButton_done->setImages(images + QStringLiteral("common_button_normal.png"),
                                   images + QStringLiteral("common_button_hover.png"),
                                   images + QStringLiteral("common_button_pressing.png"), QString());
    ui->label_row1->setFont(gSkin.GetFontStyle(CSkin::FontStyle(26)));
    ui->pushButton_done->setFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    ui->labelNoteText->setFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    EraseButtonLook::ShowImage(ui->labelNoteIcon, QStringLiteral("tip_mini.png"));
    // The label becomes the movie's parent and frees it, as setMovie takes no ownership. The movie
    // plays only after start.
    auto* movie = new QMovie(gSkin.GetImagePath() + QStringLiteral("/succeed_icon.gif"), QByteArray(), ui->label_image);
    ui->label_image->setMovie(movie);
    KVMovieGate::Watch(movie, ui->label_image);
    movie->start();
}

EraseAllDataFinishedView::~EraseAllDataFinishedView()
{
    // This frees just the struct of widget pointers; the widgets are children of the page and are
    // deleted by QWidget.
    delete ui;
}

void EraseAllDataFinishedView::setLabelText(QString text)
{
    ui->label_row1->setText(text);
}

void EraseAllDataFinishedView::DoneButtonClicked()
{
    // Page 0 is the start page in KVEraseAllDataModel, whose run is already idle by the time this
    // page shows.
    emit SignalSwitchPage(0);
}
