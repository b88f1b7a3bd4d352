#pragma once

#include <QTreeWidget>

// The styled tree of the scan result page: a thin silver scroll bar, and
// only whole rows in view: it scrolls by rows and keeps its height to the
// rows that fit in the room its parent offers.
class KVStyleTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit KVStyleTreeWidget(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    void fitWholeRows();
};
