// The layout fit check's own faults: each kind it reports is shown on a
// small window that has it, beside one that does not.

#include "LayoutFitCheck.h"
#include "TestEnvironment.h"

#include <QDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Tells whether one of the faults contains the given words. Searching for one kind lets a test
// window have other faults without failing the case. An empty part matches whatever fault there
// is, so callers that expect none must not pass one.
bool reports(const QStringList& faults, const QString& part)
{
    for (const QString& fault : faults) {
        if (fault.contains(part))
            return true;
    }
    return false;
}

// Waits until the window is really on screen, since layouts, style sheets and scroll ranges are
// settled only by then. A QVERIFY that fails here returns from this helper only: the calling test
// is marked as failed but runs on.
void showWindow(QWidget* window)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}
} // namespace

// Each case builds a small window, shows it, runs the check and looks for the words of one kind of
// fault. The data rows pair a window that must be reported with near misses that must not, so a
// check that reports too much fails as surely as one that reports too little. Changing the wording
// of a fault means changing the words searched for here.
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
        // U+2026 is the ellipsis, so this text looks as if it had been shortened before it reached
        // the label.
        const QString cut = QStringLiteral("Hidden Scale P\u2026ne 14 Pro / Max)");
        QTest::newRow("elided and wrapped") << cut << true << 90 << true;
        QTest::newRow("elided on one line") << cut << false << 400 << false;
        // Word wrap is on, yet at 400 px the text needs a single line. The fault is about lines
        // really broken, not about the wrap setting.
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
        // 120 px of height leaves room for several lines, so the narrow label wraps without being
        // cut at the bottom.
        label->setGeometry(0, 0, width, 120);
        window.resize(420, 140);
        showWindow(&window);
        const QStringList faults = LayoutFitCheck::clippedWidgets(&window);
        QCOMPARE(reports(faults, QStringLiteral("both cut with an ellipsis and wrapped")), fault);
    }

    // The same white caption is a fault on white and none on blue: the two colours have to be
    // compared with each other. Grey on white is pale but can still be read.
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
        // The style has no :disabled rule, so its colours hold for the disabled button too. Such a
        // button may be reported for looking the same as when enabled; the words searched for
        // below keep that apart.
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
        // 0 stands for no minimum height, which lets the table shrink the cell widget to its row.
        QTest::newRow("fits") << 0 << 12 << false;
    }
    void cellWidgetOutsideItsCell()
    {
        QFETCH(int, cellHeight);
        QFETCH(int, tickY);
        QFETCH(bool, fault);
        QTableWidget window(4, 2);
        // Lowers the header's own minimum so that it cannot raise the 40 px rows set below and
        // make room for the 44 px cell.
        window.verticalHeader()->setMinimumSectionSize(10);
        for (int row = 0; row < 4; ++row)
            window.setRowHeight(row, 40);
        auto* cell = new QWidget;
        cell->setObjectName(QStringLiteral("tickCell"));
        // The table sizes a cell widget to its cell, but cannot go below the widget's minimum: 44
        // px in a 40 px row hangs over by at least 4 px.
        if (cellHeight > 0)
            cell->setMinimumHeight(cellHeight);
        auto* tick = new QLabel(QStringLiteral("x"), cell);
        tick->setGeometry(4, tickY, 16, 16);
        // What a parent cuts off is not drawn: only a cell large enough
        // to hold the tick shows it out of place.
        cell->resize(100, 60);
        // The table takes ownership of the cell. Row 1 has rows above and below it, so there is a
        // next row to hang into.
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
        // One pixel either way is allowed, as halving an odd difference in size cannot come out
        // even.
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
        // The page is off centre on purpose: its middle is at x 375 in a window whose middle is at
        // about 300. A box centred on its parent page instead of the window would be 75 px out.
        page->setGeometry(150, 0, 450, 400);
        showWindow(&window);
        // Declared after the window, so it is destroyed first. In the other order the page would
        // delete its child box, which lives on the stack.
        QDialog box(page);
        box.resize(300, 160);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QRect place(QPoint(0, 0), box.size());
        // A top-level window's geometry is in screen coordinates, as the box's is. With the window
        // at 40,40 its centre is 339,239, so the offset -60,0 puts the middle of the box at
        // 279,239.
        place.moveCenter(window.geometry().center() + offset);
        box.setGeometry(place);
        // The window system may apply the move later, so the place is awaited before the check
        // reads it.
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
    // Unlike the other cases this one calls scrolledAway, which returns the scroll areas that do
    // not stand at their start.
    void scrolledAway()
    {
        QFETCH(int, scrolled);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* area = new QScrollArea;
        area->setObjectName(QStringLiteral("list"));
        auto* content = new QWidget;
        // Far taller than the 200 px window, so 120 lies well within the scroll range; 100 px of
        // width needs no sideways scrolling, hence the 0 in the expected 0,120.
        content->setMinimumSize(100, 1000);
        area->setWidget(content);
        layout->addWidget(area);
        window.resize(200, 200);
        showWindow(&window);
        // Must follow the showing: before the layout has run the bar may have no range yet, and
        // the value would be cut down to fit it.
        area->verticalScrollBar()->setValue(scrolled);
        const QStringList away = LayoutFitCheck::scrolledAway(&window);
        QCOMPARE(away.isEmpty(), scrolled == 0);
        if (scrolled)
            QVERIFY(reports(away, QStringLiteral("list (QScrollArea): opens scrolled to 0,120")));
    }

    // A header's text wider than its column.
    void columnNarrowerThanItsHeader_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("fault");
        QTest::newRow("20 px for Location") << 20 << true;
        QTest::newRow("room for Location") << 120 << false;
    }
    void columnNarrowerThanItsHeader()
    {
        QFETCH(int, width);
        QFETCH(bool, fault);
        QTableWidget window(2, 3);
        window.setHorizontalHeaderLabels({QStringLiteral("Title"), QStringLiteral("Location"), QStringLiteral("End")});
        // Without this the header could widen the 20 px column to its own minimum and the case
        // would no longer test what its name says.
        window.horizontalHeader()->setMinimumSectionSize(1);
        window.setColumnWidth(0, 80);
        window.setColumnWidth(1, width);
        window.resize(400, 200);
        showWindow(&window);
        const QStringList faults = LayoutFitCheck::clippedWidgets(&window);
        QCOMPARE(reports(faults, QStringLiteral("column \"Location\"")), fault);
        // The fault must name the right column: Title has room in its 80 px in both rows, whatever
        // the width of Location.
        QVERIFY(!reports(faults, QStringLiteral("column \"Title\"")));
    }

    // A cell's text cut by the view while an empty column beside it takes
    // the room.
    void cellCutBesideUnusedRoom_data()
    {
        QTest::addColumn<int>("nameWidth");
        QTest::addColumn<QString>("second"); // text of the column beside
        QTest::addColumn<bool>("fault");
        QTest::newRow("cut beside an empty column") << 40 << QString() << true;
        QTest::newRow("whole beside an empty column") << 220 << QString() << false;
        // The name is cut just as in the first row, but the column beside it has text of its own,
        // so there is no spare room to give away.
        QTest::newRow("cut beside a full column") << 40 << QStringLiteral("+44 20 7946 0100 and more text") << false;
    }
    void cellCutBesideUnusedRoom()
    {
        QFETCH(int, nameWidth);
        QFETCH(QString, second);
        QFETCH(bool, fault);
        QTableWidget window(2, 2);
        window.horizontalHeader()->hide();
        // The last column takes whatever the first leaves, so a 40 px name column stands beside a
        // wide one in the 420 px window.
        window.horizontalHeader()->setStretchLastSection(true);
        window.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        window.setColumnWidth(0, nameWidth);
        for (int row = 0; row < 2; ++row) {
            window.setItem(row, 0, new QTableWidgetItem(QStringLiteral("Bartholomew Featherstone")));
            window.setItem(row, 1, new QTableWidgetItem(second));
        }
        window.resize(420, 200);
        showWindow(&window);
        const QStringList faults = LayoutFitCheck::clippedWidgets(&window);
        QCOMPARE(reports(faults, QStringLiteral("stay unused")), fault);
    }

    // A text drawn over the drawing of a picture, or over another text; a
    // text over a plain part of a picture is fine.
    void textOverPictureOrText_data()
    {
        QTest::addColumn<QPoint>("textAt");
        QTest::addColumn<QPoint>("otherTextAt");
        QTest::addColumn<QString>("fault"); // part of the fault, or empty
        // The picture covers 0 to 180 across and 0 to 40 down, with a white square from 8,6 to
        // 35,33. A text at 12,12 starts on the square, one at 70,12 on the plain blue; 200,150 is
        // clear of the picture altogether.
        QTest::newRow("over the icon") << QPoint(12, 12) << QPoint(200, 150) << "drawn over the picture";
        QTest::newRow("over the plain part") << QPoint(70, 12) << QPoint(200, 150) << "";
        // The second text starts 10 px right of the first and 4 px below it, so their letters
        // overlap.
        QTest::newRow("over another text") << QPoint(200, 100) << QPoint(210, 104) << "drawn over the text";
        QTest::newRow("apart") << QPoint(200, 100) << QPoint(200, 150) << "";
    }
    void textOverPictureOrText()
    {
        QFETCH(QPoint, textAt);
        QFETCH(QPoint, otherTextAt);
        QFETCH(QString, fault);
        QWidget window;
        window.setStyleSheet(QStringLiteral("background: white;"));
        QPixmap bubble(180, 40);
        bubble.fill(QColor(41, 144, 255));
        {
            // The inner block ends the painter before the pixmap is handed to the label, so the
            // square is finished in what the label gets.
            QPainter painter(&bubble);
            painter.fillRect(QRect(8, 6, 28, 28), Qt::white);
        }
        auto* picture = new QLabel(&window);
        picture->setObjectName(QStringLiteral("bubble"));
        picture->setPixmap(bubble);
        picture->setGeometry(0, 0, 180, 40);
        auto* text = new QLabel(QStringLiteral("Duration"), &window);
        text->setObjectName(QStringLiteral("duration"));
        text->adjustSize();
        text->move(textAt);
        auto* other = new QLabel(QStringLiteral("05/31/2024"), &window);
        other->setObjectName(QStringLiteral("date"));
        other->adjustSize();
        other->move(otherTextAt);
        window.resize(320, 200);
        showWindow(&window);
        const QStringList faults = LayoutFitCheck::clippedWidgets(&window);
        // An empty column means that no overlap of either kind may be reported. It needs its own
        // branch, because searching for an empty text would match an unrelated fault.
        if (fault.isEmpty())
            QVERIFY2(!reports(faults, QStringLiteral("drawn over")), qPrintable(faults.join('\n')));
        else
            QVERIFY2(reports(faults, fault), qPrintable(faults.join('\n')));
    }

    // A list whose first row is cut by what shows of it while room stays
    // free under its last row.
    void rowCutWhileRoomStaysFree_data()
    {
        QTest::addColumn<int>("scrolled");
        QTest::addColumn<bool>("fault");
        // Scrolled by 20 px, the first 40 px row shows only its lower half, while the two rows
        // fill just 80 px of a list 300 px high.
        QTest::newRow("first row cut") << 20 << true;
        QTest::newRow("first row whole") << 0 << false;
    }
    void rowCutWhileRoomStaysFree()
    {
        QFETCH(int, scrolled);
        QFETCH(bool, fault);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* area = new QScrollArea;
        auto* content = new QWidget;
        // Taller than the 170 px window, so the outer area has something to scroll.
        content->setFixedSize(200, 400);
        auto* list = new QTableWidget(2, 1, content);
        list->setObjectName(QStringLiteral("rows"));
        list->setFrameShape(QFrame::NoFrame);
        list->horizontalHeader()->hide();
        list->verticalHeader()->hide();
        for (int row = 0; row < 2; ++row) {
            list->setRowHeight(row, 40);
            list->setItem(row, 0, new QTableWidgetItem(QStringLiteral("row %1").arg(row)));
        }
        // The rows fit inside the list, so its own scroll bar has nowhere to go: the cut comes
        // from the area around it, and the check has to look beyond the list itself.
        list->setGeometry(0, 0, 200, 300);
        area->setWidget(content);
        layout->addWidget(area);
        window.resize(240, 170);
        showWindow(&window);
        area->verticalScrollBar()->setValue(scrolled);
        const QStringList faults = LayoutFitCheck::clippedWidgets(&window);
        QCOMPARE(reports(faults, QStringLiteral("cut 20 px by the top edge")), fault);
    }

    // A disabled button drawn as when enabled.
    void disabledDrawnAsEnabled_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("fault");
        QTest::newRow("one look for both") << "QPushButton{color: black; background: white; border: none;}" << true;
        // Only the text colour changes when disabled; that is enough of a difference to pass.
        QTest::newRow("greyed when disabled")
            << "QPushButton{color: black; background: white; border: none;}QPushButton:disabled{color: grey;}"
            << false;
    }
    void disabledDrawnAsEnabled()
    {
        QFETCH(QString, style);
        QFETCH(bool, fault);
        QWidget window;
        auto* tabs = new QWidget(&window);
        tabs->setGeometry(0, 0, 200, 60);
        auto* tab = new QPushButton(QStringLiteral("Erase All Data"), tabs);
        tab->setObjectName(QStringLiteral("tab"));
        tab->setStyleSheet(style);
        tab->setGeometry(10, 10, 150, 30);
        // Locked as a whole, as the tabs are during a run.
        tabs->setEnabled(false);
        window.resize(220, 80);
        showWindow(&window);
        const QStringList faults = LayoutFitCheck::clippedWidgets(&window);
        QCOMPARE(reports(faults, QStringLiteral("drawn as when enabled")), fault);
        // Comparing the two looks must not leave its mark: after the check the button is still
        // disabled.
        QVERIFY(!tab->isEnabled());
    }

    // A rule one pixel thick that draws nothing (a sunken line does in that
    // room) or draws in the colour of the ground; a plain one in its own
    // colour shows.
    void ruleInTheColourOfItsGround_data()
    {
        // The frame's shape and shadow travel as int, a type Qt Test columns take as it is, and
        // are cast back when set.
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("shadow");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("fault");
        // The colour is the same as in the plain row below, so the shadow alone makes the
        // difference between an unseen line and a visible one.
        QTest::newRow("sunken across") << int(QFrame::HLine) << int(QFrame::Sunken) << "#e6e6e6" << true;
        QTest::newRow("plain across") << int(QFrame::HLine) << int(QFrame::Plain) << "#e6e6e6" << false;
        QTest::newRow("plain upright") << int(QFrame::VLine) << int(QFrame::Plain) << "#e6e6e6" << false;
        QTest::newRow("upright in white") << int(QFrame::VLine) << int(QFrame::Plain) << "white" << true;
    }
    void ruleInTheColourOfItsGround()
    {
        QFETCH(int, shape);
        QFETCH(int, shadow);
        QFETCH(QString, colour);
        QFETCH(bool, fault);
        QWidget window;
        window.setStyleSheet(QStringLiteral("background: white;"));
        auto* rule = new QFrame(&window);
        rule->setObjectName(QStringLiteral("rule"));
        rule->setFrameShape(QFrame::Shape(shape));
        rule->setFrameShadow(QFrame::Shadow(shadow));
        // A plain frame line is drawn in the foreground colour, which is why color and not
        // background sets the look of the rule.
        rule->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
        // One pixel thick either way: 180 x 1 for a line across, 1 x 50 for an upright one.
        rule->setGeometry(shape == QFrame::HLine ? QRect(10, 30, 180, 1) : QRect(100, 5, 1, 50));
        window.resize(200, 60);
        showWindow(&window);
        // Rules are looked for by a check of their own, not by clippedWidgets.
        const QStringList faults = LayoutFitCheck::unseenRules(&window);
        QCOMPARE(reports(faults, QStringLiteral("rule (QFrame): a rule drawn in the colour of its ground")), fault);
    }
};

// The moc include that follows brings in the meta-object code for the test class, whose private
// slots Qt Test finds by name.
TIDRA_TEST_MAIN(TestLayoutFitCheck)
#include "tst_layoutfitcheck.moc"
