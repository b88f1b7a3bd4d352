// The tip and password dialogs, the failure, finished, fill and progress
// pages, and the backup failure messages.

#include "AfterTimer.h"
#include "BackupFailureText.h"
#include "CDecodingCheckDig.h"
#include "CSkin.h"
#include "Delays.h"
#include "EraseAllDataFailureView.h"
#include "EraseAllDataFinishedView.h"
#include "EraseAllDataProcessView.h"
#include "EraseShell.h"
#include "EraseTipDialog.h"
#include "FillDataProcessView.h"
#include "KVProgressBarGif.h"
#include "KVStyleButton.h"
#include "KVStyleWidgetTitle.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "PageIndexes.h"
#include "TestEnvironment.h"
#include "UrlCatcher.h"

#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <cmath>

namespace {
// Searches all descendants, not just direct children, and gives null for an unknown name. Callers
// use the result unchecked. Where a nested widget has its own label of the same name, the search
// has to start at that widget, as panelText() does.
QLabel* label(QWidget* parent, const char* name)
{
    return parent->findChild<QLabel*>(QLatin1String(name));
}

// The text of the progress panel's percent label, or its minutes line.
QString panelText(QWidget* page, const char* panel, const char* part = "label")
{
    // A missing panel gives a readable text, so the comparison fails with a message instead of a
    // crash.
    auto* widget = page->findChild<KVProgressBarGif*>(QLatin1String(panel));
    return widget ? label(widget, part)->text() : QStringLiteral("no panel");
}

// The contrast ratio of two colours (relative luminance, as for web text).
double contrast(const QColor& a, const QColor& b)
{
    // Each channel, from 0 to 1, is made linear before the weighted sum; green weighs most and
    // blue least. The result runs from 0 for black to 1 for white.
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the larger luminance on top makes the order of the colours irrelevant. Equal colours
    // give 1, black and white (1 + 0.05) / (0 + 0.05) = 21.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QPushButton* button(QWidget* parent, const char* name)
{
    return parent->findChild<QPushButton*>(QLatin1String(name));
}
} // namespace

// The pages and dialogs are built directly, without a main window or a phone. Each test calls
// their slots, watches their signals through spies and reads the labels by object name. Answers to
// modal dialogs are queued before the call that opens them, and the addresses that links open are
// gathered in m_urls.
class TestErasePages : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ModalGate::clearAnswers();
        // The list of opened addresses belongs to the test object and lives through all tests, so
        // it is emptied for those that count its entries.
        m_urls.urls.clear();
    }
    void cleanup() { QCOMPARE(ModalGate::pendingAnswers(), 0); }

    // Six codes have a message of their own and every other row expects the iTunes text. The rows
    // -39, -37 and 1021 lie right beside listed codes, so a lookup by range instead of by exact
    // value would fail.
    void backupFailureText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("start");
        const QString itunes = QStringLiteral("There may be unknown error with your iTunes.");
        QTest::newRow("1022") << 1022 << QStringLiteral("Data erasing failed for unknown reason. Please restart the program");
        QTest::newRow("-40") << -40 << QStringLiteral("Your iDevice doesn't have enough storage");
        QTest::newRow("-38") << -38 << QStringLiteral("It failed to analyze your device.");
        QTest::newRow("-36") << -36 << QStringLiteral("Your PC doesn't have enough storage");
        QTest::newRow("-35") << -35 << QStringLiteral("Tidra Pro could not erase your device because it's locked");
        QTest::newRow("-19") << -19 << QStringLiteral("Please unlock your device and tap \"Trust\"");
        QTest::newRow("-10") << -10 << itunes;
        QTest::newRow("-39 between listed codes") << -39 << itunes;
        QTest::newRow("-37") << -37 << itunes;
        QTest::newRow("0") << 0 << itunes;
        QTest::newRow("5") << 5 << itunes;
        QTest::newRow("1021") << 1021 << itunes;
        QTest::newRow("-4000 in full") << -4000 << itunes;
    }
    void backupFailureText()
    {
        QFETCH(int, code);
        QFETCH(QString, start);
        const QString text = BackupFailureText(code);
        QVERIFY2(text.startsWith(start), qPrintable(text));
        // The ending carries the code itself, sign included, for listed and unlisted codes alike:
        // -40 ends in "(Error code: -40)".
        QVERIFY2(text.endsWith(QStringLiteral("(Error code: %1)").arg(code)), qPrintable(text));
    }

    void findMyiPhoneTip()
    {
        EraseTipDialog tip(eFindMyiPhoneTip);
        // isHidden() is asked because the tip is not shown yet: isVisible() would be false for
        // every child and could not tell the two buttons apart.
        QVERIFY(button(&tip, "pushButton_continue")->isHidden());
        QVERIFY(!button(&tip, "pushButton_tryAgain")->isHidden());
        QCOMPARE(label(&tip, "label_text")->text(),
                 QStringLiteral("Please disable \"Find My iPhone\" on your device before you continue."));
        QVERIFY(label(&tip, "label_link_howtoclose")->text().contains(QStringLiteral("plesae try")));
        QCOMPARE(tip.findChild<KVStyleWidgetTitle*>()->text(), QStringLiteral("Information"));

        // Each link opens its own page and leaves the tip open.
        ModalGate::enqueue([this](QWidget* dialog) -> QVariant {
            // Every link is activated with the same text "x", yet three different addresses are
            // expected below. The address thus has to follow from the label, not from the link
            // text passed along.
            for (const char* name : {"label_link_findmyiphone", "label_link_encrypt", "label_link_howtoclose"})
                QMetaObject::invokeMethod(label(dialog, name), "linkActivated", Q_ARG(QString, QStringLiteral("x")));
            // Read before the click, since "Try again" closes the tip. The answer's value comes
            // back from exec(), so a tip that a link had closed would give 99 and fail the
            // comparison below.
            const bool open = dialog->isVisible();
            button(dialog, "pushButton_tryAgain")->click();
            return open ? 0 : 99;
        });
        QCOMPARE(tip.exec(), 0);
        QCOMPARE(m_urls.urls.size(), 3);
        // A set drops duplicates, so size 3 means that no two links opened the same address.
        QCOMPARE(QSet<QUrl>(m_urls.urls.begin(), m_urls.urls.end()).size(), 3);
    }

    void unlockTipShowsAndHidesAlike()
    {
        EraseTipDialog tip(eUnlockDeviceTip);
        QCOMPARE(label(&tip, "label_text")->text(),
                 QStringLiteral("You must enter your password to unlock your device before continuing with Kelvaro Tidra Pro."));
        QCOMPARE(label(&tip, "label")->text(), QStringLiteral("Notice"));
        QVERIFY(button(&tip, "pushButton_tryAgain")->isHidden());
        for (const char* name : {"label_link_findmyiphone", "label_link_encrypt", "label_link_howtoclose"})
            QVERIFY(label(&tip, name)->isHidden());
        // The second round shows that closing leaves the same tip object usable: it has to come up
        // again with its button visible.
        for (int round = 0; round < 2; ++round) {
            tip.show();
            QVERIFY(tip.isVisible());
            QVERIFY(button(&tip, "pushButton_continue")->isVisible());
            tip.close();
            QVERIFY(!tip.isVisible());
        }
    }

    void passwordDialog()
    {
        CDecodingCheckDig dialog;
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        QCOMPARE(edit->echoMode(), QLineEdit::Password);

        // Empty: warned, stays open; blanks are a password; Escape does not close.
        SeenMessageBox seen;
        // Capturing by reference works here because the answer runs within dialog.exec() below,
        // while `edit` and `seen` still exist.
        ModalGate::enqueue([&](QWidget* d) -> QVariant {
            // Queued from inside the running answer, so that it goes to the warning that Enter
            // raises on the empty field.
            answerMessageBox(4, &seen);
            QTest::keyClick(d, Qt::Key_Enter);
            const bool openAfterEmpty = d->isVisible();
            QTest::keyClick(d, Qt::Key_Escape);
            const bool openAfterEscape = d->isVisible();
            // Three blanks are not trimmed to nothing: Return accepts them. The -1 below marks a
            // dialog that had already closed after the empty try or after Escape, so exec() would
            // not give Accepted.
            edit->setText(QStringLiteral("   "));
            QTest::keyClick(d, Qt::Key_Return);
            return openAfterEmpty && openAfterEscape ? static_cast<QDialog*>(d)->result() : -1;
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(seen.text, QStringLiteral("Password can not be empty!"));
        QCOMPARE(seen.title, QStringLiteral("warning"));
        QCOMPARE(edit->text(), QStringLiteral("   ")); // kept for the next showing

        // The title bar's close button rejects it.
        ModalGate::enqueue([](QWidget* d) -> QVariant {
            // The close button belongs to the title widget, so the search goes through that widget
            // first.
            d->findChild<KVStyleWidgetTitle*>()->findChild<KVStyleButton*>(QStringLiteral("pushButton_close"))->click();
            return static_cast<QDialog*>(d)->result();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }

    // `look` selects the init call, and -1 leaves the page as its constructor made it. `fill` is
    // both the argument of that call and the expected visibility of label_warnning3; for the
    // untouched page it is only the expectation.
    void failurePageLooks_data()
    {
        QTest::addColumn<int>("look");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("link");
        QTest::newRow("built") << -1 << true << "Operation error" << true;
        QTest::newRow("erase failure") << 0 << false << "Operation error" << true;
        QTest::newRow("fill failure") << 1 << false << "Completed" << true;
        QTest::newRow("erase stopped") << 2 << true << "Operation stopped by user" << false;
        QTest::newRow("fill stopped") << 3 << false << "Operation stopped by user" << false;
    }
    void failurePageLooks()
    {
        QFETCH(int, look);
        QFETCH(bool, fill);
        QFETCH(QString, heading);
        QFETCH(bool, link);
        EraseAllDataFailureView page;
        switch (look) {
        case 0: page.initEraseFailureView(fill); break;
        case 1: page.initFillFailureView(fill); break;
        case 2: page.initEraseStopView(fill); break;
        case 3: page.initFillStopView(fill); break;
        default: break;
        }
        // The page has to be on screen for the checks below, as isVisible() is false for the
        // children of a hidden page.
        page.show();
        QCOMPARE(label(&page, "label_title")->text(), heading);
        QCOMPARE(label(&page, "label_link")->isVisible(), link);
        QCOMPARE(label(&page, "label_warnning3")->isVisible(), fill);
        QVERIFY(label(&page, "label_5")->isVisible());

        QSignalSpy home(&page, &EraseAllDataFailureView::SignalSwitchPage);
        button(&page, "pushButton_home")->click();
        QCOMPARE(home.count(), 1);
        QCOMPARE(home.at(0).at(0).toInt(), EraseAllPages::Start);
    }

    // The list of what failed stands centred under the two pictures.
    void failureListUnderItsPictures()
    {
        EraseAllDataFailureView page;
        // true also brings up label_warnning3, so that all three lines count in the list's extent.
        page.initFillFailureView(true);
        page.resize(878, 620);
        page.show();
        // Positions are final only once the window is on screen and its layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Each centre is mapped to the page, since x values taken in different parent widgets
        // could not be compared.
        const auto centreX = [&page](const char* name) {
            QLabel* l = label(&page, name);
            return l->mapTo(&page, l->rect().center()).x();
        };
        const int pictures = (centreX("label_image1") + centreX("label_image2")) / 2;
        // The bounds start at the opposite edges, so the first line replaces both and the others
        // can only widen them.
        int left = page.width();
        int right = 0;
        for (const char* name : {"label_3", "label_5", "label_warnning3"}) {
            QLabel* line = label(&page, name);
            const int x = line->mapTo(&page, QPoint()).x();
            left = qMin(left, x);
            right = qMax(right, x + line->width());
        }
        // Compares the middle of the list's full width with the middle between the pictures and
        // allows 6 pixels either way. A list from 200 to 600 has its middle at 400, so pictures
        // centred at 404 pass and at 410 fail.
        QVERIFY2(qAbs((left + right) / 2 - pictures) <= 6,
                 qPrintable(QStringLiteral("list %1 to %2, pictures centred at %3").arg(left).arg(right).arg(pictures)));
    }

    void whyFailedOpensSupport()
    {
        EraseAllDataFailureView page;
        // The signal is raised by name, as if the link had been clicked. It has to open exactly
        // one address and leave the heading as it was.
        QMetaObject::invokeMethod(label(&page, "label_link"), "linkActivated", Q_ARG(QString, QStringLiteral("x")));
        QCOMPARE(m_urls.urls.size(), 1);
        QCOMPARE(label(&page, "label_title")->text(), QStringLiteral("Operation error"));
    }

    void finishedPage()
    {
        EraseAllDataFinishedView page;
        QCOMPARE(label(&page, "label_row1")->text(), QStringLiteral("All the data has been erased."));
        QCOMPARE(label(&page, "labelNoteText")->text(), QStringLiteral("Please set up your device to access it."));
        page.setLabelText(QStringLiteral("Selected files have been erased thoroughly."));
        QCOMPARE(label(&page, "label_row1")->text(), QStringLiteral("Selected files have been erased thoroughly."));
        QSignalSpy done(&page, &EraseAllDataFinishedView::SignalSwitchPage);
        // Two clicks must give two signals: the button keeps working after its first use, and the
        // second signal still names the start page.
        button(&page, "pushButton_done")->click();
        button(&page, "pushButton_done")->click();
        QCOMPARE(done.count(), 2);
        QCOMPARE(done.at(1).at(0).toInt(), EraseAllPages::Start);
    }

    // The display stops at 99 because the end of the fill is shown by another page; a driver value
    // of 100 or above gives "99 %".
    void fillProgressNeverShows100_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0") << 0 << "0 %";
        QTest::newRow("50") << 50 << "50 %";
        QTest::newRow("99") << 99 << "99 %";
        QTest::newRow("100") << 100 << "99 %";
        QTest::newRow("above") << 140 << "99 %";
    }
    void fillProgressNeverShows100()
    {
        QFETCH(int, percent);
        QFETCH(QString, shown);
        FillDataProcessView page;
        page.setFillProgress(percent);
        QCOMPARE(label(&page, "label_percent")->text(), shown);
        // The panel draws the same capped figure without the blank, so "99 %" is compared as
        // "99%".
        QCOMPARE(panelText(&page, "widgetPro_2"), QString(shown).remove(QLatin1Char(' ')));
    }

    // The blue figure stands out from the blue water it is drawn over.
    void fillPercentReadsOverTheWater()
    {
        // The image path is global. It is changed only while the page is being built and then put
        // back, so that pages of later tests get their usual pictures.
        const QString images = gSkin.GetImagePath();
        gSkin.SetImagePath(QStringLiteral(":/Resources_2k/"));
        gSkin.SetImagePathEx(QStringLiteral(":/Resources_2k/"));
        FillDataProcessView page;
        gSkin.SetImagePath(images);
        gSkin.SetImagePathEx(images);
        page.resize(872, 640);
        page.show();
        page.setFillProgress(60);
        // The water rises through the animation until it covers the figure.
        QMovie* movie = label(&page, "label_image")->movie();
        QVERIFY(movie);
        // The speed is in percent, so 1000 plays the animation ten times as fast and the water
        // rises well within the time limit below.
        movie->setSpeed(1000);
        QLabel* percent = label(&page, "label_percent");
        // A point 12 pixels under the middle of the figure. Once it has turned blue, the water has
        // risen to the figure's height.
        const QPoint below = percent->mapTo(&page, QPoint(percent->width() / 2, percent->height() + 12));
        QImage picture;
        // The comma expression takes a new picture at every try and then tests it. A contrast
        // below 2.0 against the blue means that water covers the point; the last picture taken is
        // the one examined below.
        QTRY_VERIFY_WITH_TIMEOUT((picture = page.grab().toImage(), contrast(picture.pixelColor(below), QColor(41, 144, 255)) < 2.0),
                                 20000);
        // What the figure stands on, beside it inside the label.
        const QColor backdrop = picture.pixelColor(percent->mapTo(&page, QPoint(5, percent->height() / 2)));
        // White against this blue gives about 1.05 / 0.326 = 3.2, so the limit of 3.0 leaves
        // little room: a backdrop has to be nearly white or very dark to pass.
        QVERIFY2(contrast(backdrop, QColor(41, 144, 255)) >= 3.0, qPrintable(backdrop.name()));
    }

    void fillStop()
    {
        FillDataProcessView page;
        page.setFillProgress(42);
        QSignalSpy stop(&page, &FillDataProcessView::SignalFillStop);
        SeenMessageBox seen;
        // 8 declines and 4 confirms; the box offers both, hence the 4 | 8 below. Declining must
        // leave the progress at 42 and send nothing.
        answerMessageBox(8, &seen);
        page.slotStop();
        QCOMPARE(stop.count(), 0);
        QCOMPARE(label(&page, "label_percent")->text(), QStringLiteral("42 %"));
        QCOMPARE(seen.buttons, 4 | 8);

        answerMessageBox(4);
        page.slotStop();
        // The signal has been sent by the time slotStop() returns, with no wait as in
        // stopSequence(). The figure is back at 0 for the next fill.
        QCOMPARE(stop.count(), 1);
        QCOMPARE(stop.at(0).at(0).toInt(), EraseAllPages::FillStopped);
        QCOMPARE(label(&page, "label_percent")->text(), QStringLiteral("0 %"));
    }

    void backupProgressTurnsToErasing()
    {
        EraseAllDataProcessView page;
        page.initEraseProcessView();
        QCOMPARE(panelText(&page, "widget_3"), QStringLiteral("1%"));
        page.slotScanDataProcess(99);
        QCOMPARE(label(&page, "labelInfo_2")->text(), QStringLiteral("Scanning, please wait..."));
        QCOMPARE(panelText(&page, "widget_3"), QStringLiteral("99%"));
        // 100 ends the backup part: instead of showing 100%, the same panel starts over at 1%
        // under the erasing text. At 99 the page was still scanning.
        page.slotScanDataProcess(100);
        QCOMPARE(panelText(&page, "widget_3"), QStringLiteral("1%"));
        QCOMPARE(label(&page, "labelInfo_2")->text(), QStringLiteral("Erasing, please wait..."));
        QCOMPARE(label(&page, "labelNoteText")->text(), QStringLiteral("Next Process: Restart Device"));
    }

    void stopSequence()
    {
        EraseAllDataProcessView page;
        page.initEraseProcessView();
        page.show();
        QSignalSpy stopped(&page, &EraseAllDataProcessView::SignalBackupStop);
        QSignalSpy declined(&page, &EraseAllDataProcessView::SignalStopDeclined);

        // Declining sends SignalStopDeclined and leaves the state at eStopNone with the button in
        // place, so Stop can be asked for again, as happens next.
        answerMessageBox(8);
        page.slotStop();
        QCOMPARE(declined.count(), 1);
        QCOMPARE(page.GetStopState(), EraseAllDataProcessView::eStopNone);
        QVERIFY(button(&page, "pushButton_stop")->isVisible());

        SeenMessageBox seen;
        answerMessageBox(4, &seen);
        page.slotStop();
        QCOMPARE(seen.text, QStringLiteral("It may damage your data or device, if you stop. Are you sure you want to stop now?"));
        // These checks describe the time between confirming and the end of the wait. No event loop
        // runs between them, so the page cannot move on before they are done.
        QCOMPARE(label(&page, "labelInfo_2")->text(), QStringLiteral("Cancelling, please wait a moment ..."));
        QVERIFY(!button(&page, "pushButton_stop")->isVisible());
        QCOMPARE(page.GetStopState(), EraseAllDataProcessView::eStopCancelling);
        QVERIFY(label(page.findChild<KVProgressBarGif*>(QStringLiteral("widget_3")), "label_gif")->isVisible());
        // SignalBackupStop comes later, without a further call, while the loop runs. By then the
        // page has also been reset for another run: no stop pending, the button back and the
        // scanning text shown.
        QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 30000);
        QCOMPARE(stopped.at(0).at(0).toInt(), EraseAllPages::Stopped);
        QCOMPARE(page.GetStopState(), EraseAllDataProcessView::eStopNone);
        QVERIFY(button(&page, "pushButton_stop")->isVisible());
        QCOMPARE(label(&page, "labelInfo_2")->text(), QStringLiteral("Scanning, please wait..."));
    }

    void restartPageHasNoStop()
    {
        EraseAllDataProcessView page;
        page.initRestartView();
        page.show();
        QVERIFY(!button(&page, "pushButton_stop")->isVisible());
        QCOMPARE(label(&page, "labelInfo_2")->text(),
                 QStringLiteral("Restarting, please unlock your device after it restarts..."));
        // Reads the panel's minutes line instead of its percent label, through the third argument.
        QCOMPARE(panelText(&page, "widget_3", "label_time"), QStringLiteral("About 10 Minute(s)"));
    }

    void restartTimeoutWarnsOnlyWhenShown()
    {
        EraseAllDataProcessView page;
        page.initRestartView();
        page.SetPageType(1);

        // Hidden: the timer fires once, silently.
        page.SetRestartTimerStart();
        // Three full waits leave time for the timer to fire and for a wrongly repeated one to show
        // itself.
        AfterTimer threeRounds(Delays::scaled(Delays::RestartWait) * 3);
        QVERIFY(threeRounds.wait());
        QCOMPARE(ModalGate::pendingAnswers(), 0);

        page.show();
        SeenMessageBox seen;
        answerMessageBox(4, &seen);
        page.SetRestartTimerStart();
        // The queue becoming empty is the sign that the warning has opened and taken its answer.
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
        QVERIFY(seen.text.startsWith(QStringLiteral("Connection timeout!")));

        // Leaving the page stops the wait and clears the restarting flag.
        EraseShell::SetRestarting(true);
        page.SetRestartTimerStart();
        // The flag was set just above so that its clearing can be seen. The hide call has to do
        // both: reset it and stop the timer started one line earlier, which the wait below checks
        // with no answer queued.
        page.InitHideEventData();
        QVERIFY(!EraseShell::IsRestarting());
        // An unanswered warning would fail the test by then.
        AfterTimer stopped(Delays::scaled(Delays::RestartWait) * 3);
        QVERIFY(stopped.wait());
    }

private:
    UrlCatcher m_urls;
};

TIDRA_TEST_MAIN(TestErasePages)
#include "tst_erasepages.moc"
