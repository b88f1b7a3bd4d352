#pragma once

#include <QDialog>

// Base of the program's own dialogs: frameless, translucent, with a soft
// blue drop shadow. Subclasses paint their body with KVStyleShadow.
// exec() runs through ModalGate, so scripted tests can answer it.
class KVStyleDialog : public QDialog
{
    Q_OBJECT

public:
    explicit KVStyleDialog(QWidget* parent = nullptr);

public slots:
    int exec() override;

protected:
    // Over the middle of its window, wherever the window is.
    void showEvent(QShowEvent* event) override;
};
