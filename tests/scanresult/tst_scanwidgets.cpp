// The category check box, the scanning placeholder and the analysis page.

#include "AfterTimer.h"
#include "AppStartup.h"
#include "CSkin.h"
#include "CStrangeCheckbox.h"
#include "Delays.h"
#include "KVCustomCheckBox.h"
#include "KVProgressBarGif.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "PageIndexes.h"
#include "ScanAnalyzeView.h"
#include "ScanningData.h"
#include "TestEnvironment.h"

#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// The object name is the only link to the inner box. The lookup searches the whole child tree,
// gives null when nothing matches, and the returned box still belongs to its parent.
KVCustomCheckBox* innerBox(CStrangeCheckbox& box)
{
    return box.findChild<KVCustomCheckBox*>(QStringLiteral("checkBox"));
}

QLabel* iconLabel(CStrangeCheckbox& box)
{
    return box.findChild<QLabel*>(QStringLiteral("label"));
}

// The lookup goes through the progress bar first, because "label" is too common a name to search
// for from the page itself. Both finds must succeed, since their results are used unchecked.
QString percentText(QWidget* page)
{
    return page->findChild<KVProgressBarGif*>()->findChild<QLabel*>(QStringLiteral("label"))->text();
}
} // namespace

// Each test builds its own widget, so no state passes from one data row to the next except the
// skin and the queue of message box answers. Enum values travel through the data tables as int and
// are cast back in the test.
class TestScanWidgets : public QObject
{
    Q_OBJECT

private slots:
    // The skin has to be set before any widget is built: several tests compose expected image
    // paths from gSkin and compare them with what the widgets loaded or wrote in their style
    // sheets.
    void initTestCase() { AppStartup::ConfigureSkin(); }
    // A test that failed midway may leave an answer behind. Clearing here keeps it from being
    // given to a message box of the next test.
    void init() { ModalGate::clearAnswers(); }
    // An answer still pending means that an expected message box never opened, so a test need not
    // check that for itself.
    void cleanup() { QCOMPARE(ModalGate::pendingAnswers(), 0); }

    // States are the Qt::CheckState values: 0 unchecked, 1 partial, 2 checked. Three buttons times
    // six cases give 18 rows.
    void pressOnIcon_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("stateAfter");
        QTest::addColumn<int>("emitted"); // -1 nothing, else the clicked flag
        const struct
        {
            const char* name;
            int button;
        } buttons[] = {{"left", Qt::LeftButton}, {"right", Qt::RightButton}, {"middle", Qt::MiddleButton}};
        for (const auto& b : buttons) {
            // QByteArray gives the + that joins the button name and the case into one row name,
            // such as "left, partial"; two plain C strings cannot be added.
            const QByteArray n(b.name);
            QTest::newRow(n + ", unchecked") << 0 << b.button << true << 2 << 1;
            // A press on the icon turns partial into checked and never yields partial, unlike the
            // inner box's own three-state cycle tested further down.
            QTest::newRow(n + ", partial") << 1 << b.button << true << 2 << 1;
            // Checked goes to 0 and the signal carries false, hence 0 in the last column. It still
            // counts as an emission; only -1 stands for silence.
            QTest::newRow(n + ", checked") << 2 << b.button << true << 0 << 0;
            QTest::newRow(n + ", disabled unchecked") << 0 << b.button << false << 0 << -1;
            QTest::newRow(n + ", disabled partial") << 1 << b.button << false << 1 << -1;
            QTest::newRow(n + ", disabled checked") << 2 << b.button << false << 2 << -1;
        }
    }
    void pressOnIcon()
    {
        QFETCH(int, state);
        QFETCH(int, button);
        QFETCH(bool, enabled);
        QFETCH(int, stateAfter);
        QFETCH(int, emitted);
        CStrangeCheckbox box;
        box.setCheckState(Qt::CheckState(state));
        box.setEnabled(enabled);
        box.show();
        // The spy is attached after the state and the enabled flag are set, so it counts just what
        // the presses cause.
        QSignalSpy clicked(&box, &CStrangeCheckbox::clicked);
        // A press without a release is enough: the state has to change on the press itself, and
        // for the right and middle buttons as well as the left.
        QTest::mousePress(iconLabel(box), Qt::MouseButton(button), {}, QPoint(5, 5));
        // A disabled inner box passes its presses on as well.
        if (!enabled)
            QTest::mousePress(innerBox(box), Qt::MouseButton(button), {}, QPoint(4, 4));
        // In the disabled rows two presses have been sent by now, one to the icon and one to the
        // inner box, and neither may alter the state or emit clicked.
        QCOMPARE(int(box.checkState()), stateAfter);
        if (emitted < 0) {
            QCOMPARE(clicked.count(), 0);
        } else {
            QCOMPARE(clicked.count(), 1);
            QCOMPARE(clicked.at(0).at(0).toBool(), emitted == 1);
        }
        // The icon stays enabled whatever the box is.
        QVERIFY(iconLabel(box)->isEnabled());
    }

    void setCheckStateEmitsNothing()
    {
        CStrangeCheckbox box;
        QSignalSpy clicked(&box, &CStrangeCheckbox::clicked);
        // Neighbouring entries differ, so from the second call on each one is a real change of
        // state and not a repeat that could be silent for that reason alone.
        for (Qt::CheckState state : {Qt::Checked, Qt::PartiallyChecked, Qt::Unchecked, Qt::Checked})
            box.setCheckState(state);
        QCOMPARE(clicked.count(), 0);
    }

    // Only state 0 gives false. A partly ticked category still has something selected, so 1 and 2
    // both count as checked.
    void isCheckedCountsPartial_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("checked");
        QTest::newRow("unchecked") << 0 << false;
        QTest::newRow("partial") << 1 << true;
        QTest::newRow("checked") << 2 << true;
    }
    void isCheckedCountsPartial()
    {
        QFETCH(int, state);
        QFETCH(bool, checked);
        CStrangeCheckbox box;
        box.setCheckState(Qt::CheckState(state));
        QCOMPARE(box.IsChecked(), checked);
    }

    // The inner box's own clicks follow the three-state cycle once partial;
    // each is passed on with the new flag.
    void innerBoxCycle()
    {
        CStrangeCheckbox box;
        box.setEnabled(true);
        box.setCheckState(Qt::PartiallyChecked);
        box.show();
        QSignalSpy clicked(&box, &CStrangeCheckbox::clicked);
        // Starting from partial (1), the clicks lead to checked (2), unchecked (0) and partial
        // again (1). The flags sent along are true, false, true, because partial counts as ticked.
        const int expected[] = {2, 0, 1};
        for (int state : expected) {
            QTest::mouseClick(innerBox(box), Qt::LeftButton, {}, QPoint(6, 6));
            QCOMPARE(int(box.checkState()), state);
            QCOMPARE(clicked.last().at(0).toBool(), state != 0);
        }
        // One signal for each click: a change passed on twice would give the right states above
        // and still fail here.
        QCOMPARE(clicked.count(), 3);
    }

    void swappedCheckedImages()
    {
        CStrangeCheckbox box;
        const QString sheet = innerBox(box)->styleSheet();
        // The match is on literal text, so spaces and braces in the style sheet count too. The
        // file name follows GetImagePath() directly, with no separator added.
        QVERIFY(sheet.contains(QStringLiteral("indicator:checked {image: url(") + gSkin.GetImagePath()
                               + QStringLiteral("checkState5.png)")));
        // The pair is fixed here: image 5 for the checked box at rest, image 2 while the pointer
        // is over it. Exchanging them breaks both checks.
        QVERIFY(sheet.contains(QStringLiteral("indicator:checked:hover {image: url(") + gSkin.GetImagePath()
                               + QStringLiteral("checkState2.png)")));
        QVERIFY(!sheet.contains(QStringLiteral("border-image")));
        QCOMPARE(box.width(), 30);
    }

    // A step is a method name plus an optional digit, which becomes the second argument. The digit
    // works in opposite ways: 1 hides the text in Start but shows it in SetImage, as "start hiding
    // text" and "no data" show.
    void placeholderStates_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("textShown");
        QTest::addColumn<int>("movie"); // -1 none, else QMovie::MovieState
        QTest::newRow("built") << QStringList() << true << -1;
        // Stop must cope with a placeholder that has no movie yet, and must leave the text
        // visible.
        QTest::newRow("stop before start") << QStringList{"stop"} << true << -1;
        QTest::newRow("start hiding text") << QStringList{"start1"} << false << int(QMovie::Running);
        QTest::newRow("start keeping text") << QStringList{"start0"} << true << int(QMovie::Running);
        // Stop halts the movie but does not bring the text back; only a later SetImage with 1
        // does, as in the next row.
        QTest::newRow("start, stop") << QStringList{"start1", "stop"} << false << int(QMovie::NotRunning);
        QTest::newRow("no data") << QStringList{"start1", "stop", "image1"} << true << -1;
        QTest::newRow("still image without text") << QStringList{"start1", "image0"} << false << -1;
    }
    void placeholderStates()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, textShown);
        QFETCH(int, movie);
        ScanningData placeholder;
        // isVisible() is false for any child of a hidden parent, so without this call the rows
        // that expect the text would fail.
        placeholder.show();
        const QString gif = gSkin.GetImagePath() + QStringLiteral("erase_scanning_data.gif");
        const QString still = gSkin.GetImagePath() + QStringLiteral("erase_scanning_no_data.png");
        for (const QString& step : steps) {
            if (step.startsWith(QLatin1String("start")))
                placeholder.Start(gif, step.endsWith(QLatin1Char('1')) ? 1 : 0);
            else if (step == QLatin1String("stop"))
                placeholder.Stop();
            else
                placeholder.SetImage(still, step.endsWith(QLatin1Char('1')) ? 1 : 0);
        }
        QCOMPARE(placeholder.findChild<QWidget*>(QStringLiteral("widget"))->isVisible(), textShown);
        auto* image = placeholder.findChild<QLabel*>(QStringLiteral("labelImageMax"));
        // For -1, a run that included "stop" passes with or without a movie. The strict rows are
        // "built" and "still image without text"; in the latter SetImage has to detach a movie
        // that is still running.
        if (movie < 0) {
            QVERIFY(!image->movie() || steps.contains(QStringLiteral("stop")));
        } else {
            QVERIFY(image->movie());
            QCOMPARE(int(image->movie()->state()), movie);
        }
        // A pixmap that is not null shows that the still image was found under the skin's path and
        // loaded.
        if (!steps.isEmpty() && steps.last().startsWith(QLatin1String("image")))
            QVERIFY(!image->pixmap(Qt::ReturnByValue).isNull());
        // Title and description are the same in each row, even where the text is hidden: the steps
        // change visibility, never wording.
        QCOMPARE(placeholder.findChild<QLabel*>(QStringLiteral("labelTitle"))->text(), QStringLiteral("No data scanned"));
        QCOMPARE(placeholder.findChild<QLabel*>(QStringLiteral("labelDesc"))->text(),
                 QStringLiteral("No data scanned? Please confirm your device can be backed up via Itunes."));
    }

    // Values up to 99 are shown as they come, and anything above is cut to 99, so 100 and 250 both
    // read "99%". The page therefore never claims to be finished on the strength of this number.
    void analysisProgressHeldBelow100_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("42") << 42 << QStringLiteral("42%");
        QTest::newRow("100") << 100 << QStringLiteral("99%");
        QTest::newRow("250") << 250 << QStringLiteral("99%");
    }
    void analysisProgressHeldBelow100()
    {
        QFETCH(int, percent);
        QFETCH(QString, shown);
        ScanAnalyzeView page(eErasePrivateDataModel);
        // The slot is called by its name, and the call returns false if the name or the argument
        // type no longer matches. Page and caller share a thread, so the text is already updated
        // on return.
        QVERIFY(QMetaObject::invokeMethod(&page, "slotUpdateBackupProcess", Q_ARG(int, percent)));
        QCOMPARE(percentText(&page), shown);
    }

    // Only answer 1 stops the analysis. Closing the box (0) counts as a refusal, just like 2.
    void analysisStop_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stops");
        QTest::newRow("yes") << 1 << true;
        QTest::newRow("no") << 2 << false;
        QTest::newRow("closed") << 0 << false;
    }
    void analysisStop()
    {
        QFETCH(int, answer);
        QFETCH(bool, stops);
        ScanAnalyzeView page(eEraseDeletedDataModel);
        page.show();
        QSignalSpy switched(&page, &ScanAnalyzeView::SignalSwitchPage);
        auto* stop = page.findChild<QPushButton*>(QStringLiteral("pushButton_2"));
        auto* status = page.findChild<QLabel*>(QStringLiteral("labelInfo_2"));
        SeenMessageBox seen;
        // The answer has to be queued before the click, because the message box opens and is
        // answered inside click(); its text is compared straight afterwards.
        answerMessageBox(answer, &seen);
        stop->click();
        QCOMPARE(seen.text, QStringLiteral("If you stop analyzing, no data can be scanned. Are you sure you want to stop?"));
        QCOMPARE(seen.buttons, 3);
        QCOMPARE(stop->isVisible(), !stops);
        QCOMPARE(status->text(), stops ? QStringLiteral("Cancelling, please wait a moment ...")
                                       : QStringLiteral("Loading data, please wait..."));
        // Past the stop's wait before the return home.
        AfterTimer returnHome(Delays::scaled(Delays::ShortStop));
        // The wait is needed in the refusing rows too: a switch of page would come only after the
        // delay, so an immediate count of 0 would prove nothing.
        QVERIFY(returnHome.wait());
        QCOMPARE(switched.count(), stops ? 1 : 0);
        if (stops)
            QCOMPARE(switched.at(0).at(0).toInt(), ScanPages::Start);
        // Leaving the page brings Stop and the status line back.
        page.InitHideEventData();
        // The page itself was never hidden, so isVisible() reflects the button's own state after
        // the reset.
        QVERIFY(stop->isVisible());
        QCOMPARE(status->text(), QStringLiteral("Loading data, please wait..."));
    }

    // The stopped scan ended and the user scanned again before the stop's
    // return home: the new scan keeps its page.
    void analysisStopThenScanAgain()
    {
        ScanAnalyzeView page(eErasePrivateDataModel);
        page.show();
        QSignalSpy switched(&page, &ScanAnalyzeView::SignalSwitchPage);
        answerMessageBox(1);
        page.findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
        page.InitHideEventData();
        // Hide and show follow the confirmed stop at once, within its delay. The return home that
        // is then pending must not fire into the new scan, so the count stays 0 after the full
        // wait.
        page.InitShowEventData();
        AfterTimer returnHome(Delays::scaled(Delays::ShortStop));
        QVERIFY(returnHome.wait());
        QCOMPARE(switched.count(), 0);
    }

    // The fragments page has no footer; the other two models show both the note icon and the line.
    void analysisFooter_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("footer");
        QTest::newRow("fragments") << int(eEraseFragmentDataModel) << false;
        QTest::newRow("deleted files") << int(eEraseDeletedDataModel) << true;
        QTest::newRow("private data") << int(eErasePrivateDataModel) << true;
    }
    void analysisFooter()
    {
        QFETCH(int, index);
        QFETCH(bool, footer);
        // Braces are needed: with parentheses C++ would read this line as the declaration of a
        // function named page.
        ScanAnalyzeView page{ModelIndex(index)};
        page.show();
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("labelNotePng"))->isVisible(), footer);
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("labelFootLine"))->isVisible(), footer);
    }

    // The animation stands in the middle of the room between the progress
    // band and the foot, which keeps to the page's bottom at its own height.
    void analysisAnimationCentred_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("fragments") << int(eEraseFragmentDataModel);
        QTest::newRow("deleted files") << int(eEraseDeletedDataModel);
        QTest::newRow("private data") << int(eErasePrivateDataModel);
    }
    void analysisAnimationCentred()
    {
        QFETCH(int, index);
        ScanAnalyzeView page{ModelIndex(index)};
        page.resize(878, 620);
        page.show();
        // Geometry is read only after the window is exposed, when the layouts have placed the
        // children for the size set above.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The three widgets may have different parents, so each position is mapped to the page
        // before they are compared.
        const auto place = [&page](const char* name) {
            QWidget* widget = page.findChild<QWidget*>(QLatin1String(name));
            return QRect(widget->mapTo(&page, QPoint()), widget->size());
        };
        const QRect band = place("widget");
        const QRect picture = place("labelImageMax_2");
        const QRect foot = place("widget_4");
        // QRect::bottom() is top + height - 1, so on a page 620 high a foot that touches the lower
        // edge ends at 619.
        QCOMPARE(foot.bottom(), page.height() - 1);
        QVERIFY2(foot.height() <= 80, qPrintable(QString::number(foot.height())));
        // Both gaps are taken from a bottom() to the next top(), so the one-pixel offset of
        // bottom() cancels out. Gaps of 100 above and 120 below differ by 20 and pass; 100 and 130
        // would exceed the 24 allowed.
        const int above = picture.top() - band.bottom();
        const int below = foot.top() - picture.bottom();
        QVERIFY2(qAbs(above - below) <= 24, qPrintable(QStringLiteral("%1 px above, %2 below").arg(above).arg(below)));
    }
};

TIDRA_TEST_MAIN(TestScanWidgets)
#include "tst_scanwidgets.moc"
