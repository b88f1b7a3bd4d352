#pragma once

#include <QList>
#include <QPersistentModelIndex>
#include <QTreeWidget>

#include <functional>

// The styled tree of the scan result page: a thin silver scroll bar, and
// only whole rows in view: it scrolls by rows and keeps its height to the
// rows that fit in the room its parent offers.
//
// A long tree builds the widgets of one column only for the rows in view
// (SetItemWidgetFactory), as the styled tables do.
class KVStyleTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    using ItemWidgetFactory = std::function<QWidget*(QTreeWidgetItem* item)>;

    explicit KVStyleTreeWidget(QWidget* parent = nullptr);

    // Builds the widgets of `column` on demand with `factory` (null for a
    // row without one): a row's widget is made when the row comes into view
    // (or when ItemWidget asks for it) and dropped again once a scroll leaves
    // it a page or more out of view, so a long tree holds a few dozen. A
    // row's widget may be built more than once: build it from the item and
    // keep no pointer to it. Rows given a widget with setItemWidget keep it.
    void SetItemWidgetFactory(int column, const ItemWidgetFactory& factory);
    // As itemWidget; a lazy row's widget is built first.
    QWidget* ItemWidget(QTreeWidgetItem* item, int column);
    // The item whose lazy widget that is, or null.
    QTreeWidgetItem* ItemOfWidget(const QWidget* widget) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    void fitWholeRows();
    QWidget* BuildItemWidget(QTreeWidgetItem* item);
    // Builds the missing widgets of the rows in view; with `drop`, first
    // drops those of rows a page or more out of view.
    void BuildVisibleItemWidgets(bool drop);
    void ScheduleItemWidgets();

    ItemWidgetFactory m_factory;
    int m_nLazyColumn = 0;
    QList<QPersistentModelIndex> m_lazyWidgets;
    bool m_bBuildPending = false;
};
