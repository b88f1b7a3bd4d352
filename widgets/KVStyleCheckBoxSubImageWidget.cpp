/*
 * Holds one check state and paints the picture that belongs to it, from the hover set while the
 * pointer is inside and from the normal set otherwise. A left press arms the box, and a left
 * release inside it flips the state. setCheckState and the click both store the state, emit
 * stateChanged and repaint, but the clicked signals come from the click alone. SetImages asks for
 * no repaint, so new pictures appear with the next one.
 */
#include "KVStyleCheckBoxSubImageWidget.h"

#include "KVPixmapCache.h"

#include <QMouseEvent>
#include <QPainter>

KVStyleCheckBoxSubImageWidget::KVStyleCheckBoxSubImageWidget(QWidget* parent)
    : QWidget(parent)
{
    // Until SetImages runs, each state maps to a null pixmap and paintEvent draws nothing.
    for (Qt::CheckState state : {Qt::Unchecked, Qt::PartiallyChecked, Qt::Checked}) {
        m_normalImages.insert(state, QPixmap());
        m_hoverImages.insert(state, QPixmap());
    }
    setAttribute(Qt::WA_MouseTracking);
}

void KVStyleCheckBoxSubImageWidget::SetImages(const QString& normalUnchecked, const QString& normalPartial,
                                              const QString& normalChecked, const QString& hoverUnchecked,
                                              const QString& hoverPartial, const QString& hoverChecked)
{
    m_normalImages[Qt::Unchecked] = KVPixmapCache::Load(normalUnchecked);
    m_normalImages[Qt::PartiallyChecked] = KVPixmapCache::Load(normalPartial);
    m_normalImages[Qt::Checked] = KVPixmapCache::Load(normalChecked);
    m_hoverImages[Qt::Unchecked] = KVPixmapCache::Load(hoverUnchecked);
    m_hoverImages[Qt::PartiallyChecked] = KVPixmapCache::Load(hoverPartial);
    m_hoverImages[Qt::Checked] = KVPixmapCache::Load(hoverChecked);
}

Qt::CheckState KVStyleCheckBoxSubImageWidget::checkState() const
{
    return m_checkState;
}

void KVStyleCheckBoxSubImageWidget::setCheckState(Qt::CheckState state)
{
    // The signal goes out even when the state is unchanged, so a directly connected slot that
    // calls setCheckState on this box again would recurse.
    m_checkState = state;
    emit stateChanged(state);
    repaint();
}

void KVStyleCheckBoxSubImageWidget::slotClicked()
{
    // Partially checked becomes checked, as unchecked does, so a click cannot produce the partial
    // state.
    m_checkState = (m_checkState == Qt::Checked) ? Qt::Unchecked : Qt::Checked;
    emit stateChanged(m_checkState);
    repaint();
    // Emitted after the state is stored, so a receiver of clicked can already read the new value
    // through checkState().
    emit clicked();
    emit clicked(m_checkState == Qt::Checked);
}

void KVStyleCheckBoxSubImageWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bPressed = true;
    event->accept();
}

void KVStyleCheckBoxSubImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_bPressed) {
        // Disarmed before the position test: a release outside the box cancels the click.
        m_bPressed = false;
        if (rect().contains(event->pos()))
            slotClicked();
    }
    event->accept();
}

void KVStyleCheckBoxSubImageWidget::enterEvent(QEvent* event)
{
    Q_UNUSED(event)
    if (m_bHoverEnabled) {
        m_bHover = true;
        repaint();
    }
}

void KVStyleCheckBoxSubImageWidget::leaveEvent(QEvent* event)
{
    Q_UNUSED(event)
    if (m_bHoverEnabled) {
        m_bHover = false;
        repaint();
    }
}

void KVStyleCheckBoxSubImageWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    const QPixmap image = (m_bHover ? m_hoverImages : m_normalImages).value(m_checkState);
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(0, 0, 12, 12), image);
}
