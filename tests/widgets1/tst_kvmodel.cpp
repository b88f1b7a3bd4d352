/*
 * Checks how KVModel adds, builds and switches the pages of its stacked widget. LoggingPage writes
 * a line to a shared log whenever a show or hide hook runs, noting whether it was the current page
 * at that moment, so one string list proves both the order of the hooks and their timing around
 * the switch. Model opens up the protected parts the tests need. The log belongs to the test
 * object and is cleared before each test function, and some tests clear it again between steps.
 */
#include "CCustomWidget.h"
#include "KVModel.h"
#include "TestEnvironment.h"

#include <QStackedWidget>
#include <QStringList>
#include <QTest>

namespace {
// A page that logs its hooks, with the stack's current page at that moment.
class LoggingPage : public CCustomWidget
{
public:
    // Keeps the address of the model's stack pointer, not the pointer itself, so each hook reads
    // the value held when it runs. The log and the model must outlive any hook call.
    LoggingPage(const QString& name, QStringList* log, QStackedWidget* const* stack)
        : m_name(name), m_log(log), m_stack(stack)
    {
    }
    void InitShowEventData() override { *m_log << record(QStringLiteral("show")); }
    void InitHideEventData() override { *m_log << record(QStringLiteral("hide")); }

private:
    QString record(const QString& hook) const
    {
        // Compares addresses instead of indexes, so the answer holds wherever the page was
        // inserted.
        const bool current = (*m_stack)->currentWidget() == this;
        return QStringLiteral("%1 %2 %3").arg(hook, m_name, current ? QStringLiteral("current") : QStringLiteral("not current"));
    }
    QString m_name;
    QStringList* m_log;
    QStackedWidget* const* m_stack;
};

class Model : public KVModel
{
public:
    using KVModel::AddLazyPage;
    // Valid as long as the model; callers must not delete it.
    QStackedWidget* stack() const { return m_pStackedWidget; }
    QStackedWidget* const* stackRef() const { return &m_pStackedWidget; }
};
} // namespace

class TestKVModel : public QObject
{
    Q_OBJECT

private:
    QStringList m_log;

    LoggingPage* addPage(Model& model, const QString& name)
    {
        auto* page = new LoggingPage(name, &m_log, model.stackRef());
        // Using the present count as the index appends, so pages get indexes 0, 1, 2 in the order
        // of the calls.
        model.AddWidget(model.stack()->count(), page);
        return page;
    }

    // A page built on demand; its build is logged with the page it gave.
    void addLazyPage(Model& model, const QString& name, QWidget** built)
    {
        // The builder copies the name but refers to the model and to the caller's pointer, so both
        // must still exist when it runs. That can be much later, on the first switch to the page
        // or request for it.
        model.AddLazyPage(model.stack()->count(), [this, &model, name, built](QWidget* parent) {
            m_log << QStringLiteral("build %1").arg(name);
            auto* page = new LoggingPage(name, &m_log, model.stackRef());
            page->setParent(parent);
            page->setObjectName(name);
            *built = page;
            return page;
        });
    }

private slots:
    // Qt Test calls init() before every test function and every data row, so log lines from one
    // never show up in the next.
    void init() { m_log.clear(); }

    void stackFillsTheModelEdgeToEdge()
    {
        Model model;
        model.resize(300, 200);
        addPage(model, QStringLiteral("a"));
        model.show();
        // The model is shown first because Qt applies a layout when the widget is shown; before
        // that the stack could still have its default size.
        QCOMPARE(model.stack()->geometry(), QRect(0, 0, 300, 200));
    }

    void firstPageIsCurrentWithoutAHook()
    {
        Model model;
        auto* first = addPage(model, QStringLiteral("a"));
        addPage(model, QStringLiteral("b"));
        QCOMPARE(model.stack()->currentWidget(), first);
        QVERIFY(m_log.isEmpty());
    }

    void switchHidesTheOldPageBeforeAndShowsTheNewPageAfter()
    {
        Model model;
        addPage(model, QStringLiteral("a"));
        addPage(model, QStringLiteral("b"));
        addPage(model, QStringLiteral("c"));
        model.SwitchPage(2);
        // Both entries say "current": the hide hook runs while page a is still in front, and the
        // show hook after c has come to the front. Page b is passed over and logs nothing.
        QCOMPARE(m_log, QStringList({"hide a current", "show c current"}));
        QCOMPARE(model.stack()->currentIndex(), 2);
    }

    void switchToTheCurrentPageRunsNoHook()
    {
        Model model;
        addPage(model, QStringLiteral("a"));
        addPage(model, QStringLiteral("b"));
        model.SwitchPage(0);
        QVERIFY(m_log.isEmpty());
        model.SwitchPage(1);
        // The second call finds page 1 already current, so the log must hold one pair of hooks,
        // not two.
        model.SwitchPage(1);
        QCOMPARE(m_log, QStringList({"hide a current", "show b current"}));
    }

    void switchOnAnEmptyModelDoesNothing()
    {
        Model model;
        model.SwitchPage(0);
        model.SwitchPage(3);
        QCOMPARE(model.stack()->count(), 0);
    }

    void switchOutsideTheStackKeepsThePageAndRunsBothHooks_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("past the end") << 99;
        QTest::newRow("negative") << -1;
    }

    void switchOutsideTheStackKeepsThePageAndRunsBothHooks()
    {
        QFETCH(int, index);
        Model model;
        addPage(model, QStringLiteral("a"));
        addPage(model, QStringLiteral("b"));
        model.SwitchPage(index);
        QCOMPARE(model.stack()->currentIndex(), 0);
        // QStackedWidget ignores an index outside its range, so page a stays current. The hooks
        // still run on whichever page is current before and after, which is a both times.
        QCOMPARE(m_log, QStringList({"hide a current", "show a current"}));
    }

    void pagesSwitchThroughTheSlotByStringConnection()
    {
        Model model;
        addPage(model, QStringLiteral("a"));
        addPage(model, QStringLiteral("b"));
        QStackedWidget sender; // any object with a currentChanged(int) signal
        // A string connection is resolved at run time and returns false if SwitchPage(int) is not
        // a slot, so the result itself is checked.
        QVERIFY(QObject::connect(&sender, SIGNAL(currentChanged(int)), &model, SLOT(SwitchPage(int))));
        sender.addWidget(new QWidget);
        sender.addWidget(new QWidget);
        // The sender's first added page already emitted currentChanged(0), which asks for the
        // model's current page. This call emits 1 and makes the real switch.
        sender.setCurrentIndex(1);
        QCOMPARE(model.stack()->currentIndex(), 1);
    }

    void addWidgetPlacesPages_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expectedOrder");
        // The order is read from the object names, with x as the page being added to a and b.
        QTest::newRow("negative index is ignored") << -1 << "ab";
        QTest::newRow("index past the end appends") << 5 << "abx";
        QTest::newRow("index equal to the count appends") << 2 << "abx";
        QTest::newRow("index 0 inserts in front") << 0 << "xab";
        QTest::newRow("index 1 inserts between") << 1 << "axb";
    }

    void addWidgetPlacesPages()
    {
        QFETCH(int, index);
        QFETCH(QString, expectedOrder);
        Model model;
        addPage(model, QStringLiteral("a"))->setObjectName(QStringLiteral("a"));
        addPage(model, QStringLiteral("b"))->setObjectName(QStringLiteral("b"));
        auto* extra = new LoggingPage(QStringLiteral("x"), &m_log, model.stackRef());
        extra->setObjectName(QStringLiteral("x"));
        model.AddWidget(index, extra);
        QString order;
        for (int i = 0; i < model.stack()->count(); ++i)
            order += model.stack()->widget(i)->objectName();
        QCOMPARE(order, expectedOrder);
        // A negative index leaves the page without an owner, so the test frees it. In the other
        // rows it belongs to the stack, and deleting it here would only take it out early.
        if (index < 0)
            delete extra;
    }

    // A lazy page is built once: before the shown page hears it hides, or
    // when asked for; until then its place holds and nothing tells of it.
    void lazyPageIsBuiltOnceWhenShownOrAskedFor()
    {
        Model model;
        addPage(model, QStringLiteral("a"))->setObjectName(QStringLiteral("a"));
        QWidget* b = nullptr;
        QWidget* c = nullptr;
        addLazyPage(model, QStringLiteral("b"), &b);
        addLazyPage(model, QStringLiteral("c"), &c);
        addPage(model, QStringLiteral("d"))->setObjectName(QStringLiteral("d"));
        model.show();
        int changes = 0;
        QObject::connect(model.stack(), &QStackedWidget::currentChanged, [&changes] { ++changes; });
        // Unbuilt pages already count, which keeps the indexes of later pages such as d stable.
        QCOMPARE(model.stack()->count(), 4);
        QVERIFY(!model.BuiltPage(1));
        QVERIFY(!model.BuiltPage(2));
        QCOMPARE(model.BuiltPage(3)->objectName(), QStringLiteral("d"));
        QVERIFY(m_log.isEmpty());

        model.SwitchPage(1);
        // The build comes first, so by the time page a hears it is hidden the new page already
        // exists.
        QCOMPARE(m_log, QStringList({"build b", "hide a current", "show b current"}));
        QCOMPARE(model.stack()->currentWidget(), b);
        // Putting the built page in its place and switching to it must look like one change to
        // listeners, not two.
        QCOMPARE(changes, 1);

        m_log.clear();
        // Page() builds on demand but must not switch: b stays visible, c stays hidden and the
        // change count remains 1.
        QWidget* asked = model.Page(2);
        QCOMPARE(asked, c);
        QCOMPARE(model.Page(2), c);
        QCOMPARE(model.BuiltPage(2), c);
        QCOMPARE(m_log, QStringList({"build c"}));
        QCOMPARE(model.stack()->currentWidget(), b);
        QVERIFY(b->isVisible());
        QVERIFY(!c->isVisible());
        QCOMPARE(changes, 1);
        QString order;
        for (int i = 0; i < model.stack()->count(); ++i)
            order += model.stack()->widget(i)->objectName();
        // The built pages took the exact places held for them, between a and d.
        QCOMPARE(order, QStringLiteral("abcd"));

        m_log.clear();
        model.SwitchPage(2);
        model.SwitchPage(1);
        // No "build" entries appear, because both pages exist by now.
        QCOMPARE(m_log, QStringList({"hide b current", "show c current", "hide c current", "show b current"}));
    }

    void nullPageIsIgnoredAndFarIndexOnEmptyStackGivesZero()
    {
        Model model;
        model.AddWidget(0, nullptr);
        QCOMPARE(model.stack()->count(), 0);
        auto* page = new CCustomWidget;
        model.AddWidget(5, page);
        // Index 5 is past the end of an empty stack, so the page is appended and lands at 0.
        QCOMPARE(model.stack()->indexOf(page), 0);
    }
};

TIDRA_TEST_MAIN(TestKVModel)
#include "tst_kvmodel.moc"
