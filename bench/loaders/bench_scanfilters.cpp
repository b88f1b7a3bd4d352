// Times the filters of the scan result page: keeping the deleted records of
// a category (calls), the chats with a deleted message (100 000 messages in
// conversations of 50), and the conversion of Viber chats, at 100 000 and
// at 10 000 records. Linear filters take about ten times as long for ten
// times the records. Median of five rounds.
//
//   bench_scanfilters

#include "ScanRecordFilter.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
const int kRounds = 5;

template <typename Run>
double medianMs(Run run)
{
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i)
        times.push_back(run());
    std::sort(times.begin(), times.end());
    return times[kRounds / 2];
}

double keepCalls(int count)
{
    QList<CALL_LOG_SESSION> calls;
    calls.reserve(count);
    for (int i = 0; i < count; ++i) {
        CALL_LOG_SESSION call;
        call.bIsDeleted = i % 3 == 0;
        calls << call;
    }
    QElapsedTimer timer;
    timer.start();
    ScanRecordFilter::KeepRecords(calls, true);
    return timer.nsecsElapsed() / 1e6;
}

double keepChats(int messages)
{
    QList<SMS_SESSION> sessions;
    for (int i = 0; i < messages / 50; ++i) {
        SMS_SESSION session;
        for (int m = 0; m < 50; ++m) {
            SMS_MESSAGE message;
            message.bIsDeleted = i % 4 == 0 && m == 49;
            session.obLMessage << message;
        }
        sessions << session;
    }
    QElapsedTimer timer;
    timer.start();
    ScanRecordFilter::KeepChats(sessions, true,
                                [](const SMS_SESSION& s) -> const QList<SMS_MESSAGE>& { return s.obLMessage; });
    return timer.nsecsElapsed() / 1e6;
}

double convertViber(int messages)
{
    QList<VIBER_SMS> chats;
    for (int i = 0; i < messages / 50; ++i) {
        VIBER_SMS chat;
        for (int m = 0; m < 50; ++m) {
            VIBER_SMS_INFO message;
            message.bIsDeleted = m % 5 == 0;
            chat.vMessage << message;
        }
        chats << chat;
    }
    QElapsedTimer timer;
    timer.start();
    QList<OTHER_APP> converted;
    converted.reserve(chats.size());
    for (const VIBER_SMS& chat : chats)
        converted << ScanRecordFilter::FromViber(chat, true);
    return timer.nsecsElapsed() / 1e6;
}
} // namespace

int main()
{
    struct Case
    {
        const char* name;
        double (*run)(int);
    } cases[] = {{"keep calls", keepCalls}, {"keep chats", keepChats}, {"convert viber", convertViber}};
    std::printf("%-16s %12s %12s %8s\n", "filter", "100000 ms", "10000 ms", "ratio");
    for (const Case& c : cases) {
        const double large = medianMs([&c] { return c.run(100000); });
        const double small = medianMs([&c] { return c.run(10000); });
        std::printf("%-16s %12.2f %12.2f %8.1f\n", c.name, large, small, small > 0 ? large / small : 0.0);
    }
    return 0;
}
