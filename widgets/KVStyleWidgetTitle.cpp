/*
 * Lays out a close button, a logo and a title over a background image, on top of the dragging done
 * by the base class. The constructor builds everything; afterwards the caller sets the text and
 * names the target with setEnabledMouseDrag, which serves both the drag and the close button.
 */
#include "KVStyleWidgetTitle.h"

#include "CSkin.h"
#include "KVStyleButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

KVStyleWidgetTitle::KVStyleWidgetTitle(QWidget* parent)
    : KVStyleWidget(parent)
{
    m_pLogo = new QLabel(this);
    m_pLogo->setFixedSize(18, 18);
    m_pLogo->setScaledContents(true);
    m_pLogo->setAttribute(Qt::WA_TranslucentBackground);

    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("label_title"));
    // Plain text, so a caption with angle brackets is shown as written and not read as markup.
    m_pTitle->setTextFormat(Qt::PlainText);
    m_pTitle->setText(tr("Kelvaro tidradesk_tovi"));
    m_pTitle->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    m_pTitle->setAttribute(Qt::WA_TranslucentBackground);

    m_pCloseButton = new KVStyleButton(this);
    m_pCloseButton->setObjectName(QStringLiteral("pushButton_close"));
    m_pCloseButton->setFixedSize(12, 12);
    m_pCloseButton->setIconSize(QSize(12, 12));
    m_pCloseButton->setFlat(true);

    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(12, 0, 8, 0);
    layout->addWidget(m_pCloseButton);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_pLogo);
    layout->addWidget(m_pTitle);
    // Matches the spacer before the logo: both expand alike, which centres the title in the room
    // right of the close button.
    m_pTrailingSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    layout->addItem(m_pTrailingSpacer);

    const QString folder = gSkin.GetImagePath();
    setBackgroundImage(folder + QStringLiteral("/title_bg.png"));
    m_pLogo->setPixmap(QPixmap(folder + QStringLiteral("/rarirada_icon_22.png")));
    m_pCloseButton->setImages(folder + QStringLiteral("/exit_normal.png"), folder + QStringLiteral("/exit_hover.png"),
                              folder + QStringLiteral("/exit_hover.png"), QString());

    m_pTitle->setStyleSheet(QStringLiteral("color: #484848; "));
    // A hidden widget takes no room in the layout, so the title is centred alone.
    m_pLogo->hide();

    // Closes nothing until a target has been set.
    connect(m_pCloseButton, &KVStyleButton::clicked, this, &KVStyleWidgetTitle::slotClosePWidget);
}

void KVStyleWidgetTitle::setText(const QString& text)
{
    m_pTitle->setText(text);
}

QString KVStyleWidgetTitle::text() const
{
    return m_pTitle->text();
}

void KVStyleWidgetTitle::ClearLogo()
{
    m_pLogo->clear();
}
