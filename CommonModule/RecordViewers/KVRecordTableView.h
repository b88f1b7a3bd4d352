#pragma once

#include <QVector>
#include <QWidget>

class KVStyleCheckBoxDH;
class KVStyleTabelWidgetCheckBox;
class KVStyleTableWidget;

// The tick protocol every record table viewer shares: a check cell in column
// 0, the record's id in a hidden column 1, a tri-state header box over
// column 0, rows filled in batches of 51 on every downward scroll, ticks
// written back into the records, the whole list's state reported through
// checkCheckSignal, and the page's all-or-none command. Erase type 0 is the
// read-only view: check column and header box hidden.
//
// Row i shows record i (a viewer with other rows maps them through
// RowOfRecord/RecordOfRow). The filled records are a prefix counted by
// FilledCount(); their check cells are built by the table only near the
// view, from the records' flags, so a record's flag is the truth and a cell
// only mirrors it. See /work/notes/table-protocol-api.md.
class KVRecordTableView : public QWidget
{
    Q_OBJECT

public:
    enum ScanRule {
        NoScanRule,          // ticks are taken at any time
        ScanRuleCheckColumn, // before the scan is over a box click is undone and ends there
        ScanRuleEveryColumn, // before the scan is over every click first ticks the row's box again
    };

    static constexpr int BatchSize = 51;

    int EraseType() const { return m_nEraseType; }
    // Records filled so far; they form a prefix of the list.
    int FilledCount() const { return m_nFilled; }
    // The records whose flag is set (a running count).
    int CheckedCount() const { return m_nChecked; }
    KVStyleCheckBoxDH* HeaderBox() const { return m_pHeaderBox; }

    // The first fill; the page calls it once after the connections.
    virtual void LoadStartData();

signals:
    void checkCheckSignal(int check);

public slots:
    // The page's box of this category was set by the user.
    virtual void receiveLeftCheckBoxState(bool checked);

protected slots:
    virtual void headerClicked_Slot(bool checked);
    virtual void isCheckedRow(int row, int column);
    void LoadData(int value);

protected:
    struct Setup
    {
        bool headerBox = true;
        // Column 0 and the header box are shown for erase type 1 unless false.
        bool checkColumnSelectable = true;
        // The slot the table's cellClicked(int,int) goes to; nullptr for none.
        const char* cellClickSlot = SLOT(isCheckedRow(int, int));
        ScanRule scanRule = NoScanRule;
        // Further columns whose widgets RowWidget builds near the view.
        QVector<int> widgetColumns;
    };

    KVRecordTableView(int eraseType, QWidget* parent);

    // Takes the table over: header box, erase-type visibility, scroll and
    // click connections, the lazy check cells. Call after the viewer's own
    // table look and header labels.
    void InitProtocol(KVStyleTableWidget* table, const Setup& setup);
    KVStyleTableWidget* Table() const { return m_pTable; }

    // One batch: the next BatchSize unfilled records, in list order.
    void ScrollLoadData();
    // Reports the whole list's state (and sets the header box to it).
    void checkTitleCheckBox();
    // The check state of the whole list: 2 all, 1 some, 0 none (2 for none at all).
    virtual int ListState() const;
    // Writes one record's flag and keeps the running count.
    void SetRecordChecked(int record, bool checked);
    // Writes every record's flag, the cells near the view and the header box.
    void SetAllChecked(bool checked);
    // The check cell of a filled row (built when needed), else nullptr.
    KVStyleTabelWidgetCheckBox* CheckCell(int row) const;

    // What a viewer supplies.
    virtual bool HasList() const = 0;
    virtual int RecordCount() const = 0;
    // Fills the viewer's own columns (and the id column) of one row.
    virtual void FillRow(int record, int row) = 0;
    // The record flags; by default states the viewer keeps itself (for
    // records without a flag), starting as the header box starts.
    virtual bool RecordChecked(int record) const;
    virtual void WriteRecordChecked(int record, bool checked);
    // The state a record's check cell is built with.
    virtual Qt::CheckState CellState(int record) const;
    // More set-up of a check cell just built (icons and the like).
    virtual void DecorateCheckCell(KVStyleTabelWidgetCheckBox* cell, int record);
    // Header box state at set-up; default: checked without a list or when
    // every record is checked, unchecked for an empty list.
    virtual bool InitialHeaderChecked() const;
    // After each batch that filled rows (column widths and the like).
    virtual void AfterBatch() {}
    // A click outside column 0 that reached isCheckedRow.
    virtual void CellClicked(int row, int column);
    // A widget of one of Setup::widgetColumns for a filled row.
    virtual QWidget* RowWidget(int record, int row, int column);
    // Viewers whose rows are not one per record.
    virtual int TableRowCount() const { return RecordCount(); }
    virtual int RowOfRecord(int record) const { return record; }
    // -1 when the row shows no record of its own.
    virtual int RecordOfRow(int row) const { return row; }

private:
    void CountChecked();
    void BuildVisibleCells(int firstRecord, int lastRecord);
    QWidget* BuildCheckCell(int row);

    int m_nEraseType;
    int m_nScrollValue = 0;
    int m_nFilled = 0;
    int m_nChecked = 0;
    bool m_bOwnDefault = true;
    ScanRule m_eScanRule = NoScanRule;
    KVStyleTableWidget* m_pTable = nullptr;
    KVStyleCheckBoxDH* m_pHeaderBox = nullptr;
    mutable QVector<bool> m_ownStates;
};
