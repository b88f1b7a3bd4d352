#include "StepLog.h"

#include "KvDriverTesting.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMutexLocker>
#include <QStackedWidget>
#include <QTest>

#include <cstdio>

namespace {
StepLog* g_current = nullptr;
QtMessageHandler g_previousHandler = nullptr;

// The driver's lines that say where a run is: an operation started, a
// device came or went, a report held.
bool landmark(const std::string& line)
{
    return line.rfind("Run ", 0) == 0 || line.rfind("AppleDevCallback ", 0) == 0 || line.rfind("Held ", 0) == 0;
}
} // namespace

StepLog::StepLog()
{
    m_clock.start();
    g_current = this;
    qApp->installEventFilter(this);
    m_traceSeen = KvDriverTesting::trace().size();
    connect(&m_tracePoll, &QTimer::timeout, this, &StepLog::readTrace);
    m_tracePoll.start(50);
    // Qt Test's watchdog ends the program with a fatal message: the steps
    // are told first.
    g_previousHandler = qInstallMessageHandler(&StepLog::handleMessage);
}

StepLog::~StepLog()
{
    qInstallMessageHandler(g_previousHandler);
    qApp->removeEventFilter(this);
    readTrace();
    {
        QMutexLocker locker(&m_lock);
        g_current = nullptr;
    }
    if (QTest::currentTestFailed())
        qInfo().noquote() << told();
}

void StepLog::step(const QString& what)
{
    if (g_current)
        g_current->add(what);
}

void StepLog::add(const QString& what)
{
    QMutexLocker locker(&m_lock);
    m_steps << QStringLiteral("%1 s  %2").arg(double(m_clock.elapsed()) / 1000.0, 8, 'f', 3).arg(what);
}

QString StepLog::told() const
{
    QMutexLocker locker(&m_lock);
    return QStringLiteral("the row's steps (seconds since it began):\n") + m_steps.join(QLatin1Char('\n'));
}

void StepLog::readTrace()
{
    const std::vector<std::string> trace = KvDriverTesting::trace();
    // The row cleared the trace since the last look.
    if (trace.size() < m_traceSeen)
        m_traceSeen = 0;
    for (size_t i = m_traceSeen; i < trace.size(); ++i) {
        if (landmark(trace[i]))
            add(QStringLiteral("driver: ") + QString::fromStdString(trace[i]));
    }
    m_traceSeen = trace.size();
}

bool StepLog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget())) {
            // The stack by its name, or by the class of the widget it is in.
            QString where = stack->objectName();
            if (stack->parentWidget())
                where += QLatin1Char(' ') + QLatin1String(stack->parentWidget()->metaObject()->className());
            add(QStringLiteral("shows page %1 (%2) of %3")
                    .arg(stack->indexOf(widget))
                    .arg(QLatin1String(widget->metaObject()->className()), where.trimmed()));
        } else if (qobject_cast<QDialog*>(widget)) {
            const auto* text = widget->findChild<QLabel*>(QStringLiteral("label"));
            add(QStringLiteral("dialog %1: %2")
                    .arg(QLatin1String(widget->metaObject()->className()), text ? text->text().left(80) : QString()));
        }
    }
    return false;
}

void StepLog::handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Any thread: the watchdog's own.
    StepLog* current = g_current;
    if (type == QtFatalMsg && current) {
        std::fprintf(stdout, "%s\n", qPrintable(current->told()));
        std::fflush(stdout);
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}
