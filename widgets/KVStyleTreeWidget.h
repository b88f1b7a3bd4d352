#pragma once

#include <QTreeWidget>

// The styled tree of the scan result page: a thin silver scroll bar.
class KVStyleTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit KVStyleTreeWidget(QWidget* parent = nullptr);
};
