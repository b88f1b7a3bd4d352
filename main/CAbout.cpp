/*
 * Builds a fixed-size, frameless dialog once, in its constructor. InitData fills in the product
 * texts, then InitImage sets the icon, the fonts, the captions and the links. Both work on widgets
 * that setupUi creates, so setupUi has to run first. After that the class only takes part in
 * painting, where it draws its shadow.
 */
#include "CAbout.h"

#include "CSkin.h"
#include "libAutoUpdate.h"
#include "ui_CAbout.h"

namespace {
// The host macro has to expand to a string literal, because the compiler joins it with the path
// that follows.
const char* const kSupportPage = TIDRA_UPDATE_HOST "/support.html";
const char* const kHomePage = TIDRA_UPDATE_HOST "/";

QString linkHtml(const QString& address)
{
    const QString escaped = address.toHtmlEscaped();
    return QStringLiteral("<html><head/><body><p>< a href = \"%1\"><span style=\"line-height:20px;text-decoration:none;"
                          "color:#2290ff;\">%2</span></a></p></body></html>")
        .arg(escaped, escaped);
}
} // namespace

CAbout::CAbout(QWidget* parent)
    : KVStyleDialog(parent)
    , m_pUi(new Ui_CAbout)
{
    m_pUi->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    // Lets what lies behind the window show wherever the dialog paints nothing, as around its
    // shadow.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(550, 370);
    m_pUi->widget->setEnabledMouseDrag(this, QPoint(5, 5), true);
    InitData();
    InitImage();
    InitConnect();
}

CAbout::~CAbout()
{
    // The widgets belong to the dialog; this frees only the struct that points to them.
    delete m_pUi;
}

void CAbout::InitData()
{
    m_pUi->widget->setText(tr("About"));
    m_pUi->labelName->setText(tr("Kelvaro tidradesk_tovi"));
    m_pUi->labelDesc->setText(tr("Permanently Erase Your Private Data from iPhone/iPad/iPod touch!"));
    m_pUi->labelVersion->setText(tr("Version: ") + libAutoUpdate::ProgramVersion());
    // The translated sentence is escaped before it enters the HTML, so a "<" or "&" in a
    // translation appears as text and cannot break the markup.
    m_pUi->labelDesc2->setText(
        QStringLiteral("<html><head/><body><p style=\"line-height:20px;\">%1</p></body></html>")
            .arg(tr("Kelvaro makes tools that keep the data on your iPhone, iPad and iPod touch private. "
                    "Our software frees storage and erases private data so that nobody can recover it.")
                     .toHtmlEscaped()));
    m_pUi->labelCom->setText(tr("  Copyright © Kelvaro Software. All rights reserved.  "));
}

void CAbout::InitImage()
{
    m_pUi->labelGif->setScaledContents(true);
    m_pUi->labelGif->setImages(gSkin.GetImagePath() + QStringLiteral("/rarirada_icon_50.png"));
    m_pUi->labelName->setFont(gSkin.GetFontStyle(CSkin::FontStyle(14)));
    const CSkin::FontStyle small = CSkin::FontStyle(6);
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QLabel* label : {m_pUi->labelDesc, m_pUi->labelDesc2, m_pUi->labelCom, m_pUi->labelVersion, m_pUi->labelSupport,
                          m_pUi->labelHome, static_cast<QLabel*>(m_pUi->labelSupportLink),
                          static_cast<QLabel*>(m_pUi->labelHomeLink)})
        label->setFont(gSkin.GetFontStyle(small));
    m_pUi->labelSupport->setText(tr("Support:"));
    m_pUi->labelHome->setText(tr("Home:"));
    // The two links start at one x: their captions take the wider one's width.
    int captionWidth = 0;
    // Fonts and caption texts must be set before this point, since the width is measured from
    // both. With text widths of 58 and 44 and no margin or frame, the candidates are 59 and 45,
    // and both captions become 59 wide.
    for (QLabel* caption : {m_pUi->labelSupport, m_pUi->labelHome})
        captionWidth = qMax(captionWidth, caption->fontMetrics().horizontalAdvance(caption->text())
                                              + 2 * (caption->margin() + caption->frameWidth()) + 1);
    for (QLabel* caption : {m_pUi->labelSupport, m_pUi->labelHome})
        caption->setFixedWidth(captionWidth);
    m_pUi->labelSupportLink->setOpenExternalLinks(true);
    m_pUi->labelHomeLink->setOpenExternalLinks(true);
    m_pUi->labelSupportLink->setText(linkHtml(QString::fromLatin1(kSupportPage)));
    m_pUi->labelHomeLink->setText(linkHtml(QString::fromLatin1(kHomePage)));
}

void CAbout::InitConnect()
{
}

void CAbout::paintEvent(QPaintEvent* event)
{
    // The shadow is painted first so that whatever the base class draws lies on top of it.
    m_shadow.Paint(this);
    KVStyleDialog::paintEvent(event);
}
