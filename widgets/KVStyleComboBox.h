#pragma once

#include <QComboBox>

class QListWidget;

// A combo box that shows its items in a styled list.
class KVStyleComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit KVStyleComboBox(QWidget* parent = nullptr);

    // Replaces the items by the list; the first call builds the styled list.
    void AddItems(const QStringList& items);

    // The list opens within the combo's window, however many items it holds.
    void showPopup() override;

private:
    QListWidget* m_pListWidget = nullptr;
};
