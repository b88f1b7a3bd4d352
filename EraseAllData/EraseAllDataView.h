#pragma once

#include "CCustomWidget.h"

namespace Ui {
class EraseAllDataView;
}

// Page 1 of Erase All Data: the notes, the security level link and the typed
// "delete" before the erase starts.
class EraseAllDataView : public CCustomWidget
{
    Q_OBJECT

public:
    explicit EraseAllDataView(QWidget* parent = nullptr);
    ~EraseAllDataView() override;

    void initView();
    // level: 0 High, 1 Medium, 2 Low.
    void settingLevel(int level);

    void InitShowEventData() override;
    void InitHideEventData() override;

    // Strength of the level (0 Low, 1 Medium, 2 High) and its fill passes.
    int m_nSafeLevel;
    int m_nFillTimes;

signals:
    void onBackHome(int page);
    void onErase(int page);

public slots:
    void slotErase();
    void slotSettingEraseLevel();
    void slotSettingLevel(int level);
    void slotBackHome();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Ui::EraseAllDataView* ui;
};
