#pragma once

#include <QWidget>

namespace Ui {
class KVMessageListShowWidget;
}

// The text cell of a conversation or note list row: a name with a date at
// the right, and a one-line preview under it. Its owner fills it once and
// places it with setCellWidget. Texts are shown as plain text.
class KVMessageListShowWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KVMessageListShowWidget(QWidget* parent = nullptr);
    ~KVMessageListShowWidget() override;

    // Conversation form: name, the day of `date`, the preview.
    void setContentShow(const QString& name, const QString& date, const QString& content);
    // Note form: the title, then the date and the body (or the title) on one line.
    void setNoteContentShow(const QString& title, const QString& date, const QString& content);

    // The beginning of a device text on one line: its first
    // KVLabel::MaxShownCharacters characters, line feeds removed, white
    // space simplified.
    static QString OneLine(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Ui::KVMessageListShowWidget* ui;
    QString m_strName;
    QString m_strContent;
    bool m_bFitToRoom = false;
};
