#pragma once

class QWidget;

// Paints the white body and the five faint blue rings of a frameless,
// translucent window; windows call Paint first in their paintEvent.
class KVStyleShadow
{
public:
    KVStyleShadow();
    ~KVStyleShadow();

    void Paint(QWidget* window);
};
