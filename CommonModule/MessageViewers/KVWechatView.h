#pragma once

#include "KVRecordTableView.h"
#include "MessageRecords.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>

class WeChatContentShow;

namespace Ui {
class KVWechatView;
}

// The viewer of one WeChat account: its conversations on the left (avatar
// and check cell, name, time and preview; filled 51 at a time, cells built
// near the view only), the messages of the open conversation on the right,
// 20 at a time, older pages added when the column is scrolled to its top
// and newer ones again at its bottom; at most MaxShownPages pages of rows
// live, the page farthest from the view goes when another comes in.
// Ticking a conversation ticks all its messages and their driver items;
// ticking messages makes the conversation partly ticked. The account's state
// goes to the page with the account index. Erase type 0 shows avatars
// without boxes. Device text is plain text.
class KVWechatView : public KVRecordTableView
{
    Q_OBJECT

public:
    static constexpr int PageSize = 20;
    static constexpr int MaxShownPages = 3;
    static constexpr int RowHeight = 44;

    KVWechatView(int eraseType, QList<WeChatAccount>& list, QWidget* parent);
    KVWechatView(int eraseType, QList<WeChatAccount>& list, int index, QWidget* parent);
    ~KVWechatView() override;

    void LoadStartData() override;
    // A message row's box changed: the conversation follows its messages.
    void checkSingleContentCheckBox(QString key);

    int AccountIndex() const { return m_nAccountIndex; }
    quint64 AccountId() const { return m_pAccount ? m_pAccount->nAccountID : 0; }
    QString CurrentKey() const { return m_strCurrentKey; }
    int PageStart() const { return m_nPageStart; }
    // The rows in the column, newest message first: row k shows message
    // FirstShownMessage() + k of the conversation.
    const QVector<WeChatContentShow*>& ShownRows() const { return m_vShownRows; }
    int FirstShownMessage() const { return m_nFirstShown; }
    // The state of a conversation's messages: all, some or none ticked.
    Qt::CheckState ConversationState(int record) const;

signals:
    void checkCheckSignal(int check, int indexId);

public slots:
    void receiveLeftCheckBoxState(bool checked) override;
    void receiveLeftCheckBoxState(bool checked, int indexId);

private slots:
    void onSliderChanged(int dx, int dy);
    void SetScrollBarToDown();
    void RelayState(int check);

protected:
    bool HasList() const override;
    int RecordCount() const override;
    void FillRow(int record, int row) override;
    bool RecordChecked(int record) const override;
    void WriteRecordChecked(int record, bool checked) override;
    Qt::CheckState CellState(int record) const override;
    void DecorateCheckCell(KVStyleTabelWidgetCheckBox* cell, int record) override;
    int ListState() const override;
    void CellClicked(int row, int column) override;
    QWidget* RowWidget(int record, int row, int column) override;

private:
    void Init();
    void InitMiddleTable();
    void InitDetailTable();
    WeChatSession* Session(int record) const;
    int RecordOfKey(const QString& key) const;
    void UpdateDetailTable(int row);
    void LoadDetailTable(WeChatSession* session);
    // The page of messages just newer than the column's newest row.
    void LoadNewerPage(WeChatSession* session);
    WeChatContentShow* MakeRow(WeChatSession* session, int message);
    // Deletes the rows of messages [first, end) (positions in m_vShownRows).
    void ReleaseRows(int first, int end);
    // Keeps `row` where it is on screen while the column changes around it.
    void HoldInView(WeChatContentShow* row);
    void PlaceHeldRow();
    void ClearDetail();
    // Counts the ticked messages of one conversation again.
    void Recount(int record);

    Ui::KVWechatView* ui;
    QString m_strImagePath;
    int m_nPageStart = 0;
    QString m_strCurrentKey;
    int m_nCurrentRecord = -1;
    int m_nAccountIndex;
    int m_nLastPaneMaximum = 0;
    WeChatAccount* m_pAccount;
    QVector<WeChatContentShow*> m_vShownRows;
    int m_nFirstShown = 0;
    QPointer<WeChatContentShow> m_pHeldRow;
    int m_nHeldOffset = 0;
    bool m_bPlacing = false;
    QVector<qint8> m_vStates;   // Qt::CheckState of each conversation
    int m_nFull = 0;
    int m_nNone = 0;
};
