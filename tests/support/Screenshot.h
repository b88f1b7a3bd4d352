#pragma once

#include <QString>

class QWidget;

// Pictures for docs/screenshots: with TIDRA_SCREENSHOTS naming a folder,
// save() writes the widget's window there as <name>.png, over a light
// backdrop with a margin so a frameless window's shadow shows; a dialog is
// drawn over the shown window it belongs to. Without the variable it does
// nothing.
class Screenshot
{
public:
    static void save(QWidget* widget, const QString& name);
    // The same without handling pending events first: for a page-change
    // handler, which must not let the run move on under it.
    static void saveAsItIs(QWidget* widget, const QString& name);
    // The same once the animation shown in the window has reached its last
    // frame (the picture it ends on); false if it does not within the time.
    static bool saveAtLastFrame(QWidget* widget, const QString& name, int timeoutMs = 60000);
};
