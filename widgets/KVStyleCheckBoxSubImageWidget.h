#pragma once

#include <QMap>
#include <QPixmap>
#include <QWidget>

// The 12 x 12 painted box of the image check box: one image per check state,
// a second set while the mouse is over it. A completed left click toggles it.
class KVStyleCheckBoxSubImageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KVStyleCheckBoxSubImageWidget(QWidget* parent = nullptr);

    // Normal images for unchecked, partially checked and checked, then the
    // hover images in the same order.
    void SetImages(const QString& normalUnchecked, const QString& normalPartial,
                   const QString& normalChecked, const QString& hoverUnchecked,
                   const QString& hoverPartial, const QString& hoverChecked);

    Qt::CheckState checkState() const;
    void setCheckState(Qt::CheckState state);

signals:
    void stateChanged(int state);
    void clicked();
    void clicked(bool checked);

private slots:
    void slotClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::CheckState m_checkState = Qt::Unchecked;
    QMap<Qt::CheckState, QPixmap> m_normalImages;
    QMap<Qt::CheckState, QPixmap> m_hoverImages;
    bool m_bPressed = false;
    bool m_bHover = false;
    bool m_bHoverEnabled = true;
};
