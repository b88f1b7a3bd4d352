#include "StepLog.h"

#include "KvDriverTesting.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QStackedWidget>
#include <QStringList>
#include <QTest>

#include <cstdio>

namespace {
// The log of the row under way or, once it ended, of the last row: the
// watchdog's thread reads it too.
QMutex g_lock;
bool g_open = false;
QString g_row;
QStringList g_steps;
QElapsedTimer g_clock;
QtMessageHandler g_previousHandler = nullptr;

void add(const QString& what)
{
    QMutexLocker locker(&g_lock);
    if (g_open)
        g_steps << QStringLiteral("%1 s  %2").arg(double(g_clock.elapsed()) / 1000.0, 8, 'f', 3).arg(what);
}

QString told()
{
    QMutexLocker locker(&g_lock);
    return QStringLiteral("the steps of %1 (seconds since it began):\n%2").arg(g_row, g_steps.join(QLatin1Char('\n')));
}

// Qt Test's watchdog ends the program with a fatal message from its own
// thread: the steps are told first.
void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        bool any = false;
        {
            QMutexLocker locker(&g_lock);
            any = !g_steps.isEmpty();
        }
        if (any) {
            std::fprintf(stdout, "%s\n", qPrintable(told()));
            std::fflush(stdout);
        }
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// The driver's lines that say where a run is: an operation started, a
// device came or went, a report held.
bool landmark(const std::string& line)
{
    return line.rfind("Run ", 0) == 0 || line.rfind("AppleDevCallback ", 0) == 0 || line.rfind("Held ", 0) == 0;
}
} // namespace

StepLog::StepLog()
{
    static const bool installed = (g_previousHandler = qInstallMessageHandler(&handleMessage), true);
    (void)installed;
    {
        QMutexLocker locker(&g_lock);
        g_open = true;
        g_row = QStringLiteral("%1(%2)").arg(QLatin1String(QTest::currentTestFunction()),
                                             QLatin1String(QTest::currentDataTag()));
        g_steps.clear();
        g_clock.start();
    }
    qApp->installEventFilter(this);
    m_traceSeen = KvDriverTesting::trace().size();
    connect(&m_tracePoll, &QTimer::timeout, this, &StepLog::readTrace);
    m_tracePoll.start(50);
}

StepLog::~StepLog()
{
    qApp->removeEventFilter(this);
    readTrace();
    add(QStringLiteral("the row's function returned"));
    {
        QMutexLocker locker(&g_lock);
        g_open = false;
    }
    if (QTest::currentTestFailed())
        qInfo().noquote() << told();
}

void StepLog::step(const QString& what)
{
    add(what);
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
