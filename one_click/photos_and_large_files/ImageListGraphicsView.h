#pragma once

#include <QGraphicsView>
#include <QList>
#include <QMap>
#include <QString>

struct PHOTO_DATA;
class ImageGraphicsGroup;
class ImageGraphicsItem;
class ImageItemLoader;

// Photos and videos grouped by day, newest day first: a header per day and
// rows of tiles whose thumbnails the grid's loader thread decodes.
class ImageListGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    // Tiles that keep their thumbnail at most; the others let it go and
    // ask again when painted.
    static const int PixmapCacheLimit = 600;

    explicit ImageListGraphicsView(QWidget* parent = nullptr);
    ~ImageListGraphicsView() override;

    qulonglong loadPhotos(const QMap<QString, QList<PHOTO_DATA*>>& photos);
    void clear();
    void scrollTo(const QString& date);
    void selectAll(bool select);
    QList<ImageGraphicsItem*> selectedItems() const;
    qulonglong getSelectedItemsSize();
    void setDefaultColumnsVariable(int value);
    void setForNoSelected(bool readOnly);

    const QList<ImageGraphicsGroup*>& groups() const;
    ImageItemLoader* loader() const;

signals:
    void selectionChanged();

public slots:
    void updateViewport();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    void slotImageLoaded(ImageGraphicsItem* item);

private:
    void removeContent();

    QList<ImageGraphicsGroup*> m_obLGroups;
    ImageItemLoader* m_pLoader;
    int m_nDefaultColumnsVariable;
    bool m_bForNoSelected;
    // Tiles holding a thumbnail, oldest first.
    QList<ImageGraphicsItem*> m_obLLoaded;
};
