#pragma once

#include <QWidget>

// A plain holder framed by a 1 px light grey line.
class ImagePreviewScrollAreaStyle : public QWidget
{
    Q_OBJECT

public:
    explicit ImagePreviewScrollAreaStyle(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
