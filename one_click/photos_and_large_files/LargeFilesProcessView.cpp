/*
 * Presents a running task as a small picture, an animation, a line of text and a progress bar. The
 * constructor looks up the text and animation for the given page and passes them through SetInfo.
 * For the large-file export, SetTotalExport must come before SetLargeFileView, because the stored
 * total turns each file count into a percent.
 */
#include "LargeFilesProcessView.h"

#include "CSkin.h"
#include "KVMovieGate.h"
#include "ProgressPageLook.h"
#include "ui_LargeFilesProcessView.h"

#include <QMovie>

LargeFilesProcessView::LargeFilesProcessView(QWidget* parent, OneKeyClearPageIndex page)
    : CCustomWidget(parent)
    , ui(new Ui::LargeFilesProcessView)
    , m_nTotalExport(0)
    , m_pTaskMovie(nullptr)
    , m_nPageIndex(page)
{
    ui->setupUi(this);
    ui->labelInfo->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    // The casts give the list one element type, since the form's widgets may be of different
    // classes.
    for (QWidget* widget : {static_cast<QWidget*>(ui->widget), static_cast<QWidget*>(ui->widget_2),
                            static_cast<QWidget*>(ui->labelInfo), static_cast<QWidget*>(ui->widgetPro),
                            static_cast<QWidget*>(ui->labelImageMax)})
        widget->setAttribute(Qt::WA_TranslucentBackground);

    const QString images = gSkin.GetImagePath();
    TaskExecuteViewInfo info;
    info.strImage = images + QStringLiteral("/device_mini.png");
    // Any other page shows as the large-file deletion.
    const ProgressPageLook::Entry* look = ProgressPageLook::Find(page);
    // The fallback entry is used without a further check, so the look table must keep one for
    // ePageLargeFileDeleting.
    if (!look)
        look = ProgressPageLook::Find(ePageLargeFileDeleting);
    info.strText = ProgressPageLook::Text(*look);
    info.strGif = ProgressPageLook::Gif(*look);
    info.bExportStatus = page == ePagePhotoDeleting;
    SetInfo(info);
    // The export's bar gets only a starting value here and then moves with SetLargeFileView; the
    // other pages give the bar a total time instead.
    if (page == ePageLargeFileExporting) {
        ui->widgetPro->setProgressBarTime(1);
    } else {
        ui->widgetPro->initData();
        ui->widgetPro->setTotalTime(5);
    }
}

LargeFilesProcessView::~LargeFilesProcessView()
{
    // Frees only the form's structure of pointers; the widgets are children of this page, and the
    // movie of its label, so Qt deletes them.
    delete ui;
}

void LargeFilesProcessView::SetInfo(const TaskExecuteViewInfo& info)
{
    m_stInfo = info;
    ui->labelImageMini->setPixmap(QPixmap(info.strImage));
    // The movie is made on the first call only; a later call changes the picture and text while
    // the first animation stays.
    if (!m_pTaskMovie) {
        m_pTaskMovie = new QMovie(info.strGif, QByteArray(), ui->labelImageMax);
        ui->labelImageMax->setMovie(m_pTaskMovie);
        m_pTaskMovie->start();
        KVMovieGate::Watch(m_pTaskMovie, ui->labelImageMax);
    }
    ui->labelInfo->setText(info.strText);
}

void LargeFilesProcessView::SetInitProgressBar()
{
    ui->widgetPro->setProgressBarTime(1);
}

void LargeFilesProcessView::SetTotalExport(int total)
{
    m_nTotalExport = total;
}

void LargeFilesProcessView::SetLargeFileView(int count)
{
    // A run without a file count shows 0 % rather than dividing by it.
    const int percent = m_nTotalExport > 0 ? int(qint64(count) * 100 / m_nTotalExport) : 0;
    ui->widgetPro->setProgressBarTime(percent);
}
