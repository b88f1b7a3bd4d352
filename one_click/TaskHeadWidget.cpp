/*
 * Shows what a clean would free and keeps the running size and count behind that text. SetInfo
 * loads a whole record; slotAddSize and slotDelSize then move the totals and pass the new size to
 * SetSize, which announces the change and rewrites the label. The button is enabled or disabled as
 * the total leaves or reaches zero. GetInfo hands back the record with those changes in it.
 */
#include "TaskHeadWidget.h"

#include "CSkin.h"
#include "OneKeyLook.h"
#include "OneKeySizeText.h"
#include "ui_TaskHeadWidget.h"

TaskHeadWidget::TaskHeadWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::TaskHeadWidget)
{
    ui->setupUi(this);
    InitView();
    connect(ui->pushButton, &QAbstractButton::clicked, this, &TaskHeadWidget::onClickedStart);
    ui->pushButton->hide();
}

TaskHeadWidget::~TaskHeadWidget()
{
    delete ui;
}

void TaskHeadWidget::InitView()
{
    const QString images = gSkin.GetImagePath();
    ui->pushButton->setImages(images + QStringLiteral("/btn4.png"), images + QStringLiteral("/btn5.png"),
                              images + QStringLiteral("/btn6.png"), images + QStringLiteral("/btn14.png"));
    ui->pushButton->setFixedSize(95, 33);
    ui->pushButton->setFont(gSkin.GetFontStyle(CSkin::FontStyle(3)));
    ui->labelName->setFont(gSkin.GetFontStyle(CSkin::FontStyle(2)));
    ui->labelSize->setFont(gSkin.GetFontStyle(CSkin::FontStyle(2)));
    OneKeyLook::SetTextColour(ui->labelSize, QColor(255, 0, 0));
    OneKeyLook::SetTextColour(ui->labelName, gSkin.GetColorStyle(CSkin::ColorStyle(1)));
}

// In sentence form the size is part of the name label, so SetSize is not called and onSizeChange
// is not sent.
void TaskHeadWidget::SetInfo(const TaskHeadInfo& info, bool sentence)
{
    if (!sentence) {
        ui->labelName->setText(info.strName);
        SetSize(info.llSize);
        ui->labelSize->setMinimumWidth(500);
    } else {
        // The name is escaped because the label text is markup here; a name such as A&B would
        // otherwise be read as HTML.
        ui->labelName->setText(QStringLiteral("<html><head/><body><p>") + info.strName.toHtmlEscaped()
                               + tr(" can free up ") + QStringLiteral("<span style=\" font-weight:600; color:#ff0000;\">")
                               + OneKeySizeText::Format(staticMetaObject.className(), info.llSize) + QStringLiteral("</span>")
                               + tr(" more space for you.") + QStringLiteral("</p></body></html>"));
        ui->labelSize->setMinimumWidth(0);
    }
    ui->pushButton->setText(info.strButtonText);
    // A null image is passed through unscaled, since Qt warns when asked to scale one; otherwise
    // it is stretched to the label without keeping its proportions.
    ui->labelImage->setPixmap(info.obImage.isNull() ? info.obImage : info.obImage.scaled(ui->labelImage->size()));
    m_info = info;
}

void TaskHeadWidget::SetSize(const qulonglong& size)
{
    emit onSizeChange();
    m_info.llSize = size;
    ui->labelSize->setText(size == 0 ? QString() : OneKeySizeText::Format(staticMetaObject.className(), size));
}

TaskHeadWidget::TaskHeadInfo TaskHeadWidget::GetInfo() const
{
    return m_info;
}

void TaskHeadWidget::SetConut(const qulonglong& count)
{
    m_info.llCount = count;
}

void TaskHeadWidget::SetEnabledButton(const bool& enabled)
{
    ui->pushButton->setEnabled(enabled);
}

// With 0 held, adding 300 gives 300 and enables the button.
void TaskHeadWidget::slotAddSize(qulonglong size, qulonglong count)
{
    const quint64 total = m_info.llSize + size;
    m_info.llCount += count;
    if (total != 0 && !ui->pushButton->isEnabled())
        ui->pushButton->setEnabled(true);
    SetSize(total);
}

// The totals are unsigned, so take off no more than was added: 300 less 300 gives 0 and disables
// the button, but 200 less 300 would wrap to a huge number.
void TaskHeadWidget::slotDelSize(qulonglong size, qulonglong count)
{
    const quint64 total = m_info.llSize - size;
    m_info.llCount -= count;
    if (total == 0 && ui->pushButton->isEnabled())
        ui->pushButton->setEnabled(false);
    SetSize(total);
}

QString TaskHeadWidget::GetTextPostfix(const int& unit) const
{
    return OneKeySizeText::Unit(staticMetaObject.className(), unit);
}

int TaskHeadWidget::GetDoubleMultiple(const double& value, const double& base, double& result) const
{
    return OneKeySizeText::Divide(value, base, result);
}
