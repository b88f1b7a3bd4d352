/*
 * Shows a help page with three pictures, some advice and a Back button. The constructor sets up
 * everything except the pictures, which showEvent loads on first display. Back hides the page and
 * emits pushButtonBackClicked, leaving the choice of the next page to whoever is connected.
 */
#include "CDevConnectGuide.h"

#include "AppLanguage.h"
#include "CSkin.h"
#include "ui_CDevConnectGuide.h"

#include <QPixmap>

CDevConnectGuide::CDevConnectGuide(QWidget* parent)
    : CCustomWidget(parent)
    , m_pUi(new Ui::CDevConnectGuide)
    , m_bPicturesLoaded(false)
{
    m_pUi->setupUi(this);
    const QFont text = gSkin.GetFontStyle(CSkin::FontStyle(8));
    m_pUi->labelReplug->setFont(text);
    m_pUi->labelCheckUsb->setFont(text);
    m_pUi->labelCorvessa->setFont(text);
    m_pUi->labelTheme->setFont(gSkin.GetFontStyle(CSkin::FontStyle(24)));
    // Equal minimum and maximum widths fix the label at 220.
    m_pUi->labelCorvessa->setMinimumWidth(220);
    m_pUi->labelCorvessa->setMaximumWidth(220);
    m_pUi->horizontalLayoutDesc->setContentsMargins(60, 0, 0, 0);

    const QString images = gSkin.GetImagePath();
    // Scaling is switched on while the labels are still empty, so the pictures loaded later fit
    // the label size.
    for (QLabel* picture : {m_pUi->labelPng1, m_pUi->labelPng2, m_pUi->labelPng3})
        picture->setScaledContents(true);
    m_pUi->labelCorvessa->setOpenExternalLinks(true);
    m_pUi->pushButtonBack->setImages(images + QStringLiteral("/back_normal.png"),
                                     images + QStringLiteral("/back_hover.png"),
                                     images + QStringLiteral("/back_pressing.png"), QString());
    // The sentence is translated separately from its HTML frame and put in place of %1, which
    // gives it the grey colour.
    m_pUi->labelCorvessa->setText(
        tr("<html><head/><body><p  style=\"color:#787878;\">%1</p></body></html>")
            .arg(tr("Check if iTunes could recognize your device. Make sure iTunes can recognize it first.")));
    if (g_sAppLanguage == QLatin1String("French") || g_sAppLanguage == QLatin1String("German")
        || g_sAppLanguage == QLatin1String("Dutch"))
        m_pUi->labelCorvessa->setGeometry(644, 9, 270, 140);

    connect(m_pUi->pushButtonBack, &QAbstractButton::clicked, this, &CDevConnectGuide::SlotPushButtonBackClicked);
}

CDevConnectGuide::~CDevConnectGuide()
{
    delete m_pUi;
}

void CDevConnectGuide::showEvent(QShowEvent* event)
{
    if (!m_bPicturesLoaded) {
        // Later shows skip the loading. The index runs from 0 while the files count from 1, so
        // labelPng1 gets method1.png.
        m_bPicturesLoaded = true;
        const QString images = gSkin.GetImagePath();
        QLabel* const pictures[] = {m_pUi->labelPng1, m_pUi->labelPng2, m_pUi->labelPng3};
        for (int i = 0; i < 3; ++i)
            pictures[i]->setPixmap(QPixmap(images + QStringLiteral("/method%1.png").arg(i + 1)));
    }
    CCustomWidget::showEvent(event);
}

void CDevConnectGuide::SlotPushButtonBackClicked()
{
    // Calling the slot on a page already hidden emits nothing, so one visit cannot report Back
    // twice. Hiding comes before the signal, so receivers find the page already gone.
    if (isHidden())
        return;
    hide();
    emit pushButtonBackClicked();
}
