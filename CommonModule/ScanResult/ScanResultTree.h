#pragma once

#include <QFont>
#include <QList>
#include <QPair>
#include <Qt>

class CStrangeCheckbox;
class KVScanResultView;
class KVStyleTreeWidget;
class QString;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
struct WeChatAttachmentAccount;

// The category tree of the scan result page: its rows with their boxes and
// counts, the row a key opens, and the boxes kept in step with the records
// and the viewers.
//
// The box of a further WeChat account's row is kept in the row itself; a
// CStrangeCheckbox shows it only while the row is in view, so a phone of a
// thousand accounts costs a few dozen widgets.
class ScanResultTree
{
public:
    ScanResultTree(KVScanResultView& page, KVStyleTreeWidget* tree);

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
    // The row of the account at that place of the store's accounts (1 and
    // on; its attachment row with `attachments`), or null.
    QTreeWidgetItem* AccountRow(int account, bool attachments) const;
    // Whether that account has the row and its box is clear.
    bool AccountBoxClear(int account, bool attachments) const;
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
    // A click on the box of a further account's row.
    void OnAccountBox(CStrangeCheckbox* box, bool check, bool attachments);
    void ApplySyncState(CStrangeCheckbox* box, int check);
    // A viewer's report on the account at that place (1 and on).
    void ApplyAccountSyncState(int account, bool attachments, int check);
    // Erase Now is enabled once loaded while a box of the feature is not
    // clear.
    void UpdateEraseButton();

private:
    QTreeWidgetItem* AddRow(CStrangeCheckbox* box, const QString& text, const QString& key, const QString& tip,
                            bool enabled);
    // The store's attachment entry of the account at index, or null.
    const WeChatAttachmentAccount* AttachmentAccountOf(int index) const;
    // The box of a further account's row: kept in the row, and shown by its
    // widget while there is one.
    static Qt::CheckState AccountBoxState(const QTreeWidgetItem* row);
    void SetAccountBox(QTreeWidgetItem* row, Qt::CheckState state);
    void SetAccountBox(QTreeWidgetItem* row, Qt::CheckState state, bool enabled, const QString& icon);
    QWidget* AccountBoxWidget(QTreeWidgetItem* row);

    KVScanResultView& m_page;
    KVStyleTreeWidget* m_pTree;
    // The skin's font of the row texts.
    QFont m_rowFont;
    // The rows of the second, third, ... account, and their attachment rows.
    QList<QTreeWidgetItem*> m_obLAccountRows;
    QList<QTreeWidgetItem*> m_obLAttachmentRows;
    // Rows waiting for EndRows(), from the tree position m_nPendingAt.
    QList<QPair<QTreeWidgetItem*, CStrangeCheckbox*>> m_obLPendingRows;
    bool m_bBatching = false;
    int m_nPendingAt = 0;
};
