#pragma once

#include "CCustomWidget.h"

namespace Ui {
class OneKeyCleanView;
}

// Home page of 1-Click Free Up Space: the device, the last clean and what it
// released, five category buttons and Quick Scan. Each button emits the page
// index the model turns into a scan or clean request.
class OneKeyCleanView : public CCustomWidget
{
    Q_OBJECT

public:
    explicit OneKeyCleanView(QWidget* parent = nullptr);
    ~OneKeyCleanView() override;

    void RefreshDevInfo();
    void RefreshLastClearInfo();
    QString GetTextPostfix(const int& unit) const;

signals:
    void ShowNextView(int page);
    void onScanJunk(int page);
    void onScanCache(int page);
    void onScanImage(int page);
    void onScanLargeFile(int page);
    void onScanApps(int page);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void slotScanJunk();
    void slotScanCache();
    void slotScanImage();
    void slotScanLargeFile();
    void slotScanApps();
    void ClickedNextButton();

private:
    Ui::OneKeyCleanView* ui;
};
