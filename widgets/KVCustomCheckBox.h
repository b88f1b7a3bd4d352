#pragma once

#include <QCheckBox>

// A QCheckBox whose 12 x 12 indicator is drawn from the skin's six
// check-state images.
class KVCustomCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit KVCustomCheckBox(QWidget* parent = nullptr);

    void SetText(QString text);
};
