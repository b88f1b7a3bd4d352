// The layout fit check's own faults: each kind it reports is shown on a
// small window that has it, beside one that does not.

#include "LayoutFitCheck.h"
#include "TestEnvironment.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {
bool reports(const QStringList& faults, const QString& part)
{
    for (const QString& fault : faults) {
        if (fault.contains(part))
            return true;
    }
    return false;
}

void showWindow(QWidget* window)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}
} // namespace

class TestLayoutFitCheck : public QObject
{
    Q_OBJECT

private slots:
    void elidedAndWrapped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("fault");
        const QString cut = QStringLiteral("Hidden Scale P\u2026ne 14 Pro / Max)");
        QTest::newRow("elided and wrapped") << cut << true << 90 << true;
        QTest::newRow("elided on one line") << cut << false << 400 << false;
        QTest::newRow("elided, room for one line") << cut << true << 400 << false;
        QTest::newRow("whole and wrapped") << QStringLiteral("Hidden Scale Phone (iPhone 14 Pro / Max)") << true << 90
                                           << false;
    }
    void elidedAndWrapped()
    {
        QFETCH(QString, text);
        QFETCH(bool, wrap);
        QFETCH(int, width);
        QFETCH(bool, fault);
        QWidget window;
        auto* label = new QLabel(text, &window);
        label->setObjectName(QStringLiteral("caption"));
        label->setWordWrap(wrap);
        label->setGeometry(0, 0, width, 120);
        window.resize(420, 140);
        showWindow(&window);
        const QStringList faults = LayoutFitCheck::clippedWidgets(&window);
        QCOMPARE(reports(faults, QStringLiteral("both cut with an ellipsis and wrapped")), fault);
    }

    void captionInItsBackgroundColour_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("fault");
        QTest::newRow("white on white") << "QPushButton{color: white; background: white; border: none;}" << true;
        QTest::newRow("white on blue") << "QPushButton{color: white; background: rgb(41, 144, 255); border: none;}"
                                       << false;
        QTest::newRow("grey on white") << "QPushButton{color: rgb(160, 160, 160); background: white; border: none;}"
                                       << false;
    }
    void captionInItsBackgroundColour()
    {
        QFETCH(QString, style);
        QFETCH(bool, fault);
        QWidget window;
        window.setStyleSheet(QStringLiteral("background: white;"));
        auto* button = new QPushButton(QStringLiteral("Back"), &window);
        button->setObjectName(QStringLiteral("back"));
        button->setStyleSheet(style);
        button->setEnabled(false);
        button->setGeometry(20, 20, 110, 30);
        window.resize(200, 80);
        showWindow(&window);
        const QStringList faults = LayoutFitCheck::clippedWidgets(&window);
        QCOMPARE(reports(faults, QStringLiteral("drawn in the colour of its background")), fault);
    }

    // A tick cell taller than its row hangs into the next one.
    void cellWidgetOutsideItsCell_data()
    {
        QTest::addColumn<int>("cellHeight");
        QTest::addColumn<int>("tickY");
        QTest::addColumn<bool>("fault");
        QTest::newRow("44 px cell in a 40 px row") << 44 << 12 << true;
        QTest::newRow("fits") << 0 << 12 << false;
    }
    void cellWidgetOutsideItsCell()
    {
        QFETCH(int, cellHeight);
        QFETCH(int, tickY);
        QFETCH(bool, fault);
        QTableWidget window(4, 2);
        window.verticalHeader()->setMinimumSectionSize(10);
        for (int row = 0; row < 4; ++row)
            window.setRowHeight(row, 40);
        auto* cell = new QWidget;
        cell->setObjectName(QStringLiteral("tickCell"));
        if (cellHeight > 0)
            cell->setMinimumHeight(cellHeight);
        auto* tick = new QLabel(QStringLiteral("x"), cell);
        tick->setGeometry(4, tickY, 16, 16);
        // What a parent cuts off is not drawn: only a cell large enough
        // to hold the tick shows it out of place.
        cell->resize(100, 60);
        window.setCellWidget(1, 0, cell);
        window.resize(300, 260);
        showWindow(&window);
        const QStringList faults = LayoutFitCheck::clippedWidgets(&window);
        QCOMPARE(reports(faults, QStringLiteral("outside its cell")), fault);
    }

    void boxCentredOnItsWindow_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<bool>("fault");
        QTest::newRow("centred") << QPoint(0, 0) << false;
        QTest::newRow("rounding") << QPoint(1, -1) << false;
        QTest::newRow("left of centre") << QPoint(-60, 0) << true;
        QTest::newRow("below centre") << QPoint(0, 30) << true;
    }
    void boxCentredOnItsWindow()
    {
        QFETCH(QPoint, offset);
        QFETCH(bool, fault);
        QWidget window;
        window.setGeometry(40, 40, 600, 400);
        auto* page = new QWidget(&window);
        page->setGeometry(150, 0, 450, 400);
        showWindow(&window);
        QDialog box(page);
        box.resize(300, 160);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QRect place(QPoint(0, 0), box.size());
        place.moveCenter(window.geometry().center() + offset);
        box.setGeometry(place);
        QTRY_COMPARE(box.geometry(), place);
        const QStringList faults = LayoutFitCheck::clippedWidgets(&box);
        QCOMPARE(reports(faults, QStringLiteral("the centre of")), fault);
    }

    void scrolledAway_data()
    {
        QTest::addColumn<int>("scrolled");
        QTest::newRow("at the top") << 0;
        QTest::newRow("scrolled down") << 120;
    }
    void scrolledAway()
    {
        QFETCH(int, scrolled);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* area = new QScrollArea;
        area->setObjectName(QStringLiteral("list"));
        auto* content = new QWidget;
        content->setMinimumSize(100, 1000);
        area->setWidget(content);
        layout->addWidget(area);
        window.resize(200, 200);
        showWindow(&window);
        area->verticalScrollBar()->setValue(scrolled);
        const QStringList away = LayoutFitCheck::scrolledAway(&window);
        QCOMPARE(away.isEmpty(), scrolled == 0);
        if (scrolled)
            QVERIFY(reports(away, QStringLiteral("list (QScrollArea): opens scrolled to 0,120")));
    }
};

TIDRA_TEST_MAIN(TestLayoutFitCheck)
#include "tst_layoutfitcheck.moc"
