#pragma once

#include "KVRecordListTable.h"
#include "ScanRecords.h"

namespace Ui {
class BookMarkView;
}

// The Safari bookmarks: title and address per row. Bookmarks are selected
// only as a whole through the page's category box: the view is read-only
// whatever the erase type, and no check path reads or writes a bookmark's
// flags. The hidden column 1 holds the title.
class BookMarkView : public KVRecordListTable<BOOKMARK>
{
    Q_OBJECT

public:
    BookMarkView(int eraseType, QList<BOOKMARK>* list, QWidget* parent = nullptr);
    ~BookMarkView() override;

protected:
    void InsertItemToTable(const BOOKMARK& bookmark, int row) override;
    // The row boxes follow the category only; the records stay untouched.
    bool RecordChecked(int record) const override { return KVRecordTableView::RecordChecked(record); }
    void WriteRecordChecked(int record, bool checked) override { KVRecordTableView::WriteRecordChecked(record, checked); }
    bool InitialHeaderChecked() const override { return !m_pList || !m_pList->isEmpty(); }

private:
    void InitCtrl();
    void InitDialogTable();

    Ui::BookMarkView* ui;
};
