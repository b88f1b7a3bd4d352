/*
 * Fills a combo box from a string list through a QListWidget that serves as both its model and its
 * popup view. The first AddItems call creates and styles that list, and later calls empty and
 * refill it. showPopup lets Qt open the popup first, then shrinks or moves it if it reaches
 * outside the combo's window.
 */
#include "KVStyleComboBox.h"

#include "CSkin.h"

#include <QAbstractItemView>
#include <QListWidget>

KVStyleComboBox::KVStyleComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

void KVStyleComboBox::AddItems(const QStringList& items)
{
    if (!m_pListWidget) {
        m_pListWidget = new QListWidget(this);
        // The model has to be set before the view, because a QListWidget does not accept a model
        // other than its own.
        setModel(m_pListWidget->model());
        setView(m_pListWidget);
        setStyleSheet(QStringLiteral(
            "QComboBox{border:1px solid;border-radius:3px;border-color: #b2d7fd;}"
            "QComboBox { min-height: 24px; min-width: 90px; }"
            "QComboBox{background-color: rgb(255, 255, 255);}"
            "QComboBox QAbstractItemView::item{min-height:24px;}"
            "QComboBox::down-arrow{image:url(:/Resources/xlr.png);}"
            "QComboBox::drop-down{border:0px;}"));
        // The current and the hovered entry are marked across the row (a
        // picture would be stretched to the row's width).
        m_pListWidget->setStyleSheet(QStringLiteral(
            "QListWidget::item{min-height:24px;}"
            "QListWidget::item:hover{background-color: rgb(229, 242, 255); color: black;}"
            "QListWidget::item:selected{background-color: rgb(229, 242, 255); color: black;}"));

        const QFont font = gSkin.GetFontStyle(CSkin::FontStyle(6));
        setFont(font);
        m_pListWidget->setFont(font);
        QPalette palette = this->palette();
        palette.setColor(QPalette::All, QPalette::Text, gSkin.GetColorStyle(CSkin::ColorStyle(1)));
        setPalette(palette);
        m_pListWidget->setPalette(palette);
    } else {
        // The list is the combo's model, so clearing it also drops the current selection, even if
        // the same text is added again.
        m_pListWidget->clear();
    }
    m_pListWidget->addItems(items);
}

void KVStyleComboBox::showPopup()
{
    // Runs first because the popup's geometry is known once Qt has placed it.
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    if (!popup || popup == window())
        return;
    const QRect room(window()->mapToGlobal(QPoint(0, 0)), window()->size());
    QRect geometry = popup->geometry();
    if (room.contains(geometry))
        return;
    geometry.setHeight(qMin(geometry.height(), room.height()));
    // Below the combo where there is room, else above it, else as low as fits.
    const QPoint below = mapToGlobal(QPoint(0, height()));
    // QRect::bottom() is the last row inside, hence the + 1. With a window from 100 to 699 and a
    // combo from 612 to 640, a popup 50 high ends at 690 and stays below, while one 80 high would
    // end at 720 and goes above, its last row at 611.
    if (below.y() + geometry.height() <= room.bottom() + 1)
        geometry.moveTop(below.y());
    else if (mapToGlobal(QPoint(0, 0)).y() - geometry.height() >= room.top())
        geometry.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 1);
    else
        geometry.moveBottom(room.bottom());
    // The qMax keeps the upper bound from falling under the lower one: a popup wider than the
    // window is aligned with the window's left edge.
    geometry.moveLeft(qBound(room.left(), geometry.left(), qMax(room.left(), room.right() + 1 - geometry.width())));
    popup->setGeometry(geometry);
}
