#pragma once

#include "KVTableWidget.h"

// The styled table of the viewers: blue header, white body, thin scroll bars,
// no focus frame, whole-row single selection, no editing. Its rows live in a
// model (see KVTableWidget), so long lists cost only what is in view.
class KVStyleTableWidget : public KVTableWidget
{
    Q_OBJECT

public:
    explicit KVStyleTableWidget(QWidget* parent = nullptr);
};
