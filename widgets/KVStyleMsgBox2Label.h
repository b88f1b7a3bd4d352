#pragma once

#include "KVStyleShadow.h"

#include <QDialog>
#include <QString>

namespace Ui {
class KVStyleMsgBox2Label;
}

// A notice with a title, a body, an optional footer (both may hold links,
// opened in the web browser) and one OK button. exec() runs through
// ModalGate.
class KVStyleMsgBox2Label : public QDialog
{
    Q_OBJECT

public:
    explicit KVStyleMsgBox2Label(QWidget* parent = nullptr);
    ~KVStyleMsgBox2Label() override;

    void SetTitle(QString& title);
    void SetLabelTitle(QString& text);
    // Sets and shows the footer, hidden until then.
    void SetLabelFootText(QString& text);

public slots:
    void SlotLink(QString Url);
    int exec() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Over the middle of its window, wherever the window is.
    void showEvent(QShowEvent* event) override;

private:
    Ui::KVStyleMsgBox2Label* m_pUi;
    KVStyleShadow m_shadow;
    QString m_strImagePath;
};
