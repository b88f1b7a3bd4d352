/*
 * Turns the simulated driver's text trace into counts and waits for tests. Each wait reads the
 * trace afresh while the event loop runs, so the program goes on working meanwhile. Which runs are
 * still going is worked out from the trace alone: a "Run" line opens one and a closing
 * "OnStateChange" line takes it away. No state is kept between calls, so clearing the trace is
 * what separates one measurement from the next.
 */
#include "DriverTrace.h"

#include "KvDriverTesting.h"
#include "StepLog.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>

QStringList DriverTrace::lines()
{
    QStringList result;
    for (const std::string& line : KvDriverTesting::trace())
        result << QString::fromStdString(line);
    return result;
}

int DriverTrace::count(const QString& prefix)
{
    const std::string start = prefix.toStdString();
    int found = 0;
    // Only a match at position 0 counts. The prefix is plain text, so one ending in "1" also
    // matches an entry that goes on with "14".
    for (const std::string& line : KvDriverTesting::trace())
        found += line.rfind(start, 0) == 0 ? 1 : 0;
    return found;
}

bool DriverTrace::waitFor(const QString& prefix, int times, int timeoutMs)
{
    if (timeoutMs < 0)
        timeoutMs = hangTimeout();
    StepLog::step(QStringLiteral("waits for %1 \"%2\"").arg(times).arg(prefix));
    // The count covers the whole trace: entries written before this call are included, and times
    // is a total, not a number of further entries.
    if (QTest::qWaitFor([&] { return count(prefix) >= times; }, timeoutMs)) {
        StepLog::step(QStringLiteral("\"%1\" came").arg(prefix));
        return true;
    }
    const QStringList all = lines();
    qWarning("DriverTrace: no %d entries \"%s\" within %d ms; last entries:\n%s", times, qPrintable(prefix), timeoutMs,
             qPrintable(all.mid(std::max(0, int(all.size()) - 10)).join(QLatin1Char('\n'))));
    return false;
}

namespace {
// Reports that say how far an operation got; any other report ends it.
bool isProgress(int notify)
{
    switch (notify) {
    case 2: case 17: case 18: case 20: case 71: case 73: case 75:
        return true;
    default:
        return false;
    }
}

// The runs of the named operations that have not ended yet, as
// "<device> <operation>".
QStringList unfinished(const QStringList& operations)
{
    QStringList running;
    for (const QString& line : DriverTrace::lines()) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 3 && words.at(0) == QLatin1String("Run")) {
            const QString name = words.mid(2).join(QLatin1Char(' '));
            for (const QString& operation : operations) {
                // One match is enough; without the break a name fitting two of the prefixes would
                // be listed twice and need two ends.
                if (name.startsWith(operation)) {
                    running << words.at(1) + QLatin1Char(' ') + name;
                    break;
                }
            }
        } else if (words.size() >= 8 && words.at(0) == QLatin1String("OnStateChange")
                   && words.at(words.size() - 2) == QLatin1String("=")) {
            // OnStateChange <device> <operation...> <notify> <param1> <param2> = <answer>
            const QString run = words.mid(1, words.size() - 6).join(QLatin1Char(' '));
            // The fields are counted from the end because an operation's name may hold spaces.
            // "OnStateChange dev0 FillData 14 0 0 = 0" has 8 words: the run is "dev0 FillData" and
            // the notify, at index 3, is 14.
            const int notify = words.at(words.size() - 5).toInt();
            // A backup, scan or clean-up still sends its end report after a -1.
            const QString operation = run.section(QLatin1Char(' '), 1);
            const bool lastReport = !operation.startsWith(QLatin1String("BackupDevData"))
                                    && !operation.startsWith(QLatin1String("Scan"))
                                    && !operation.startsWith(QLatin1String("Clean"));
            const bool cancelled = words.last() == QLatin1String("-1") && lastReport;
            if (!isProgress(notify) || cancelled)
                running.removeOne(run);
        }
    }
    return running;
}
} // namespace

bool DriverTrace::waitForRunsToEnd(const QStringList& operations, int timeoutMs)
{
    if (timeoutMs < 0)
        timeoutMs = hangTimeout();
    StepLog::step(QStringLiteral("waits for the runs to end: ") + unfinished(operations).join(QStringLiteral(", ")));
    // With nothing running this succeeds at once, so the runs must already be in the trace when
    // the wait begins.
    if (!QTest::qWaitFor([&] { return unfinished(operations).isEmpty(); }, timeoutMs)) {
        qWarning("DriverTrace: still running after %d ms: %s", timeoutMs,
                 qPrintable(unfinished(operations).join(QStringLiteral(", "))));
        return false;
    }
    StepLog::step(QStringLiteral("the runs ended"));
    // An end report can be in the trace before the events it posted are handled, hence the
    // delivery here.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

void DriverTrace::waitForDeviceEvents()
{
    StepLog::step(QStringLiteral("waits for the device events due"));
    KvDriverTesting::waitForDeviceEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

int DriverTrace::hangTimeout(qint64 simulatedMs)
{
    bool ok = false;
    double scale = qEnvironmentVariable("TIDRA_TIME_SCALE").toDouble(&ok);
    // An unset, unreadable or non-positive scale counts as 1.
    if (!ok || scale <= 0)
        scale = 1;
    // 1000 ms at scale 1 gives 220000 ms; 600000 ms would give over 60 million and is held at one
    // hour. The limit is applied before the conversion, so the int cannot overflow.
    return int(std::min<double>(120000.0 + 100.0 * scale * double(simulatedMs), 3600000.0));
}
