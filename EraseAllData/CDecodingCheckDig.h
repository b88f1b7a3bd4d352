#pragma once

#include "KVStyleDialog.h"
#include "KVStyleShadow.h"

namespace Ui {
class CDecodingCheckDig;
}

// Asks for the password of the device's encrypted backup and hands it to
// the controller. Accepted once a password was handed over; rejected when
// closed from the title bar.
class CDecodingCheckDig : public KVStyleDialog
{
    Q_OBJECT

public:
    explicit CDecodingCheckDig(QWidget* parent = nullptr);
    ~CDecodingCheckDig() override;

public slots:
    void SlotButtonClicked(bool checked);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Ui::CDecodingCheckDig* ui;
    KVStyleShadow m_shadow;
};
