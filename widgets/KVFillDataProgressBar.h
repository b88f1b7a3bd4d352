#pragma once

#include "KVStyleProgressBar.h"

// The fill-pass variant of the pixmap progress bar: other images, no text.
class KVFillDataProgressBar : public KVStyleProgressBar
{
    Q_OBJECT

public:
    explicit KVFillDataProgressBar(QWidget* parent = nullptr);
};
