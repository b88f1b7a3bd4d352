#pragma once

#include "CCustomWidget.h"

// The erase confirmation page of a feature; it holds the number of
// free-space fill passes chosen when the user confirmed (Low 0, Medium 1,
// High 2).
class EraseSafeConfirm : public CCustomWidget
{
    Q_OBJECT

public:
    EraseSafeConfirm(int modelIndex, QWidget* parent = nullptr);

    int m_nFillTimes;

public slots:
    void onConfirmSettingLevel(int level);

private:
    int m_nModelIndex;
};
