// The note viewer: titles, the pane of parts, the list's batches and ticks,
// the rule while the scan is still loading, and the flags of the store's
// note list.

#include "CGlobalData.h"
#include "KVMessageListShowWidget.h"
#include "KVStyleTableWidget.h"
#include "MyMessageControl.h"
#include "Note.h"
#include "RecordViewerTools.h"
#include "ScanIsOverFlag.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace RecordViewerTools;

namespace {
// Text that a label in its default auto format would render as bold plus an image. Seeing it back
// character for character shows that it was treated as plain text. It holds no double blanks, so
// the simplified() in paneParts leaves it unchanged.
const QString kMarkup = QStringLiteral("<b>Bold</b><img src=\"file:///tmp/x.png\">");

// Parts of note bodies; freed with the fixture.
class Parts
{
public:
    STNoteRecord* text(const QString& text) { return add(0, text); }
    STNoteRecord* picture(const QString& path) { return add(1, path); }
    ~Parts() { qDeleteAll(m_parts); }

private:
    // Type 0 is a text part and type 1 a picture, whose strText holds the file path. A note's
    // obLRecord gets bare pointers while m_parts owns the parts, so tests declare Parts before the
    // list and the view, which then go first.
    STNoteRecord* add(int type, const QString& text)
    {
        auto* part = new STNoteRecord;
        part->nType = type;
        part->strText = text;
        m_parts << part;
        return part;
    }
    QList<STNoteRecord*> m_parts;
};

// The body is derived from the title and the date is fixed; paneParts() expects that same date in
// label_4. bIsChecked is left at its default, which the tick tests take to be checked.
STNoteSession note(quint64 id, const QString& title, bool deleted = false)
{
    STNoteSession note;
    note.nID = id;
    note.strTitle = title;
    note.strContent = QStringLiteral("Body of %1").arg(title);
    note.strModifyDate = QStringLiteral("03/14/2026 09:26:53");
    note.bIsDeleted = deleted;
    return note;
}

// Ids start at 500 and titles at 0, so row 2 holds id 502 and "Note 2", and a row number cannot
// pass for an id.
QList<STNoteSession> notes(int count)
{
    QList<STNoteSession> list;
    for (int i = 0; i < count; ++i)
        list << note(500 + i, QStringLiteral("Note %1").arg(i));
    return list;
}

// The view works on the caller's list through the pointer, so the list must outlive it. It is
// sized and shown before LoadStartData(), and pending events are run so that tests find the layout
// settled. An eraseType of 0 gives the read-only view without tick boxes.
std::unique_ptr<Note> open(QList<STNoteSession>* list, int eraseType = 1)
{
    std::unique_ptr<Note> view(new Note(eraseType, list));
    view->resize(654, 492);
    view->show();
    view->LoadStartData();
    QCoreApplication::processEvents();
    return view;
}

// Looked up by object name, so renaming the table in the view means changing this string too.
KVStyleTableWidget* tableOf(QWidget* view)
{
    return view->findChild<KVStyleTableWidget*>(QStringLiteral("roughTWdg"));
}

QString paneTitle(QWidget* view)
{
    return view->findChild<QLabel*>(QStringLiteral("label_2"))->text();
}

// The parts now in the pane, in order: texts, or "picture WxH".
QStringList paneParts(QWidget* view)
{
    QStringList parts;
    QLayout* layout = view->findChild<QWidget*>(QStringLiteral("scrollAreaWidgetContents"))->layout();
    for (int i = 0; i < layout->count(); ++i) {
        // A layout item such as a spacer has no widget, and the cast then gives nullptr, so it is
        // skipped and not counted as a part.
        auto* part = qobject_cast<MyMessageControl*>(layout->itemAt(i)->widget());
        if (!part)
            continue;
        auto* label = part->findChild<QLabel*>(QStringLiteral("label"));
        // The picture is tested first, since a label without one returns a null pixmap here. Text
        // is compared with its white space collapsed, so blanks and line breaks inside a part are
        // not checked.
        if (!label->pixmap(Qt::ReturnByValue).isNull())
            parts << QStringLiteral("picture %1x%2").arg(label->pixmap(Qt::ReturnByValue).width()).arg(label->pixmap(Qt::ReturnByValue).height());
        else
            parts << label->text().simplified();
    }
    return parts;
}
} // namespace

// Each test builds its notes on the stack, opens a viewer on them, drives it with real mouse
// clicks and reads the result from child labels, the signal spy and the list itself. List cells
// sit in column 2 and tick boxes in column 0.
class TestNoteViewer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useBuiltInImages(); }
    // The flag is global and scanNotOver() clears it, so it is set again before each test;
    // otherwise the tests after that one would find their ticks ignored.
    void init() { ScanIsOverFlag = true; }

    void displayTitles_data()
    {
        // "row" is the title in the list and "paneAtStart" the pane's title before a click. They
        // differ just for deleted notes without a word: "NULL" in the list, "Unknown" in the pane.
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("paneAtStart");
        QTest::newRow("kept, unchanged") << "  Two words\nthree " << false << "  Two words\nthree " << "  Two words\nthree ";
        QTest::newRow("kept, empty stays empty") << QString() << false << QString() << QString();
        // A deleted note shows the first word of its title: leading blanks are skipped and the
        // next blank or line feed ends it, so "   Shopping list\nmilk" becomes "Shopping".
        QTest::newRow("deleted: first word") << "   Shopping list\nmilk" << true << "Shopping" << "Shopping";
        QTest::newRow("deleted: line feed first") << "Groceries\nmilk" << true << "Groceries" << "Groceries";
        QTest::newRow("deleted, empty") << QString() << true << "NULL" << "Unknown";
        QTest::newRow("deleted, blanks only") << " \n  " << true << "NULL" << "Unknown";
    }

    void displayTitles()
    {
        QFETCH(QString, title);
        QFETCH(bool, deleted);
        QFETCH(QString, row);
        QFETCH(QString, paneAtStart);
        // The second note gives the test another row to click before it returns to row 0.
        QList<STNoteSession> list{note(1, title, deleted), note(2, QStringLiteral("Other"))};
        auto view = open(&list);
        auto* cell = qobject_cast<KVMessageListShowWidget*>(tableOf(view.get())->cellWidget(0, 2));
        QVERIFY(cell);
        QCOMPARE(cell->findChild<QLabel*>(QStringLiteral("label_name"))->text(), row);
        QCOMPARE(paneTitle(view.get()), paneAtStart);
        // After a click the pane takes the row's placeholder.
        clickCell(tableOf(view.get()), 1, 2);
        // Going away and back makes the click set the title, not the load. For a deleted note
        // without words the pane now turns from "Unknown" to "NULL"; the other cases keep their
        // title.
        clickCell(tableOf(view.get()), 0, 2);
        QCOMPARE(paneTitle(view.get()), row);
    }

    void paneParts()
    {
        QTemporaryDir dir;
        QImage big(400, 300, QImage::Format_RGB32);
        big.fill(Qt::red);
        QVERIFY(big.save(dir.filePath(QStringLiteral("big.png"))));
        QImage small(40, 40, QImage::Format_RGB32);
        small.fill(Qt::blue);
        QVERIFY(small.save(dir.filePath(QStringLiteral("small.png"))));
        Parts parts;
        QList<STNoteSession> list{note(1, QStringLiteral("With parts")), note(2, QStringLiteral("Second"))};
        // Seven records give five parts: the blank text and the empty one are dropped, and the
        // missing file still gets a picture.
        list[0].obLRecord << parts.text(QStringLiteral("First line")) << parts.text(QStringLiteral("   \n "))
                          << parts.picture(dir.filePath(QStringLiteral("big.png"))) << parts.text(QString())
                          << parts.text(kMarkup) << parts.picture(dir.filePath(QStringLiteral("small.png")))
                          << parts.picture(dir.filePath(QStringLiteral("missing.png")));
        list[1].obLRecord << parts.text(QStringLiteral("Only text"));
        auto view = open(&list);
        // The 400x300 picture is fitted into 90x90 with its proportions kept: 300 * 90 / 400 =
        // 67.5, cut to 67. The 40x40 one is not enlarged, and the missing one takes a full 90x90.
        // The leading :: is needed because this test method hides the helper of the same name.
        QCOMPARE(::paneParts(view.get()),
                 QStringList({"First line", "picture 90x67", kMarkup, "picture 40x40", "picture 90x90"}));
        QCOMPARE(view->findChild<QLabel*>(QStringLiteral("label_4"))->text(), QStringLiteral("03/14/2026 09:26:53"));
        clickCell(tableOf(view.get()), 1, 2);
        // The parts of the first note must be gone, not just followed by the new one.
        QCOMPARE(::paneParts(view.get()), QStringList({"Only text"}));
    }

    // A long note shows its first parts at once and the rest, in order, as
    // the pane is scrolled towards its end; a short one holds all of its.
    void longNoteFillsThePaneAsItScrolls()
    {
        Parts parts;
        QList<STNoteSession> list = notes(2);
        QStringList all;
        // The blank part after part 60 is left out of the expected list, so the pane has to skip
        // it without losing or repeating a neighbour.
        for (int i = 0; i < 130; ++i) {
            all << QStringLiteral("Part %1").arg(i);
            list[0].obLRecord << parts.text(all.last());
            if (i == 60)
                list[0].obLRecord << parts.text(QStringLiteral("  "));
        }
        auto view = open(&list);
        // Delivers work the view has posted to itself, such as layout requests, before the first
        // batch is counted.
        QApplication::sendPostedEvents();
        const QStringList first = ::paneParts(view.get());
        QVERIFY(first.size() >= 10 && first.size() < all.size());
        QCOMPARE(first, all.mid(0, first.size()));
        QScrollBar* bar = view->findChild<QScrollArea*>(QStringLiteral("table_Detail"))->verticalScrollBar();
        // The limit of 20 rounds makes a pane that stops growing fail at the comparison below
        // instead of looping forever.
        for (int round = 0; round < 20 && ::paneParts(view.get()).size() < all.size(); ++round) {
            // The maximum is read anew each round, because it grows with every batch and setting
            // an unchanged value would not scroll.
            bar->setValue(bar->maximum());
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
        QCOMPARE(::paneParts(view.get()), all);

        // Another note starts again from its first part, at the top.
        list[1].obLRecord << parts.text(QStringLiteral("Short"));
        // The part was added after the viewer opened, so this also shows that a note's parts are
        // read at the click.
        clickCell(tableOf(view.get()), 1, 2);
        QCOMPARE(::paneParts(view.get()), QStringList{"Short"});
        clickCell(tableOf(view.get()), 0, 2);
        // A click must give the same first batch as the initial load, without the parts that
        // scrolling had added.
        QCOMPARE(::paneParts(view.get()), first);
        QCOMPARE(bar->value(), 0);
    }

    void firstClickOnFirstRowRebuildsThePane()
    {
        Parts parts;
        QList<STNoteSession> list = notes(3);
        list[0].obLRecord << parts.text(QStringLiteral("Body"));
        auto view = open(&list);
        QWidget* before = view->findChild<MyMessageControl*>();
        QVERIFY(before);
        // QPointer turns null when its widget is deleted, which tells a rebuilt pane from one that
        // kept its widgets.
        QPointer<QWidget> first(before);
        clickCell(tableOf(view.get()), 0, 2);
        // Widgets released with deleteLater() live until this event is delivered, and processing
        // events does not reliably do that here, so it is sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QPointer<QWidget> second(view->findChild<MyMessageControl*>());
        clickCell(tableOf(view.get()), 0, 2);
        QVERIFY(second);
    }

    void longTitleElided()
    {
        QList<STNoteSession> list{note(1, QString(60, QLatin1Char('W')))};
        auto view = open(&list);
        // U+2026 is the ellipsis. The 200 pixel limit is measured in Avenir at 12 points, so the
        // check depends on that font.
        QVERIFY(paneTitle(view.get()).endsWith(QChar(0x2026)));
        QVERIFY(QFontMetrics(QFont(QStringLiteral("Avenir"), 12)).horizontalAdvance(paneTitle(view.get())) <= 200);
    }

    void rowsFilledInView()
    {
        QList<STNoteSession> list = notes(120);
        auto view = open(&list);
        KVStyleTableWidget* table = tableOf(view.get());
        QVERIFY(table->horizontalHeader()->isHidden());
        // The first fill covers rows 0 to 50, so row 51 is the first without a cell.
        QCOMPARE(view->FilledCount(), 51);
        QVERIFY(!table->cellWidget(51, 2));
        // Rows come in as they come into view, wherever that is.
        scrollToRow(table, 80);
        QVERIFY(table->cellWidget(80, 2));
        // Row 100 lies outside the view centred on row 80; rows that were jumped over stay
        // unfilled.
        QVERIFY(!table->cellWidget(100, 2));
        table->scrollToBottom();
        QVERIFY(table->cellWidget(119, 2));
    }

    void ticksReachTheStore()
    {
        QList<STNoteSession>& store = CGlobalData::GetInstance()->m_obLNoteInfo;
        store = notes(120);
        auto view = open(&store);
        KVStyleTableWidget* table = tableOf(view.get());
        QSignalSpy spy(view.get(), &Note::checkCheckSignal);
        clickBox(checkCell(table, 4));
        // Notes start checked, so the first click unticks. The signal carries a Qt::CheckState
        // value: 1 (partial) with 119 of 120 ticked, 2 once all are, with the rows not yet filled
        // counted too.
        QVERIFY(!CGlobalData::GetInstance()->m_obLNoteInfo.at(4).bIsChecked);
        QCOMPARE(spy.last().at(0).toInt(), 1);
        clickBox(checkCell(table, 4));
        QVERIFY(CGlobalData::GetInstance()->m_obLNoteInfo.at(4).bIsChecked);
        QCOMPARE(spy.last().at(0).toInt(), 2);
        // The page's command: every note, no signal.
        QVERIFY(QMetaObject::invokeMethod(view.get(), "receiveLeftCheckBoxState", Q_ARG(bool, false)));
        QCOMPARE(spy.count(), 2);
        for (const STNoteSession& note : CGlobalData::GetInstance()->m_obLNoteInfo)
            QVERIFY(!note.bIsChecked);
        QCOMPARE(checkCell(table, 4)->checkState(), Qt::Unchecked);
        // The viewer points at the global list, so it goes before the list is emptied; clearing
        // keeps these notes out of later tests.
        view.reset();
        store.clear();
    }

    void scanNotOver()
    {
        ScanIsOverFlag = false;
        QList<STNoteSession> list = notes(3);
        auto view = open(&list);
        KVStyleTableWidget* table = tableOf(view.get());
        QSignalSpy spy(view.get(), &Note::checkCheckSignal);
        // With the scan still running the click is refused as a whole: the box, the record and the
        // signal all stay as they were, while choosing a note to read still works.
        clickBox(checkCell(table, 1));
        QCOMPARE(checkCell(table, 1)->checkState(), Qt::Checked);
        QVERIFY(list.at(1).bIsChecked);
        QCOMPARE(spy.count(), 0);
        clickCell(table, 2, 2);
        QCOMPARE(paneTitle(view.get()), QStringLiteral("Note 2"));
        // The page's command still acts.
        QVERIFY(QMetaObject::invokeMethod(view.get(), "receiveLeftCheckBoxState", Q_ARG(bool, false)));
        QVERIFY(!list.at(1).bIsChecked);
    }

    void readOnly()
    {
        QList<STNoteSession> list = notes(3);
        auto view = open(&list, 0);
        // An eraseType of 0 hides the tick column, and a click on the title still opens the note.
        QVERIFY(tableOf(view.get())->isColumnHidden(0));
        clickCell(tableOf(view.get()), 2, 2);
        QCOMPARE(paneTitle(view.get()), QStringLiteral("Note 2"));
    }

    void markupIsPlain()
    {
        QList<STNoteSession> list{note(1, kMarkup)};
        list[0].strModifyDate = kMarkup;
        auto view = open(&list);
        for (const char* name : {"label_2", "label_4"}) {
            auto* label = view->findChild<QLabel*>(QLatin1String(name));
            // The format is checked because the default, Qt::AutoText, would render markup found
            // in a title or date.
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        auto* cell = qobject_cast<KVMessageListShowWidget*>(tableOf(view.get())->cellWidget(0, 2));
        for (QLabel* label : cell->findChildren<QLabel*>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void emptyAndNull()
    {
        QList<STNoteSession> list;
        auto view = open(&list);
        QCOMPARE(tableOf(view.get())->rowCount(), 0);
        QCOMPARE(paneTitle(view.get()), QString());
        // A null list is accepted and gives an empty table, here even without the viewer being
        // shown.
        Note none(1, nullptr);
        none.LoadStartData();
        QCOMPARE(tableOf(&none)->rowCount(), 0);
    }

    void screenshot()
    {
        QTemporaryDir dir;
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(QColor(120, 170, 220));
        picture.save(dir.filePath(QStringLiteral("photo.png")));
        Parts parts;
        QList<STNoteSession> list;
        const QStringList titles{QStringLiteral("Packing list"), QStringLiteral("Recipe: lemon cake"),
                                 QStringLiteral("会议记录"), QStringLiteral("Ideas")};
        // The four titles repeat, so note 5 takes title 5 % 4 = 1, the lemon cake. Note 3 is a
        // deleted one.
        for (int i = 0; i < 8; ++i)
            list << note(i, titles.at(i % titles.size()), i == 3);
        list[0].obLRecord << parts.text(QStringLiteral("Passport, charger, two shirts and the blue jacket."))
                          << parts.picture(dir.filePath(QStringLiteral("photo.png")))
                          << parts.text(QStringLiteral("Check the train times on Friday."));
        auto view = open(&list);
        // This can fail without a screenshot folder set, since shoot() checks for clipped text
        // before it looks for one.
        shoot(view.get(), QStringLiteral("viewer_notes"));
    }
};

TIDRA_TEST_MAIN(TestNoteViewer)
#include "tst_noteviewer.moc"
