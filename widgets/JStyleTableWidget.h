#pragma once

#include "KVTableWidget.h"

// A table with a thin grey scroll bar whose mouse presses only report the
// right button; presses never reach the base class, so they select nothing.
class JStyleTableWidget : public KVTableWidget
{
    Q_OBJECT

public:
    explicit JStyleTableWidget(QWidget* parent = nullptr);

signals:
    void SglRightBtnClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
