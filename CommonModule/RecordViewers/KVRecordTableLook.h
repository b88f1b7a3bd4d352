#pragma once

#include <QFont>
#include <QIcon>
#include <QString>
#include <QVector>

class KVTableWidget;
class QTableWidgetItem;

// The look the record viewers share: table skeleton, fonts, the plain grid
// style, grey centred cells, and texts cut at a pixel width.
class KVRecordTableLook
{
public:
    // Column count and widths (a negative width leaves the column as it is),
    // column 1 hidden unless told otherwise, vertical header hidden, no
    // editing, whole rows selected, last section stretching.
    static void SetColumns(KVTableWidget* table, const QVector<int>& widths, bool hideIdColumn = true);
    // The shown columns from `first` on get their designed widths (one per
    // column from `first`, hidden ones included), scaled in proportion so
    // that all columns fill the table's view exactly. Scaling from the
    // design, not from the widths of the last fit, keeps the proportions
    // however often and from however narrow the view is resized.
    static void FitColumnsToRoom(KVTableWidget* table, int first, const QVector<int>& designed);
    // Header sections first..last get the fixed resize mode.
    static void FixSections(KVTableWidget* table, int first, int last);
    // "Avenir" 12 pt, and its bold form for headers.
    static QFont TableFont();
    static QFont HeaderFont();
    // The bare tile tables' look: no headers, grid, frame, focus, selection
    // or editing; the last column stretching.
    static void SetBareLook(KVTableWidget* table);
    // The grid tables' look: grey text, light grid, no border; and their header.
    static void SetGridLook(KVTableWidget* table);
    // A centred cell in grey (120, 120, 120) in the skin's font style 8.
    static QTableWidgetItem* GreyItem(const QString& text);
    // The skin's small default avatar, decoded once for every viewer.
    static QIcon AvatarIcon();
    // The frame style of the media tiles.
    static QString TileFrameStyle();
    // The text cut at the right with an ellipsis to `width` when it is that
    // wide or wider in `font`; otherwise unchanged.
    static QString Elided(const QFont& font, const QString& text, int width);
};
