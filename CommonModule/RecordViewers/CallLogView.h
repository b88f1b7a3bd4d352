#pragma once

#include "KVRecordListTable.h"
#include "ScanRecords.h"

#include <QIcon>

namespace Ui {
class CallLogView;
}

// The call history: name, number, date, kind of call and duration, one row
// per call, on the record table protocol; no detail pane.
class CallLogView : public KVRecordListTable<CALL_LOG_SESSION>
{
    Q_OBJECT

public:
    CallLogView(int eraseType, QList<CALL_LOG_SESSION>* list, QWidget* parent = nullptr);
    ~CallLogView() override;

    // The text of a call type ("unknown" for types without one).
    static QString CallTypeText(int callType);

protected:
    void InsertItemToTable(const CALL_LOG_SESSION& call, int row) override;
    void AfterBatch() override;

private:
    void InitCtrl();
    void InitMiddleTable();
    void InitHead();

    Ui::CallLogView* ui;
    QIcon m_avatar;
};
