/*
 * Keeps pages in a stack and builds the lazy ones on first use: a blank widget holds the index
 * while m_obPageBuilders maps it to its build function, and Page() trades it for the real page.
 * SwitchPage() ties this together: it builds the target, runs the hide hook of the old page,
 * changes the page, updates the run number and runs the show hook. The virtual run queries are
 * plain defaults for derived models to override.
 */
#include "KVModel.h"

#include "CCustomWidget.h"

#include <QHBoxLayout>
#include <QStackedWidget>

KVModel::KVModel(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pStackedWidget = new QStackedWidget(this);
    m_pStackedWidget->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pStackedWidget);
}

void KVModel::AddWidget(int index, QWidget* page)
{
    if (index < 0 || !page)
        return;
    // An index equal to count() also appends, through insertWidget: with two pages, index 2 goes
    // last that way and index 5 goes last through addWidget.
    if (index > m_pStackedWidget->count())
        m_pStackedWidget->addWidget(page);
    else
        m_pStackedWidget->insertWidget(index, page);
}

void KVModel::AddLazyPage(int index, std::function<QWidget*(QWidget* parent)> build)
{
    if (index < 0 || !build)
        return;
    auto* standIn = new QWidget(m_pStackedWidget);
    m_obPageBuilders.insert(standIn, std::move(build));
    AddWidget(index, standIn);
}

QWidget* KVModel::Page(int index)
{
    QWidget* standIn = m_pStackedWidget->widget(index);
    // A page already built, or the null of an index out of range, is no key here and is returned
    // as it is.
    const auto builder = m_obPageBuilders.find(standIn);
    if (builder == m_obPageBuilders.end())
        return standIn;
    // The function is copied and its entry erased before the call, so a nested Page() for the same
    // index finds no builder and cannot build the page twice.
    const std::function<QWidget*(QWidget*)> build = builder.value();
    m_obPageBuilders.erase(builder);
    // Built inside the stack: moved there afterwards, the page would be
    // polished again by the style sheets.
    QWidget* page = build(m_pStackedWidget);
    if (!page)
        return nullptr;
    m_pStackedWidget->insertWidget(m_pStackedWidget->indexOf(standIn), page);
    // Must come before the removal, or the stack would pick another current page by itself. No
    // hide or show hook runs for this exchange.
    if (m_pStackedWidget->currentWidget() == standIn)
        m_pStackedWidget->setCurrentWidget(page);
    m_pStackedWidget->removeWidget(standIn);
    delete standIn;
    return page;
}

QWidget* KVModel::BuiltPage(int index) const
{
    QWidget* page = m_pStackedWidget->widget(index);
    return m_obPageBuilders.contains(page) ? nullptr : page;
}

bool KVModel::RunUnderWay() const
{
    return false;
}

QString KVModel::RunUnderWayName() const
{
    return QString();
}

bool KVModel::RunUnderWayIsScan() const
{
    return false;
}

bool KVModel::RunStoppable() const
{
    // Also true when no run is under way, so it does not tell by itself that there is something to
    // stop.
    return true;
}

KVModel* KVModel::Of(const QWidget* widget)
{
    // The walk starts at the parent, so a model passed in finds a model around it, not itself.
    for (QWidget* parent = widget ? widget->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
        if (auto* model = qobject_cast<KVModel*>(parent))
            return model;
    }
    return nullptr;
}

int KVModel::CurrentPage() const
{
    return m_pStackedWidget->currentIndex();
}

CCustomWidget* KVModel::CurrentPageWidget() const
{
    return qobject_cast<CCustomWidget*>(m_pStackedWidget->currentWidget());
}

quint64 KVModel::RunNumber() const
{
    return m_nRunNumber;
}

bool KVModel::IsRunPage(int) const
{
    return false;
}

void KVModel::SwitchPage(int nIndex)
{
    auto* current = qobject_cast<CCustomWidget*>(m_pStackedWidget->currentWidget());
    if (m_pStackedWidget->count() == 0)
        return;
    // Asking for the page already shown runs no hooks and leaves the run number alone.
    if (nIndex == m_pStackedWidget->currentIndex())
        return;
    // The page is built before the one shown is told it hides.
    Page(nIndex);
    if (current)
        current->InitHideEventData();
    m_pStackedWidget->setCurrentIndex(nIndex);
    // Judged on the page now shown and before its show hook, which thus sees the new number. If 1
    // and 2 were run pages, going 0, 1, 2 would leave the number as it is and going on to 3 would
    // add one.
    if (!IsRunPage(m_pStackedWidget->currentIndex()))
        ++m_nRunNumber;
    if (auto* shown = qobject_cast<CCustomWidget*>(m_pStackedWidget->currentWidget()))
        shown->InitShowEventData();
}
