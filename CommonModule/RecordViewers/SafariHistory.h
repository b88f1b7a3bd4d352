#pragma once

#include "KVRecordListTable.h"
#include "ScanRecords.h"

namespace Ui {
class SafariHistory;
}

// The Safari history: title and address of each visited page, on the
// record table protocol.
class SafariHistory : public KVRecordListTable<STSafariHistoryData>
{
    Q_OBJECT

public:
    SafariHistory(int eraseType, QList<STSafariHistoryData>* list, QWidget* parent = nullptr);
    ~SafariHistory() override;

protected:
    void InsertItemToTable(const STSafariHistoryData& page, int row) override;
    void AfterBatch() override;

private:
    void InitCtrl();

    Ui::SafariHistory* ui;
};
