/*
 * Lets the user include or leave out one amount of junk and reports the change. SetSize stores a
 * size and count without a signal; a change of the tick runs UpdateView, which sends the stored
 * pair as an addition or a removal. StartTask and StopTask bracket a wait, and a SetSize between
 * them supplies the result.
 */
#include "TaskWidget.h"

#include "CSkin.h"
#include "OneKeyLook.h"
#include "OneKeySizeText.h"
#include "ui_TaskWidget.h"

TaskWidget::TaskWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::TaskWidget)
    , m_llSize(0)
    , m_llCount(0)
{
    ui->setupUi(this);
    ui->labelName->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->labelInfo->setFont(gSkin.GetFontStyle(CSkin::FontStyle(6)));
    ui->labelSize->setFont(gSkin.GetFontStyle(CSkin::FontStyle(5)));
    for (QWidget* widget : {static_cast<QWidget*>(ui->labelName), static_cast<QWidget*>(ui->labelInfo),
                            static_cast<QWidget*>(ui->checkBox)})
        widget->setAttribute(Qt::WA_TranslucentBackground);
    OneKeyLook::SetTextColour(ui->labelInfo, gSkin.GetColorStyle(CSkin::ColorStyle(1)));
    OneKeyLook::SetTextColour(ui->labelSize, Qt::white);
    // Ticked before the connect below, so the starting state does not run UpdateView.
    ui->checkBox->setChecked(true);
    connect(ui->checkBox, &QCheckBox::stateChanged, this, &TaskWidget::UpdateView);
}

TaskWidget::~TaskWidget()
{
    delete ui;
}

void TaskWidget::SetInfo(const tagTaskInfo& info)
{
    m_strName = info.strName;
    m_strInfo = info.strInfo;
    m_pixIcon = info.pixIcon;
    ui->labelName->setText(m_strName);
    ui->labelInfo->setText(m_strInfo);
}

void TaskWidget::SetSize(const quint64& size, const quint64& count)
{
    ui->labelSize->setStyleSheet(QStringLiteral("border-image:url(%1)")
                                     .arg(gSkin.GetImagePath()
                                          + (size != 0 ? QStringLiteral("label_size.png")
                                                       : QStringLiteral("label_size_no_item.png"))));
    ui->labelSize->setText(OneKeySizeText::Format(staticMetaObject.className(), size));
    m_llSize = size;
    m_llCount = count;
}

quint64 TaskWidget::GetSize() const
{
    return m_llSize;
}

quint64 TaskWidget::GetCount() const
{
    return m_llCount;
}

bool TaskWidget::GetCheckBoxState() const
{
    // A ticked box that is disabled counts as not chosen; GetCheckButton reports the tick alone.
    return ui->checkBox->isEnabled() && ui->checkBox->checkState() == Qt::Checked;
}

void TaskWidget::SetEnabledButton(const bool& enabled)
{
    ui->checkBox->setEnabled(enabled);
}

void TaskWidget::SetCheckButton(bool checked)
{
    // Goes through stateChanged, so a real change sends an add or remove signal, while setting the
    // same state again sends nothing.
    ui->checkBox->setChecked(checked);
}

void TaskWidget::SetCheckBoxImage(const QString& unchecked, const QString& uncheckedHover, const QString& checked,
                                  const QString& checkedHover, const QString& disabled)
{
    // The disabled rule stands last because a disabled box is also ticked or unticked, and between
    // equally specific rules Qt takes the later one.
    ui->checkBox->setStyleSheet(
        QStringLiteral("QCheckBox::indicator:unchecked { image: url(%1);}").arg(unchecked)
        + QStringLiteral("QCheckBox::indicator:unchecked:hover {image: url(%1);}").arg(uncheckedHover)
        + QStringLiteral("QCheckBox::indicator:checked {image: url(%1);}").arg(checked)
        + QStringLiteral("QCheckBox::indicator:checked:hover {image: url(%1);}").arg(checkedHover)
        + QStringLiteral("QCheckBox::indicator:disabled {image: url(%1);}").arg(disabled));
}

int TaskWidget::GetDoubleMultiple(const double& value, const double& divisor, double& result) const
{
    return OneKeySizeText::Divide(value, divisor, result);
}

QString TaskWidget::GetTextPostfix(const int& unit) const
{
    return OneKeySizeText::Unit(staticMetaObject.className(), unit);
}

bool TaskWidget::GetCheck() const
{
    // Also true for a half tick, where GetCheckButton is false.
    return ui->checkBox->isChecked();
}

bool TaskWidget::GetEnabledButton() const
{
    return ui->checkBox->isEnabled();
}

bool TaskWidget::GetCheckButton() const
{
    return ui->checkBox->checkState() == Qt::Checked;
}

void TaskWidget::StartTask()
{
    ui->labelSize->setText(tr("Wait"));
    m_llSize = 0;
}

void TaskWidget::StopTask()
{
    // The label text is the mark of a row still waiting: if SetSize has replaced it, that result
    // stays; otherwise the row ends at zero.
    if (ui->labelSize->text() == tr("Wait"))
        SetSize(0, 0);
}

void TaskWidget::UpdateView(int nType)
{
    // A half tick counts as a removal too. A row holding size 700 and count 3 sends
    // signalDelSize(700, 3) when unticked.
    if (nType == Qt::Checked)
        emit signalAddSize(m_llSize, m_llCount);
    else
        emit signalDelSize(m_llSize, m_llCount);
}
