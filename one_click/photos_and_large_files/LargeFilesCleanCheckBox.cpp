/*
 * Wraps one check box so that a change of its state, by a click or by setCheckBoxState(), goes out
 * as clickedTable with the stored position. That position is 0, 0 until
 * setCheckBoxCurrentRowColumn() is called, so a cell needs it before its state is set.
 */
#include "LargeFilesCleanCheckBox.h"

#include "OneKeyLook.h"
#include "ui_LargeFilesCleanCheckBox.h"

LargeFilesCleanCheckBox::LargeFilesCleanCheckBox(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::LargeFilesCleanCheckBox)
    , m_nRow(0)
    , m_nColumn(0)
{
    ui->setupUi(this);
    connect(ui->checkBox, &QCheckBox::stateChanged, this, &LargeFilesCleanCheckBox::clickedTableCheckBox);
    ui->checkBox->setStyleSheet(OneKeyLook::CheckBoxIndicatorStyle());
}

LargeFilesCleanCheckBox::~LargeFilesCleanCheckBox()
{
    delete ui;
}

void LargeFilesCleanCheckBox::setCheckBoxState(bool checked)
{
    ui->checkBox->setChecked(checked);
}

Qt::CheckState LargeFilesCleanCheckBox::getCheckBoxState() const
{
    return ui->checkBox->checkState();
}

void LargeFilesCleanCheckBox::setCheckBoxCurrentRowColumn(int row, int column)
{
    m_nRow = row;
    m_nColumn = column;
}

void LargeFilesCleanCheckBox::clickedTableCheckBox(int)
{
    emit clickedTable(m_nRow, m_nColumn);
}
