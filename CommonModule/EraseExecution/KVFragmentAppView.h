#pragma once

#include "CCustomWidget.h"
#include "ScanRecords.h"

#include <QList>

namespace Ui {
class KVFragmentAppView;
}

// Page 2 of Erase Private Fragments: up to seventeen app tiles, five to a
// row, with their fragment sizes; Erase Now is usable while one is ticked.
class KVFragmentAppView : public CCustomWidget
{
    Q_OBJECT

public:
    explicit KVFragmentAppView(QWidget* parent = nullptr);
    ~KVFragmentAppView() override;

    void initView();
    // The tiles of the list; the list stays the caller's.
    void initData(QList<PHOTO_INFO>* list);
    void initControl();
    bool FragmentIsShow();
    void InitShowEventData() override;
    void InitHideEventData() override;

signals:
    void signalClickedBack(int page);
    void signalClickedErase(int page);

public slots:
    void checkEreaseButtonState();
    void slotCheckedSingleAppState(int aId, bool check);
    void slotClickedBackBtn();
    void slotClickedEraseNowBtn();

private:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 4;
    static constexpr int kTiles = 17;

    Ui::KVFragmentAppView* ui;
    QList<PHOTO_INFO>* m_pFragmentAppList;
    bool m_bIsShow;
};
