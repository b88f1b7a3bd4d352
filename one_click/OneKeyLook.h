#pragma once

#include <QColor>
#include <QString>

class KVCustomNOButton;
class QLabel;
class QWidget;

// Small look helpers the one-click pages share.
namespace OneKeyLook
{
// Window text in this colour for every colour group.
void SetTextColour(QWidget* widget, const QColor& colour);
// The skin image (a file name in the skin folder) scaled into the label.
void ShowImage(QLabel* label, const QString& name);
// Images (skin file names; empty for none), caption rectangle and the five
// caption colours (normal, then the other four states).
void SetButtonLook(KVCustomNOButton* button, const QString& normal, const QString& hover, const QString& pressed,
                   const QString& disabled, int width, int height, const QColor& normalText,
                   const QColor& otherText);
// The Stop button of the progress pages (60 x 24, white caption).
void SetStopButtonLook(KVCustomNOButton* button);
// The skin's check-box indicator images (12 x 12) as a style sheet.
QString CheckBoxIndicatorStyle();
// The standard "go back?" question; true when the user answered Yes.
bool AskGoBack(QWidget* parent, const QString& text, const QString& title);
// Where Back leads from a scan's result page: the quick scan's result when
// the page was opened from it, otherwise home once the user agrees to lose
// the result; -1 when the user stays.
int ResultBackPage(QWidget* parent);
} // namespace OneKeyLook
