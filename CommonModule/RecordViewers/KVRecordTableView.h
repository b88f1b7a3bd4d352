#pragma once

#include <QBitArray>
#include <QVector>
#include <QWidget>

class KVStyleCheckBoxDH;
class KVStyleTabelWidgetCheckBox;
class KVStyleTableWidget;

// The tick protocol every record table viewer shares: a check cell in column
// 0, the record's id in a hidden column 1, a tri-state header box over
// column 0, rows filled as they come into view, ticks written back into the
// records, the whole list's state reported through checkCheckSignal, and
// the page's all-or-none command. Erase type 0 is the read-only view: check
// column and header box hidden.
//
// The table has a row for every record from the first fill on, so its
// scroll bar spans the whole list. Row i shows record i (a viewer with other
// rows maps them through RowOfRecord/RecordOfRow). The first fill gives the
// first BatchSize records their items; any other row gets them when it
// comes into view, however it got there (wheel, drag, jump, keys), and
// keeps them. Check cells are built by the table only near the view, from
// the records' flags, so a record's flag is the truth and a cell only
// mirrors it.
class KVRecordTableView : public QWidget
{
    Q_OBJECT

public:
    enum ScanRule {
        NoScanRule,          // ticks are taken at any time
        ScanRuleCheckColumn, // before the scan is over a box click is undone and ends there
        ScanRuleEveryColumn, // before the scan is over every click first ticks the row's box again
    };

    // The records the first fill gives their items.
    static constexpr int BatchSize = 51;

    int EraseType() const { return m_nEraseType; }
    // Records filled so far.
    int FilledCount() const { return m_nFilled; }
    bool IsFilled(int record) const { return record >= 0 && record < m_filled.size() && m_filled.testBit(record); }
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
        using CellSlot = void (KVRecordTableView::*)(int, int);
        CellSlot cellClickSlot = &KVRecordTableView::isCheckedRow;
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

    // Fills the rows now in view that are not filled yet.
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
    // Header box state at set-up, after the records were counted; default:
    // checked without a list or when every record is checked, unchecked for
    // an empty list.
    virtual bool InitialHeaderChecked() const;
    // After the table got its rows, before any is filled (rows hidden at
    // the start and the like); the row header takes no updates meanwhile.
    virtual void PrepareRows() {}
    // After each fill that filled rows (column widths and the like).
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
    // Fills the records of rows first..last (shown ones) not filled yet.
    void FillRows(int firstRow, int lastRow);
    void FillRecord(int record);
    QWidget* BuildCheckCell(int row);

    int m_nEraseType;
    int m_nFilled = 0;
    QBitArray m_filled;
    int m_nCounted = -1;   // records when the checked ones were counted
    int m_nChecked = 0;
    bool m_bOwnDefault = true;
    ScanRule m_eScanRule = NoScanRule;
    KVStyleTableWidget* m_pTable = nullptr;
    KVStyleCheckBoxDH* m_pHeaderBox = nullptr;
    mutable QVector<bool> m_ownStates;
};
