/*
 * Applies skin images and colours to widgets the caller passes in, and works out where Back leads
 * from a result page. The look functions join bare file names to the skin's image path or pass
 * them on to the button, and keep nothing between calls. ResultBackPage is the exception with a
 * lasting effect: it reads and clears the shared g_bIsOneKeyScan flag.
 */
#include "OneKeyLook.h"

#include "CSkin.h"
#include "KVCustomNOButton.h"
#include "KVMessageBox.h"
#include "OneKeyClearPageIndex.h"

#include <QCoreApplication>

#include <QLabel>
#include <QPalette>
#include <QPixmap>

void OneKeyLook::SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    // A palette holds separate colours for each group, so setting Active alone would let the text
    // change colour when the window loses focus or the widget is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void OneKeyLook::ShowImage(QLabel* label, const QString& name)
{
    label->setScaledContents(true);
    label->setPixmap(QPixmap(gSkin.GetImagePath() + name));
}

void OneKeyLook::SetButtonLook(KVCustomNOButton* button, const QString& normal, const QString& hover,
                               const QString& pressed, const QString& disabled, int width, int height,
                               const QColor& normalText, const QColor& otherText)
{
    button->SetCustomButtonBkFileName(normal, hover, pressed, QString(), disabled);
    button->SetCustomButtonTextPos(QRect(0, 0, width, height));
    button->SetCustomButtonTextColor(normalText, otherText, otherText, otherText, otherText);
}

void OneKeyLook::SetStopButtonLook(KVCustomNOButton* button)
{
    SetButtonLook(button, QStringLiteral("stop_button_normal.png"), QStringLiteral("stop_button_hover.png"),
                  QStringLiteral("stop_button_pressing.png"), QString(), 60, 24, Qt::white, Qt::white);
}

QString OneKeyLook::CheckBoxIndicatorStyle()
{
    const QString images = gSkin.GetImagePath();
    const struct
    {
        const char* rule;
        const char* image;
    } rules[] = {{"QCheckBox::indicator:unchecked { image: url(%1);}", "checkbox2_normal.png"},
                 {"QCheckBox::indicator:unchecked:hover {image: url(%1);}", "checkbox2_hover.png"},
                 {"QCheckBox::indicator:checked {image: url(%1);}", "checkbox2_selected.png"},
                 {"QCheckBox::indicator:checked:hover {image: url(%1);}", "checkbox2_selected_hover.png"},
                 {"QCheckBox::indicator:indeterminate {image: url(%1);}", "checkbox2_half_selected.png"},
                 {"QCheckBox::indicator:indeterminate:hover {image: url(%1);}", "checkbox2_half_selected_hover.png"}};
    QString style;
    // Under the mouse both a plain rule and its :hover rule match; the one naming more states is
    // more specific in a Qt style sheet, so the hover image wins. The size rule added last matches
    // in every state and sets no image.
    for (const auto& rule : rules)
        style += QString::fromLatin1(rule.rule).arg(images + QLatin1String(rule.image));
    return style + QStringLiteral("QCheckBox::indicator{width: 12px; height: 12px;}");
}

bool OneKeyLook::AskGoBack(QWidget* parent, const QString& text, const QString& title)
{
    return KVMessageBox::askYesNo(text, title, parent, QStringLiteral("tip_warning.png"));
}

int OneKeyLook::ResultBackPage(QWidget* parent)
{
    // The flag is used up here: the first call returns 2 without a question, and a second call,
    // unless the flag was set again, asks and returns 0 for Yes or -1 for staying.
    if (g_bIsOneKeyScan) {
        g_bIsOneKeyScan = false;
        return ePageQuickScanResult;
    }
    const QString text = QCoreApplication::translate(
        "OneKeyLook", "If you go back, the scanning result won't be saved. Are you sure you want to go back?");
    return AskGoBack(parent, text, QCoreApplication::translate("OneKeyLook", "Warning")) ? int(ePageHome) : -1;
}
