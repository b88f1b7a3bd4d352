/*
 * Shows either a running animation or a still image in one label, with a text box beside it that
 * can be hidden. Start() replaces the previous movie, while Stop() and SetImage() only halt it, so
 * at most one QMovie exists at a time.
 */
#include "ScanningData.h"

#include "ui_ScanningData.h"

#include "CSkin.h"
#include "KVMovieGate.h"

#include <QMovie>
#include <QPixmap>

ScanningData::ScanningData(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ScanningData)
{
    ui->setupUi(this);
    InitView();
}

ScanningData::~ScanningData()
{
    // The movie is also a child of the label; deleting it here takes it out of the label's
    // children, so Qt does not delete it a second time.
    if (m_pMovie) {
        m_pMovie->stop();
        delete m_pMovie;
        m_pMovie = nullptr;
    }
    delete ui;
}

void ScanningData::InitView()
{
    ui->labelTitle->setFont(gSkin.GetFontStyle(CSkin::FontStyle(16)));
    ui->labelDesc->setFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    ui->labelTitle->setText(tr("No data scanned"));
    ui->labelDesc->setText(tr("No data scanned? Please confirm your device can be backed up via Itunes."));
}

void ScanningData::Start(QString path, int hideText)
{
    if (m_pMovie) {
        m_pMovie->stop();
        delete m_pMovie;
    }
    m_pMovie = new QMovie(path, QByteArray(), ui->labelImageMax);
    ui->labelImageMax->setMovie(m_pMovie);
    ui->labelImageMax->setScaledContents(true);
    m_pMovie->start();
    KVMovieGate::Watch(m_pMovie, ui->labelImageMax);
    if (hideText == 1)
        ui->widget->hide();
}

void ScanningData::Stop()
{
    if (m_pMovie)
        m_pMovie->stop();
}

void ScanningData::SetImage(QString path, int showText)
{
    if (m_pMovie)
        m_pMovie->stop();
    ui->widget->setVisible(showText == 1);
    ui->labelImageMax->setPixmap(QPixmap(path));
}
