/*
 * Runs message boxes without a user and checks what they show, where they appear and what they
 * return. Most tests queue an answer first and then call exec(), which takes the answer from the
 * queue instead of waiting for input. The queue is shared by the tests, so it is cleared before
 * each one and must be empty again after it. Button flags are single bits that add up, and a
 * result of 0 means that no button was clicked. The last tests cover a second dialog with two
 * labels and an OK button.
 */
#include "KVCustomNOButton.h"
#include "KVDrawLabel.h"
#include "KVMessageBox.h"
#include "KVStyleMsgBox2Label.h"
#include "KVStyleWidgetTitle.h"
#include "KitTestTools.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "TestEnvironment.h"
#include "UrlCatcher.h"

#include <QDir>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace KitTest;

namespace {
// The position in this table is the bit number of the flag: index 0 is flag 1, index 1 is flag 2,
// index 2 is flag 4 and index 3 is flag 8. Reordering the names would make buttonOf() look up the
// wrong button.
const char* const kButtonNames[] = {"pushButton_yes", "pushButton_no", "pushButton_ok", "pushButton_cancel"};

// Takes exactly one flag. For 4, the match comes at i = 2 and the child named pushButton_ok is
// returned; 0 or a sum such as 3 matches no bit and gives nullptr.
KVCustomNOButton* buttonOf(KVMessageBox& box, int flag)
{
    for (int i = 0; i < 4; ++i) {
        if (flag == 1 << i)
            return box.findChild<KVCustomNOButton*>(QLatin1String(kButtonNames[i]));
    }
    return nullptr;
}

// The flags of the shown buttons, in their left-to-right order.
QList<int> shownButtonsInOrder(KVMessageBox& box)
{
    QList<QPair<int, int>> shown;
    for (int i = 0; i < 4; ++i) {
        KVCustomNOButton* button = buttonOf(box, 1 << i);
        // isVisible() is true only once the box itself is shown, so the caller must call show()
        // first. mapTo() gives the x position within the box even if the buttons sit in a nested
        // container.
        if (button->isVisible())
            shown.append({button->mapTo(&box, QPoint()).x(), 1 << i});
    }
    // Pairs compare by their first member, so this sorts by x position; the flag decides only when
    // two positions are equal.
    std::sort(shown.begin(), shown.end());
    QList<int> flags;
    for (const auto& entry : shown)
        flags << entry.second;
    return flags;
}

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useTestImages(); }
    void init() { ModalGate::clearAnswers(); }
    // An answer still queued here means the test opened fewer boxes than it scripted answers for.
    void cleanup() { QCOMPARE(ModalGate::pendingAnswers(), 0); }

    void showsTheButtonsItsFlagsAskFor_data()
    {
        // The flags are 1 for yes, 2 for no, 4 for OK and 8 for cancel, so 12 asks for OK and
        // cancel.
        QTest::addColumn<int>("flags");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("none") << 0 << QList<int>();
        QTest::newRow("yes") << 1 << QList<int>({1});
        QTest::newRow("no") << 2 << QList<int>({2});
        QTest::newRow("yes and no") << 3 << QList<int>({1, 2});
        QTest::newRow("ok") << 4 << QList<int>({4});
        QTest::newRow("cancel") << 8 << QList<int>({8});
        QTest::newRow("ok and cancel") << 12 << QList<int>({4, 8});
        // OK stands between yes and no on screen, so the row order differs from the order of the
        // bits. This is why the helper sorts by measured position instead of listing the flags as
        // it finds them.
        QTest::newRow("all, in row order") << 15 << QList<int>({1, 4, 2, 8});
    }

    void showsTheButtonsItsFlagsAskFor()
    {
        QFETCH(int, flags);
        QFETCH(QList<int>, expected);
        KVMessageBox box(QStringLiteral("Question?"), QStringLiteral("Title"), flags, nullptr);
        box.show();
        QCOMPARE(shownButtonsInOrder(box), expected);
    }

    void defaultTitleAndCaptions()
    {
        QWidget page;
        // The empty title makes the box fall back to its default one, and 15 asks for all four
        // buttons so that each default caption can be read.
        KVMessageBox box(QStringLiteral("Done"), QString(), 15, &page);
        QCOMPARE(box.findChild<KVStyleWidgetTitle*>(QStringLiteral("widget"))->text(),
                 QStringLiteral("Kelvaro tidradesk_tovi"));
        QCOMPARE(buttonOf(box, 1)->text(), QStringLiteral("Yes"));
        QCOMPARE(buttonOf(box, 2)->text(), QStringLiteral("NO"));
        QCOMPARE(buttonOf(box, 4)->text(), QStringLiteral("OK"));
        QCOMPARE(buttonOf(box, 8)->text(), QStringLiteral("Cancel"));
        // The captions are passed in the order of the flag bits: yes, no, OK, cancel.
        box.setButtonText(QStringLiteral("Continue"), QStringLiteral("Stop"), QStringLiteral("Fine"),
                          QStringLiteral("Back"));
        QCOMPARE(buttonOf(box, 1)->text(), QStringLiteral("Continue"));
        QCOMPARE(buttonOf(box, 2)->text(), QStringLiteral("Stop"));
        QCOMPARE(buttonOf(box, 4)->text(), QStringLiteral("Fine"));
        QCOMPARE(buttonOf(box, 8)->text(), QStringLiteral("Back"));
        QCOMPARE(buttonOf(box, 4)->size(), QSize(90, 30));
    }

    void returnsTheClickedButton_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("expected");
        QTest::newRow("yes of yes/no") << 3 << 1 << 1;
        QTest::newRow("no of yes/no") << 3 << 2 << 2;
        QTest::newRow("ok alone") << 4 << 4 << 4;
        QTest::newRow("cancel of ok/cancel") << 12 << 8 << 8;
        // Answer 0 stands for closing the box by its title bar, which gives result 0 whether or
        // not the box has buttons.
        QTest::newRow("title bar close with buttons") << 12 << 0 << 0;
        QTest::newRow("title bar close without buttons") << 0 << 0 << 0;
    }

    void returnsTheClickedButton()
    {
        QFETCH(int, flags);
        QFETCH(int, answer);
        QFETCH(int, expected);
        QWidget page;
        KVMessageBox box(QStringLiteral("Sure?"), QStringLiteral("Warning"), flags, &page);
        // A box that has not run yet reports 0, the same value as one closed without a click.
        QCOMPARE(box.GetClickedBtn(), 0);
        SeenMessageBox seen;
        // The answer has to be queued before exec(). The call does not know the box yet, so seen
        // is filled while the box runs and may be read only after exec() returns.
        answerMessageBox(answer, &seen);
        QCOMPARE(box.exec(), expected);
        QCOMPARE(box.GetClickedBtn(), expected);
        QVERIFY(!box.isVisible());
        QCOMPARE(seen.text, QStringLiteral("Sure?"));
        QCOMPARE(seen.title, QStringLiteral("Warning"));
        // The buttons seen during the run add up to the same number that was passed in, for
        // example 12 for OK and cancel.
        QCOMPARE(seen.buttons, flags);
    }

    void aResultCodeAloneClicksThatButton_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("expected");
        QTest::newRow("ok") << 12 << 4 << 4;
        QTest::newRow("cancel") << 12 << 8 << 8;
        // 12 has no bit 1, so code 1 finds no button to click and the box reports 0.
        QTest::newRow("a button the box lacks") << 12 << 1 << 0;
        // 16 lies beyond the four button bits, the highest of which is 8.
        QTest::newRow("no button code") << 3 << 16 << 0;
        QTest::newRow("closed") << 3 << 0 << 0;
    }

    void aResultCodeAloneClicksThatButton()
    {
        QFETCH(int, flags);
        QFETCH(int, code);
        QFETCH(int, expected);
        KVMessageBox box(QStringLiteral("Sure?"), QString(), flags, nullptr);
        // Only a number is queued here, with no script that presses a button, yet the box must
        // still record the matching button as clicked.
        ModalGate::enqueueResult(code);
        box.exec();
        QCOMPARE(box.GetClickedBtn(), expected);
    }

    void runsThroughTheGateWhenCalledThere()
    {
        KVMessageBox box(QStringLiteral("Leave?"), QStringLiteral("Exit"), 12, nullptr);
        ModalGate::enqueueResult(4);
        // Goes to the gate directly instead of through box.exec(). The click must be recorded just
        // the same, and the run must be the last entry in the gate's history.
        ModalGate::exec(&box);
        QCOMPARE(box.GetClickedBtn(), 4);
        QCOMPARE(ModalGate::history().last(), QStringLiteral("KVMessageBox: KVMessageBox"));
    }

    // "(Error code: N)" stays on one line wherever the lines of the text break.
    void errorCodeStaysOnOneLine_data()
    {
        // Each row adds one more "ab ", three characters, so the point where the lines break moves
        // in small steps through the sentence and would at some row fall near or inside the
        // bracketed code.
        QTest::addColumn<int>("words");
        for (int words = 0; words < 24; ++words)
            QTest::newRow(qPrintable(QString::number(words))) << words;
    }
    void errorCodeStaysOnOneLine()
    {
        QFETCH(int, words);
        KVMessageBox box(QStringLiteral("Data erasing failed. ") + QStringLiteral("ab ").repeated(words)
                             + QStringLiteral("Please restart the program and try it again. (Error code: -40)"),
                         QString(), 4);
        box.show();
        // Delivers the waiting layout requests of all objects, so that the label has its final
        // width before it is measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        auto* label = box.findChild<QLabel*>(QStringLiteral("label"));
        // QLabel does not tell where its lines break. The test therefore lays out the same text in
        // a document of its own, with the label's font, no margin and the label's inner width.
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        document.setTextWidth(label->contentsRect().width());
        QVERIFY(document.size().height() > 0); // lays the text out
        const QString plain = document.toPlainText();
        const int start = plain.indexOf(QStringLiteral("(Error"));
        const int end = plain.lastIndexOf(QLatin1Char(')'));
        QVERIFY(start > 0 && end > start);
        // The layout counts positions from the start of its block, while start and end count from
        // the start of the document. Hence block.position() is subtracted from both.
        const QTextBlock block = document.findBlock(start);
        QTextLayout* layout = block.layout();
        // With a single line the comparison below would hold whatever the box did, so the text
        // must really wrap.
        QVERIFY2(layout->lineCount() > 1, qPrintable(QString::number(label->contentsRect().width())));
        QCOMPARE(layout->lineForTextPosition(start - block.position()).lineNumber(),
                 layout->lineForTextPosition(end - block.position()).lineNumber());
    }

    void changeTextReplacesTheBody()
    {
        KVMessageBox box(QString(), QStringLiteral("Failed"), 4, nullptr);
        box.changeText(QStringLiteral("Fill failed!(Error code: 7)"));
        SeenMessageBox seen;
        answerMessageBox(4, &seen);
        box.exec();
        QCOMPARE(seen.text, QStringLiteral("Fill failed!(Error code: 7)"));
    }

    void iconNamesWithOrWithoutSlashShowTheSameImage()
    {
        const QColor mark(10, 20, 30), warning(200, 100, 0);
        KVMessageBox box(QStringLiteral("x"), QString(), 4, nullptr);
        auto* icon = box.findChild<KVDrawLabel*>(QStringLiteral("label_img"));
        QCOMPARE(icon->size(), QSize(38, 38));
        QCOMPARE(colourAt(icon), mark);
        box.setIcon(QStringLiteral("tip_warning.png"));
        QCOMPARE(colourAt(icon), warning);
        // Switches back to the other image first. Without this the icon would already have the
        // warning colour, and a call with the slash that did nothing would pass.
        box.setIcon(QStringLiteral("tip_mark.png"));
        box.setIcon(QStringLiteral("/tip_warning.png"));
        QCOMPARE(colourAt(icon), warning);
    }

    void staysOnScreen_data()
    {
        QTest::addColumn<QRect>("parent");
        QTest::addColumn<QString>("where");
        // The last two parents end at x = 800 and y = 600, so these rows suit a desktop of that
        // size.
        QTest::newRow("centred over its parent") << QRect(150, 150, 500, 300) << "centre";
        QTest::newRow("would start left of and above the desktop") << QRect(0, 0, 100, 100) << "top left";
        QTest::newRow("would pass the right edge") << QRect(600, 0, 200, 600) << "right";
        QTest::newRow("would pass the bottom edge") << QRect(0, 500, 800, 100) << "bottom";
    }

    void staysOnScreen()
    {
        QFETCH(QRect, parent);
        QFETCH(QString, where);
        const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
        // Without a frame the given rectangle is the whole window, so no title bar of the system
        // shifts the parent.
        QWidget page(nullptr, Qt::FramelessWindowHint);
        page.setGeometry(parent);
        page.show();
        KVMessageBox box(QStringLiteral("Are you sure you want to exit the program?"), QString(), 12, &page);
        // Starts the box somewhere else, so that reaching the expected position takes a move by
        // the box itself.
        box.move(300, 300);
        box.show();
        // The offset turns negative when the box is larger than the page, which pushes the centred
        // position off the desktop in the corner row.
        const QPoint centre = page.mapToGlobal(QPoint((page.width() - box.width()) / 2,
                                                     (page.height() - box.height()) / 2));
        QPoint expected = centre;
        // Near an edge only the coordinate that would leave the desktop changes; the corner row
        // changes both. The box keeps 10 pixels from the left, top and right edges and 40 from the
        // bottom: with a desktop height of 600 and a box height of 200, y becomes 360.
        if (where == QLatin1String("top left"))
            expected = QPoint(10, 10);
        else if (where == QLatin1String("right"))
            expected.setX(desktop.width() - box.width() - 10);
        else if (where == QLatin1String("bottom"))
            expected.setY(desktop.height() - box.height() - 40);
        // Polls for up to ten seconds, since the box need not be in its place as soon as show()
        // returns.
        QTRY_COMPARE_WITH_TIMEOUT(box.pos(), expected, 10000);
        QVERIFY(QRect(QPoint(0, 0), desktop).contains(box.geometry()));
    }

    void draggingTheTitleBarMovesTheBoxByTheMousesTravel()
    {
        KVMessageBox box(QStringLiteral("x"), QString(), 4, nullptr);
        box.move(100, 100);
        box.show();
        auto* title = box.findChild<KVStyleWidgetTitle*>(QStringLiteral("widget"));
        // With the box at (100, 100) the title bar starts at (105, 105), so the grab point lies at
        // (155, 115) on the screen and the target at (275, 160).
        QCOMPARE(title->mapTo(&box, QPoint()), QPoint(5, 5));
        const QPoint grab(50, 10);
        const QPoint start = title->mapToGlobal(grab);
        mouse(title, QEvent::MouseButtonPress, Qt::LeftButton, grab, Qt::LeftButton);
        const QPoint to = start + QPoint(120, 45);
        // A move event names no button of its own and lists the held one separately. It carries
        // the global position too, which stays valid while the box moves under the mouse.
        QMouseEvent move(QEvent::MouseMove, title->mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(title, &move);
        QCOMPARE(box.pos(), QPoint(220, 145));
        // The title bar has moved along with the mouse, so the same global point maps to (50, 10)
        // in it again.
        mouse(title, QEvent::MouseButtonRelease, Qt::LeftButton, title->mapFromGlobal(to));
    }

    void twoLabelBoxShowsItsFooterOnlyWhenSet()
    {
        KVStyleMsgBox2Label dialog;
        auto* foot = dialog.findChild<QLabel*>(QStringLiteral("labelFoot"));
        // The dialog is not shown in this test, so isVisible() would be false for every child.
        // isHidden() tells whether the label itself was hidden.
        QVERIFY(foot->isHidden());
        QString title = QStringLiteral("Notice");
        QString body = QStringLiteral("Please unlock your device and trust the connection, then click OK.");
        dialog.SetTitle(title);
        dialog.SetLabelTitle(body);
        QVERIFY(foot->isHidden());
        QString footer = QStringLiteral("(Note: reconnect your device.)");
        dialog.SetLabelFootText(footer);
        QVERIFY(!foot->isHidden());
        QCOMPARE(foot->text(), footer);
        QCOMPARE(dialog.findChild<KVStyleWidgetTitle*>(QStringLiteral("widget_title"))->text(), title);
    }

    void twoLabelBoxOpensLinksAndStaysOpen()
    {
        // Has to exist before the link is activated in order to record the address.
        UrlCatcher catcher;
        KVStyleMsgBox2Label dialog;
        QString body = QStringLiteral("See <a href=\"https://example.com/help\">help</a>");
        dialog.SetLabelTitle(body);
        dialog.show();
        auto* top = dialog.findChild<QLabel*>(QStringLiteral("labelTop"));
        // Emits the label's signal by name, so the test does not depend on where the link is
        // drawn.
        QMetaObject::invokeMethod(top, "linkActivated", Q_ARG(QString, QStringLiteral("https://example.com/help")));
        QCOMPARE(catcher.urls, QList<QUrl>({QUrl(QStringLiteral("https://example.com/help"))}));
        QVERIFY(dialog.isVisible());
    }

    void twoLabelBoxClosesWithOk()
    {
        KVStyleMsgBox2Label dialog;
        // The script runs while the dialog is open: it clicks OK and then answers 0 if the click
        // closed the dialog or 1 if it is still visible.
        ModalGate::enqueue([](QWidget* d) {
            d->findChild<QPushButton*>(QStringLiteral("pushButton_OK"))->click();
            return QVariant(d->isVisible() ? 1 : 0);
        });
        QCOMPARE(dialog.exec(), 0);
    }
};

TIDRA_TEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
