#pragma once

#include <QBrush>
#include <QWidget>

namespace Ui {
class ImageTextWidget;
}

// One legend line of the device panel: a colour dot and a text.
class ImageTextWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ImageTextWidget(QWidget* parent = nullptr);
    ~ImageTextWidget() override;

    void SetInfo(const QString& text, const QBrush& brush);

private:
    Ui::ImageTextWidget* ui;
    QBrush m_brush;
};
