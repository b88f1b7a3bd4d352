#pragma once

#include <QGraphicsItem>
#include <QList>
#include <QString>
#include <QVector>

struct PHOTO_DATA;
class ImageGraphicsItem;
class ImageListGraphicsView;

// The header of one day of the photo grid: a tri-state box, the date and a
// badge with the number of photos. It holds the records of its day and owns
// the tiles made for them so far; a record's tick is the photo's pick.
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
    void setRecords(const QList<PHOTO_DATA*>& records);
    const QList<PHOTO_DATA*>& records() const;
    int count() const;
    ImageGraphicsItem* tileAt(int index) const;
    void setTile(int index, ImageGraphicsItem* item);
    // The tiles made so far, in the day's order.
    QList<ImageGraphicsItem*> allImages() const;
    qulonglong checkedSize() const;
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
    QList<PHOTO_DATA*> m_obLRecords;
    QVector<ImageGraphicsItem*> m_vTiles;
    QString m_strDate;
    int m_nCheckState;
    int m_nHeaderWidth;
    int m_nCheckedCount;
    bool m_bForNoSelected;
};
