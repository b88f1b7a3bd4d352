/*
 * Fills the storage card from one DeviceInfo: SetInfo passes raw byte counts to the chart and GiB
 * texts to the labels, with the same two colour constants on both sides so that legend and chart
 * agree. The name is kept in m_strName and reaches its label through ShowName, which runs again at
 * every resize because the cut depends on the label's width.
 */
#include "DeviceInfoWidget.h"
#include "ui_DeviceInfoWidget.h"

#include "CSkin.h"
#include "iPhoneNameCut.h"

namespace {
const QColor kFreeColour(169, 211, 255);
const QColor kUsedColour(41, 144, 255);

// Bytes as GiB, the last partial KiB dropped.
double gibibytes(quint64 bytes)
{
    // The shift drops to whole KiB before the conversion to double: 1,610,612,736 bytes become
    // 1,572,864 KiB and then 1.5.
    return double(bytes >> 10) * (1.0 / 1024) * (1.0 / 1024);
}

void giveTextColour(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, gSkin.GetColorStyle(CSkin::ColorStyle(5)));
    widget->setPalette(palette);
}
} // namespace

DeviceInfoWidget::DeviceInfoWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DeviceInfoWidget)
{
    ui->setupUi(this);
    // The device's name is the user's own text, never markup.
    ui->labelName->setTextFormat(Qt::PlainText);
    // A shortened name is cut to the room the card leaves, never widens it.
    ui->labelName->setMinimumWidth(1);
    const QFont font = gSkin.GetFontStyle(CSkin::FontStyle(8));
    ui->labelName->setFont(font);
    ui->labelTotal->setFont(font);
    giveTextColour(ui->labelName);
    giveTextColour(ui->labelTotal);
}

void DeviceInfoWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ShowName();
}

void DeviceInfoWidget::ShowName()
{
    QLabel* label = ui->labelName;
    // The room is known once the layout has placed the label.
    const int room = label->testAttribute(Qt::WA_Resized) && !label->wordWrap() ? label->contentsRect().width() : 0;
    // Before layout, or with wrapping on, room is 0 and the name goes in uncut. Cutting from
    // m_strName, not from the label's text, lets a widened card show more of it again.
    label->setText(room > 0 ? label->fontMetrics().elidedText(m_strName, Qt::ElideMiddle, room) : m_strName);
}

DeviceInfoWidget::~DeviceInfoWidget()
{
    delete ui;
}

void DeviceInfoWidget::SetInfo(const DeviceInfo& info)
{
    FanShapedWidget::tagDeviceInfo chart;
    chart.llFreeSpace = info.llFreeSpace;
    chart.llTotalSpace = info.llTotalSpace;
    chart.brushFree = QBrush(kFreeColour);
    chart.brushUsed = QBrush(kUsedColour);
    ui->widgetFan->SetInfo(chart);

    const double total = gibibytes(info.llTotalSpace);
    const double free = gibibytes(info.llFreeSpace);
    ui->labelTotal->setText(QString::number(total, 'f', 2) + QStringLiteral("GB ") + tr("Total"));
    ui->widgetFree->SetInfo(QString::number(free, 'f', 2) + QStringLiteral("GB ") + tr("Free"), QBrush(kFreeColour));
    // Taken from the unrounded values, so the printed figures may be 0.01 apart: 10.006 total and
    // 5.003 free print as 10.01, 5.00 and 5.00.
    ui->widgetUsed->SetInfo(QString::number(total - free, 'f', 2) + QStringLiteral("GB ") + tr("Used"),
                            QBrush(kUsedColour));
    m_strName = iPhoneNameCut(info.strDeviceName);
    // Wraps only a name that iPhoneNameCut returned unchanged. Set before ShowName, which reads
    // it.
    ui->labelName->setWordWrap(m_strName == info.strDeviceName);
    ShowName();
    ui->widget->setBackgroundImage(gSkin.GetImagePath() + QStringLiteral("/device_space_default.png"));
    ui->labelTotal->setAttribute(Qt::WA_TranslucentBackground);
    ui->widget_3->setAttribute(Qt::WA_TranslucentBackground);
    ui->widget_2->setAttribute(Qt::WA_TranslucentBackground);
}
