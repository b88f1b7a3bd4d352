#pragma once

#include "CCustomWidget.h"

namespace Ui {
class EraseAllDataFinishedView;
}

// The last page of every erase feature: the erase succeeded.
class EraseAllDataFinishedView : public CCustomWidget
{
    Q_OBJECT

public:
    explicit EraseAllDataFinishedView(QWidget* parent = nullptr);
    ~EraseAllDataFinishedView() override;

    void setLabelText(QString text);

signals:
    void SignalSwitchPage(int page);

public slots:
    void DoneButtonClicked();

private:
    Ui::EraseAllDataFinishedView* ui;
};
