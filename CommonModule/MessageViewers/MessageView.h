#pragma once

#include "KVRecordListTable.h"
#include "MessageRecords.h"

class KVChatPane;
class MyMessageControl;

namespace Ui {
class MessageView;
}

// The text messages: a table of conversations (tick box, avatar, name,
// date and newest text) and a pane with the selected conversation as chat
// bubbles, newest 20 messages first and 20 older ones more each time the
// pane is scrolled to its top. Ticks write the conversations' flags in the
// list given; before the scan is over every click ticks the row again.
// The first conversation's bubbles are made once the viewer is shown.
class MessageView : public KVRecordListTable<SMS_SESSION>
{
    Q_OBJECT

public:
    MessageView(int eraseType, QList<SMS_SESSION>* list, QWidget* parent = nullptr);
    ~MessageView() override;

    void LoadStartData() override;

    // The bubbles in the pane, from the top down (only pages near the view
    // hold theirs).
    QVector<MyMessageControl*> Bubbles() const;
    KVChatPane* Pane() const { return m_pPane; }

signals:
    // The first conversation is in the pane.
    void conversationShown();

public slots:
    void onSliderChanged(int x, int y);
    void SetScrollBar();

protected:
    void InsertItemToTable(const SMS_SESSION& session, int row) override;
    QWidget* RowWidget(int record, int row, int column) override;
    void CellClicked(int row, int column) override;
    void showEvent(QShowEvent* event) override;

private:
    void InitCtrl();
    void InitMiddleTable();
    void ShowConversation(int record, bool firstFill);
    void LoadDetailTable();
    void ShowFirstConversation();
    QList<MyMessageControl*> MakeBubbles(int first, int end, QWidget* parent) const;

    Ui::MessageView* ui;
    KVChatPane* m_pPane = nullptr;
    QString m_strImagePath;
    QString m_strCurrentId;
    // The conversation in the pane (a shallow copy) and its row.
    SMS_SESSION m_shown;
    int m_nShownRecord = -1;
    int m_nMsgOffset = 0;
    // The first conversation waits for the viewer to be shown.
    bool m_bFirstPending = false;
};
