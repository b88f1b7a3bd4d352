#pragma once

#include "ScanRecords.h"

#include <QWidget>

namespace Ui {
class AppManagerSubWidget;
}

// The tick cell of the app list: a box at the right that holds its row's app.
class AppManagerSubWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AppManagerSubWidget(QWidget* parent = nullptr);
    ~AppManagerSubWidget() override;

    bool getCheckedState() const;
    // Without onCheckedState.
    void setCheckedState(bool checked);
    // Copies the app; the tick stays as it is.
    void SetInfo(const AppResultInfo& info);
    AppResultInfo& GetInfo();
    void setBoxEnabled(bool enabled);

    // The style sheet of the app list's tick boxes (skin images).
    static QString CheckBoxStyle();

signals:
    void onCheckedState(bool check);

private:
    Ui::AppManagerSubWidget* ui;
    AppResultInfo m_info;
};
