#pragma once

#include <QPixmap>
#include <QWidget>

namespace Ui {
class KVStyleCheckBox;
}

// The image check box: a painted 12 x 12 box, an optional icon and an
// optional caption. Its signals are those of the box.
class KVStyleCheckBox : public QWidget
{
    Q_OBJECT

public:
    explicit KVStyleCheckBox(QWidget* parent = nullptr);
    ~KVStyleCheckBox() override;

    // Normal images for unchecked, partially checked and checked, then the
    // hover images in the same order.
    void SetImages(const QString& normalUnchecked, const QString& normalPartial,
                   const QString& normalChecked, const QString& hoverUnchecked,
                   const QString& hoverPartial, const QString& hoverChecked);
    // An empty text hides the caption.
    void SetText(const QString& text);
    // An empty path hides the icon.
    void SetIcon(const QString& path);
    // Replaces the icon's picture; its visibility does not change.
    void SetIcon(QPixmap pixmap);
    void SetIconSize(const QSize& size);
    void setHideCheckBox();

    Qt::CheckState checkState() const;
    void setCheckState(Qt::CheckState state);
    void setChecked(const bool& checked);

signals:
    void stateChanged(int state);
    void clicked();
    void clicked(bool checked);

public slots:
    void slotClickedId(bool checked);

protected:
    Ui::KVStyleCheckBox* ui;
};
