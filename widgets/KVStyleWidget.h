#pragma once

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

// A widget that paints a background image stretched over itself and, when
// asked, moves another window (its drag target) while the user drags it with
// the left mouse button.
class KVStyleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KVStyleWidget(QWidget* parent = nullptr);

    // margin: the position of this widget inside the target.
    void setEnabledMouseDrag(QWidget* target, QPoint margin, bool enable);
    // Shown at the next paint; a name that does not load paints nothing.
    void setBackgroundImage(const QString& fileName);

public slots:
    void slotClosePWidget();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_bDragEnabled = false;
    QPoint m_ptMargin;
    QPoint m_ptPress;
    bool m_bDragging = false;
    QPixmap m_pixBackground;
    QWidget* m_pTarget = nullptr;
    QString m_strBackground;
};
