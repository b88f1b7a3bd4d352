// The record table protocol, told on the call history viewer: batches,
// ticks, the whole list's state, the header box and the page's command.

#include "CallLogView.h"
#include "KVStyleCheckBoxDH.h"
#include "KVStyleTableWidget.h"
#include "RecordViewerTools.h"
#include "ScanIsOverFlag.h"
#include "TestEnvironment.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace RecordViewerTools;

namespace {
QList<CALL_LOG_SESSION> calls(int count, bool checked = true)
{
    QList<CALL_LOG_SESSION> list;
    for (int i = 0; i < count; ++i) {
        CALL_LOG_SESSION call;
        call.nID = 1000 + i;
        call.strNumber = QStringLiteral("+1 555 %1").arg(i, 4, 10, QLatin1Char('0'));
        call.strContactName = QStringLiteral("Caller %1").arg(i);
        call.strDate = QStringLiteral("12/17/2026 06:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
        call.strDuration = QStringLiteral("0:1:%1").arg(i % 60);
        call.nCallType = i % 2;
        call.bIsChecked = checked;
        list << call;
    }
    return list;
}

// A viewer as the page makes it: its size, shown, first fill.
std::unique_ptr<CallLogView> open(QList<CALL_LOG_SESSION>* list, int eraseType = 1)
{
    std::unique_ptr<CallLogView> view(new CallLogView(eraseType, list));
    view->resize(667, 492);
    view->show();
    view->LoadStartData();
    QCoreApplication::processEvents();
    return view;
}

KVStyleTableWidget* tableOf(QWidget* view)
{
    return view->findChild<KVStyleTableWidget*>(QStringLiteral("callLogTableWidget"));
}

// Rows holding their id item, which only filled rows do.
int filledRows(KVStyleTableWidget* table)
{
    int filled = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 1)) {
            if (filled != row)
                return -1;  // not a prefix
            ++filled;
        }
    }
    return filled;
}
} // namespace

class TestRecordTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useBuiltInImages(); }
    void init() { ScanIsOverFlag = true; }

    void batches_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QList<int>>("moves");   // scroll steps, negative upwards
        QTest::addColumn<QList<int>>("filled");  // filled rows after each move
        QTest::newRow("51 fill at once") << 51 << QList<int>{1} << QList<int>{51};
        QTest::newRow("52: the last on the first move down") << 52 << QList<int>{1, 1} << QList<int>{52, 52};
        QTest::newRow("120 in three batches, none upwards")
            << 120 << QList<int>{1, -1, 1, 1} << QList<int>{102, 102, 120, 120};
        QTest::newRow("any downward move fills one batch") << 300 << QList<int>{200, -150, 5} << QList<int>{102, 102, 153};
        QTest::newRow("empty") << 0 << QList<int>{} << QList<int>{};
    }

    void batches()
    {
        QFETCH(int, records);
        QFETCH(QList<int>, moves);
        QFETCH(QList<int>, filled);
        QList<CALL_LOG_SESSION> list = calls(records);
        auto view = open(&list);
        KVStyleTableWidget* table = tableOf(view.get());
        QCOMPARE(table->rowCount(), records);
        QCOMPARE(filledRows(table), qMin(records, 51));
        for (int i = 0; i < moves.size(); ++i) {
            scrollBy(table, moves.at(i));
            QCOMPARE(filledRows(table), filled.at(i));
            QCOMPARE(view->FilledCount(), filled.at(i));
        }
        // Filled rows show their own record.
        for (int row = 0; row < filledRows(table); row += 37) {
            QCOMPARE(table->item(row, 1)->text(), QString::number(list.at(row).nID));
            QCOMPARE(table->item(row, 3)->text(), list.at(row).strNumber);
        }
    }

    // A check cell exists only for filled rows and mirrors the record.
    void cellsMirrorRecords()
    {
        QList<CALL_LOG_SESSION> list = calls(60);
        list[3].bIsChecked = false;
        auto view = open(&list);
        KVStyleTableWidget* table = tableOf(view.get());
        QCOMPARE(checkCell(table, 3)->checkState(), Qt::Unchecked);
        QCOMPARE(checkCell(table, 4)->checkState(), Qt::Checked);
        QVERIFY(!checkCell(table, 51));
        QCOMPARE(view->HeaderBox()->checkState(), Qt::Unchecked);
    }

    // 200 records with 51 rows filled: the unfilled records count by their flags.
    void tickTriState_data()
    {
        QTest::addColumn<int>("uncheckedUnfilled");  // -1: none
        QTest::addColumn<QList<int>>("reports");
        QTest::newRow("all unfilled checked") << -1 << QList<int>{1, 2};
        QTest::newRow("one unfilled unchecked") << 150 << QList<int>{1, 1};
    }

    void tickTriState()
    {
        QFETCH(int, uncheckedUnfilled);
        QFETCH(QList<int>, reports);
        QList<CALL_LOG_SESSION> list = calls(200);
        if (uncheckedUnfilled >= 0)
            list[uncheckedUnfilled].bIsChecked = false;
        auto view = open(&list);
        KVStyleTableWidget* table = tableOf(view.get());
        QSignalSpy spy(view.get(), SIGNAL(checkCheckSignal(int)));
        clickBox(checkCell(table, 7));
        QVERIFY(!list.at(7).bIsChecked);
        clickBox(checkCell(table, 7));
        QVERIFY(list.at(7).bIsChecked);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), reports.at(0));
        QCOMPARE(spy.at(1).at(0).toInt(), reports.at(1));
        QCOMPARE(int(view->HeaderBox()->checkState()), reports.at(1));
    }

    void untickEveryRecordReportsNone()
    {
        QList<CALL_LOG_SESSION> list = calls(3);
        auto view = open(&list);
        QSignalSpy spy(view.get(), SIGNAL(checkCheckSignal(int)));
        for (int row = 0; row < 3; ++row)
            clickBox(checkCell(tableOf(view.get()), row));
        QCOMPARE(spy.last().at(0).toInt(), 0);
    }

    // Repeated ids: the ticked row's own record changes, no other.
    void duplicateIds()
    {
        QList<CALL_LOG_SESSION> list = calls(3);
        for (CALL_LOG_SESSION& call : list)
            call.nID = 0;
        auto view = open(&list);
        clickBox(checkCell(tableOf(view.get()), 1));
        QVERIFY(list.at(0).bIsChecked);
        QVERIFY(!list.at(1).bIsChecked);
        QVERIFY(list.at(2).bIsChecked);
    }

    void pageCommandWritesEveryRecordSilently()
    {
        QList<CALL_LOG_SESSION> list = calls(300);
        auto view = open(&list);
        KVStyleTableWidget* table = tableOf(view.get());
        QSignalSpy spy(view.get(), SIGNAL(checkCheckSignal(int)));
        QVERIFY(QMetaObject::invokeMethod(view.get(), "receiveLeftCheckBoxState", Q_ARG(bool, false)));
        QCOMPARE(spy.count(), 0);
        for (const CALL_LOG_SESSION& call : list)
            QVERIFY(!call.bIsChecked);
        QCOMPARE(checkCell(table, 0)->checkState(), Qt::Unchecked);
        QCOMPARE(view->HeaderBox()->checkState(), Qt::Unchecked);
        // A row filled afterwards shows its record unticked.
        scrollBy(table, 1);
        QCOMPARE(checkCell(table, 60)->checkState(), Qt::Unchecked);
        QVERIFY(QMetaObject::invokeMethod(view.get(), "receiveLeftCheckBoxState", Q_ARG(bool, true)));
        QCOMPARE(checkCell(table, 60)->checkState(), Qt::Checked);
        QVERIFY(list.at(299).bIsChecked);
        QCOMPARE(spy.count(), 0);
    }

    void headerClickFromPartialChecksAll()
    {
        QList<CALL_LOG_SESSION> list = calls(120);
        list[100].bIsChecked = false;
        auto view = open(&list);
        clickBox(checkCell(tableOf(view.get()), 2));
        QSignalSpy spy(view.get(), SIGNAL(checkCheckSignal(int)));
        view->HeaderBox()->setCheckState(Qt::PartiallyChecked);
        QTest::mouseClick(view->HeaderBox()->findChild<KVStyleCheckBoxSubImageWidget*>(), Qt::LeftButton,
                          Qt::NoModifier, QPoint(6, 6));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
        for (const CALL_LOG_SESSION& call : list)
            QVERIFY(call.bIsChecked);
        QCOMPARE(checkCell(tableOf(view.get()), 2)->checkState(), Qt::Checked);
        // And back to none.
        QTest::mouseClick(view->HeaderBox()->findChild<KVStyleCheckBoxSubImageWidget*>(), Qt::LeftButton,
                          Qt::NoModifier, QPoint(6, 6));
        QCOMPARE(spy.at(1).at(0).toInt(), 0);
        QVERIFY(!list.at(100).bIsChecked);
    }

    void readOnlyView()
    {
        QList<CALL_LOG_SESSION> list = calls(80);
        auto view = open(&list, 0);
        KVStyleTableWidget* table = tableOf(view.get());
        QVERIFY(table->isColumnHidden(0));
        QVERIFY(table->isColumnHidden(1));
        QVERIFY(!view->HeaderBox()->isVisible());
        // The first visible column is "Name", at the left edge.
        QCOMPARE(table->columnViewportPosition(2), 0);
        QVERIFY(QMetaObject::invokeMethod(view.get(), "receiveLeftCheckBoxState", Q_ARG(bool, false)));
        for (const CALL_LOG_SESSION& call : list)
            QVERIFY(!call.bIsChecked);
    }

    void unfilledRowIgnoresClicks()
    {
        QList<CALL_LOG_SESSION> list = calls(600);
        auto view = open(&list);
        KVStyleTableWidget* table = tableOf(view.get());
        // A jump to the end fills one batch; the rows in view stay blank.
        table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QCOMPARE(view->FilledCount(), 102);
        const int row = table->rowAt(table->viewport()->height() / 2);
        QVERIFY(row > 300);
        QSignalSpy spy(view.get(), SIGNAL(checkCheckSignal(int)));
        for (int column : {0, 3}) {
            const QRect rect = table->visualRect(table->model()->index(row, column == 0 ? 2 : column));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                              column == 0 ? QPoint(table->columnViewportPosition(0) + 20, rect.center().y())
                                          : rect.center());
            QVERIFY(QMetaObject::invokeMethod(view.get(), "isCheckedRow", Q_ARG(int, row), Q_ARG(int, column)));
        }
        QCOMPARE(spy.count(), 0);
        QVERIFY(list.at(row).bIsChecked);
        QVERIFY(!checkCell(table, row));
    }

    // Clicks outside column 0 never tick.
    void textClickDoesNotTick()
    {
        QList<CALL_LOG_SESSION> list = calls(5);
        auto view = open(&list);
        QSignalSpy spy(view.get(), SIGNAL(checkCheckSignal(int)));
        clickCell(tableOf(view.get()), 2, 3);
        QCOMPARE(spy.count(), 0);
        QVERIFY(list.at(2).bIsChecked);
    }

    // The call history takes ticks while other categories still load.
    void ticksBeforeScanIsOver()
    {
        ScanIsOverFlag = false;
        QList<CALL_LOG_SESSION> list = calls(5);
        auto view = open(&list);
        clickBox(checkCell(tableOf(view.get()), 1));
        QVERIFY(!list.at(1).bIsChecked);
    }

    void emptyList()
    {
        QList<CALL_LOG_SESSION> list;
        auto view = open(&list);
        QCOMPARE(tableOf(view.get())->rowCount(), 0);
        QCOMPARE(view->HeaderBox()->checkState(), Qt::Unchecked);
        QCOMPARE(tableOf(view.get())->horizontalHeader()->height(), 40);
    }

    void nullList()
    {
        CallLogView view(1, nullptr);
        view.LoadStartData();
        QCOMPARE(tableOf(&view)->rowCount(), 0);
        QCOMPARE(view.HeaderBox()->checkState(), Qt::Checked);
    }

    // Scrolling through a long list keeps only the cells near the view.
    void cellsOnlyNearTheView()
    {
        QList<CALL_LOG_SESSION> list = calls(800);
        auto view = open(&list);
        KVStyleTableWidget* table = tableOf(view.get());
        QScrollBar* bar = table->verticalScrollBar();
        while (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + bar->pageStep());
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int cells = table->viewport()->findChildren<KVStyleTabelWidgetCheckBox*>().size();
        QVERIFY2(cells < 60, qPrintable(QString::number(cells)));
        QVERIFY(view->FilledCount() > 400);
        // The cells in view are those of the rows shown.
        const int row = table->rowAt(table->viewport()->height() / 2);
        if (row < view->FilledCount())
            QVERIFY(table->indexWidget(table->model()->index(row, 0)));
    }
};

TIDRA_TEST_MAIN(TestRecordTable)
#include "tst_recordtable.moc"
