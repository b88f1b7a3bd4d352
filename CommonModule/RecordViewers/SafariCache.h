#pragma once

#include "KVRecordListTable.h"
#include "ScanRecords.h"

#include <QVector>

class QTableWidgetItem;

namespace Ui {
class SafariCache;
}

// The Safari cache: per group a header row (title, number of items, size,
// tick box) followed by a row per item, folded until the user clicks the
// group's row. Ticks are per group; the hidden column 1 of a header row
// holds the fold flag, "0" folded, "1" unfolded.
class SafariCache : public KVRecordListTable<STSafariCacheSession>
{
    Q_OBJECT

public:
    SafariCache(int eraseType, QList<STSafariCacheSession>* list, QWidget* parent = nullptr);
    ~SafariCache() override;

    void LoadStartData() override;

protected:
    void InsertItemToTable(const STSafariCacheSession& group, int row) override;
    void PrepareRows() override;
    void AfterBatch() override;
    bool InitialHeaderChecked() const override;
    int TableRowCount() const override;
    int RowOfRecord(int record) const override;
    int RecordOfRow(int row) const override;

private slots:
    void AddSubItemShow(QTableWidgetItem* item);

private:
    void InitCtrl();
    void InitMiddleTable();
    void InsertSubItemToTable(const STCacheData& data, int row);
    void CountRows() const;

    Ui::SafariCache* ui;
    // Header row of each group, and the row count last: computed once.
    mutable QVector<int> m_headerRows;
};
