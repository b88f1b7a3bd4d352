/*
 * Gives the erase pages a common look by setting images, colours and caption areas on widgets they
 * own; nothing is stored here. DressCommon and DressBack are presets that end in Dress.
 */
#include "EraseButtonLook.h"

#include "CSkin.h"
#include "KVCustomNOButton.h"

#include <QLabel>
#include <QLayout>
#include <QPixmap>

void EraseButtonLook::Dress(KVCustomNOButton* button, const QString& normal, const QString& hover,
                            const QString& pressed, const QColor& normalText, int width, int height)
{
    const QColor white(255, 255, 255, 255);
    button->SetCustomButtonBkFileName(normal, hover, pressed, QString(), QString());
    button->SetCustomButtonTextColor(normalText, white, white, white, white);
    // Width and height set only the caption's rectangle, so they should match the button's size in
    // its form.
    button->SetCustomButtonTextPos(QRect(0, 0, width, height));
}

void EraseButtonLook::DressCommon(KVCustomNOButton* button, int width, int height)
{
    Dress(button, QStringLiteral("common_button_normal.png"), QStringLiteral("common_button_hover.png"),
          QStringLiteral("common_button_pressing.png"), QColor(255, 255, 255, 255), width, height);
}

void EraseButtonLook::DressBack(KVCustomNOButton* button, int width, int height)
{
    Dress(button, QStringLiteral("back_button_normal.png"), QStringLiteral("back_button_hover.png"),
          QStringLiteral("back_button_pressing.png"), QColor(41, 144, 255, 255), width, height);
}

void EraseButtonLook::ShowImage(QLabel* label, const QString& name)
{
    QString path = gSkin.GetImagePath();
    // A separator is added only if neither side has one: "skin" and "a.png" give "skin/a.png". The
    // image is stretched to the label without keeping its proportions.
    if (!name.startsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    label->setScaledContents(true);
    label->setPixmap(QPixmap(path + name));
}

void EraseButtonLook::DressFillPercent(QLabel* label)
{
    // A light backdrop keeps the blue figure readable over the blue water.
    label->setStyleSheet(QStringLiteral(
        "color: rgb(41, 144, 255); background-color: rgba(255, 255, 255, 235); border-radius: 10px;"));
}

void EraseButtonLook::LayOutNow(QLabel* label)
{
    QWidget* row = label->parentWidget();
    if (!row || !row->layout())
        return;
    // activate does nothing on a layout that counts as up to date, so it is invalidated first.
    row->layout()->invalidate();
    row->layout()->activate();
}
