#pragma once

#include <QGraphicsItem>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <atomic>
#include <functional>

struct PHOTO_DATA;
class ImageGraphicsGroup;

// One 110 x 110 tile of the photo grid. Its selection is the tick of the
// record it shows, written through to the PHOTO_INFO that record points to.
class ImageGraphicsItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    ImageGraphicsItem(ImageGraphicsGroup* group, PHOTO_DATA* data);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setImageLoadCallback(std::function<void(ImageGraphicsItem*)> callback);
    void setPixmap(const QPixmap& pixmap);
    bool hasPixmap();
    // Lets the picture go; the tile asks for it again when it is painted.
    void dropPixmap();
    const QString& path() const;
    qulonglong fileSize() const;
    bool isSelected() const;
    void setSelected(bool selected);
    void setSelectedForAll(bool selected);
    void setStaticForSelected(bool readOnly);
    bool isLoadFailed() const;
    void setLoadFailed(bool failed);
    PHOTO_DATA* data() const;
    ImageGraphicsGroup* group() const;

signals:
    void selectionChanged();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // Sets the flag and the records; false when nothing changed.
    bool applySelection(bool selected);

    std::atomic<bool> m_bLoadFailed;
    QPixmap m_pixmap;
    QString m_strPath;
    int m_nVideo;
    QMutex m_mutex;
    PHOTO_DATA* m_pData;
    ImageGraphicsGroup* m_pGroup;
    bool m_bHover;
    bool m_bStaticForSelected;
    std::function<void(ImageGraphicsItem*)> m_fnImageLoad;
};
