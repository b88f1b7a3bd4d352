#pragma once

#include "CCustomWidget.h"

namespace Ui {
class EraseTabPage;
}

// Page 0 of every erase feature: heading, description, the start button
// with the shared pre-checks, and the device panel.
class EraseTabPage : public CCustomWidget
{
    Q_OBJECT

public:
    // index: the ModelIndex of the feature the page serves.
    EraseTabPage(QWidget* parent, int index);
    ~EraseTabPage() override;

    void initView(const QString& buttonText, const QString& title, const QString& content);
    void InitDeviceInfo();
    // false, after showing the tip, while Find My iPhone is on.
    bool IsShowFindMyiPhone();

    void InitShowEventData() override;
    void InitHideEventData() override;

signals:
    void SignalSwitchPage(int page);

public slots:
    void slotNext();
    void SetDeviceInfo(QString name, qulonglong freeBytes, qulonglong totalBytes);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The encrypted-backup check; false when the user gave up.
    bool UnlockEncryptedBackup();
    bool IsUnactivated() const;

    int m_nModelIndex;
    Ui::EraseTabPage* ui;
};
