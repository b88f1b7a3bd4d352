#pragma once

#include "KVModel.h"

// The 1-Click Free Up Space feature (model 0 of the main window).
class KVOneKeyClearModel : public KVModel
{
    Q_OBJECT

public:
    explicit KVOneKeyClearModel(QWidget* parent = nullptr);

    // True while a result page (2, 4, 12, 17, 24 or 30) is shown.
    bool isShowResult();
    void ResetTotalSize();

private:
    int CurrentPage() const;

    quint64 m_llTotalCleanSize;
};
