/*
 * Runs modal dialogs and folder choosers, either for a real user or from a queue of prepared
 * answers. In scripted mode exec() shows the dialog without blocking, lets the handlers look at
 * it, and takes one answer from the queue. An application-wide event filter catches modal dialogs
 * that bypass exec(). All of this shares one unlocked GateState, so it belongs on the GUI thread.
 */
#include "ModalGate.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTimer>
#include <QtGlobal>

namespace {

struct GateState
{
    bool scripted = false;
    QQueue<ModalGate::Answer> answers;
    ModalGate::UnansweredHandler handler;
    ModalGate::ShownHandler shown;
    QStringList history;
    // Above zero, it tells the stray filter that the dialog being shown came through the gate.
    int depth = 0; // dialogs the gate is running right now
};

GateState& state()
{
    static GateState s;
    return s;
}

QString describe(QWidget* w)
{
    // A scripted folder chooser has no widget, so null stands for it.
    if (!w)
        return QStringLiteral("folder chooser");
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
}

// The description with the texts the dialog shows, for a failure report.
QString describeWithTexts(QWidget* w)
{
    QStringList texts;
    if (w) {
        for (const QLabel* label : w->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                texts << label->text();
        }
    }
    return texts.isEmpty() ? describe(w) : describe(w) + QStringLiteral(" [") + texts.join(QStringLiteral(" | ")) + QLatin1Char(']');
}

void reportUnanswered(const QString& what)
{
    GateState& s = state();
    // With no handler set, qFatal ends the program.
    if (s.handler)
        s.handler(what);
    else
        qFatal("ModalGate: modal dialog without a scripted answer: %s", qPrintable(what));
}

// Catches modal dialogs shown without the gate while scripted.
class StrayModalFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && state().scripted && state().depth == 0) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow() && dialog->isModal()) {
                reportUnanswered(QStringLiteral("shown outside ModalGate: ") + describeWithTexts(dialog));
                QPointer<QDialog> guard(dialog);
                // Rejected from the event loop, not here, because the dialog is still in the
                // middle of being shown. The timer is tied to the dialog and the guard is checked,
                // so a dialog deleted meanwhile is left alone.
                QTimer::singleShot(0, dialog, [guard] {
                    if (guard)
                        guard->reject();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

void installStrayFilter()
{
    static StrayModalFilter* filter = nullptr;
    // Installed once, and only when an application exists, so scripting should be switched on
    // after the QApplication is created.
    if (!filter && qApp) {
        filter = new StrayModalFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

bool takeAnswer(ModalGate::Answer* out, QWidget* dialog)
{
    GateState& s = state();
    // Recorded before the queue is checked, so a dialog without an answer appears in the history
    // too.
    s.history << describe(dialog);
    if (s.answers.isEmpty()) {
        reportUnanswered(describeWithTexts(dialog));
        return false;
    }
    *out = s.answers.dequeue();
    return true;
}

} // namespace

int ModalGate::exec(QDialog* dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    GateState& s = state();
    if (!s.scripted)
        return dialog->exec();

    Answer answer;
    // Raised before show(), whose Show event would otherwise be reported as a stray dialog.
    ++s.depth;
    dialog->setModal(true);
    dialog->show();
    // Delivers the pending show and layout events, so the handler and the answer see the dialog as
    // a user would.
    QApplication::processEvents();
    if (s.shown)
        s.shown(dialog);
    int result = QDialog::Rejected;
    // An answer that returns an empty QVariant converts to 0, which is QDialog::Rejected.
    if (takeAnswer(&answer, dialog))
        result = answer(dialog).toInt();
    --s.depth;
    // Stored in the dialog too, so a caller that reads result() gets the same code as the return
    // value.
    dialog->setResult(result);
    dialog->hide();
    return result;
}

QString ModalGate::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    GateState& s = state();
    if (!s.scripted)
        return QFileDialog::getExistingDirectory(parent, caption, dir);
    Answer answer;
    if (!takeAnswer(&answer, nullptr))
        return QString();
    return answer(nullptr).toString();
}

void ModalGate::setScripted(bool scripted)
{
    state().scripted = scripted;
    // Switching scripting off leaves the filter installed; it then does nothing, as it tests the
    // flag on each Show event.
    if (scripted)
        installStrayFilter();
}

bool ModalGate::isScripted()
{
    return state().scripted;
}

void ModalGate::enqueue(const Answer& answer)
{
    state().answers.enqueue(answer);
}

void ModalGate::enqueueResult(int result)
{
    // The value is captured by copy, because the answer runs later, when a dialog takes it.
    enqueue([result](QWidget*) { return QVariant(result); });
}

void ModalGate::enqueueDirectory(const QString& path)
{
    enqueue([path](QWidget*) { return QVariant(path); });
}

int ModalGate::pendingAnswers()
{
    return state().answers.size();
}

void ModalGate::clearAnswers()
{
    // Only the queue and the history are emptied; the scripted flag and both handlers stay.
    state().answers.clear();
    state().history.clear();
}

void ModalGate::setUnansweredHandler(const UnansweredHandler& handler)
{
    state().handler = handler;
}

void ModalGate::setShownHandler(const ShownHandler& handler)
{
    state().shown = handler;
}

QStringList ModalGate::history()
{
    return state().history;
}
