#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QVector>

#include <functional>

class KVStyleScrollArea;
class MyMessageControl;
class QVBoxLayout;
class QWidget;

// The chat pane of a conversation viewer: pages of bubbles stacked in the
// scroll area's content layout, each new page of older messages above the
// others. Only the pages near the view hold their bubbles; a page far from
// it gives up its bubbles, leaving an empty block of its height (runs of
// such pages share one block), and is built again, the same way, when it
// comes back near the view. So a conversation of any length costs the
// bubbles and layout items of a few pages.
class KVChatPane : public QObject
{
    Q_OBJECT

public:
    // Makes the bubbles of messages [first, end) in the order the viewer
    // adds them; each one is placed above the ones made before it.
    using Builder = std::function<QList<MyMessageControl*>(int first, int end, QWidget* parent)>;

    static constexpr int PageSize = 20;

    KVChatPane(KVStyleScrollArea* area, QVBoxLayout* layout, Builder builder, QObject* parent);

    // The messages a fill at `offset` adds: all of a conversation shorter
    // than a page, else [offset, offset + PageSize) within the count.
    static QPair<int, int> PageRange(int count, int offset);
    // The style sheet of the conversation tables.
    static QString TableStyle();

    // Deletes every bubble and removes every item of the layout.
    void Clear();
    // Adds the page of messages [first, end) above the shown ones, then a
    // stretch at the bottom. An empty range adds nothing.
    void AddPage(int first, int end);
    // On a range change of the scroll bar: keeps the messages that were in
    // view where they were after a page was added above them (`paging`),
    // else scrolls to the newest message.
    void FollowRange(bool paging);

    // The bubbles now built, from the top of the pane down.
    QVector<MyMessageControl*> Bubbles() const;
    int PageCount() const { return m_pages.size(); }
    int BuiltPageCount() const;
    int LastMaximum() const { return m_nLastMaximum; }

private slots:
    void Trim();
    void QueueTrim();

private:
    struct Page
    {
        int first = 0;
        int end = 0;
        int height = 0;
        // Null while the page is released.
        QWidget* widget = nullptr;
    };

    void Build(Page& page);
    // Lays the pages out again: built pages as they are, every run of
    // released ones as one empty block of their height.
    void Arrange();

    KVStyleScrollArea* m_pArea;
    QVBoxLayout* m_pLayout;
    Builder m_builder;
    // Newest page first; the layout shows them in reverse, oldest on top.
    QVector<Page> m_pages;
    QList<QWidget*> m_blocks;
    int m_nLastMaximum = 0;
    bool m_bTrimQueued = false;
};
