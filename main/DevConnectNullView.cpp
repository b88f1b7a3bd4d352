/*
 * Shows an animation and a link, and turns a click on the link into SignalLinkClicked for the
 * owner to act on.
 */
#include "DevConnectNullView.h"

#include "CSkin.h"
#include "KVMovieGate.h"
#include "ui_DevConnectNullView.h"

#include <QMovie>

DevConnectNullView::DevConnectNullView(QWidget* parent)
    : CCustomWidget(parent)
    , m_pMovie(nullptr)
    , m_pUi(new Ui::DevConnectNullView)
{
    m_pUi->setupUi(this);
    const QString images = gSkin.GetImagePath();
    // The file name has no leading slash, so the image path must end with one.
    m_pUi->labelImageMini->setImages(images + QStringLiteral("question_mark.png"));

    // The label is the movie's parent because setMovie does not take ownership.
    m_pMovie = new QMovie(images + QStringLiteral("device_not_connect.gif"), QByteArray(), m_pUi->label_img);
    m_pUi->label_img->setMovie(m_pMovie);
    KVMovieGate::Watch(m_pMovie, m_pUi->label_img);
    m_pMovie->start();

    connect(m_pUi->labelLink, &QLabel::linkActivated, this, &DevConnectNullView::slotDeviceTip);
    m_pUi->label_img->setAttribute(Qt::WA_TranslucentBackground);
    m_pUi->labelLink->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    m_pUi->label_3->setFont(gSkin.GetFontStyle(CSkin::FontStyle(12)));
}

DevConnectNullView::~DevConnectNullView()
{
    delete m_pUi;
}

void DevConnectNullView::slotDeviceTip(QString)
{
    // The link's address is ignored, and a hidden page reports no click.
    if (isHidden())
        return;
    emit SignalLinkClicked();
}
