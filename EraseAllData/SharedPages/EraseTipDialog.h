#pragma once

#include "KVStyleDialog.h"
#include "KVStyleShadow.h"

namespace Ui {
class EraseTipDialog;
}

enum DialogType
{
    eFindMyiPhoneTip = 1,
    eUnlockDeviceTip = 2
};

// The tip that stops an erase while the device is not ready: Find My iPhone
// is on, or the device must be unlocked. Every button closes it.
class EraseTipDialog : public KVStyleDialog
{
    Q_OBJECT

public:
    EraseTipDialog(DialogType type, QWidget* parent = nullptr);
    ~EraseTipDialog() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void slotTurnOffFindMyiPhone(QString url);
    void slotPopupFindMyiPhone(QString url);
    void slotHowToTurnoffFindMyiPhone(QString url);
    void slotTryAgain();
    void slotContinue();

private:
    void InitCommonLook();
    void InitFindMyiPhoneLook();
    void InitUnlockLook();

    Ui::EraseTipDialog* ui;
    KVStyleShadow m_shadow;
};
