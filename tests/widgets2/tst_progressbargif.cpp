/*
 * Drives KVProgressBarGif through its public calls and checks which of its parts are hidden, what
 * the minutes label says, and whether the countdown timer and the movie run. Most tests build a
 * fresh Panel, which looks up the labels, bar and timer inside the widget. The disk figures behind
 * the estimate sit in the CGlobalData singleton and the timer speed in Delays; both outlive a
 * test, so init() resets the first and cleanup() the second. Tests that tick by hand set the scale
 * to 1 before the timer starts.
 */
#include "CGlobalData.h"
#include "Delays.h"
#include "KVProgressBarGif.h"
#include "SkinImages.h"
#include "TestEnvironment.h"
#include "ZeroTimers.h"

#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
const qint64 kGiB = 1073741824LL;

// The widget comes first because members are initialised in order of declaration and the pointers
// below are looked up inside it. The timer is found by type alone, so a second QTimer child could
// make this pick the wrong one.
struct Panel
{
    KVProgressBarGif widget;
    QLabel* gif = widget.findChild<QLabel*>(QStringLiteral("label_gif"));
    QLabel* time = widget.findChild<QLabel*>(QStringLiteral("label_time"));
    QLabel* percent = widget.findChild<QLabel*>(QStringLiteral("label"));
    QProgressBar* bar = widget.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QTimer* countdown = widget.findChild<QTimer*>();

    // Uses isHidden() because a Panel is never shown, and isVisible() would then be false for
    // every part. The bools turn into 1 or 0, so one failed comparison shows all four parts.
    QString visibility() const
    {
        return QStringLiteral("gif %1, time %2, bar %3, percent %4")
            .arg(!gif->isHidden()).arg(!time->isHidden()).arg(!bar->isHidden()).arg(!percent->isHidden());
    }
};

QString minutes(int n)
{
    return QStringLiteral("About %1 Minute(s)").arg(n);
}

void setDevice(qint64 total, qint64 free)
{
    DEVICE_DETAIL_INFO& device = CGlobalData::GetInstance()->m_obDeviceDetailInfo;
    device.llTotalSpace = total;
    device.llFreeSpace = free;
}

using Step = std::function<void(KVProgressBarGif&)>;
} // namespace

// Lets a Step travel in a QVariant, which addColumn and QFETCH need. The macro specialises a Qt
// template, so it must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Step)

class TestProgressBarGif : public QObject
{
    Q_OBJECT

private:
    SkinImages* m_images = nullptr;
    QString m_gif;

private slots:
    void initTestCase()
    {
        m_images = new SkinImages;
        m_gif = m_images->writeGif(QStringLiteral("cacheCleanProcess_500_8.gif"));
    }

    void cleanupTestCase()
    {
        delete m_images;
    }

    void init()
    {
        setDevice(0, 0);
    }

    // QtTest runs this after a failed test too. A reset at the end of a test body would be
    // skipped, because QCOMPARE and QVERIFY return from the function when they fail.
    void cleanup()
    {
        // Several tests keep the countdown far away and tick it by hand.
        Delays::setScale(0.001);
    }

    void construction()
    {
        Panel panel;
        QCOMPARE(panel.visibility(), QStringLiteral("gif 1, time 1, bar 0, percent 0"));
        QCOMPARE(panel.time->text(), minutes(60));
        QCOMPARE(panel.time->height(), 20);
        QVERIFY(panel.gif->movie());
        QCOMPARE(panel.gif->movie()->state(), QMovie::NotRunning);
        QVERIFY(!panel.countdown->isActive());
        QCOMPARE(panel.bar->value(), 0);
        QCOMPARE(panel.bar->maximum(), 100);
    }

    void percentFace_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("0") << 0 << "0%" << 0;
        QTest::newRow("42") << 42 << "42%" << 42;
        QTest::newRow("99") << 99 << "99%" << 99;
        QTest::newRow("100 is capped") << 100 << "99%" << 99;
    }

    // The countdown is started first so that the later check proves setProgressBarTime() stopped
    // it; on a fresh panel the timer is idle anyway.
    void percentFace()
    {
        QFETCH(int, percent);
        Panel panel;
        panel.widget.setGif(m_gif);
        QVERIFY(panel.countdown->isActive());
        panel.widget.setProgressBarTime(percent);
        QTEST(panel.percent->text(), "text");
        QTEST(panel.bar->value(), "value");
        QVERIFY(!panel.countdown->isActive());
        QCOMPARE(panel.visibility(), QStringLiteral("gif 0, time 0, bar 1, percent 1"));
    }

    void visibility_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("shown");
        const QString path = QStringLiteral("missing.gif");
        // The steps copy the path because they run in visibility(), after this local has gone. The
        // file need not exist, as only the hidden flags are compared.
        QTest::newRow("setGif") << Step([=](KVProgressBarGif& p) { p.setGif(path); })
                                << "gif 1, time 1, bar 0, percent 0";
        QTest::newRow("setTaskExecuteGif") << Step([=](KVProgressBarGif& p) { p.setTaskExecuteGif(path); })
                                           << "gif 1, time 1, bar 0, percent 0";
        QTest::newRow("SetResatrtGif") << Step([=](KVProgressBarGif& p) { p.SetResatrtGif(path); })
                                       << "gif 1, time 0, bar 0, percent 0";
        QTest::newRow("setTotalTime keeps the bar") << Step([](KVProgressBarGif& p) { p.setTotalTime(3); })
                                                    << "gif 1, time 1, bar 1, percent 1";
        QTest::newRow("setTimeHide") << Step([](KVProgressBarGif& p) { p.setTimeHide(); })
                                     << "gif 0, time 0, bar 1, percent 1";
        QTest::newRow("stopProgressBar") << Step([](KVProgressBarGif& p) { p.stopProgressBar(); })
                                         << "gif 0, time 0, bar 0, percent 0";
        QTest::newRow("ResetTimer shows nothing new") << Step([](KVProgressBarGif& p) { p.ResetTimer(7); })
                                                      << "gif 0, time 0, bar 1, percent 1";
    }

    // A fresh panel already shows the gif and the time, so a setGif() that did nothing would pass.
    // From the percent face, where both are hidden, it has to bring them back.
    void visibility()
    {
        QFETCH(Step, step);
        Panel panel;
        panel.widget.setProgressBarTime(50); // start from the percent face
        step(panel.widget);
        QTEST(panel.visibility(), "shown");
    }

    void estimateFromTheDevice_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<int>("estimate");
        // The expected minutes are the whole GiB used plus 2: 64 - 54 = 10 gives 12, 30.7 counts
        // as 30 and gives 32, 1000 bytes count as 0 and give 2. With no device, 0 - (-1) is one
        // byte used, again 2.
        QTest::newRow("10 GiB used") << 64 * kGiB << 54 * kGiB << 12;
        QTest::newRow("30.7 GiB used") << 64 * kGiB << 64 * kGiB - qint64(30.7 * kGiB) << 32;
        QTest::newRow("under 1 GiB used") << 64 * kGiB << 64 * kGiB - 1000 << 2;
        QTest::newRow("no device") << qint64(0) << qint64(-1) << 2;
    }

    void estimateFromTheDevice()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, free);
        QFETCH(int, estimate);
        // At scale 1 the next real tick is far off, so the one that counts is the direct call of
        // the slot: 12 becomes 11.
        Delays::setScale(1);
        setDevice(total, free);
        Panel panel;
        panel.widget.setGif(m_gif);
        QCOMPARE(panel.time->text(), minutes(estimate));
        QCOMPARE(panel.countdown->interval(), Delays::Countdown);
        panel.widget.SlotTimeoutdone();
        QCOMPARE(panel.time->text(), minutes(estimate - 1));
    }

    void taskExecuteEstimateIsFive()
    {
        setDevice(64 * kGiB, 4 * kGiB);
        Panel panel;
        panel.widget.setTaskExecuteGif(m_gif);
        QCOMPARE(panel.time->text(), minutes(5));
    }

    // The real, scaled countdown: 5 minutes read 4, 3, 2, 1, then the tick
    // that finds 1 stops the timer and writes 1 again.
    void countdownRunsDownAndStops()
    {
        Panel panel;
        QStringList shown;
        // The first text expected is 4, not 5, so this slot must run after the panel has handled
        // the same tick. Qt calls slots in the order they were connected.
        connect(panel.countdown, &QTimer::timeout, &panel.widget, [&] { shown << panel.time->text(); });
        panel.widget.setTaskExecuteGif(m_gif);
        QCOMPARE(panel.countdown->interval(), Delays::scaled(Delays::Countdown));
        QTRY_VERIFY_WITH_TIMEOUT(!panel.countdown->isActive(), 20000);
        QCOMPARE(shown, QStringList({minutes(4), minutes(3), minutes(2), minutes(1), minutes(1)}));
    }

    // QTimer::start() on a running timer replaces it with a new one under a new id. Equal ids show
    // that the second setGif() lets the pending minute run on.
    void runningCountdownIsNotRestarted()
    {
        Delays::setScale(1);
        Panel panel;
        panel.widget.setTaskExecuteGif(m_gif);
        const int timerId = panel.countdown->timerId();
        panel.widget.setGif(m_gif);
        QCOMPARE(panel.countdown->timerId(), timerId);
    }

    void countdownEdits_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("running");
        // Each row starts from 5 minutes. ResetTimer() changes the count and the text: 9 ticks to
        // 8, while 0 stays 0 and stops the timer. clearTimerShow() and setTotalTime() touch only
        // the label, so the next tick overwrites it with 4, the old count less one.
        QTest::newRow("ResetTimer(0)") << Step([](KVProgressBarGif& p) { p.ResetTimer(0); }) << minutes(0)
                                       << minutes(0) << false;
        QTest::newRow("ResetTimer(9)") << Step([](KVProgressBarGif& p) { p.ResetTimer(9); }) << minutes(9)
                                       << minutes(8) << true;
        QTest::newRow("clearTimerShow") << Step([](KVProgressBarGif& p) { p.clearTimerShow(); }) << QString()
                                        << minutes(4) << true;
        QTest::newRow("setTotalTime(100)") << Step([](KVProgressBarGif& p) { p.setTotalTime(100); })
                                           << minutes(100) << minutes(4) << true;
        QTest::newRow("stopTimer") << Step([](KVProgressBarGif& p) { p.stopTimer(); }) << minutes(5) << minutes(4)
                                   << true;
    }

    void countdownEdits()
    {
        QFETCH(Step, step);
        Delays::setScale(1);
        Panel panel;
        panel.widget.setTaskExecuteGif(m_gif);
        step(panel.widget);
        QTEST(panel.time->text(), "before");
        panel.widget.SlotTimeoutdone();
        QTEST(panel.time->text(), "after");
        QTEST(panel.countdown->isActive(), "running");
    }

    // 10 GiB used starts the count at 12. SetResatrtGif() hides the label but leaves the timer
    // alone, so the hidden text still goes to 11.
    void restartFaceKeepsCountingUnseen()
    {
        Delays::setScale(1);
        setDevice(64 * kGiB, 54 * kGiB);
        Panel panel;
        panel.widget.setGif(m_gif);
        panel.widget.SetResatrtGif(m_gif);
        QVERIFY(panel.countdown->isActive());
        QVERIFY(panel.time->isHidden());
        panel.widget.SlotTimeoutdone();
        QCOMPARE(panel.time->text(), minutes(11));
        panel.widget.setTotalTime(30);
        QVERIFY(!panel.time->isHidden());
        QCOMPARE(panel.time->text(), minutes(30));
    }

    void moviePlaysStopsAndRestarts()
    {
        Panel panel;
        panel.widget.setGif(m_gif);
        QMovie* movie = panel.gif->movie();
        QVERIFY(movie);
        QCOMPARE(movie->fileName(), m_gif);
        QCOMPARE(movie->state(), QMovie::Running);
        panel.widget.stopGif();
        QCOMPARE(movie->state(), QMovie::NotRunning);
        panel.widget.initData();
        QCOMPARE(movie->state(), QMovie::Running);
    }

    // The animation runs only while the panel is on screen; a stopped one
    // stays stopped whatever is shown.
    void movieRunsOnlyWhileShown()
    {
        QWidget page;
        page.resize(700, 200);
        auto* panel = new KVProgressBarGif(&page);
        panel->setGif(m_gif);
        QMovie* movie = panel->findChild<QLabel*>(QStringLiteral("label_gif"))->movie();
        QTRY_COMPARE(movie->state(), QMovie::Paused);

        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(movie->state(), QMovie::Running);
        page.hide();
        // Paused tells a movie halted by hiding from one halted by stopGif(), which is NotRunning:
        // the first resumes on show, the second does not.
        QCOMPARE(movie->state(), QMovie::Paused);
        page.show();
        QCOMPARE(movie->state(), QMovie::Running);

        panel->stopGif();
        page.hide();
        page.show();
        QVERIFY(waitForZeroTimers());
        QCOMPARE(movie->state(), QMovie::NotRunning);
        // Restarted while on screen, it runs.
        panel->initData();
        QVERIFY(waitForZeroTimers());
        QCOMPARE(movie->state(), QMovie::Running);
    }

    // The first movie is the one the constructor installs. A QPointer turns null when its object
    // is deleted, and the wait allows for deletion through the event loop.
    void onlyTheNewestMovieIsKept()
    {
        Panel panel;
        QPointer<QMovie> first = panel.gif->movie();
        panel.widget.setGif(m_gif);
        QPointer<QMovie> second = panel.gif->movie();
        panel.widget.SetResatrtGif(m_gif);
        QVERIFY(panel.gif->movie() != second);
        QTRY_VERIFY(first.isNull() && second.isNull());
        QCOMPARE(panel.gif->findChildren<QMovie*>().size(), 1);
    }

    // A movie object is installed even when its file cannot be read; it does not start and has no
    // frame to draw.
    void unreadableGifLeavesTheLabelEmpty()
    {
        Panel panel;
        panel.widget.setGif(m_images->folder() + QStringLiteral("nothing-here.gif"));
        QVERIFY(panel.gif->movie());
        QCOMPARE(panel.gif->movie()->state(), QMovie::NotRunning);
        QVERIFY(panel.gif->movie()->currentPixmap().isNull());
    }
};

TIDRA_TEST_MAIN(TestProgressBarGif)
#include "tst_progressbargif.moc"
