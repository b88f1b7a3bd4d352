/*
 * Drives the display of one progress page. The constructor finds the page's text and animation
 * through ProgressPageLook and hands them to SetInfo. During the run SetExportData or
 * SetExpressionData rewrites the label and moves the bar, both measured against the total from
 * SetMaxSize. Stop takes the opposite path: ClickedCancel asks CController to cancel, then emits
 * the page to show next.
 */
#include "TaskExecuteView.h"

#include "CController.h"
#include "CSkin.h"
#include "KVMovieGate.h"
#include "OneKeyLook.h"
#include "OneKeySizeText.h"
#include "ProgressPageLook.h"
#include "ui_TaskExecuteView.h"

#include <QMovie>

TaskExecuteView::TaskExecuteView(QWidget* parent, OneKeyClearPageIndex page)
    : CCustomWidget(parent)
    , ui(new Ui::TaskExecuteView)
    , m_llMaxValue(0)
    , m_nMaxSize(0)
    , m_pTaskMovie(nullptr)
    , m_nPageIndex(page)
{
    ui->setupUi(this);
    connect(ui->pushButton, &QAbstractButton::clicked, this, &TaskExecuteView::ClickedCancel);
    OneKeyLook::SetStopButtonLook(ui->pushButton);
    ui->labelInfo->setText(m_stInfo.strText);
    ui->pushButton->setText(tr("Stop"));
    for (QWidget* widget : {static_cast<QWidget*>(ui->widget_2), static_cast<QWidget*>(ui->labelInfo),
                            static_cast<QWidget*>(ui->widgetPro), static_cast<QWidget*>(ui->labelImageMax)})
        widget->setAttribute(Qt::WA_TranslucentBackground);
    ui->pushButton->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));

    const QString images = gSkin.GetImagePath();
    TaskExecuteViewInfo info;
    info.strImage = images + QStringLiteral("/device_mini.png");
    info.strButtonText = tr("Stop");
    // For a page without a table entry SetInfo is not called here, so m_pTaskMovie stays null and
    // a later SetInfo call can still choose the animation. The Stop caption set earlier covers
    // that case.
    if (const ProgressPageLook::Entry* look = ProgressPageLook::Find(page)) {
        info.strText = ProgressPageLook::Text(*look);
        info.strGif = ProgressPageLook::Gif(*look);
        SetInfo(info);
    }
    // Junk cleaning gives the bar an animation of its own; the other pages start it at 1, through
    // the same call that later receives the result of Percent.
    if (page == ePageJunkCleaning) {
        ui->widgetPro->initData();
        ui->widgetPro->setTaskExecuteGif(images + QStringLiteral("/cache_clean_processBar.gif"));
    } else {
        ui->widgetPro->setProgressBarTime(1);
    }
}

TaskExecuteView::~TaskExecuteView()
{
    delete ui;
}

void TaskExecuteView::SetMaxValue(qulonglong value)
{
    m_llMaxValue = value;
}

// Needed before the first progress call: while the total is 0, Percent returns 0 and
// SetExportData(1) writes "0/0".
void TaskExecuteView::SetMaxSize(int size)
{
    m_nMaxSize = size;
}

void TaskExecuteView::SetInitProgressBar()
{
    ui->widgetPro->setProgressBarTime(1);
}

void TaskExecuteView::SetInfo(const TaskExecuteViewInfo& info)
{
    m_stInfo = info;
    ui->labelInfo->setText(info.strText);
    ui->labelInfo->setFont(gSkin.GetFontStyle(CSkin::FontStyle(0)));
    ui->labelInfo->setStyleSheet(QStringLiteral("color: #2990ff;"));
    ui->pushButton->setText(info.strButtonText);
    ui->labelImageMini->setPixmap(QPixmap(info.strImage));
    // The movie is created once, so later calls change the texts and the small image but ignore
    // strGif.
    if (!m_pTaskMovie) {
        m_pTaskMovie = new QMovie(info.strGif, QByteArray(), ui->labelImageMax);
        ui->labelImageMax->setMovie(m_pTaskMovie);
        m_pTaskMovie->start();
        KVMovieGate::Watch(m_pTaskMovie, ui->labelImageMax);
    }
}

int TaskExecuteView::Percent(int count) const
{
    // The check avoids dividing by zero, and qint64 keeps count * 100 from overflowing int, which
    // it would above 21474836. The division drops the fraction: 3 of 8 gives 37. Nothing caps the
    // result, so a count above the total gives more than 100.
    return m_nMaxSize > 0 ? int(qint64(count) * 100 / m_nMaxSize) : 0;
}

void TaskExecuteView::SetExportData(int nCountNum)
{
    // With a total of 20 and nCountNum 5 the text reads "4/20", while the bar below receives 25.
    const QString count = QStringLiteral("%1/%2").arg(nCountNum - 1).arg(m_nMaxSize);
    ui->labelInfo->setText(QStringLiteral("<html><head/><body><p><font size=4><span style=\" color:#484848;\">")
                           + tr("Exporting photos ")
                           + QStringLiteral("</span><span style=\" font-weight:400; color:#f7961f;\"> ") + count
                           + QStringLiteral("</span></font></p></body></html>"));
    ui->widgetPro->setProgressBarTime(Percent(nCountNum));
}

// The two arguments are independent: times moves the bar against the total from SetMaxSize, and
// value is a byte count used just for the text.
void TaskExecuteView::SetExpressionData(int times, qulonglong value)
{
    ui->labelInfo->show();
    ui->labelInfo->setText(QStringLiteral("<html><head/><body><p><font size=4><span style=\" font-size=14; color:#484848;\">")
                           + tr("You are saving ")
                           + QStringLiteral("</span><span style=\" font-weight:400; color:#f7961f;\"> ")
                           + OneKeySizeText::Format(staticMetaObject.className(), value)
                           + QStringLiteral("</span></font></p></body></html>"));
    ui->widgetPro->setProgressBarTime(Percent(times));
}

void TaskExecuteView::ClickedCancel()
{
    // The cancel request goes out before the signal, so it is already posted when a receiver
    // changes the page.
    CController::GetInstance()->PostCancalAllTask();
    // A view built for ePageJunkCleaning leads to page 7; one built for another page, such as
    // ePagePhotoCompressing, leads to page 16.
    emit onClickedCancel(m_nPageIndex == ePageJunkCleaning ? ePageJunkStopped : ePageCompressStopped);
}
