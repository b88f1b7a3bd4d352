#pragma once

#include "KVRecordListTable.h"
#include "ScanRecords.h"

#include <QVector>

namespace Ui {
class CallendarView;
}

// The text broken into lines of just over 392 px in "Segoe UI" 9 pt: a line
// ends after the character that takes it past 392 px.
QString ChangeStr(const QString& text);

// Calendar events and reminders: a table of title, location, start and end,
// and a narrow pane with the title of the first event, then of the event
// whose row the user clicks. Cells show their text in a wrapped tool tip.
class CallendarView : public KVRecordListTable<CALENDAR>
{
    Q_OBJECT

public:
    CallendarView(int eraseType, QList<CALENDAR>* list, QWidget* parent = nullptr);
    ~CallendarView() override;

    void LoadStartData() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void InsertItemToTable(const CALENDAR& event, int row) override;
    void AfterBatch() override;

private slots:
    void UpdateDetailForClicked(int, int);

private:
    void InitCtrl();
    void InitMiddleTable();
    void InitHead();
    void LoadFirstData();
    // The columns share the width the table shows, fitted again each time
    // that width changes (a viewer built hidden gets its width when shown).
    void FitColumns();
    // The designed widths of Title, Location, Start and End.
    QVector<int> m_vecColumnWidths{80, 80, 80, 80};
    void ShowDetail(const CALENDAR& event);
    bool ShowCellTip(const QPoint& globalPos);

    Ui::CallendarView* ui;
    QString m_strImagePath;
};
