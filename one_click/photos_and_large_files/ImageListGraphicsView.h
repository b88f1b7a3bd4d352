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
// rows of tiles whose thumbnails the grid's loader thread decodes. Tiles are
// made only for the rows near the view, more as it scrolls; the scene spans
// every photo from the start.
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
    int selectedCount() const;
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
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    void slotImageLoaded(ImageGraphicsItem* item);
    // Makes the tiles of the rows in and near the view.
    void makeTilesNear();

private:
    void removeContent();
    void makeTile(ImageGraphicsGroup* group, int index);

    QList<ImageGraphicsGroup*> m_obLGroups;
    ImageItemLoader* m_pLoader;
    int m_nDefaultColumnsVariable;
    int m_nColumns;
    bool m_bForNoSelected;
    // Tiles holding a thumbnail, oldest first.
    QList<ImageGraphicsItem*> m_obLLoaded;
};
