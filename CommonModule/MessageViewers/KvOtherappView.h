#pragma once

#include "KVRecordListTable.h"
#include "MessageRecords.h"

class KVChatPane;
class MyMessageControl;

namespace Ui {
class KvWhatsappView;
}

// The chats of Kik (app type 0), LINE (1), Viber (2) and WhatsApp (3): a
// table of conversations (tick box, name, date and newest text) and a pane
// with the selected conversation as chat bubbles, newest 20 messages first
// and 20 older ones more each time the pane is scrolled to its top. LINE
// media messages show as pictures, videos, voice messages or cards. Ticks
// write the conversations' flags; before the scan is over every click ticks
// the row again and the page's all-or-none command is ignored.
class KvOtherappView : public KVRecordListTable<OTHER_APP>
{
    Q_OBJECT

public:
    enum AppType { Kik = 0, Line = 1, Viber = 2, WhatsApp = 3 };

    KvOtherappView(int appType, int eraseType, QList<OTHER_APP>* list, QWidget* parent = nullptr);
    ~KvOtherappView() override;

    void LoadStartData() override;

    // The bubbles in the pane, from the top down (only pages near the view
    // hold theirs).
    QVector<MyMessageControl*> Bubbles() const;
    KVChatPane* Pane() const { return m_pPane; }

public slots:
    void receiveLeftCheckBoxState(bool check) override;
    void onSliderChanged(int x, int y);
    void SetScrollBar();

protected:
    void InsertItemToTable(const OTHER_APP& app, int row) override;
    QWidget* RowWidget(int record, int row, int column) override;
    void CellClicked(int row, int column) override;

private:
    void Init();
    void SetTable_Rough();
    void UpdateDetailTable(int record);
    void UpdateFirstData();
    void ShowConversation(int record);
    void AddMsgToTableDetail();
    QList<MyMessageControl*> MakeBubbles(int first, int end, QWidget* parent) const;

    Ui::KvWhatsappView* ui;
    KVChatPane* m_pPane = nullptr;
    int m_nAppType;
    QString m_strImagePath;
    QString m_strCurrentID;
    // The conversation in the pane (a shallow copy) and its row.
    OTHER_APP m_shown;
    int m_nShownRecord = -1;
    int m_nShowIndex = 0;
};
