#pragma once

#include "KVRecordListTable.h"
#include "ScanRecords.h"

#include <QVector>

class MyMessageControl;

namespace Ui {
class Note;
}

// The notes: a list of titles and dates with a tick box per note, and a
// pane with the time, title and body parts (texts and pictures) of the
// selected note. Ticks write the notes' flags in the list given; before the
// scan is over a box click is undone.
class Note : public KVRecordListTable<STNoteSession>
{
    Q_OBJECT

public:
    Note(int eraseType, QList<STNoteSession>* list, QWidget* parent = nullptr);
    ~Note() override;

    void LoadStartData() override;

    // The title shown for a note: a deleted note shows the first word of
    // its simplified title, or `placeholder` when none is left.
    static QString DisplayTitle(const STNoteSession& note, const QString& placeholder);
    // Index of the first blank, else of the first line feed, when that is 1
    // or more; otherwise -1.
    static int GetStringIndex(const QString& text);

protected:
    void InsertItemToTable(const STNoteSession& note, int row) override;
    QWidget* RowWidget(int record, int row, int column) override;
    void CellClicked(int row, int column) override;

private slots:
    void UpdateDetailForClicked(int, int);
    void slotPaneMoved();

private:
    void InitCtrl();
    void InitMiddleTable();
    void UpdateFirstData();
    void ShowNote(const STNoteSession& note, const QString& placeholder);
    void AddPaneParts();

    // Parts of the shown note built into the pane at a time.
    static constexpr int PaneBatch = 50;

    Ui::Note* ui;
    QVector<MyMessageControl*> m_vecNoteRow;
    // The shown note's parts (blank texts left out); the first
    // m_vecNoteRow.size() of them are in the pane.
    QList<STNoteRecord*> m_obLPaneParts;
    bool m_bPaneDeleted = false;
    // The note a click put into the pane (-1: none yet; the first fill
    // shows the first note without making it current).
    int m_nCurrentRecord = -1;
};
