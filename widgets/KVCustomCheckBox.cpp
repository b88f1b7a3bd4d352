/*
 * Dresses a check box in skin images through a style sheet built once in the constructor, so a box
 * that already exists keeps the image folder it started with.
 */
#include "KVCustomCheckBox.h"

#include "CSkin.h"

KVCustomCheckBox::KVCustomCheckBox(QWidget* parent)
    : QCheckBox(parent)
{
    setFont(gSkin.GetFontStyle(CSkin::FontStyle(6)));
    setFixedSize(12, 12);

    // With the pointer over the box both rules of a state match; the hover rule wins because its
    // selector is more specific.
    static const char* const rules[][2] = {
        {"QCheckBox::indicator:unchecked { border-image: url(%1);}", "checkState1.png"},
        {"QCheckBox::indicator:unchecked:hover {border-image: url(%1);}", "checkState4.png"},
        {"QCheckBox::indicator:checked {border-image: url(%1);}", "checkState2.png"},
        {"QCheckBox::indicator:checked:hover {border-image: url(%1);}", "checkState5.png"},
        {"QCheckBox::indicator:indeterminate {border-image: url(%1);}", "checkState3.png"},
        {"QCheckBox::indicator:indeterminate:hover {border-image: url(%1);}", "checkState6.png"},
    };
    const QString folder = gSkin.GetImagePath();
    QString sheet;
    for (const auto& rule : rules)
        sheet += QString::fromLatin1(rule[0]).arg(folder + QLatin1String(rule[1]));
    setStyleSheet(sheet);
}

void KVCustomCheckBox::SetText(QString text)
{
    setText(text);
}
