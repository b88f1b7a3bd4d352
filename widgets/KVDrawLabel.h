#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

// A label that draws an image file or a pixmap stretched over its whole
// area, after what QLabel itself draws. A non-empty path wins.
class KVDrawLabel : public QLabel
{
    Q_OBJECT

public:
    explicit KVDrawLabel(QWidget* parent = nullptr);

    // Read at every paint; no repaint is requested.
    void setImages(const QString& path);
    // Clears the path and repaints at once.
    void setImages(const QPixmap& pixmap);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_strPath;
    QPixmap m_pixmap;
};
