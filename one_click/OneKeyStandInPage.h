#pragma once

#include "CCustomWidget.h"

namespace Ui {
class OneKeyStandInPage;
}

// Holds the place of a one-click page that is not built yet. Its Back leads
// to the quick-scan result when the user came from there, else home.
class OneKeyStandInPage : public CCustomWidget
{
    Q_OBJECT

public:
    OneKeyStandInPage(QWidget* parent, int index);
    ~OneKeyStandInPage() override;

    int PageIndex() const;

signals:
    void onShowBackView(int page);

private slots:
    void slotBack();

private:
    Ui::OneKeyStandInPage* ui;
    int m_nPageIndex;
};
