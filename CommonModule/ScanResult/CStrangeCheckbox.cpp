/*
 * Draws an icon with a small tri-state box over it and reports user changes through one signal. A
 * click on the inner box and a press elsewhere on the widget both end in clicked(), while state
 * set from code stays silent. The state lives in the inner box alone, so every getter reads it
 * from there.
 */
#include "CStrangeCheckbox.h"

#include "ui_CStrangeCheckbox.h"

#include "CSkin.h"

#include <QMouseEvent>
#include <QPixmap>

CStrangeCheckbox::CStrangeCheckbox(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::CStrangeCheckbox)
{
    ui->setupUi(this);
    setFixedWidth(30);

    // Checked and checked-under-the-mouse are the other way round than in
    // the box's own sheet.
    static const char* const rules[][2] = {
        {"QCheckBox::indicator:unchecked {image: url(%1);}", "checkState1.png"},
        {"QCheckBox::indicator:unchecked:hover {image: url(%1);}", "checkState4.png"},
        {"QCheckBox::indicator:checked {image: url(%1);}", "checkState5.png"},
        {"QCheckBox::indicator:checked:hover {image: url(%1);}", "checkState2.png"},
        {"QCheckBox::indicator:indeterminate {image: url(%1);}", "checkState3.png"},
        {"QCheckBox::indicator:indeterminate:hover {image: url(%1);}", "checkState6.png"},
    };
    // Folder and file name are joined without a separator, so the image path has to end with one.
    const QString folder = gSkin.GetImagePath();
    QString sheet;
    for (const auto& rule : rules)
        sheet += QString::fromLatin1(rule[0]).arg(folder + QLatin1String(rule[1]));
    sheet += QStringLiteral("QCheckBox::indicator{width: 12px; height: 12px;}");
    ui->checkBox->setStyleSheet(sheet);
    ui->checkBox->setFocusPolicy(Qt::NoFocus);
    connect(ui->checkBox, &QCheckBox::clicked, this, &CStrangeCheckbox::SlotCheckboxClicked);
}

// Defaulted here and not in the header, because unique_ptr needs the complete Ui type to delete
// it.
CStrangeCheckbox::~CStrangeCheckbox() = default;

void CStrangeCheckbox::SetBackgroundImage(QString path)
{
    ui->label->setPixmap(QPixmap(path));
    ui->label->setScaledContents(true);
}

void CStrangeCheckbox::SetText(QString text)
{
    ui->checkBox->SetText(text);
}

void CStrangeCheckbox::setCheckState(Qt::CheckState state)
{
    ui->checkBox->setCheckState(state);
}

Qt::CheckState CStrangeCheckbox::checkState() const
{
    return ui->checkBox->checkState();
}

bool CStrangeCheckbox::IsChecked()
{
    return ui->checkBox->isChecked();
}

void CStrangeCheckbox::setEnabled(bool enabled)
{
    ui->checkBox->setEnabled(enabled);
}

void CStrangeCheckbox::setDisabled(bool disabled)
{
    setEnabled(!disabled);
}

void CStrangeCheckbox::mousePressEvent(QMouseEvent* event)
{
    // Presses the inner box does not take itself: the icon, the margins,
    // and every press while the box is disabled.
    event->accept();
    if (!ui->checkBox->isEnabled())
        return;
    // A partly checked box becomes checked: anything but Qt::Checked turns to checked, and checked
    // turns to unchecked.
    const bool checked = ui->checkBox->checkState() != Qt::Checked;
    // setCheckState does not raise QCheckBox::clicked, so the signal is emitted by hand and
    // listeners hear of the press once.
    ui->checkBox->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    emit clicked(checked);
}

void CStrangeCheckbox::SlotCheckboxClicked(bool checked)
{
    emit clicked(checked);
}
