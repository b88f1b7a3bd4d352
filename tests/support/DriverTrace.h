#pragma once

#include <QString>
#include <QStringList>

// Waiting on the simulated driver's trace (KvDriverTesting::trace(), a line
// per driver call and report) instead of the clock. A trace entry stays once
// written, so a wait for one cannot miss it. Time-outs are hang detectors
// only: hangTimeout() scales them with the simulated length of the run.
//
//   KvDriverTesting::clearTrace();
//   start the run...
//   QVERIFY(DriverTrace::waitFor("OnStateChange dev0 FillData 14"));
//   // whatever could have followed that report has had its chance now
class DriverTrace
{
public:
    // A generous time-out for a run whose driver operations take simulatedMs
    // of profile time (scaled by TIDRA_TIME_SCALE, as the driver scales it):
    // two minutes plus a hundred times the run's scaled length.
    static int hangTimeout(qint64 simulatedMs = 0);

    // The entries since the last clearTrace().
    static QStringList lines();
    // The number of entries that start with prefix.
    static int count(const QString& prefix);
    static bool has(const QString& prefix) { return count(prefix) > 0; }

    // Processes events until times entries start with prefix; false (with a
    // warning naming the entry and the trace's tail) after timeoutMs (-1:
    // hangTimeout()).
    static bool waitFor(const QString& prefix, int times = 1, int timeoutMs = -1);

    // Processes events until every run of the named operations in the trace
    // (prefixes of the name after "Run <device> ", e.g. "FillData",
    // "EraseAll") has ended: an end report, or an answer -1 after which it
    // reports no more (a backup, scan or clean-up still sends its end).
    // Then delivers what those reports posted to this thread. The wait for
    // "nothing more happens": whatever a late report could have set off, it
    // has had its chance.
    static bool waitForRunsToEnd(const QStringList& operations, int timeoutMs = -1);

    // Returns once every arrival and removal due by now (a plug, an unplug,
    // a new profile's removals) has been told to the program, and what it
    // posted to this thread on hearing them has been delivered.
    static void waitForDeviceEvents();
};
