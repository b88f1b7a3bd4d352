/*
 * Paints a button from the image that m_nImageState selects; the pointer and mouse handlers set
 * that state and ask for a repaint through signalUpdate. Until setImages() is called the state
 * stays NoImages and QPushButton does the painting. The mouse handlers do not call the base class,
 * so the click is emitted here.
 */
#include "KVStyleButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

KVStyleButton::KVStyleButton(QWidget* parent)
    : QPushButton(parent)
{
    // The painter in paintEvent() takes its pen from this role, which makes the caption white.
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::ButtonText, QColor(255, 255, 255));
    setPalette(pal);
    connect(this, &KVStyleButton::signalUpdate, this, qOverload<>(&KVStyleButton::update));
}

void KVStyleButton::setImages(const QString& normal, const QString& hover, const QString& pressed, QString disabled)
{
    m_strImages[0] = normal;
    m_strImages[1] = hover;
    m_strImages[2] = pressed;
    m_strImages[3] = disabled;
    m_nImageState = Normal;
}

void KVStyleButton::UpdataView()
{
    // No repaint is asked for while disabled; Qt itself repaints a widget when its enabled state
    // changes.
    if (!isEnabled())
        return;
    emit signalUpdate();
}

void KVStyleButton::enterEvent(QEvent*)
{
    emit mouseEnter();
    if (m_nImageState != NoImages) {
        m_nImageState = Hover;
        UpdataView();
    }
}

void KVStyleButton::leaveEvent(QEvent*)
{
    emit mouseLeave();
    if (m_nImageState != NoImages) {
        m_nImageState = Normal;
        UpdataView();
    }
}

void KVStyleButton::mousePressEvent(QMouseEvent* event)
{
    if (m_nImageState != NoImages && isEnabled() && event->button() == Qt::LeftButton) {
        m_nImageState = Pressed;
        UpdataView();
    }
}

void KVStyleButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_nImageState != NoImages) {
        m_nImageState = Hover;
        UpdataView();
    }
    // Always false: the base handler that would toggle a checkable button is not run, so a mouse
    // click does not change the checked state.
    if (QRect(0, 0, width(), height()).contains(event->pos()))
        emit clicked(false);
}

void KVStyleButton::paintEvent(QPaintEvent* event)
{
    if (m_nImageState == NoImages) {
        QPushButton::paintEvent(event);
        return;
    }
    int state = m_nImageState;
    // Without a disabled image, a disabled button keeps the image of its current state.
    if (!isEnabled() && !m_strImages[Disabled - 1].isEmpty())
        state = Disabled;
    // States count from 1 and images from 0: Hover, 2, reads m_strImages[1].
    const QPixmap pixmap(m_strImages[state - 1]);
    QPainter painter(this);
    // The image is scaled to the whole button, whatever its own size.
    painter.drawPixmap(rect(), pixmap);
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignVCenter, text());
}
