#pragma once

// What the benchmarks share: resident and peak memory, elapsed
// milliseconds, letting the event loop settle or waiting in it, and test
// pictures.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QTimer>

#include <sys/resource.h>
#include <cstdio>
#include <ctime>

namespace BenchTools {

// Offscreen unless QT_QPA_PLATFORM says otherwise; call before QApplication.
inline void offscreenByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// A size line of /proc/self/status ("VmHWM:", "VmRSS:"), in MiB.
inline double statusMiB(const QByteArray& key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Runs the event loop until done() holds; false on time-out. The thread
// sleeps until an event comes (a signal of a worker, or the tick that
// re-checks conditions no event announces).
template <class Done>
bool waitFor(Done done, qint64 timeoutMs = 600000)
{
    QElapsedTimer timer;
    timer.start();
    QTimer tick;
    tick.start(20);
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

inline long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A JPEG of that size in dir, coloured by index: "p<index>.jpg".
inline QString writePicture(const QString& dir, int index, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((index * 37) % 360, 120, 220));
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(QPoint(size.width() / 4, size.height() / 4), size / 2));
    painter.end();
    const QString path = QStringLiteral("%1/p%2.jpg").arg(dir).arg(index);
    image.save(path, "JPG", 80);
    return path;
}

inline double msSince(const QElapsedTimer& clock)
{
    return clock.nsecsElapsed() / 1e6;
}

// Restarts the peak resident memory (VmHWM) from the current size.
inline void resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

// Peak resident memory since the start or the last resetPeak(), in MiB.
inline double peakMiB()
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// The longest lateness of a repeating 10 ms timer on the GUI thread while
// it runs: how long the event loop was held up at most.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setInterval(10);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 late = m_clock.restart() - 10;
            if (late > 40 && qEnvironmentVariableIsSet("STALL_LOG")) {
                timespec ts;
                clock_gettime(CLOCK_MONOTONIC, &ts);
                std::fprintf(stderr, "STALL %ld.%09ld %lld\n", long(ts.tv_sec), long(ts.tv_nsec), (long long)late);
            }
            if (late > m_worst)
                m_worst = late;
        });
        m_clock.start();
        m_timer.start();
    }
    // The lateness so far, counting a wait still under way.
    qint64 worst() const { return qMax(m_worst, m_clock.elapsed() - 10); }
    void restart()
    {
        m_worst = 0;
        m_clock.restart();
        m_timer.start();
    }
    // Stops the timer (it wakes the thread 100 times a second).
    void stop() { m_timer.stop(); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_worst = 0;
};

inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace BenchTools
