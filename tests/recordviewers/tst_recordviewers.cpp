// Each record viewer's own columns, texts and departures from the shared
// table protocol: call history, calendar, contacts, Safari history,
// bookmarks, cookies and cache.

#include "BookMarkView.h"
#include "CallLogView.h"
#include "CallendarView.h"
#include "ContactView.h"
#include "KVLabel.h"
#include "KVStyleCheckBoxDH.h"
#include "KVStyleTableWidget.h"
#include "RecordViewerTools.h"
#include "SafariCache.h"
#include "SafariCookie.h"
#include "SafariHistory.h"
#include "ScanIsOverFlag.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <memory>

using namespace RecordViewerTools;

namespace {
// Holds a tag, an image reference and an entity in one string, so a viewer that let Qt read record
// text as rich text would fail the literal comparisons made with it.
const QString kMarkup = QStringLiteral("<b>Bold</b><img src=\"file:///tmp/x.png\">&amp;");

// The widget gets its size and is shown before the records load, so the first fill works with real
// dimensions. The event pass at the end lets pending layout and paint work finish before a test
// measures anything. A test that changes its list must do so before this call.
template <typename View>
void openView(View* view, const QSize& size = QSize(680, 500))
{
    view->resize(size);
    view->show();
    view->LoadStartData();
    QCoreApplication::processEvents();
}

// The search goes through all descendants and yields null if there is no such table. The tests use
// the result unchecked, so a viewer without the table crashes the run instead of failing a
// comparison.
KVStyleTableWidget* tableOf(QWidget* view)
{
    return view->findChild<KVStyleTableWidget*>();
}

// Qt's tooltip popup is a private class, so it can be found only by its class name among the
// top-level widgets. The visibility test matters because a hidden popup can still exist. Null
// means no tip is on screen.
QWidget* tipLabel()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// A text whose width in the font is exactly `width` px, if one can be made.
QString textOfWidth(const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    // Padding with the narrow letter alone hits only some widths, so each round starts with one
    // more wide letter to shift the remainder. If W were 13 px and i 3 px, 61 px fails with no W
    // (60, then 63) but works with one: 13 + 16 * 3 = 61.
    for (int wide = 0; wide < 20; ++wide) {
        QString text(wide, QLatin1Char('W'));
        while (metrics.horizontalAdvance(text) < width)
            text += QLatin1Char('i');
        if (metrics.horizontalAdvance(text) == width)
            return text;
    }
    // An empty result means that none of the twenty starts hit the width in this font. Callers
    // test for it and skip, since the outcome depends on the fonts installed.
    return QString();
}

// The counter is static, so each event made during the whole run has its own id. The value an
// event gets depends on which tests ran before it, so no test should expect a particular id.
CALENDAR calendarEvent(const QString& title, const QString& location = QString())
{
    CALENDAR event;
    static quint64 id = 1;
    event.nID = id++;
    event.strTitle = title;
    event.strLocation = location;
    event.strStartDate = QStringLiteral("2026-12-17 09:00");
    event.strEndDate = QStringLiteral("2026-12-17 10:00");
    return event;
}
} // namespace

// Qt Test runs the private slots as tests, in order of declaration. A slot whose name ends in
// _data fills a table first, and the slot of the same name then runs once per row, reading the row
// with QFETCH. The four special slots aside, each test builds its own records and viewer, so the
// tests share little beyond the global scan flag and the application's tooltip.
class TestRecordViewers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useBuiltInImages(); }
    // The flag is a global, so it is set again before each test and each data row; a value left
    // behind by one cannot reach the next.
    void init() { ScanIsOverFlag = true; }
    // Runs after a failed test too, so a tip left open there is not found by a later look for the
    // popup.
    void cleanup() { QToolTip::hideText(); }

    // ---- call history

    void callTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "incoming";
        QTest::newRow("1") << 1 << "outgoing";
        QTest::newRow("9") << 9 << "outgoing";
        QTest::newRow("17") << 17 << "outgoing facetime";
        QTest::newRow("64") << 64 << "incoming facetime missed";
        QTest::newRow("65") << 65 << "incoming missed";
        // These are the direct neighbours of the known codes, plus a negative one, so a range
        // check in place of exact matches would show up here. The row name comes from a temporary
        // string, which is fine because newRow copies it.
        for (int type : {2, 16, 18, 63, 66, -1})
            QTest::newRow(qPrintable(QString::number(type))) << type << "unknown";
    }

    void callTypes()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        // The viewer works on this list through a pointer, and later tests read its changes back
        // from the list. Declaring the list before the viewer makes it outlive the viewer, as
        // locals are destroyed in reverse order.
        QList<CALL_LOG_SESSION> list;
        CALL_LOG_SESSION call;
        call.nCallType = type;
        list << call;
        CallLogView view(1, &list);
        openView(&view);
        QCOMPARE(tableOf(&view)->item(0, 5)->text(), text);
    }

    void callNamesAndTips_data()
    {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("shown");
        // A record without a contact name still shows a word in the cell, and the tip repeats that
        // word instead of staying empty.
        QTest::newRow("no contact") << QString() << "unknown";
        QTest::newRow("markup") << kMarkup << kMarkup;
        QTest::newRow("plain") << "Ann Lee" << "Ann Lee";
    }

    void callNamesAndTips()
    {
        QFETCH(QString, contact);
        QFETCH(QString, shown);
        QList<CALL_LOG_SESSION> list;
        CALL_LOG_SESSION call;
        call.strContactName = contact;
        call.strNumber = QStringLiteral("<i>+1</i> 555");
        list << call;
        CallLogView view(1, &list);
        openView(&view);
        QTableWidgetItem* name = tableOf(&view)->item(0, 2);
        QCOMPARE(name->text(), shown);
        QCOMPARE(shownTip(name->toolTip()), shown);
        QVERIFY(!name->icon().isNull());
        QCOMPARE(shownTip(tableOf(&view)->item(0, 3)->toolTip()), call.strNumber);
        // Looks at the raw tip string, not at what shownTip makes of it. Qt guesses whether a
        // tooltip is rich text, so an unescaped image tag in a contact name would be rendered.
        QVERIFY(!name->toolTip().contains(QStringLiteral("<img")));
        QCOMPARE(tableOf(&view)->horizontalHeader()->height(), 36);
    }

    // ---- calendar

    void calendarDetail()
    {
        // The detail area shows the first event without a click. Ticking the box of row 1 must
        // clear that record's flag and leave the detail alone, while a click on another cell of
        // the row switches the detail and leaves the flag as it was.
        QList<CALENDAR> list{calendarEvent(QStringLiteral("Gym")), calendarEvent(QStringLiteral("Lunch with Bo at noon"))};
        CallendarView view(1, &list);
        openView(&view);
        auto* title = view.findChild<QLabel*>(QStringLiteral("label_2"));
        auto* content = view.findChild<KVLabel*>(QStringLiteral("label_4"));
        QCOMPARE(title->text(), QStringLiteral("Gym"));
        QCOMPARE(content->text(), QStringLiteral("Gym"));
        clickBox(checkCell(tableOf(&view), 1));
        QCOMPARE(title->text(), QStringLiteral("Gym"));
        QVERIFY(!list.at(1).bIsChecked);
        clickCell(tableOf(&view), 1, 3);
        QVERIFY(title->text().startsWith(QStringLiteral("Lunch")));
        QVERIFY(title->text().endsWith(QChar(0x2026)));
        // The content label may hold line breaks put in to wrap the text. simplified() folds each
        // run of white space into one space, so the check covers the words and not where the lines
        // end.
        QCOMPARE(content->text().simplified(), QStringLiteral("Lunch with Bo at noon"));
        QVERIFY(!list.at(1).bIsChecked);
        // Start and End take the larger share once rows are in.
        QVERIFY(tableOf(&view)->columnWidth(4) > tableOf(&view)->columnWidth(2));
    }

    void calendarTitleElision_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("elided");
        // A text that fits the 60 px stays whole.
        QTest::newRow("59 px") << 59 << false;
        // The limit is inclusive: 60 px still fits and 61 px is the first width to be cut. An
        // off-by-one in the comparison fails one of these two rows.
        QTest::newRow("60 px") << 60 << false;
        QTest::newRow("61 px") << 61 << true;
        QTest::newRow("200 px") << 200 << true;
    }

    void calendarTitleElision()
    {
        QFETCH(int, width);
        QFETCH(bool, elided);
        QList<CALENDAR> list{calendarEvent(QString())};
        CallendarView view(1, &list);
        auto* title = view.findChild<QLabel*>(QStringLiteral("label_2"));
        // The text is made to measure in the label's own font, so the viewer has to exist first.
        // The record is then changed through the list, which works because the rows are not loaded
        // until openView.
        list[0].strTitle = textOfWidth(title->font(), width);
        if (list[0].strTitle.isEmpty())
            QSKIP("no text of that width in this font");
        openView(&view);
        QCOMPARE(title->text() != list[0].strTitle, elided);
        QVERIFY(QFontMetrics(title->font()).horizontalAdvance(title->text()) <= qMax(width, 60));
        if (elided)
            QVERIFY(title->text().endsWith(QChar(0x2026)));
    }

    void changeStrLines()
    {
        // The 392 px limit below holds for widths measured in this font and size. If ChangeStr
        // measures with another font, this one has to change with it.
        const QFontMetrics metrics(QFont(QStringLiteral("Segoe UI"), 9));
        QString text;
        // At 1000 px or more, two lines of a little over 392 px cannot hold the text, so at least
        // three lines come out and the loop below has full lines to check.
        while (metrics.horizontalAdvance(text) < 1000)
            text += QStringLiteral("Meet at the north gate ");
        const QString wrapped = ChangeStr(text);
        // Wrapping may only insert line breaks. Taking them out must give back the input exactly,
        // including the spaces next to a break.
        QCOMPARE(QString(wrapped).remove(QLatin1Char('\n')), text);
        const QStringList lines = wrapped.split(QLatin1Char('\n'));
        QVERIFY(lines.size() >= 3);
        // A break comes right after the character that takes the line past 392 px, not before it.
        // With 390 px used, a 5 px character still joins the line, which ends at 395 px; without
        // that character it is within the limit. The last line is left out here because it ends
        // with the text.
        for (int i = 0; i < lines.size() - 1; ++i) {
            QVERIFY(metrics.horizontalAdvance(lines.at(i)) > 392);
            QVERIFY(metrics.horizontalAdvance(lines.at(i).chopped(1)) <= 392);
        }
        QVERIFY(metrics.horizontalAdvance(lines.last()) <= 392);
        QCOMPARE(ChangeStr(QString()), QString());
    }

    void calendarTips()
    {
        // Measured in the tooltip's font, since the length has to be enough for a tip that wraps,
        // whatever the cell itself shows.
        const QFontMetrics tipMetrics(QToolTip::font());
        QString longText = kMarkup;
        while (tipMetrics.horizontalAdvance(longText) < 1000)
            longText += QStringLiteral(" far away street");
        QList<CALENDAR> list{calendarEvent(QStringLiteral("Short")), calendarEvent(QStringLiteral("Two")),
                             calendarEvent(QStringLiteral("Three"))};
        list[0].strEndDate = longText;
        CallendarView view(1, &list);
        // Qt moves a tip that would leave the screen, which would spoil the position check. A
        // pointer 480 px into the view would put the tip at 480 - 490 = -10; with the view moved
        // 250 px to the right it lands at about 240.
        view.move(250, 0);
        openView(&view, QSize(608, 496));
        KVStyleTableWidget* table = tableOf(&view);
        // The help event goes straight to the viewer, which is the widget that decides on the tip
        // here. The cell rectangle is in viewport coordinates, so it is mapped to the table first,
        // then to the screen and back into the viewer. The screen point is returned because the
        // tip positions are checked against it.
        const auto tipAt = [&](int row, int column) {
            const QRect cell = table->visualRect(table->model()->index(row, column));
            const QPoint inTable = table->viewport()->mapTo(table, cell.center());
            const QPoint global = table->mapToGlobal(inTable);
            QHelpEvent help(QEvent::ToolTip, view.mapFromGlobal(global), global);
            QApplication::sendEvent(&view, &help);
            return global;
        };
        // End, right half of the table: wrapped, 492 px left of the pointer.
        const QPoint right = tipAt(0, 5);
        // Makes sure the point really lies in the right half. With other column widths it might
        // not, and the position expected below would then be the wrong one.
        QVERIFY(table->mapFromGlobal(right).x() >= table->width() / 2);
        QWidget* tip = tipLabel();
        QVERIFY(tip);
        QCOMPARE(shownTip(QToolTip::text()), ChangeStr(longText));
        // With the pointer at screen x 800 the tip should start at 800 - 492 + 2 = 310, and 306 to
        // 314 is accepted. The 2 px is the small gap between the requested point and the popup,
        // and it appears in the left-half check as well.
        QVERIFY(qAbs(tip->x() - (right.x() - 492 + 2)) <= 4);
        // Title, left half: at the pointer.
        QToolTip::hideText();
        const QPoint left = tipAt(1, 2);
        QVERIFY(table->mapFromGlobal(left).x() < table->width() / 2);
        QCOMPARE(shownTip(QToolTip::text()), QStringLiteral("Two"));
        QVERIFY(qAbs(tipLabel()->x() - (left.x() + 2)) <= 4);
        // Below the last row: none.
        QToolTip::hideText();
        // Hiding a tooltip can take effect with a short delay, so this waits for the popup to go.
        // Without the wait, the old tip could be taken for one shown below the rows.
        QTRY_VERIFY(!tipLabel());
        // There is no cell here to ask for its rectangle, so the point is taken from the table: a
        // quarter of the way across and close to the bottom, past the three rows.
        const QPoint below = table->mapToGlobal(QPoint(table->width() / 4, table->viewport()->height() - 5));
        QHelpEvent help(QEvent::ToolTip, view.mapFromGlobal(below), below);
        QApplication::sendEvent(&view, &help);
        QVERIFY(!tipLabel());
    }

    // The calendar's columns share the width there is: no sideways scroll
    // bar in the viewer's own size, no unused room in a wider one.
    void calendarColumnsFollowTheRoom_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("viewer size") << QSize(608, 496);
        QTest::newRow("wider") << QSize(900, 496);
    }
    void calendarColumnsFollowTheRoom()
    {
        QFETCH(QSize, size);
        QList<CALENDAR> events{calendarEvent(QStringLiteral("Dentist appointment"), QStringLiteral("12 Harbour Rd")),
                               calendarEvent(QStringLiteral("Team lunch"))};
        CallendarView view(1, &events);
        openView(&view, size);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        KVStyleTableWidget* table = tableOf(&view);
        int total = 0;
        // Hidden columns take no room, so they stay out of the sum. The visible ones must add up
        // to the viewport width to the pixel, which means the remainder of the division has to go
        // to some column.
        for (int column = 0; column < table->columnCount(); ++column) {
            if (!table->isColumnHidden(column))
                total += table->columnWidth(column);
        }
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(total, table->viewport()->width());
        // Start and End keep their larger share.
        QVERIFY(table->columnWidth(4) > table->columnWidth(2));
    }

    // Title and Location keep their share of the room however the viewer
    // came to its size: opened at it, or first shown narrow and widened.
    void calendarColumnsKeepTheirShares_data()
    {
        QTest::addColumn<QSize>("first");
        QTest::newRow("opened at the viewer size") << QSize(608, 496);
        // 250 px is less than the 420 px of the four designed text columns together, so the
        // columns are squeezed first. Shares worked out from the squeezed widths, not from the
        // designed ones, would come out wrong after widening.
        QTest::newRow("shown narrow, then widened") << QSize(250, 496);
    }
    void calendarColumnsKeepTheirShares()
    {
        QFETCH(QSize, first);
        QList<CALENDAR> events{calendarEvent(QStringLiteral("Dentist appointment"), QStringLiteral("12 Harbour Rd")),
                               calendarEvent(QStringLiteral("Team lunch"))};
        CallendarView view(1, &events);
        openView(&view, first);
        // For the row already opened at this size the call changes nothing. For the narrow one it
        // triggers the new layout, which the event pass after it lets finish.
        view.resize(608, 496);
        QCoreApplication::processEvents();
        KVStyleTableWidget* table = tableOf(&view);
        // The box column is taken off first, as the shares apply to what is left. With 546 px
        // left, Title and Location get 546 * 80 / 420 = 104 px each. The checks allow 2 px for
        // rounding.
        const int room = table->viewport()->width() - table->columnWidth(0);
        // Designed 80, 80, 130 and 130.
        const int title = room * 80 / 420;
        for (int column : {2, 3}) {
            QVERIFY2(qAbs(table->columnWidth(column) - title) <= 2,
                     qPrintable(QStringLiteral("column %1 is %2 px, its share %3").arg(column).arg(table->columnWidth(column)).arg(title)));
        }
        QVERIFY(qAbs(table->columnWidth(4) - table->columnWidth(5)) <= 2);
    }

    void calendarEmpty()
    {
        // With no first event to show, the detail labels must stay blank, and loading must cope
        // with a list that has no element to read.
        QList<CALENDAR> list;
        CallendarView view(1, &list);
        openView(&view);
        QCOMPARE(tableOf(&view)->rowCount(), 0);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("label_2"))->text(), QString());
        QCOMPARE(view.findChild<KVLabel*>(QStringLiteral("label_4"))->text(), QString());
        // Without rows the text columns share the room evenly.
        QVERIFY(qAbs(tableOf(&view)->columnWidth(4) - tableOf(&view)->columnWidth(2)) <= 1);
    }

    // ---- contacts

    void contactCells_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QStringList>("phones");
        QTest::addColumn<QString>("companyText");
        QTest::addColumn<QString>("companyTip");
        QTest::addColumn<QString>("phoneText");
        QTest::newRow("no company, no phone") << QString() << QStringList() << "Unknown" << QString() << QString();
        // Only the first number reaches the cell, with its outer spaces dropped and the inner
        // double space and tab each reduced to one space. The other two do not appear there.
        QTest::newRow("three phones, first simplified")
            << "Acme" << QStringList{" +1  555\t0100 ", "+1 555 0101", "+1 555 0102"} << "Acme" << "Acme"
            << "+1 555 0100";
        QTest::newRow("non-ASCII company") << QStringLiteral("Zürich 東京") << QStringList{"12"}
                                           << QStringLiteral("Zürich 東京") << QStringLiteral("Zürich 東京")
                                           << "12";
        // The two empty cell texts are not compared: the test takes a separate branch for this
        // company, as the text is cut to fit the columns and its exact end depends on the font.
        QTest::newRow("markup") << kMarkup << QStringList{kMarkup} << QString() << kMarkup << QString();
    }

    void contactCells()
    {
        QFETCH(QString, company);
        QFETCH(QStringList, phones);
        QFETCH(QString, companyText);
        QFETCH(QString, companyTip);
        QFETCH(QString, phoneText);
        QList<CONTACT_INFO> list;
        CONTACT_INFO contact;
        contact.strName = QStringLiteral("Bo");
        contact.strText1 = company;
        contact.obLPhoneNumber = phones;
        list << contact;
        ContactView view(1, &list);
        openView(&view);
        KVStyleTableWidget* table = tableOf(&view);
        if (company != kMarkup) {
            QCOMPARE(table->item(0, 4)->text(), companyText);
            QCOMPARE(table->item(0, 5)->text(), phoneText);
        } else {
            // Elided, but literal.
            QVERIFY(table->item(0, 4)->text().startsWith(QStringLiteral("<b>")));
            QCOMPARE(shownTip(table->item(0, 5)->toolTip()), kMarkup);
        }
        QCOMPARE(shownTip(table->item(0, 4)->toolTip()), companyTip);
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("Bo"));
    }

    void contactNameElision()
    {
        // The same face, pixel size and weight have to be used here as the viewer uses to measure
        // names. Otherwise the 80 px and 81 px texts would no longer sit on either side of the
        // limit.
        QFont font(QStringLiteral("Segoe UI"));
        font.setPixelSize(14);
        font.setWeight(QFont::Bold);
        QList<CONTACT_INFO> list;
        for (int width : {80, 81}) {
            CONTACT_INFO contact;
            contact.strName = textOfWidth(font, width);
            if (contact.strName.isEmpty())
                QSKIP("no text of that width in this font");
            list << contact;
        }
        ContactView view(1, &list);
        openView(&view);
        QCOMPARE(tableOf(&view)->item(0, 3)->text(), list.at(0).strName);
        QVERIFY(tableOf(&view)->item(1, 3)->text().endsWith(QChar(0x2026)));
        QCOMPARE(shownTip(tableOf(&view)->item(1, 3)->toolTip()), list.at(1).strName);
    }

    void contactBoxesFollowTheCategory()
    {
        QList<CONTACT_INFO> list;
        // Enough contacts that row 70 is not among those filled at the start. It gets its cells
        // only when scrolled to, after the header box has been cleared.
        for (int i = 0; i < 120; ++i) {
            CONTACT_INFO contact;
            contact.strName = QStringLiteral("Contact %1").arg(i);
            list << contact;
        }
        ContactView view(1, &list);
        openView(&view);
        KVStyleTableWidget* table = tableOf(&view);
        QCOMPARE(view.HeaderBox()->checkState(), Qt::Checked);
        QCOMPARE(checkCell(table, 0)->checkState(), Qt::Checked);
        // Created after the load, so it counts just the signals caused by the clicks that follow.
        QSignalSpy spy(&view, &ContactView::checkCheckSignal);
        // A row click changes that box only.
        clickBox(checkCell(table, 3));
        QCOMPARE(checkCell(table, 3)->checkState(), Qt::Unchecked);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(view.HeaderBox()->checkState(), Qt::Checked);
        // The header box reports none; rows filled later follow it.
        QTest::mouseClick(view.HeaderBox()->findChild<KVStyleCheckBoxSubImageWidget*>(), Qt::LeftButton,
                          Qt::NoModifier, QPoint(6, 6));
        QCOMPARE(spy.count(), 1);
        // The argument follows Qt's check states: 0 for none, while the cache tests expect 1 for
        // some and 2 for all.
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
        scrollToRow(table, 70);
        QCOMPARE(checkCell(table, 70)->checkState(), Qt::Unchecked);
        // Calls the slot by name, as the surrounding page would do through a signal; the check
        // also fails if no such slot exists. The boxes follow, but the signal count stays at 1, so
        // a change coming from the page is not reported back to it.
        QVERIFY(QMetaObject::invokeMethod(&view, "receiveLeftCheckBoxState", Q_ARG(bool, true)));
        QCOMPARE(checkCell(table, 3)->checkState(), Qt::Checked);
        QCOMPARE(spy.count(), 1);
    }

    // ---- Safari history and bookmarks

    void historyRows()
    {
        QList<STSafariHistoryData> list;
        STSafariHistoryData page;
        page.nID = 7;
        page.strUrl = QStringLiteral("https://example.org/<a>");
        list << page;
        SafariHistory view(0, &list);
        openView(&view);
        KVStyleTableWidget* table = tableOf(&view);
        QCOMPARE(table->item(0, 2)->text(), QString());
        QCOMPARE(table->item(0, 3)->text(), page.strUrl);
        QCOMPARE(table->item(0, 3)->foreground().color(), QColor(120, 120, 120));
        // Column 2 starting at position 0 shows that the columns before it take up no room in this
        // viewer.
        QCOMPARE(table->columnViewportPosition(2), 0);
        QVERIFY(!view.HeaderBox()->isVisible());
        QVERIFY(QMetaObject::invokeMethod(&view, "receiveLeftCheckBoxState", Q_ARG(bool, false)));
        QVERIFY(!list.at(0).bIsChecked);
    }

    void bookmarksReadOnly_data()
    {
        QTest::addColumn<int>("eraseType");
        QTest::newRow("deleted files") << 0;
        QTest::newRow("private data") << 1;
    }

    void bookmarksReadOnly()
    {
        QFETCH(int, eraseType);
        QList<BOOKMARK> list;
        // One more than the 51 rows filled at the start, so the last bookmark has to be scrolled
        // to before it gets its cells. Rows 0 and 1 share a title and row 1 has no address, to
        // show that neither duplicates nor blanks are dropped.
        for (int i = 0; i < 52; ++i) {
            BOOKMARK bookmark;
            bookmark.strTitle = i < 2 ? QStringLiteral("Same") : QStringLiteral("Page %1").arg(i);
            bookmark.strUrl = i == 1 ? QString() : QStringLiteral("https://example.org/%1").arg(i);
            list << bookmark;
        }
        BookMarkView view(eraseType, &list);
        openView(&view);
        KVStyleTableWidget* table = tableOf(&view);
        QVERIFY(table->isColumnHidden(0));
        QVERIFY(!view.HeaderBox()->isVisible());
        QCOMPARE(table->columnViewportPosition(2), 0);
        QCOMPARE(view.FilledCount(), 51);
        QCOMPARE(table->item(0, 1)->text(), table->item(1, 1)->text());
        QCOMPARE(table->item(1, 3)->text(), QString());
        QSignalSpy spy(&view, &BookMarkView::checkCheckSignal);
        // The slot exists and accepts the call, but the bookmarks ignore it: each flag stays set
        // and nothing is signalled. The Safari history, by contrast, ends with its flag cleared
        // after the same call.
        QVERIFY(QMetaObject::invokeMethod(&view, "receiveLeftCheckBoxState", Q_ARG(bool, false)));
        for (const BOOKMARK& bookmark : list)
            QVERIFY(bookmark.bIsChecked);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(view.HeaderBox()->checkState(), Qt::Unchecked);
        scrollToRow(table, 51);
        QCOMPARE(view.FilledCount(), 52);
    }

    // ---- cookies

    void cookieRows()
    {
        QList<STSafariCookieData> list;
        STSafariCookieData cookie;
        cookie.strDomain = QStringLiteral("ab");
        cookie.strPath = QStringLiteral("/x");
        cookie.strName = QStringLiteral("cd");
        list << cookie;
        // The same object is changed and added again. The list holds copies, so row 0 keeps its
        // short name and its size of zero.
        cookie.strName = kMarkup;
        cookie.nSize = 512;
        list << cookie;
        SafariCookie view(1, &list);
        KVStyleTableWidget* table = tableOf(&view);
        // Read before any rows are loaded. The same column is 150 px wide at the end of the test,
        // so loading rows is what widens it.
        QCOMPARE(table->columnWidth(2), 100);
        openView(&view);
        QVERIFY(table->isColumnHidden(0));
        QVERIFY(!view.HeaderBox()->isVisible());
        QCOMPARE(table->columnViewportPosition(1), 0);
        // The cell joins domain, path and name with nothing between them: "ab", "/x" and "cd" give
        // "ab/xcd".
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("ab/xcd"));
        QCOMPARE(shownTip(table->item(0, 1)->toolTip()), QStringLiteral("ab/xcd"));
        QCOMPARE(table->item(0, 4)->text(), QStringLiteral("0 B"));
        QCOMPARE(table->item(1, 4)->text(), QStringLiteral("512 B"));
        QCOMPARE(shownTip(table->item(1, 1)->toolTip()), QStringLiteral("ab/x") + kMarkup);
        QCOMPARE(table->columnWidth(2), 150);
    }

    void cookiesClearedByThePage()
    {
        QList<STSafariCookieData> list;
        for (int i = 0; i < 300; ++i) {
            STSafariCookieData cookie;
            // With the same id on all 300 cookies, a viewer that looked records up by id would
            // clear one and miss the rest. Ticks have to go by position in the list.
            cookie.nID = 0;  // ids play no part
            list << cookie;
        }
        SafariCookie view(1, &list);
        openView(&view);
        QSignalSpy spy(&view, &SafariCookie::checkCheckSignal);
        QVERIFY(QMetaObject::invokeMethod(&view, "receiveLeftCheckBoxState", Q_ARG(bool, false)));
        // The flags change in the list at once, also for cookies whose rows have no cells yet. Row
        // 80 then takes its unticked state from the list when scrolling fills it.
        for (const STSafariCookieData& cookie : list)
            QVERIFY(!cookie.bIsChecked);
        scrollToRow(tableOf(&view), 80);
        QCOMPARE(checkCell(tableOf(&view), 80)->checkState(), Qt::Unchecked);
        QCOMPARE(spy.count(), 0);
    }

    // ---- cache

    void cacheGroups()
    {
        QList<STSafariCacheSession> list;
        // Each group takes a header row followed by one row per item, so 2, 0 and 3 items give
        // headers at rows 0, 3 and 4, and 3 + 5 = 8 rows in all. The empty group in the middle
        // puts two headers next to each other.
        for (int items : {2, 0, 3}) {
            STSafariCacheSession group;
            group.strTitle = QStringLiteral("site%1.example").arg(list.size());
            group.nSize = 100 * items;
            for (int k = 0; k < items; ++k)
                group.obLCacheData << STCacheData{10 + k, QStringLiteral("file%1.js").arg(k)};
            list << group;
        }
        SafariCache view(1, &list);
        openView(&view);
        KVStyleTableWidget* table = tableOf(&view);
        QCOMPARE(table->rowCount(), 8);
        // Groups start folded: headers are visible, item rows are hidden. A tick box exists on
        // header rows only, so checkCell gives null for an item row.
        for (int row = 0; row < 8; ++row) {
            const bool header = row == 0 || row == 3 || row == 4;
            QCOMPARE(table->isRowHidden(row), !header);
            QCOMPARE(bool(checkCell(table, row)), header);
        }
        QCOMPARE(table->item(3, 3)->text(), QStringLiteral("0"));
        QCOMPARE(table->item(4, 4)->text(), QStringLiteral("300 B"));

        // First click fills and shows, second hides, third shows without refilling.
        clickCell(table, 4, 2);
        // Column 1 of a header row holds the open flag as text, "1" for open and "0" for folded.
        QCOMPARE(table->item(4, 1)->text(), QStringLiteral("1"));
        QCOMPARE(table->item(6, 2)->text(), QStringLiteral("file1.js"));
        QCOMPARE(table->item(6, 4)->text(), QStringLiteral("11 B"));
        // Kept so that the same item object can be recognised after folding and opening again. A
        // refill with new items would give another pointer.
        QTableWidgetItem* filled = table->item(6, 2);
        for (int row = 5; row <= 7; ++row)
            QVERIFY(!table->isRowHidden(row));
        clickCell(table, 4, 3);
        QCOMPARE(table->item(4, 1)->text(), QStringLiteral("0"));
        for (int row = 5; row <= 7; ++row)
            QVERIFY(table->isRowHidden(row));
        clickCell(table, 4, 4);
        QVERIFY(!table->isRowHidden(7));
        QCOMPARE(table->item(6, 2), filled);
        // An item row's click changes nothing; an empty group only flips its flag.
        clickCell(table, 6, 2);
        QCOMPARE(table->item(4, 1)->text(), QStringLiteral("1"));
        clickCell(table, 3, 2);
        QCOMPARE(table->item(3, 1)->text(), QStringLiteral("1"));
        // Row 1 belongs to the first group. Opening the empty group at row 3 must not unfold a
        // neighbour's items.
        QVERIFY(table->isRowHidden(1));
        // Ticks are per group.
        QSignalSpy spy(&view, &SafariCache::checkCheckSignal);
        // Row 3 is the header of the group at index 1, so the tick has to be translated from table
        // row to group. Using the row number as the index would run past the three groups.
        clickBox(checkCell(table, 3));
        QVERIFY(!list.at(1).bIsChecked);
        QVERIFY(list.at(0).bIsChecked && list.at(2).bIsChecked);
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
    }

    void cacheTriStateOverUnfilledGroups()
    {
        QList<STSafariCacheSession> list;
        // With one item per group, group g has its header at row 2g and its item at row 2g + 1, so
        // 60 groups make 120 rows.
        for (int i = 0; i < 60; ++i) {
            STSafariCacheSession group;
            group.obLCacheData << STCacheData{1, QStringLiteral("a")};
            list << group;
        }
        SafariCache view(1, &list);
        openView(&view);
        KVStyleTableWidget* table = tableOf(&view);
        // The count is in groups, not table rows. Groups 0 to 50 are filled, which reach to row
        // 101, so row 102 is the first header without cells.
        QCOMPARE(view.FilledCount(), 51);
        QVERIFY(!table->item(102, 1));
        // Item rows of groups not filled yet are folded all the same.
        QVERIFY(table->isRowHidden(103));
        QSignalSpy spy(&view, &SafariCache::checkCheckSignal);
        // Row 10 is the header of group 5. Unticking it leaves some groups ticked, reported as 1;
        // ticking it again brings back 2, although nine groups have no cells yet.
        clickBox(checkCell(table, 10));
        clickBox(checkCell(table, 10));
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
        QCOMPARE(spy.at(1).at(0).toInt(), 2);
        // Group 55 is not filled yet, so its flag exists in the list alone. The clear from the
        // page has to leave all 60 flags off whatever they were before.
        list[55].bIsChecked = false;  // as the loader might give it
        QVERIFY(QMetaObject::invokeMethod(&view, "receiveLeftCheckBoxState", Q_ARG(bool, false)));
        for (const STSafariCacheSession& group : list)
            QVERIFY(!group.bIsChecked);
        // Reaching the bottom fills the remaining nine groups. Group 55 then shows its header
        // unticked at row 110, and its item at row 111 stays folded, so filling a header does not
        // open the group.
        table->scrollToBottom();
        QCoreApplication::processEvents();
        QCOMPARE(view.FilledCount(), 60);
        QCOMPARE(checkCell(table, 110)->checkState(), Qt::Unchecked);
        QVERIFY(table->isRowHidden(111));
    }

    void cacheEmpty()
    {
        QList<STSafariCacheSession> list;
        SafariCache view(1, &list);
        openView(&view);
        QCOMPARE(tableOf(&view)->rowCount(), 0);
        // With no groups the header box still shows ticked; an empty list does not count as "none
        // ticked".
        QCOMPARE(view.HeaderBox()->checkState(), Qt::Checked);
    }

    // ---- pictures of every viewer (TIDRA_SCREENSHOTS)

    void screenshots()
    {
        // Nothing is compared in this test. The records are varied for the pictures: a missing
        // name, non-Latin text, each known call type but one, and a few unticked rows.
        QList<CALL_LOG_SESSION> calls;
        const QStringList names{QStringLiteral("Anna Berg"), QString(), QStringLiteral("王小明"), QStringLiteral("Dr. Olu")};
        for (int i = 0; i < 14; ++i) {
            CALL_LOG_SESSION call;
            call.nID = i;
            call.strContactName = names.at(i % names.size());
            call.strNumber = QStringLiteral("+1 415 555 %1").arg(1200 + i * 7);
            call.strDate = QStringLiteral("12/%1/2026 0%2:15:00").arg(17 - i / 3).arg(i % 10);
            // Multiplication and remainder bind before the addition, so the seconds run from 10 to
            // 10 + 39 = 49 and keep two digits without padding.
            call.strDuration = QStringLiteral("0:%1:%2").arg(i % 7).arg(10 + i * 3 % 50);
            call.nCallType = QList<int>{0, 1, 65, 17, 64}.at(i % 5);
            call.bIsChecked = i % 4 != 2;
            calls << call;
        }
        CallLogView callView(1, &calls);
        openView(&callView, QSize(667, 492));
        shoot(&callView, QStringLiteral("viewer_call_history"));

        QList<CALENDAR> events{calendarEvent(QStringLiteral("Dentist appointment"), QStringLiteral("12 Harbour Rd")),
                               calendarEvent(QStringLiteral("Team lunch"), QStringLiteral("Café Nord")),
                               calendarEvent(QStringLiteral("Flight to Oslo"), QStringLiteral("Terminal 2"))};
        CallendarView calendar(1, &events);
        openView(&calendar, QSize(608, 496));
        shoot(&calendar, QStringLiteral("viewer_calendar"));

        QList<CONTACT_INFO> contacts;
        const QStringList companies{QStringLiteral("Acme Ltd"), QString(), QStringLiteral("Zürich Versicherung")};
        for (int i = 0; i < 9; ++i) {
            CONTACT_INFO contact;
            // The shared name list has an empty entry for the call history. It is replaced here so
            // that each contact in the picture has a name.
            contact.strName = names.at(i % names.size()).isEmpty() ? QStringLiteral("Kim") : names.at(i % names.size());
            contact.strText1 = companies.at(i % 3);
            contact.obLPhoneNumber << QStringLiteral("+44 20 7946 %1").arg(100 + i);
            contacts << contact;
        }
        ContactView contactView(1, &contacts);
        openView(&contactView, QSize(688, 527));
        shoot(&contactView, QStringLiteral("viewer_contacts"));

        QList<STSafariHistoryData> history;
        QList<BOOKMARK> bookmarks;
        QList<STSafariCookieData> cookies;
        for (int i = 0; i < 10; ++i) {
            STSafariHistoryData page;
            page.nID = i;
            page.strTitle = QStringLiteral("News page %1").arg(i);
            page.strUrl = QStringLiteral("https://news.example.com/story/%1").arg(4000 + i);
            history << page;
            bookmarks << BOOKMARK{page.strTitle, page.strUrl, true, true};
            STSafariCookieData cookie;
            cookie.strDomain = QStringLiteral(".example.com");
            cookie.strPath = QStringLiteral("/");
            cookie.strName = QStringLiteral("session%1").arg(i);
            // The remainder keeps the day to one digit after the fixed zero: index 8 gives 09 and
            // index 9 starts again at 01.
            cookie.strCreateDate = QStringLiteral("2026-12-0%1 10:00:00").arg(1 + i % 9);
            cookie.strExpireDate = QStringLiteral("2027-12-0%1 10:00:00").arg(1 + i % 9);
            cookie.nSize = 64 * i;
            cookies << cookie;
        }
        SafariHistory historyView(1, &history);
        openView(&historyView, QSize(620, 504));
        shoot(&historyView, QStringLiteral("viewer_safari_history"));
        BookMarkView bookmarkView(0, &bookmarks);
        openView(&bookmarkView, QSize(707, 504));
        shoot(&bookmarkView, QStringLiteral("viewer_bookmarks"));
        SafariCookie cookieView(1, &cookies);
        openView(&cookieView, QSize(680, 549));
        shoot(&cookieView, QStringLiteral("viewer_safari_cookies"));

        QList<STSafariCacheSession> cache;
        for (int items : {2, 0, 3, 1}) {
            STSafariCacheSession group;
            group.strTitle = QStringLiteral("cdn%1.example.net").arg(cache.size());
            group.nSize = 2048 * (items + 1);
            for (int k = 0; k < items; ++k)
                group.obLCacheData << STCacheData{1024 + k, QStringLiteral("bundle%1.js").arg(k)};
            cache << group;
        }
        SafariCache cacheView(1, &cache);
        openView(&cacheView, QSize(655, 494));
        clickCell(tableOf(&cacheView), 3, 2);
        shoot(&cacheView, QStringLiteral("viewer_safari_cache"));
    }
};

// The test class is declared in this source file, so the moc output has to be included below it.
// Without that include the class's meta-object code would be missing at link time.
TIDRA_TEST_MAIN(TestRecordViewers)
#include "tst_recordviewers.moc"
