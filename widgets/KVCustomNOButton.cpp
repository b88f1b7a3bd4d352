/*
 * Paints a button from images and colours chosen by state, and tracks that state in two values:
 * m_eDrawState picks what is painted now, m_eLatchedState tells the enter and leave handlers what
 * the owner set. Pointer events change only the first; SetBtnState and SetCustomButtonEnable set
 * both. A left release inside the button emits clicked, which slotClickBtn turns into
 * signalClickBtn with the index.
 */
#include "KVCustomNOButton.h"

#include "CSkin.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

KVCustomNOButton::KVCustomNOButton(QWidget* parent)
    : QPushButton(parent)
{
    connect(this, &KVCustomNOButton::clicked, this, &KVCustomNOButton::slotClickBtn);
    setFont(gSkin.GetFontStyle(CSkin::FontStyle(6)));
}

void KVCustomNOButton::SetCustomButtonBkFileName(const QString& normal, const QString& hover, const QString& pressed,
                                                 const QString& selected, const QString& disabled)
{
    // Only stored, with no repaint requested: new images on a visible button show at its next
    // paint.
    m_bkFileNames[eBtnNormal] = normal;
    m_bkFileNames[eBtnHover] = hover;
    m_bkFileNames[eBtnPressed] = pressed;
    m_bkFileNames[eBtnSelected] = selected;
    m_bkFileNames[eBtnDisabled] = disabled;
}

void KVCustomNOButton::SetCustomButtonTextColor(const QColor& normal, const QColor& hover, const QColor& pressed,
                                                const QColor& selected, const QColor& disabled)
{
    m_textColors[eBtnNormal] = normal;
    m_textColors[eBtnHover] = hover;
    m_textColors[eBtnPressed] = pressed;
    m_textColors[eBtnSelected] = selected;
    m_textColors[eBtnDisabled] = disabled;
}

void KVCustomNOButton::SetCustomButtonTextPos(const QRect& rect)
{
    m_textRect = rect;
}

QRect KVCustomNOButton::GetCaptionRect() const
{
    // Follows the current state as paintEvent does: without an image Qt places the caption itself,
    // so there is no rectangle to report.
    return m_bkFileNames[m_eDrawState].isEmpty() ? QRect() : m_textRect;
}

int KVCustomNOButton::GetCaptionFlags() const
{
    return int(m_textAlignment) | Qt::TextWordWrap;
}

void KVCustomNOButton::SetBtnTextFont(const QFont& font)
{
    setFont(font);
}

void KVCustomNOButton::SetCustomButtonTextAlignmentStyle(Qt::Alignment alignment)
{
    m_textAlignment = alignment;
}

void KVCustomNOButton::SetCustomButtonTextAlignmentStyle(int alignment)
{
    m_textAlignment = Qt::Alignment(alignment);
}

void KVCustomNOButton::SetCustomButtonGeometry(int width, int height)
{
    setFixedSize(width, height);
}

void KVCustomNOButton::SetBtnState(BUTTON_STATE state)
{
    if (state == m_eDrawState)
        return;
    m_eDrawState = state;
    // Latching keeps the pointer from changing the look on entry, since enterEvent acts only while
    // the latched state is normal.
    m_eLatchedState = state;
    update();
}

void KVCustomNOButton::SetCustomButtonEnable(bool enable)
{
    setEnabled(enable);
    // setEnabled alone would not change the image, as painting looks at m_eDrawState. Enabling
    // also ends a selection: both states return to normal and the owner has to latch again.
    m_eDrawState = enable ? eBtnNormal : eBtnDisabled;
    m_eLatchedState = m_eDrawState;
    update();
}

void KVCustomNOButton::SetEditMark(bool mark)
{
    m_bEditMark = mark;
}

void KVCustomNOButton::SetContextMenu(QMenu* menu)
{
    // Only the pointer is kept and the menu is not deleted here, so it must outlive the button or
    // be replaced with null.
    m_pContextMenu = menu;
}

void KVCustomNOButton::SetIndex(int index)
{
    m_nIndex = index;
}

int KVCustomNOButton::GetIndex() const
{
    return m_nIndex;
}

void KVCustomNOButton::slotClickBtn()
{
    emit signalClickBtn(m_nIndex);
}

bool KVCustomNOButton::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true ends the key's handling, so Space does not click and Escape does not
        // travel on to a surrounding dialog.
        if (key == Qt::Key_Space || key == Qt::Key_Escape || key == Qt::Key_Return)
            return true;
    }
    return QPushButton::event(event);
}

void KVCustomNOButton::enterEvent(QEvent* event)
{
    // The flags' default of 51 is 32 + 16 + 2 + 1, so both HoverEffect (2) and PressEffect (16)
    // are on.
    if ((m_nEffectFlags & HoverEffect) && m_eLatchedState == eBtnNormal) {
        m_eDrawState = eBtnHover;
        update();
    }
    QPushButton::enterEvent(event);
}

void KVCustomNOButton::leaveEvent(QEvent* event)
{
    if (m_eDrawState != eBtnDisabled) {
        // Whatever state was latched, leaving shows the selected look: after
        // SetBtnState(eBtnPressed) the button turns to eBtnSelected here.
        m_eDrawState = m_eLatchedState != eBtnNormal ? eBtnSelected : eBtnNormal;
        update();
    }
    QPushButton::leaveEvent(event);
}

void KVCustomNOButton::mousePressEvent(QMouseEvent* event)
{
    if ((m_nEffectFlags & PressEffect) && event->button() == Qt::LeftButton) {
        // Neither path of mouseReleaseEvent resets this look; leaveEvent or a call by the owner
        // replaces it.
        m_eDrawState = eBtnPressed;
        update();
    }
    QPushButton::mousePressEvent(event);
}

void KVCustomNOButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && QRect(0, 0, width(), height()).contains(event->pos())) {
        // The click is ours; let go of the down state the press set, without
        // the standard release and its second click.
        setDown(false);
        // Only clicked is emitted: released() and the toggling of a checkable button belong to the
        // standard release, which is left out.
        emit clicked(false);
        return;
    }
    QPushButton::mouseReleaseEvent(event);
}

void KVCustomNOButton::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double-click neither presses nor changes the
    // look; its release clicks again.
}

void KVCustomNOButton::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_pContextMenu)
        m_pContextMenu->exec(event->globalPos());
}

void KVCustomNOButton::paintEvent(QPaintEvent* event)
{
    const QString& name = m_bkFileNames[m_eDrawState];
    if (name.isEmpty()) {
        QPushButton::paintEvent(event);
        return;
    }
    const QPixmap pixmap(gSkin.GetImagePath() + QLatin1Char('/') + name);
    QPainter painter(this);
    // The image is stretched to the button's size, and the standard look is not painted beneath
    // it.
    painter.drawPixmap(rect(), pixmap);
    painter.setPen(m_textColors[m_eDrawState]);
    if (!text().isEmpty())
        painter.drawText(m_textRect, GetCaptionFlags(), text()); // a long caption takes two lines
}
