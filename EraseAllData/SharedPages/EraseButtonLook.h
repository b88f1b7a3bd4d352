#pragma once

#include <QColor>
#include <QString>

class KVCustomNOButton;
class QLabel;

// The looks the erase pages and dialogs share.
class EraseButtonLook
{
public:
    // Background images for normal, hover and pressed (no image when
    // selected or disabled), the caption colour when normal (white in the
    // other states) and the caption drawn over the whole width x height.
    static void Dress(KVCustomNOButton* button, const QString& normal, const QString& hover,
                      const QString& pressed, const QColor& normalText, int width, int height);
    // The blue "common" button with a white caption.
    static void DressCommon(KVCustomNOButton* button, int width, int height);
    // The back button: blue caption on white, white when hovered.
    static void DressBack(KVCustomNOButton* button, int width, int height);
    // A skin image scaled into the label.
    static void ShowImage(QLabel* label, const QString& name);
    // The fill percentage over the blue water: blue on a light rounded backdrop.
    static void DressFillPercent(QLabel* label);
    // A label whose text just changed, placed by its row's layout at once:
    // sized to the new text and centred on the row, also on a page not
    // shown yet and when the text is the one it had.
    static void LayOutNow(QLabel* label);
};
