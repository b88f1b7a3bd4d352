/*
 * Applies the shared table settings through static helpers that keep no state of their own: each
 * works on the table, font or text it is given. SetColumns comes first, because it creates the
 * columns whose widths and resize modes FitColumnsToRoom and FixSections then change.
 * FitColumnsToRoom can be repeated whenever the view's width changes.
 */
#include "KVRecordTableLook.h"

#include "CSkin.h"
#include "KVLabel.h"
#include "KVPixmapCache.h"

#include <QFontMetrics>
#include <QHeaderView>
#include "KVTableWidget.h"

void KVRecordTableLook::SetColumns(KVTableWidget* table, const QVector<int>& widths, bool hideIdColumn)
{
    // The count comes first: hiding a column or setting its width needs the column to exist.
    table->setColumnCount(widths.size());
    if (hideIdColumn)
        table->setColumnHidden(1, true);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setStretchLastSection(true);
    for (int column = 0; column < widths.size(); ++column) {
        if (widths.at(column) >= 0)
            table->setColumnWidth(column, widths.at(column));
    }
}

// Shown columns before `first` keep their width and are taken off the room; the others share the
// rest. With designed widths 100, 100, 100 and 400 px of room they get 133, 133 and 134.
void KVRecordTableLook::FitColumnsToRoom(KVTableWidget* table, int first, const QVector<int>& designed)
{
    const int columns = table->columnCount();
    int room = table->viewport()->width();
    int wanted = 0;
    QVector<int> widths(columns);
    QVector<int> flexible;
    for (int column = 0; column < columns; ++column) {
        // Hidden columns use up a designed width too, which keeps column - first aligned with the
        // list. A column beyond the list counts with its present width.
        widths[column] = column >= first && column - first < designed.size() ? designed.at(column - first)
                                                                             : table->columnWidth(column);
        if (table->isColumnHidden(column))
            continue;
        if (column < first) {
            room -= table->columnWidth(column);
        } else {
            flexible << column;
            wanted += widths.at(column);
        }
    }
    // Guards the division by `wanted`, and leaves the widths alone while the view has no room to
    // share out.
    if (flexible.isEmpty() || wanted <= 0 || room <= 0)
        return;
    int given = 0;
    for (int i = 0; i < flexible.size(); ++i) {
        const int column = flexible.at(i);
        // Multiplying before dividing keeps the proportion in whole numbers. The last column takes
        // what is left, so rounding leaves no gap at the right.
        const int width = i + 1 < flexible.size() ? widths.at(column) * room / wanted : room - given;
        table->setColumnWidth(column, width);
        given += width;
    }
}

void KVRecordTableLook::FixSections(KVTableWidget* table, int first, int last)
{
    // `last` is included and may lie beyond the table's last column.
    for (int column = first; column <= last && column < table->columnCount(); ++column)
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
}

QFont KVRecordTableLook::TableFont()
{
    return QFont(QStringLiteral("Avenir"), 12);
}

QFont KVRecordTableLook::HeaderFont()
{
    return QFont(QStringLiteral("Avenir"), 12, QFont::Bold);
}

void KVRecordTableLook::SetGridLook(KVTableWidget* table)
{
    // A sheet without a selector also reaches the table's child widgets, so the header gets a
    // sheet of its own below.
    table->setStyleSheet(QStringLiteral(
        "color: rgb(97, 108, 114);selection-color: rgb(97, 108, 114);selection-background-color: rgb(229, 242, 255);"
        "gridline-color: rgb(238, 238, 238);border-color: rgb(238, 238, 238);border: 0px solid #eeeeee;"));
    table->horizontalHeader()->setFixedHeight(40);
    table->setFont(TableFont());
    table->horizontalHeader()->setFont(HeaderFont());
    table->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section {background-color: transparent;border: 1px solid #eeeeee;"
        "border-width: 1px 0.5px 1px 0.5px;}"));
}

void KVRecordTableLook::SetBareLook(KVTableWidget* table)
{
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setFocusPolicy(Qt::NoFocus);
    table->setFrameShape(QFrame::NoFrame);
    table->setShowGrid(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setStyleSheet(QStringLiteral(
        "color: rgb(97, 108, 114);selection-color: rgb(97, 108, 114);selection-background-color: rgb(229, 242, 255);"
        "gridline-color: rgb(238, 238, 238);border-color: rgb(203, 197, 197);border: 0px solid #cbc5c5;"));
}

// The item belongs to no table yet: the caller owns it until it is set into one.
QTableWidgetItem* KVRecordTableLook::GreyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setForeground(QColor(120, 120, 120, 255));
    item->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    return item;
}

QString KVRecordTableLook::Elided(const QFont& font, const QString& text, int width)
{
    const QFontMetrics metrics(font);
    // Only a beginning of a long text can show in a cell.
    const QString shown = KVLabel::Beginning(text);
    // The comparison comes first, so the whole text is measured only when it was not shortened.
    if (shown == text && metrics.horizontalAdvance(text) < width)
        return text;
    return metrics.elidedText(shown, Qt::ElideRight, width);
}

QIcon KVRecordTableLook::AvatarIcon()
{
    const QPixmap avatar = KVPixmapCache::Load(gSkin.GetImagePath() + QStringLiteral("avatar_mini_def.png"));
    // A picture that cannot be loaded gives a null icon.
    return avatar.isNull() ? QIcon() : QIcon(avatar);
}

QString KVRecordTableLook::TileFrameStyle()
{
    return QStringLiteral(
        "color: rgb(97, 108, 114);selection-color: rgb(97, 108, 114);selection-background-color: rgb(229, 242, 255);"
        "gridline-color: rgb(238, 238, 238);border-color: rgb(255, 255, 255);border: 0px solid #ffffff;");
}
