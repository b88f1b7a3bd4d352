#pragma once

#include "KVRecordListTable.h"
#include "ScanRecords.h"

#include <QIcon>

namespace Ui {
class ContactView;
}

// The contacts: avatar, name, company and first phone number per row.
// Contacts are erased as a whole category, so the boxes only follow the
// category: a header click reports all or none, the page's box sets every
// row, and a row's box keeps its own click without reporting it. Rows start
// in the header box's state (ticked).
class ContactView : public KVRecordListTable<CONTACT_INFO>
{
    Q_OBJECT

public:
    ContactView(int eraseType, QList<CONTACT_INFO>* list, QWidget* parent = nullptr);
    ~ContactView() override;

protected slots:
    void isCheckedRow(int row, int column) override;

protected:
    void InsertItemToTable(const CONTACT_INFO& contact, int row) override;
    bool InitialHeaderChecked() const override { return true; }

private:
    void InitCtrl();
    void SetTableRough();

    Ui::ContactView* ui;
    QIcon m_avatar;
};
