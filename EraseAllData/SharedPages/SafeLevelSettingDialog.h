#pragma once

#include "KVStyleDialog.h"
#include "KVStyleShadow.h"

class QButtonGroup;
namespace Ui {
class SafeLevelSettingDialog;
}

enum SafeLevel
{
    eSafeLevelHigh = 0,
    eSafeLevelMedium = 1,
    eSafeLevelLow = 2
};

// The modal "Set security level" dialog. OK stores the chosen level in the
// Level file and in the running program and reports it.
class SafeLevelSettingDialog : public KVStyleDialog
{
    Q_OBJECT

public:
    explicit SafeLevelSettingDialog(QWidget* parent = nullptr);
    ~SafeLevelSettingDialog() override;

signals:
    void onSettingLevel(int level);

public slots:
    void slotSettinLevel();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void InitView();

    Ui::SafeLevelSettingDialog* ui;
    QButtonGroup* m_pGroup;
    KVStyleShadow m_shadow;
};
