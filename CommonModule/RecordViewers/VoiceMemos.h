#pragma once

#include "ScanRecords.h"

#include <QList>
#include <QVector>
#include <QWidget>

class QAction;
class QMenu;

namespace Ui {
class VoiceMemos;
}

// The voice memos as a grid of tiles, five to a row: selectable tiles with
// a box in Erase Private Data (erase type 1), read-only tiles in Erase
// Deleted Files (0). A right click offers Check All / Uncheck All once the
// scan is over. Tiles exist only for the rows near the view; their box
// states are kept here, so a tile built again shows its state.
class VoiceMemos : public QWidget
{
    Q_OBJECT

public:
    VoiceMemos(int eraseType, QList<VOICEMEMO>* list, QWidget* parent = nullptr);
    ~VoiceMemos() override;

    // Both rebuild the grid; every selectable tile starts checked.
    void ShowAllVoiceMemo();
    void LoadChangedData();
    // The list's size differs from that of the last rebuild.
    bool DataIsChange();

signals:
    void checkCheckSignal(int check);

public slots:
    void receiveLeftCheckBoxState(bool checked);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void SltSelectAllVoiceMemo();
    void SltUnSelectVoiceMemo();
    void slotCheckedSingleAppVideoState(QString id, bool state);
    void ShowMenu();
    void SltAddShowCtrl();

private:
    void InitCtrl();
    void InitData();
    void UpdateVoiceMemoView();
    void BuildTile(int row, int column, int index);
    void SetAllTiles(bool checked);
    void PopupMenu();

    Ui::VoiceMemos* ui;
    int m_nEraseType;
    QList<VOICEMEMO>* m_pVoiceMemoList;
    QList<VOICEMEMO*> m_obLShowMemo;
    QString m_strDefaultImage;
    QMenu* m_pMenu;
    QAction* m_pCheckAllAction;
    QAction* m_pUncheckAllAction;
    // Box state of every tile, and how many are checked.
    QVector<bool> m_tileChecked;
    int m_nCheckedTiles = 0;
    // The rows whose tiles are built (-1: none).
    int m_nBuiltFirst = -1;
    int m_nBuiltLast = -1;
};
