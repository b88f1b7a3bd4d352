#pragma once

#include <QList>
#include <QPair>

class CStrangeCheckbox;
class KVScanResultView;
class QString;
class QTreeWidget;
class QTreeWidgetItem;
struct WeChatAttachmentAccount;

// The category tree of the scan result page: its rows with their boxes and
// counts, the row a key opens, and the boxes kept in step with the records
// and the viewers.
class ScanResultTree
{
public:
    ScanResultTree(KVScanResultView& page, QTreeWidget* tree);

    // Columns, palette and look of the tree.
    void SetUp();

    // Rows, each at the page's row counter.
    void AddFixedRow(int category);
    // The rows of a further WeChat account (1 and on).
    void AddWeChatRow(int account);
    void AddWeChatAttachmentRow(int account);
    // Rows added between the two go into the tree together, laid out once
    // rather than once per row.
    void BeginRows();
    void EndRows();
    // The rows of the further WeChat accounts go, with their boxes.
    void RemoveAccountRows();
    // Count, text, selectable flag and box of one row; every count is 0
    // unless loaded.
    void Refresh(QTreeWidgetItem* item, bool loaded);
    // Every row but item gets the state; item is selected when it counts
    // records.
    static void SelectOnly(QTreeWidget* tree, QTreeWidgetItem* item, bool state);
    // The viewer type a row opens (the page's account index set for the
    // rows of further accounts), or -1.
    int TypeOfRow(const QString& key);

    // Boxes.
    void OnCategoryBox(int category, bool check);
    void OnAccountBox(CStrangeCheckbox* box, bool check, bool attachments);
    void ApplySyncState(CStrangeCheckbox* box, int check);
    // Erase Now is enabled once loaded while a box of the feature is not
    // clear.
    void UpdateEraseButton();

private:
    void AddRow(CStrangeCheckbox* box, const QString& text, const QString& key, const QString& tip, bool enabled);
    // The store's attachment entry of the account at index, or null.
    const WeChatAttachmentAccount* AttachmentAccountOf(int index) const;

    KVScanResultView& m_page;
    QTreeWidget* m_pTree;
    // Rows waiting for EndRows(), from the tree position m_nPendingAt.
    QList<QPair<QTreeWidgetItem*, CStrangeCheckbox*>> m_obLPendingRows;
    bool m_bBatching = false;
    int m_nPendingAt = 0;
};
