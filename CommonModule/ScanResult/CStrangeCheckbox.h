#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class CStrangeCheckbox;
}

// The check box of a category row: the category icon with a small tri-state
// box over its lower-right corner. The inner box holds the state; a press
// on the icon toggles it between checked and unchecked.
class CStrangeCheckbox : public QWidget
{
    Q_OBJECT

public:
    explicit CStrangeCheckbox(QWidget* parent = nullptr);
    ~CStrangeCheckbox() override;

    void SetBackgroundImage(QString path);
    void SetText(QString text);
    // Emits nothing.
    void setCheckState(Qt::CheckState state);
    Qt::CheckState checkState() const;
    // True for checked and for partially checked.
    bool IsChecked();
    // Only the inner box; the icon stays as it is.
    void setEnabled(bool enabled);
    void setDisabled(bool disabled);

signals:
    // After each change the user made, with the new checked flag.
    void clicked(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void SlotCheckboxClicked(bool checked);

private:
    std::unique_ptr<Ui::CStrangeCheckbox> ui;
};
