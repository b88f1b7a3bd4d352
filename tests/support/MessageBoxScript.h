#pragma once

// Scripted answers for KVMessageBox (header only; tests that include it link
// tidra_widgets).

#include "KVMessageBox.h"
#include "KVStyleButton.h"
#include "KVStyleWidgetTitle.h"
#include "ModalGate.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

// What a scripted message box showed.
struct SeenMessageBox
{
    QString text;
    QString title;
    int buttons = 0; // the flags of the buttons shown (1 Yes, 2 No, 4 OK, 8 Cancel)
};

// Clicks the button with the flag `button` (1 Yes, 2 No, 4 OK, 8 Cancel) of
// `dialog`, which must be a KVMessageBox, or, for 0, the title bar's close
// button. Fails the running test when the dialog is no message box or does
// not show that button. Fills *seen when given.
inline QVariant clickMessageBox(QWidget* dialog, int button, SeenMessageBox* seen)
{
    auto* box = qobject_cast<KVMessageBox*>(dialog);
    if (!box) {
        QTest::qFail("the modal is not a KVMessageBox", __FILE__, __LINE__);
        return 0;
    }
    static const char* const names[] = {"pushButton_yes", "pushButton_no", "pushButton_ok", "pushButton_cancel"};
    SeenMessageBox shown;
    QPushButton* target = nullptr;
    for (int i = 0; i < 4; ++i) {
        auto* candidate = box->findChild<QPushButton*>(QLatin1String(names[i]));
        if (candidate && !candidate->isHidden()) {
            shown.buttons |= 1 << i;
            if (button == 1 << i)
                target = candidate;
        }
    }
    // The words as written: the box joins "(Error code: N)" with no-break spaces.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("label")))
        shown.text = label->text().replace(QChar(0x00a0), QLatin1Char(' '));
    auto* title = box->findChild<KVStyleWidgetTitle*>(QStringLiteral("widget"));
    if (title)
        shown.title = title->text();
    if (seen)
        *seen = shown;
    if (button == 0 && title)
        target = title->findChild<KVStyleButton*>(QStringLiteral("pushButton_close"));
    if (!target) {
        const QByteArray message = "the message box has no button " + QByteArray::number(button) + ": "
                                   + shown.text.toUtf8();
        QTest::qFail(message.constData(), __FILE__, __LINE__);
        return 0;
    }
    target->click();
    return button;
}

// Answers the next modal by clicking the button with the flag `button`
// (clickMessageBox).
//
// A plain ModalGate::enqueueResult(flag) answers a message box as well; this
// helper also checks the button is there and records what the box said.
inline void answerMessageBox(int button, SeenMessageBox* seen = nullptr)
{
    ModalGate::enqueue([button, seen](QWidget* dialog) -> QVariant { return clickMessageBox(dialog, button, seen); });
}

// The user leaves the next message box open while `meanwhile` runs (the run
// goes on behind it: events are processed while it waits), then answers it
// as answerMessageBox does.
inline void answerMessageBoxAfter(int button, const std::function<void()>& meanwhile, SeenMessageBox* seen = nullptr)
{
    ModalGate::enqueue([button, meanwhile, seen](QWidget* dialog) -> QVariant {
        if (meanwhile)
            meanwhile();
        return clickMessageBox(dialog, button, seen);
    });
}
