#pragma once

#include <QPushButton>
#include <QString>

// A push button painted from state images (normal, under the pointer,
// pressed, disabled) with its caption centred over the image. Without images
// it looks like a standard push button. A mouse click is a left release
// inside the button; the keyboard keeps the standard behaviour.
class KVStyleButton : public QPushButton
{
    Q_OBJECT

public:
    explicit KVStyleButton(QWidget* parent = nullptr);

    // Full image file names; the disabled one may be empty.
    void setImages(const QString& normal, const QString& hover, const QString& pressed, QString disabled);
    virtual void UpdataView();

signals:
    void signalUpdate();
    void mouseEnter();
    void mouseLeave();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum ImageState { NoImages = 0, Normal = 1, Hover = 2, Pressed = 3, Disabled = 4 };
    int m_nImageState = NoImages;
    QString m_strImages[4]; // normal, hover, pressed, disabled
};
