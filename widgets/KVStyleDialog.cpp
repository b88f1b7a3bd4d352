#include "KVStyleDialog.h"

#include "ModalGate.h"

#include <QGraphicsDropShadowEffect>

KVStyleDialog::KVStyleDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(62, 137, 255, 20));
    shadow->setBlurRadius(10);
    setGraphicsEffect(shadow);
}

int KVStyleDialog::exec()
{
    return ModalGate::isScripted() ? ModalGate::exec(this) : QDialog::exec();
}
