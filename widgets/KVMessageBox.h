#pragma once

#include "KVStyleDialog.h"
#include "KVStyleShadow.h"

#include <QString>

namespace Ui {
class KVMessageBox;
}

// The modal message box of every question, warning and error: an icon, a
// text and up to four buttons chosen by flags (1 Yes, 2 No, 4 OK,
// 8 Cancel, added together). After exec() GetClickedBtn() tells which
// button closed the box: its flag, or 0 when the box was closed otherwise
// (title bar, Escape). exec() returns the same code.
//
// Scripted runs (tests): the answer's result code picks the button. A code
// of 1, 2, 4 or 8 clicks that button when the box shows it; any other code
// closes the box as the title bar does (0). ModalGate::enqueueResult(4)
// therefore presses OK.
class KVMessageBox : public KVStyleDialog
{
    Q_OBJECT

public:
    // The button flags; Closed is the code of a box closed without a button.
    enum Button { Closed = 0, Yes = 1, No = 2, Ok = 4, Cancel = 8 };

    KVMessageBox(const QString& text, const QString& title, int buttons, QWidget* parent = nullptr);
    ~KVMessageBox() override;

    // In the order yes, no, ok, cancel (not the row order).
    void setButtonText(QString yes, QString no, QString ok, QString cancel);
    // A name in the skin's image folder, with or without a leading "/".
    void setIcon(QString name);
    void changeText(QString text);
    int GetClickedBtn();

    // The Yes/No warning: captions "Yes", "No", "OK", "Cancel" and the icon
    // when one is named; true when Yes closed the box.
    static bool askYesNo(const QString& text, const QString& title, QWidget* parent,
                         const QString& icon = QString());

public slots:
    int exec() override;

private slots:
    void slotClose_yes();
    void slotClose_no();
    void slotClose_ok();
    void slotClose_cancel();
    void slotMove(QPoint point);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void InitImage();
    void closeWith(int code);

    QString m_strTitle;
    QString m_strText;
    int m_nButtons;
    int m_nClickedBtn = 0;
    Ui::KVMessageBox* m_pUi;
    KVStyleShadow m_shadow;
};
