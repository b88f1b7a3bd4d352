/*
 * Wraps a tick box for one row of the app list, together with a copy of that row's record. A
 * user's click goes out as onCheckedState, while a tick set by code stays silent.
 */
#include "AppManagerSubWidget.h"

#include "CSkin.h"
#include "ui_AppManagerSubWidget.h"

AppManagerSubWidget::AppManagerSubWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::AppManagerSubWidget)
{
    ui->setupUi(this);
    // QAbstractButton emits clicked for user action but not for setChecked, so the page can write
    // ticks into cells without being called back.
    connect(ui->checkBox, &QAbstractButton::clicked, this, &AppManagerSubWidget::onCheckedState);
    setStyleSheet(QStringLiteral("background-color: transparent;alternate-background-color: #ffffff;selection-color: "
                                 "black;selection-background-color: #ffffff;gridline-color: #A0CDFF;border: 0px solid "
                                 "#A0CDFF;border-color: #A0CDFF;"));
    // Declarations without a selector on the cell reach its children too, so the box gets a sheet
    // of its own.
    ui->checkBox->setStyleSheet(CheckBoxStyle());
    ui->checkBox->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->checkBox->setFixedSize(20, 20);
}

AppManagerSubWidget::~AppManagerSubWidget()
{
    delete ui;
}

QString AppManagerSubWidget::CheckBoxStyle()
{
    const QString images = gSkin.GetImagePath();
    const struct
    {
        const char* rule;
        const char* image;
    } rules[] = {{"QCheckBox::indicator:unchecked { border-image: url(%1);}", "checkbox2_normal.png"},
                 {"QCheckBox::indicator:unchecked:hover {border-image: url(%1);}", "checkbox2_hover.png"},
                 {"QCheckBox::indicator:checked {border-image: url(%1);}", "checkbox2_selected.png"},
                 {"QCheckBox::indicator:checked:hover {border-image: url(%1);}", "checkbox2_selected_hover.png"},
                 {"QCheckBox::indicator:indeterminate {border-image: url(%1);}", "checkbox2_half_selected.png"},
                 {"QCheckBox::indicator:indeterminate:hover {border-image: url(%1);}",
                  "checkbox2_half_selected_hover.png"}};
    QString style;
    // The folder and file name are joined without a separator, then put in place of %1.
    for (const auto& rule : rules)
        style += QString::fromLatin1(rule.rule).arg(images + QLatin1String(rule.image));
    return style + QStringLiteral("QCheckBox::indicator{width: 12px; height: 12px;}");
}

bool AppManagerSubWidget::getCheckedState() const
{
    return ui->checkBox && ui->checkBox->isChecked();
}

void AppManagerSubWidget::setCheckedState(bool checked)
{
    ui->checkBox->setChecked(checked);
}

void AppManagerSubWidget::SetInfo(const AppResultInfo& info)
{
    m_info = info;
}

// Hands out the cell's own copy by reference; a change made through it doesn't reach the list that
// the record came from.
AppResultInfo& AppManagerSubWidget::GetInfo()
{
    return m_info;
}

void AppManagerSubWidget::setBoxEnabled(bool enabled)
{
    ui->checkBox->setEnabled(enabled);
}
