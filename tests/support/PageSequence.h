#pragma once

#include <QList>
#include <QObject>

class QStackedWidget;

// Records every page a stack shows from its construction on (its
// currentChanged signal), so a page that comes and goes between two looks
// is still seen. Check transient pages with this, never by polling
// currentIndex(); QTRY_* only for a page that stays.
//
//   PageSequence pages(stack);
//   start the run...
//   QVERIFY(pages.waitFor(9, DriverTrace::hangTimeout(fillMs)));
//   QCOMPARE(pages.shown(), (QList<int>{3, 4, 5, 6, 9}));
class PageSequence : public QObject
{
public:
    explicit PageSequence(QStackedWidget* stack, QObject* parent = nullptr);

    QList<int> shown() const { return m_shown; }
    bool contains(int page) const { return m_shown.contains(page); }
    void clear() { m_shown.clear(); }

    // Processes events until the page has been shown (now or before, since
    // the recording began); false, with a warning, after timeoutMs.
    bool waitFor(int page, int timeoutMs);

private:
    QList<int> m_shown;
};
