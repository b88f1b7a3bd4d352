/*
 * Shows a looping or single-run animation, as the GIF defines, with a caption.
 */
#include "DevConnectView.h"

#include "CSkin.h"
#include "KVMovieGate.h"
#include "ui_DevConnectView.h"

#include <QMovie>

DevConnectView::DevConnectView(QWidget* parent)
    : CCustomWidget(parent)
    , m_pUi(new Ui::DevConnectView)
{
    m_pUi->setupUi(this);
    // The page owns the movie, since QLabel does not take ownership; it therefore lasts as long as
    // the page.
    auto* movie = new QMovie(gSkin.GetImagePath() + QStringLiteral("device_connect.gif"), QByteArray(), this);
    m_pUi->label_ima_top->setMovie(movie);
    KVMovieGate::Watch(movie, m_pUi->label_ima_top);
    movie->start();
    m_pUi->label_ima_top->setAttribute(Qt::WA_TranslucentBackground);
    m_pUi->label_2->setFont(gSkin.GetFontStyle(CSkin::FontStyle(16)));
}

DevConnectView::~DevConnectView()
{
    delete m_pUi;
}
