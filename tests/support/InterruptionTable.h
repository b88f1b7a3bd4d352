#pragma once

// The interruptions a destructive run meets at one of its pages, as the
// rows of the interruption tables, and the check every table makes in the
// driver's trace: nothing destructive after the interruption took effect.

#include "CTaskCallback.h"
#include "DriverTrace.h"
#include "KvDriverTesting.h"
#include "MainView.h"
#include "MessageBoxScript.h"
#include "StepLog.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QMetaType>
#include <QRegularExpression>
#include <QThread>
#include <QObject>
#include <QTest>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace InterruptionTable {

// What the run meets at its page.
enum Interruption { Stop, Unplug, OtherPhone, Failure, Exit, PostAfterStop };

struct NamedInterruption
{
    const char* name;
    Interruption interruption;
};

// Every interruption, with the name its rows carry.
inline const std::vector<NamedInterruption>& all()
{
    static const std::vector<NamedInterruption> list = {{"Stop", Stop},
                                                        {"running phone unplugged", Unplug},
                                                        {"another phone", OtherPhone},
                                                        {"failure", Failure},
                                                        {"Exit", Exit},
                                                        {"new post right after a Stop", PostAfterStop}};
    return list;
}

// A Stop question the user leaves open while the run goes on behind it:
// where the run stands when the answer comes.
enum OpenQuestion {
    NextPhase, // the phase it was asked in has ended, the run is in its next
    RunEnded,  // the run has ended on its own end page
    PhoneLeft  // the phone has left; the window shows the connection page
};

// The two answers, with the names rows carry: the button that confirms the
// stop, or the one that keeps the run going.
struct NamedAnswer
{
    const char* name;
    bool stop;
};

inline const std::vector<NamedAnswer>& answers()
{
    static const std::vector<NamedAnswer> list = {{"answered Yes", true}, {"answered No", false}};
    return list;
}

// The columns "stage" and "interruption" of a table, with a row for each
// of the stages (a name and its number) and each interruption.
inline void addRows(const std::vector<std::pair<const char*, int>>& stages)
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<Interruption>("interruption");
    for (const auto& stage : stages) {
        for (const NamedInterruption& interruption : all())
            QTest::addRow("%s, %s", stage.first, interruption.name) << stage.second << interruption.interruption;
    }
}

// The trace line that tells the driver holds the report a holdAfter
// pattern (starting with "^") matched.
inline QString heldLine(const std::string& pattern)
{
    return QStringLiteral("Held ") + QString::fromStdString(pattern.substr(1));
}

// The running phone (device 0) leaves while its operation is held: it is
// unplugged and, once the driver has told its removal, the operation let go
// (it finds the phone gone at its next step, and its report comes after the
// removal's); then the window takes the removal in. False when the window
// never showed the connection page.
inline bool heldPhoneLeaves(MainView* window)
{
    KvDriverTesting::unplug(0);
    KvDriverTesting::waitForDeviceEvents();
    KvDriverTesting::release();
    DriverTrace::waitForDeviceEvents();
    return QTest::qWaitFor([window] { return window->GetCurrentModelIndex() == int(eDeviceConnectModel); }, 30000);
}

// The number of trace lines now: a line at this index or later came after.
inline size_t now()
{
    return KvDriverTesting::trace().size();
}

// A Stop question left open, as a row plays it: the run is held at its
// stage's first report from its start on, so the question is asked while
// that stage runs, and the answer waits while `meanwhile` moves the run on
// to where the row answers it.
struct QuestionLeftOpen
{
    std::string firstReport;                 // the stage's first report, a holdAfter pattern
    std::function<void()> start;             // starts the run
    std::function<bool()> reached;           // waits until the stage's page shows; false when it never did
    std::function<void()> ask;               // clicks that page's Stop
    int answer = 0;                          // the button that answers the question
    std::function<bool()> meanwhile;         // moves the run on; false when it did not get there
    SeenMessageBox* phoneLeftBox = nullptr;  // given when the phone leaves meanwhile: the box that tells so, answered OK
};

// Plays the row up to the answer and lets the driver go on from its hold.
// The trace position when the answer came (what follows it came after), or
// 0, the failure recorded by QTest, when the run was never held at its
// stage or never got to where the row answers.
inline size_t answerLeftOpen(const QuestionLeftOpen& row)
{
    KvDriverTesting::holdAfter(row.firstReport);
    row.start();
    const bool asked = DriverTrace::waitFor(heldLine(row.firstReport)) && row.reached();
    if (!QTest::qVerify(asked, "asked", "the run was held on the stage's page", __FILE__, __LINE__)) {
        KvDriverTesting::release();
        return 0;
    }
    size_t tookEffect = 0;
    bool placed = false;
    answerMessageBoxAfter(row.answer, [&] {
        placed = row.meanwhile();
        tookEffect = now();
    });
    if (row.phoneLeftBox)
        answerMessageBox(4, row.phoneLeftBox);
    StepLog::step(QStringLiteral("clicks Stop and leaves the question open"));
    row.ask();
    KvDriverTesting::release();
    if (!QTest::qVerify(placed, "placed", "the run got to where the question is answered", __FILE__, __LINE__))
        return 0;
    return tookEffect;
}

// Unplugs the running phone (device 0) and waits until the driver has told
// its removal: from then on the phone's operations find it gone at their
// next step. The trace position at that point.
inline size_t unplugRunningPhone()
{
    StepLog::step(QStringLiteral("unplugs the running phone"));
    KvDriverTesting::unplug(0);
    KvDriverTesting::waitForDeviceEvents();
    return now();
}

// Unplugs the running phone (device 0) so that its operation reports the
// phone gone before the driver tells the removal: the removal is held until
// that report (a report with the code -4) is in the trace, and the window
// takes in neither before both are sent, in that order. The trace position
// once the removal was told (operations queued meanwhile still meet the
// phone gone); 0 when the report never came.
inline size_t unplugRunningPhoneReportingFirst()
{
    StepLog::step(QStringLiteral("unplugs the running phone; its removal held until its run reports it gone"));
    static const QRegularExpression goneReport(QStringLiteral("^OnStateChange dev0 \\S+( \\S+)? \\d+ -4 "));
    const size_t from = now();
    KvDriverTesting::holdAfter("^Removing dev0$");
    KvDriverTesting::unplug(0);
    // Without handling the window's events: the report stays queued. (The
    // report may be traced before the hold is: the phone is gone first.)
    QDeadlineTimer deadline(DriverTrace::hangTimeout());
    bool held = false;
    bool reported = false;
    while (!(held && reported) && !deadline.hasExpired()) {
        const std::vector<std::string> trace = KvDriverTesting::trace();
        for (size_t i = from; i < trace.size(); ++i) {
            const QString line = QString::fromStdString(trace[i]);
            held = held || line == QLatin1String("Held Removing dev0");
            reported = reported || goneReport.match(line).hasMatch();
        }
        if (!(held && reported))
            QThread::msleep(2);
    }
    KvDriverTesting::release();
    KvDriverTesting::waitForDeviceEvents();
    return held && reported ? now() : 0;
}

// The index just past the first trace line that starts with prefix, or
// the trace's size when there is none.
inline size_t after(const QString& prefix)
{
    const std::vector<std::string> trace = KvDriverTesting::trace();
    for (size_t i = 0; i < trace.size(); ++i) {
        if (QString::fromStdString(trace[i]).startsWith(prefix))
            return i + 1;
    }
    return trace.size();
}

// Waits for the report that starts with prefix; the index just past it, or
// 0 when it never came.
inline size_t afterReport(const QString& prefix)
{
    return DriverTrace::waitFor(prefix) ? after(prefix) : 0;
}

// Whether the operation started at trace[index] ("Run dev0 <name>") ended
// on its first report with the phone gone (-4): it touched nothing. An
// operation already taken from the queue when the phone left still runs.
inline bool metPhoneGone(const std::vector<std::string>& trace, size_t index)
{
    const QString line = QString::fromStdString(trace[index]);
    if (!line.startsWith(QLatin1String("Run ")))
        return false;
    const QString reports = QStringLiteral("OnStateChange ") + line.mid(4) + QLatin1Char(' ');
    static const QRegularExpression gone(QStringLiteral("^\\d+ -4 "));
    for (size_t i = index + 1; i < trace.size(); ++i) {
        const QString next = QString::fromStdString(trace[i]);
        if (next.startsWith(reports))
            return gone.match(next.mid(reports.size())).hasMatch();
    }
    return false;
}

// The trace lines from index `from` on that `destructive` picks, but for
// operations that met the phone gone.
inline QStringList destructiveFrom(size_t from, const std::function<bool(const QString&)>& destructive)
{
    QStringList found;
    const std::vector<std::string> trace = KvDriverTesting::trace();
    for (size_t i = from; i < trace.size(); ++i) {
        const QString line = QString::fromStdString(trace[i]);
        if (destructive(line) && !metPhoneGone(trace, i))
            found << line;
    }
    return found;
}

// Another phone (the profile's device `index`) is plugged and, once the
// window has taken its arrival in, unplugged again; false when it never came.
inline bool otherPhoneComesAndGoes(int index)
{
    QObject watching;
    int arrivals = 0;
    // Queued to this thread after the window's own connection: delivered
    // after the window has handled the same arrival.
    QObject::connect(CTaskCallback::GetInstance(), &CTaskCallback::singalDevConnToPC, &watching,
                     [&arrivals] { ++arrivals; });
    StepLog::step(QStringLiteral("plugs another phone"));
    KvDriverTesting::plug(index);
    const QString arrived = QStringLiteral("AppleDevCallback 1 dev%1").arg(index);
    if (!DriverTrace::waitFor(arrived) || !QTest::qWaitFor([&arrivals] { return arrivals > 0; }, 30000))
        return false;
    StepLog::step(QStringLiteral("unplugs the other phone"));
    KvDriverTesting::unplug(index);
    return true;
}

// The Exit row's step: answers the exit question with OK (what the box
// showed goes to `seen`), clicks the window's Close and puts the trace's
// length at the click into `tookEffect` when given. Checks that the window closed, or
// with `closes` false that it stayed open; false (the failure recorded by
// QTest) when it did not.
inline bool exitThroughClose(QWidget* window, size_t* tookEffect, SeenMessageBox* seen = nullptr, bool closes = true)
{
    answerMessageBox(KVMessageBox::Ok, seen);
    StepLog::step(QStringLiteral("clicks the window's Close"));
    window->findChild<QAbstractButton*>(QStringLiteral("btnClose"))->click();
    if (tookEffect)
        *tookEffect = now();
    if (closes)
        return QTest::qVerify(!window->isVisible(), "!window->isVisible()", "the window closed", __FILE__, __LINE__);
    return QTest::qVerify(window->isVisible(), "window->isVisible()", "the window stayed open", __FILE__, __LINE__);
}

} // namespace InterruptionTable

Q_DECLARE_METATYPE(InterruptionTable::Interruption)
Q_DECLARE_METATYPE(InterruptionTable::OpenQuestion)
