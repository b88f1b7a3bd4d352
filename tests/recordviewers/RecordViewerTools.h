#pragma once

// Helpers the record viewer tests share: clicking cells, reading tool tips
// as the user sees them, and saving screenshots.

#include "CSkin.h"
#include "KVStyleCheckBoxSubImageWidget.h"
#include "KVStyleTabelWidgetCheckBox.h"
#include "KVStyleTableWidget.h"
#include "KVTableWidget.h"
#include "LayoutFitCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

namespace RecordViewerTools {

// The compiled-in images, as the program sets them at start-up.
inline void useBuiltInImages()
{
    gSkin.SetImagePath(QStringLiteral(":/Resources/"));
    gSkin.SetImagePathEx(QStringLiteral(":/Resources_2k/"));
}

// A user click on a check cell's box.
inline void clickBox(QWidget* cell)
{
    QTest::mouseClick(cell->findChild<KVStyleCheckBoxSubImageWidget*>(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
}

// A user click on the cell (row, column) of a table.
inline void clickCell(KVTableWidget* table, int row, int column)
{
    if (QTableWidgetItem* item = table->item(row, column))
        table->scrollToItem(item);
    const QRect rect = table->visualRect(table->model()->index(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// The text a tool tip shows.
inline QString shownTip(const QString& tip)
{
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

// The check cell of a row, or nullptr.
inline KVStyleTabelWidgetCheckBox* checkCell(KVStyleTableWidget* table, int row)
{
    return qobject_cast<KVStyleTabelWidgetCheckBox*>(table->cellWidget(row, 0));
}

// One step down (or up) of the table's vertical scroll bar.
inline void scrollBy(KVTableWidget* table, int steps)
{
    QScrollBar* bar = table->verticalScrollBar();
    bar->setValue(bar->value() + steps * bar->singleStep());
    QCoreApplication::processEvents();
}

// Scrolls the table until `row` is in view, as the user would.
inline void scrollToRow(KVTableWidget* table, int row)
{
    table->scrollTo(table->model()->index(row, table->columnCount() - 1), QAbstractItemView::PositionAtCenter);
    QCoreApplication::processEvents();
}

// Fails the test when a text or picture of the shown widget is clipped;
// with TIDRA_PIECE_SCREENSHOTS set to a folder, saves the widget there as
// name.png.
inline void shoot(QWidget* widget, const QString& name)
{
    QCoreApplication::processEvents();
    LayoutFitCheck::verify(widget, qPrintable(name + QStringLiteral(".png")), 0);
    // The pictures of docs/ come from the main window (tst_windowlooks);
    // a viewer on its own is saved only for a look at the piece.
    const QString dir = qEnvironmentVariable("TIDRA_PIECE_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace RecordViewerTools
