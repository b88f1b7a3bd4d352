#pragma once

#include <QWidget>

namespace Ui {
class LargeFilesCleanCheckBox;
}

// A check-box cell of a file table that reports each change of its box
// with the cell's row and column.
class LargeFilesCleanCheckBox : public QWidget
{
    Q_OBJECT

public:
    explicit LargeFilesCleanCheckBox(QWidget* parent = nullptr);
    ~LargeFilesCleanCheckBox() override;

    void setCheckBoxState(bool checked);
    Qt::CheckState getCheckBoxState() const;
    void setCheckBoxCurrentRowColumn(int row, int column);

signals:
    void clickedTable(int mRow, int mColumn);

private slots:
    void clickedTableCheckBox(int state);

private:
    Ui::LargeFilesCleanCheckBox* ui;
    int m_nRow;
    int m_nColumn;
};
