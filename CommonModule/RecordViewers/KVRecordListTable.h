#pragma once

#include "KVRecordTableView.h"

#include <QList>

#include <type_traits>

// The record table protocol over a QList of records of the data store or of
// the page. The list is neither owned nor copied nor resized. Records with a
// bIsChecked flag keep their tick there; others (contacts) leave it to the
// states the protocol keeps.
template <typename Record>
class KVRecordListTable : public KVRecordTableView
{
public:
    QList<Record>* RecordList() const { return m_pList; }

protected:
    KVRecordListTable(int eraseType, QList<Record>* list, QWidget* parent)
        : KVRecordTableView(eraseType, parent)
        , m_pList(list)
    {
    }

    // Fills the row of one record: the viewer's items from column 1 on.
    virtual void InsertItemToTable(const Record& record, int row) = 0;

    bool HasList() const override { return m_pList != nullptr; }
    int RecordCount() const override { return m_pList ? m_pList->size() : 0; }
    void FillRow(int record, int row) override { InsertItemToTable(m_pList->at(record), row); }

    bool RecordChecked(int record) const override
    {
        if constexpr (HasFlag<Record>::value)
            return m_pList->at(record).bIsChecked;
        else
            return KVRecordTableView::RecordChecked(record);
    }

    void WriteRecordChecked(int record, bool checked) override
    {
        if constexpr (HasFlag<Record>::value)
            (*m_pList)[record].bIsChecked = checked;
        else
            KVRecordTableView::WriteRecordChecked(record, checked);
    }

    QList<Record>* m_pList;

private:
    template <typename T, typename = void>
    struct HasFlag : std::false_type
    {
    };
    template <typename T>
    struct HasFlag<T, std::void_t<decltype(std::declval<T&>().bIsChecked)>> : std::true_type
    {
    };
};
