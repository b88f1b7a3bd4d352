#pragma once

class QWidget;

// Where the program's frameless boxes appear: over the middle of the window
// they belong to. QDialog's own placement guesses a window frame the
// frameless windows do not have and lands the box off the middle.
class KVBoxPlacement
{
public:
    // Moves the box (a window with a parent) so that its frame is centred on
    // the frame of its parent's window; a box without a parent stays put.
    static void CentreOnWindow(QWidget* box);
};
