/*
 * Sets up the look and the selection rules of a table once, in the constructor; all other
 * behaviour comes from KVTableWidget.
 */
#include "KVStyleTableWidget.h"

#include "KVScrollBarLook.h"
#include "NoFocusDelegate.h"

#include <QHeaderView>
#include <QScrollBar>

KVStyleTableWidget::KVStyleTableWidget(QWidget* parent)
    : KVTableWidget(parent)
{
    // A minimum, not a fixed height: the header can still grow for taller content.
    horizontalHeader()->setMinimumHeight(40);
    horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section {background-color: #A0CDFF;color: #444444;border: 1px solid #FF0000;"
        "border-width:1px 1px 1px 1px;border-color: #FF0000;}"
        "QHeaderView::section:checked{background-color: #A0CDFF;}"
        "QHeaderView::down-arrow {image: url(down_arrow.png);}"
        "QHeaderView::up-arrow {image: url(up_arrow.png);}"));
    // Where a selector is repeated, its later values win and the others add up. The height of 10px
    // in the second group is what makes this horizontal bar thin.
    horizontalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar{background:transparent; width: 10px;}"
        "QScrollBar:vertical{padding-left:0px; padding-right:0px; border-left:0px solid; border-right:0px solid}"
        "QScrollBar::handle{background:lightgray; border:2px solid transparent; border-radius:5px;}"
        "QScrollBar::handle:hover{background:gray;}"
        "QScrollBar::sub-line{background:transparent;}"
        "QScrollBar::add-line{background:transparent;}"
        "QScrollBar{background:transparent; height:10px;}"
        "QScrollBar::handle{background:lightgray; border:2px solid transparent; border-radius:5px;}"
        "QScrollBar::handle:hover{background:gray;}"
        "QScrollBar::sub-line{background:transparent;}"
        "QScrollBar::add-line{background:transparent;}"));
    verticalScrollBar()->setStyleSheet(KVScrollBarLook::Silver());
    KVScrollBarLook::KeepHandleLength(this);
    // Without a selector these values also reach the child widgets, but the header and the scroll
    // bars prefer the sheets set on them directly. Selected cells get the same black on white as
    // the rest, so these colours do not mark the selection.
    setStyleSheet(QStringLiteral(
        "color: black;background-color: #ffffff;alternate-background-color: #ffffff;"
        "selection-color: black;selection-background-color: #ffffff;gridline-color: #e8e8e8;"
        "border: 0px solid #A0CDFF;border-color: #A0CDFF;"));
    // A view does not own its delegate; the parent given here makes the table delete it.
    setItemDelegate(new NoFocusDelegate(this));
    verticalHeader()->hide();
    // Stops the user from opening an editor; code can still change the cells.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Together with single selection, a click on one cell selects its whole row and releases the
    // row selected before.
    setSelectionBehavior(QAbstractItemView::SelectRows);
}
