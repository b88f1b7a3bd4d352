#pragma once

#include <QLabel>

// A link label whose rich text styles its link with "text-decoration: none";
// while the pointer is over it the decoration becomes "underline". Only the
// style attributes of the markup change, never the visible text.
class KVStyleLink : public QLabel
{
    Q_OBJECT

public:
    explicit KVStyleLink(QWidget* parent = nullptr);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void replaceDecoration(const QString& from, const QString& to);
};
