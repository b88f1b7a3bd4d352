/*
 * Fills one category row in two steps: ShowRow sets what the kinds of row have in common, then the
 * calling Set method adds its own wording and figure. The byte count is kept in m_llSize, so
 * getSize returns the number behind the text rather than the rounded text. SetUnfinished withdraws
 * a filled row, and a later Set call brings it back.
 */
#include "OneScanResultSubWidget.h"

#include "CSkin.h"
#include "CommonTools.h"
#include "OneKeyLook.h"
#include "ui_OneScanResultSubWidget.h"

OneScanResultSubWidget::OneScanResultSubWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::OneScanResultSubWidget)
    , m_llSize(0)
{
    ui->setupUi(this);
    QPalette palette = ui->pushButton->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::ButtonText, gSkin.GetColorStyle(CSkin::ColorStyle(6)));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, gSkin.GetColorStyle(CSkin::ColorStyle(7)));
    ui->pushButton->setPalette(palette);
    // The initializer list needs a single element type, hence the casts to QWidget*.
    for (QWidget* widget : {static_cast<QWidget*>(ui->pushButton), static_cast<QWidget*>(ui->labelText),
                            static_cast<QWidget*>(ui->labelValue), static_cast<QWidget*>(ui->label)})
        widget->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    connect(ui->pushButton, &QAbstractButton::clicked, this, &OneScanResultSubWidget::clickedNext);
}

OneScanResultSubWidget::~OneScanResultSubWidget()
{
    delete ui;
}

void OneScanResultSubWidget::ShowRow(const QString& icon, const QString& name, quint64 size, const QString& caption,
                                     bool enabled)
{
    ui->labelImage->setImages(icon);
    ui->labelText->setText(name);
    // SetCacheInfo and SetUnfinished can leave this label hidden, so a refill has to show it
    // again.
    ui->labelValue->show();
    m_llSize = size;
    ui->pushButton->setText(caption);
    // The state comes from the caller and is not derived from size, so a row with size 0 needs
    // enabled passed as false.
    ui->pushButton->SetCustomButtonEnable(enabled);
    OneKeyLook::SetButtonLook(ui->pushButton, QStringLiteral("common2_button_normal.png"),
                              QStringLiteral("common_button_hover.png"), QStringLiteral("common_button_pressing.png"),
                              QStringLiteral("common_button_disable.png"), 90, 30, QColor(41, 144, 255), Qt::white);
    update();
}

void OneScanResultSubWidget::SetInfo(const QString& icon, const QString& name, const quint64& size,
                                     const QString& caption, const bool& enabled, const int&)
{
    ShowRow(icon, name, size, caption, enabled);
    ui->labelValue->setText(tr("About"));
    ui->label->setText(CommonTools::GetSizeText(size, 2));
}

void OneScanResultSubWidget::SetCacheInfo(const QString& icon, const QString& name, const quint64& size,
                                          const QString& caption, const bool& enabled, const int&)
{
    ShowRow(icon, name, size, caption, enabled);
    ui->labelValue->setText(tr("About"));
    // The note for size 0 is a whole sentence, so "About" is hidden before it; from one byte up
    // both the word and the figure show.
    ui->labelValue->setVisible(size != 0);
    ui->label->setText(size != 0 ? CommonTools::GetSizeText(size, 2)
                                 : tr("Too few temporary files on your iPhone to clean."));
}

void OneScanResultSubWidget::SetImageInfo(const QString& icon, const QString& name, const quint64& size,
                                          const QString& caption, const bool& enabled, const int&)
{
    ShowRow(icon, name, size, caption, enabled);
    ui->labelValue->setText(tr("You can save up to "));
    ui->label->setText(CommonTools::GetSizeText(size, 2));
}

// Icon, name and caption stay as ShowRow left them. The next Set call undoes the rest, since
// ShowRow writes the size, the button state and the label's visibility again.
void OneScanResultSubWidget::SetUnfinished()
{
    // Partial figures are neither counted nor offered for a clean.
    m_llSize = 0;
    ui->pushButton->SetCustomButtonEnable(false);
    ui->labelValue->hide();
    ui->label->setText(tr("Scan not finished"));
}

quint64 OneScanResultSubWidget::getSize() const
{
    return m_llSize;
}

// The signal does not say which row was clicked, so a receiver has to tell the rows apart by its
// connections.
void OneScanResultSubWidget::clickedNext()
{
    emit ShowNextView();
}
