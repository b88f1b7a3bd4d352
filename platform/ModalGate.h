#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QDialog;
class QWidget;

// The one road of every modal question: dialogs are run with
// ModalGate::exec(dialog) and folder choosers with
// ModalGate::getExistingDirectory, never with QDialog::exec directly.
//
// Normally the gate simply runs the dialog. When scripted (tests), each modal
// takes the next queued answer instead of waiting for a user; a modal that
// finds the queue empty, or a modal shown without the gate, calls the
// unanswered handler at once (the test support turns that into a failure)
// and is rejected, so a test never hangs on a forgotten question.
class ModalGate
{
public:
    // An answer receives the dialog (null for a folder chooser) and returns
    // the dialog's result code, or for a folder chooser the chosen path.
    using Answer = std::function<QVariant(QWidget* dialog)>;
    using UnansweredHandler = std::function<void(const QString& description)>;
    using ShownHandler = std::function<void(QWidget* dialog)>;

    static int exec(QDialog* dialog);
    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir);

    // Test side.
    static void setScripted(bool scripted);
    static bool isScripted();
    static void enqueue(const Answer& answer);
    static void enqueueResult(int result);          // the dialog returns this code
    static void enqueueDirectory(const QString& path); // the chooser returns this path
    static int pendingAnswers();
    static void clearAnswers();
    static void setUnansweredHandler(const UnansweredHandler& handler);
    // Called with every dialog the scripted gate shows, before its answer.
    static void setShownHandler(const ShownHandler& handler);
    // Descriptions ("ClassName: window title") of every modal the gate ran.
    static QStringList history();
};
