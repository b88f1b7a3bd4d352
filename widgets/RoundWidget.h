#pragma once

#include <QBrush>
#include <QWidget>

// A filled circle: the colour dot of a legend line.
class RoundWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RoundWidget(QWidget* parent = nullptr);

    // Stores the brush; the dot shows it at its next paint.
    void SetBrush(const QBrush& brush);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QBrush m_brush;
};
