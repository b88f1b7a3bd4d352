#pragma once

#include "KVStyleCheckBox.h"

// The image check box that loads the skin's six check-state images on its
// first paint: the header box of the viewer tables and the box of their cells.
class KVStyleCheckBoxDH : public KVStyleCheckBox
{
    Q_OBJECT

public:
    explicit KVStyleCheckBoxDH(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_bImagesLoaded = false;
};
