#pragma once

#include "CCustomWidget.h"

// The app list of Erase Private Fragments; it knows whether it is the
// shown page.
class KVFragmentAppView : public CCustomWidget
{
    Q_OBJECT

public:
    explicit KVFragmentAppView(QWidget* parent = nullptr);

    bool FragmentIsShow();
    void InitShowEventData() override;
    void InitHideEventData() override;

private:
    bool m_bIsShow;
};
