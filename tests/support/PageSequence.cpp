/*
 * Collects page numbers from the stack's currentChanged signal for a test to wait on; the page
 * already current at construction is not recorded.
 */
#include "PageSequence.h"

#include <QStackedWidget>
#include <QTest>

PageSequence::PageSequence(QStackedWidget* stack, QObject* parent)
    : QObject(parent)
{
    connect(stack, &QStackedWidget::currentChanged, this, [this](int page) { m_shown << page; });
}

bool PageSequence::waitFor(int page, int timeoutMs)
{
    // A page recorded earlier ends the wait at once, so clear() belongs before a second run.
    if (QTest::qWaitFor([&] { return m_shown.contains(page); }, timeoutMs))
        return true;
    QStringList seen;
    for (int shown : m_shown)
        seen << QString::number(shown);
    qWarning("PageSequence: page %d not shown within %d ms; shown: %s", page, timeoutMs, qPrintable(seen.join(QLatin1Char(' '))));
    return false;
}
