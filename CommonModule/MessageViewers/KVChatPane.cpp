/*
 * Shows a long chat as pages of bubbles and keeps widgets only for the pages near the view.
 * m_pages holds the newest page first, while the layout runs from the oldest at the top, so the
 * loops that place or list pages count down. Scrolling queues Trim, which builds or deletes pages
 * and lets Arrange fill the gaps with blank blocks of the same height, so that the total height
 * and the scroll position hold.
 */
#include "KVChatPane.h"

#include "KVStyleScrollArea.h"
#include "MyMessageControl.h"

#include <QLayout>
#include <QScrollBar>

namespace {
// Pages within this many view heights above or below the view keep their
// bubbles.
constexpr int kBuiltViews = 2;
} // namespace

KVChatPane::KVChatPane(KVStyleScrollArea* area, QVBoxLayout* layout, Builder builder, QObject* parent)
    : QObject(parent)
    , m_pArea(area)
    , m_pLayout(layout)
    , m_builder(std::move(builder))
{
    QScrollBar* bar = area->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &KVChatPane::QueueTrim);
    connect(bar, &QScrollBar::rangeChanged, this, &KVChatPane::QueueTrim);
}

QPair<int, int> KVChatPane::PageRange(int count, int offset)
{
    // The end is exclusive: with 2 * PageSize + 5 messages and offset 2 * PageSize the range holds
    // the last five.
    if (count < PageSize)
        return {0, count};
    return {offset, qMin(count, offset + PageSize)};
}

QString KVChatPane::TableStyle()
{
    return QStringLiteral(
        "color: rgb(97, 108, 114);selection-color: rgb(97, 108, 114);selection-background-color: rgb(229, 242, 255);"
        "gridline-color: rgb(238, 238, 238);border-color: rgb(238, 238, 238);border: 1px solid #eeeeee;");
}

void KVChatPane::Clear()
{
    for (const Page& page : qAsConst(m_pages))
        delete page.widget;
    m_pages.clear();
    qDeleteAll(m_blocks);
    m_blocks.clear();
    while (QLayoutItem* item = m_pLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void KVChatPane::AddPage(int first, int end)
{
    if (end <= first)
        return;
    Page page;
    page.first = first;
    page.end = end;
    Build(page);
    m_pages.append(page);
    m_pLayout->insertWidget(0, page.widget);
    const int last = m_pLayout->count() - 1;
    // One stretch at the bottom takes up spare height; later pages find it there and add none.
    if (!m_pLayout->itemAt(last)->spacerItem())
        m_pLayout->addStretch(0);
}

void KVChatPane::Build(Page& page)
{
    page.widget = new QWidget(m_pLayout->parentWidget());
    auto* column = new QVBoxLayout(page.widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(m_pLayout->spacing());
    const QList<MyMessageControl*> bubbles = m_builder(page.first, page.end, page.widget);
    for (MyMessageControl* bubble : bubbles) {
        bubble->layout()->setSizeConstraint(QLayout::SetFixedSize);
        // Each bubble goes on top of the one before: a builder result of A, B, C shows as C, B, A
        // from the top.
        column->insertWidget(0, bubble);
    }
    // The bubbles have fixed sizes: so has the page, built again or not.
    page.height = column->sizeHint().height();
    page.widget->setFixedHeight(page.height);
}

void KVChatPane::Arrange()
{
    // Only the layout items are deleted here; the page widgets are put back below.
    while (QLayoutItem* item = m_pLayout->takeAt(0))
        delete item;
    qDeleteAll(m_blocks);
    m_blocks.clear();
    const int spacing = m_pLayout->spacing();
    int run = -1;
    const auto closeRun = [this, &run] {
        if (run < 0)
            return;
        auto* block = new QWidget(m_pLayout->parentWidget());
        block->setFixedHeight(run);
        m_blocks << block;
        m_pLayout->addWidget(block);
        block->show();
        run = -1;
    };
    for (int p = m_pages.size() - 1; p >= 0; --p) {
        const Page& page = m_pages.at(p);
        if (page.widget) {
            closeRun();
            m_pLayout->addWidget(page.widget);
            page.widget->show();
        } else {
            // The spacing inside a run is part of the block: pages of 100, 200 and 300 with
            // spacing 10 give 310, then 620.
            run = run < 0 ? page.height : run + spacing + page.height;
        }
    }
    closeRun();
    m_pLayout->addStretch(0);
}

void KVChatPane::FollowRange(bool paging)
{
    QScrollBar* bar = m_pArea->verticalScrollBar();
    const int maximum = bar->maximum();
    // An older page adds its height above: if the maximum goes from 400 to 1000, value 600 shows
    // what stood at the top at value 0 before.
    bar->setValue(paging ? maximum - m_nLastMaximum : maximum);
    m_nLastMaximum = maximum;
}

void KVChatPane::QueueTrim()
{
    if (m_bTrimQueued)
        return;
    m_bTrimQueued = true;
    // Many scroll signals before the event loop runs cost one pass; Trim is called by name and so
    // must be invokable.
    QMetaObject::invokeMethod(this, "Trim", Qt::QueuedConnection);
}

void KVChatPane::Trim()
{
    // Cleared first, so that scroll changes made by this pass can queue another.
    m_bTrimQueued = false;
    const int view = m_pArea->viewport()->height();
    const int value = m_pArea->verticalScrollBar()->value();
    const int top = value - kBuiltViews * view;
    // value is the upper edge of the view, hence the extra view height below: view 500 and value
    // 2000 keep 1000 to 3500.
    const int bottom = value + (kBuiltViews + 1) * view;
    // Every page's place follows from the heights, oldest on top.
    int y = m_pLayout->contentsMargins().top();
    bool changed = false;
    for (int p = m_pages.size() - 1; p >= 0; --p) {
        Page& page = m_pages[p];
        const bool near = y + page.height >= top && y <= bottom;
        y += page.height + m_pLayout->spacing();
        if (near && !page.widget) {
            Build(page);
            changed = true;
        } else if (!near && page.widget) {
            delete page.widget;
            page.widget = nullptr;
            changed = true;
        }
    }
    if (changed)
        Arrange();
}

QVector<MyMessageControl*> KVChatPane::Bubbles() const
{
    // Top to bottom as on the screen, without the pages that are unbuilt now.
    QVector<MyMessageControl*> bubbles;
    for (int p = m_pages.size() - 1; p >= 0; --p) {
        const Page& page = m_pages.at(p);
        if (!page.widget)
            continue;
        QLayout* column = page.widget->layout();
        for (int i = 0; i < column->count(); ++i) {
            if (auto* bubble = qobject_cast<MyMessageControl*>(column->itemAt(i)->widget()))
                bubbles << bubble;
        }
    }
    return bubbles;
}

int KVChatPane::BuiltPageCount() const
{
    int count = 0;
    for (const Page& page : m_pages)
        count += page.widget ? 1 : 0;
    return count;
}
