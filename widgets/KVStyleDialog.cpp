/*
 * Gives derived dialogs a frameless translucent window with a glow, centres them when the program
 * shows them, and hands exec() to ModalGate while it is scripted.
 */
#include "KVStyleDialog.h"

#include "KVBoxPlacement.h"
#include "ModalGate.h"

#include <QGraphicsDropShadowEffect>
#include <QShowEvent>

KVStyleDialog::KVStyleDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    // No offset, so the glow spreads evenly on all sides.
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(62, 137, 255, 20));
    shadow->setBlurRadius(10);
    setGraphicsEffect(shadow);
}

void KVStyleDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimizing;
    // skipping them leaves the dialog where the user moved it.
    if (!event->spontaneous())
        KVBoxPlacement::CentreOnWindow(this);
}

int KVStyleDialog::exec()
{
    return ModalGate::isScripted() ? ModalGate::exec(this) : QDialog::exec();
}
