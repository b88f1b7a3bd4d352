#pragma once

#include <QGraphicsItem>
#include <QList>
#include <QString>

class ImageGraphicsItem;
class ImageListGraphicsView;

// The header of one day of the photo grid: a tri-state box, the date and a
// badge with the number of tiles. It owns the tiles of its day.
class ImageGraphicsGroup : public QGraphicsItem
{
public:
    ImageGraphicsGroup(const QString& date, ImageListGraphicsView* view);
    ~ImageGraphicsGroup() override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setHeaderWidth(int width);
    void setForNoSelected(bool readOnly);
    QString date() const;
    void addImage(ImageGraphicsItem* item);
    QList<ImageGraphicsItem*>& allImages();
    int checkState() const;
    void updateCheckState();
    void selectAll(bool select);
    void selectAllData(bool select);
    void addCheckedCount(int delta);
    // A tile of the day changed its selection: the grid tells its callers.
    void tileSelectionChanged();

    // The x at which the badge's number is drawn for n tiles.
    static double badgeTextX(int headerWidth, int count);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    ImageListGraphicsView* m_pView;
    QList<ImageGraphicsItem*> m_obLImages;
    QString m_strDate;
    int m_nCheckState;
    int m_nHeaderWidth;
    int m_nCheckedCount;
    bool m_bForNoSelected;
};
