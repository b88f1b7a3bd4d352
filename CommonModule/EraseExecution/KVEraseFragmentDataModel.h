#pragma once

#include "KVModel.h"
#include "SettingsRecords.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

class CompleteEraseView;
class DeviceRestartView;
class EraseDataView;
class EraseSafeConfirm;
class EraseTabPage;
class KVFragmentAppView;
class PendingFailure;

// Erase Private Fragments (model 4 of the main window). It measures the data
// of seventeen apps against the sizes recorded after the last fragment erase
// of the device, backs the device up, lets the user pick apps, fills the free
// space, erases the deleted WhatsApp, Kik and Viber data, measures again,
// has the backup restored and keeps the new sizes as the device's history.
// Pages: 0 start, 1 analysis, 2 apps, 3 confirmation, 4 erasing, 5 restore
// and restart, 6 stopped, 7 fill, 8 failed, 9 finished.
class KVEraseFragmentDataModel : public KVModel
{
    Q_OBJECT

public:
    // The scan, the erase, the restore and the fill.
    bool RunUnderWay() const override;
    QString RunUnderWayName() const override;
    bool RunUnderWayIsScan() const override;
    // Not while an app erase is under way: the driver cannot stop it.
    bool RunStoppable() const override;
    explicit KVEraseFragmentDataModel(QWidget* parent = nullptr);
    ~KVEraseFragmentDataModel() override;

    static KVEraseFragmentDataModel* GetInstance();

    void InitModel();
    void LoadFragmentApp();
    void SetFragmentSwitchPage(int page = 0);
    void SendEraseTask();
    void CheckEraseFinish();
    void FragmentDataGetDeviceInfo();

    // The fragment size shown for an app, in units of 10240 bytes: the
    // difference from the recorded size when it exceeds 3 MiB, else 0.
    static quint64 FragmentUnits(const QString& history, qint64 current);

    QMap<QString, bool> m_mapEraseItems;
    EraseSafeConfirm* m_pEraseSafeConfirm;
    int m_nTotalFillTimes;
    int m_nFillTimes;
    DeviceRestartView* m_pRestartView;
    KVFragmentAppView* m_pFragmentAppView;
    bool m_bUpdateHistory;
    QStringList m_obLAppKey;
    QStringList m_obLAppName;
    QStringList m_obLAppIcon;
    QStringList m_obLAppNoDataIcon;
    bool m_bWhatsAppErased;
    bool m_bWeChatErased;
    bool m_bKikErased;
    bool m_bViberErased;
    // The app-size history of every device, written after the restart.
    std::vector<DEV_HISTORY_RECORD> m_vecDevHistory;

signals:
    void signalUpdateBackupData(int percent);

public slots:
    void slotScanAppSize(int page);
    void slotStartErase(int page);
    void SlotFragmentFillCallback(int notify, int value);
    void slotFragmentBackupCallback(int notify, int value);
    void slotAppSizeCallback();
    void slotEraseWhatappsData(int notify, int code);
    void slotEraseWechatData(int notify, int code);
    void slotEraseViberData(int notify, int code);
    void slotEraseKikData(int notify, int code);
    void slotScanStop(int page);
    void slotEraseStop(int page);
    void slotRestoreStop(int page);
    void slotFillStop(int page);
    void slotFragmentPage(int page);
    void slotWaitTime();
    void SlotCancelAllTask();

protected:
    // The fill, erasing, and restore and restart pages.
    bool IsRunPage(int page) const override;

private:
    bool IsCurrent() const;
    void AppErased(bool* erased, int notify, int code);
    void BuildTiles();
    void UpdateHistory();
    void RequestRestore();

    EraseTabPage* m_pEraseTabPage;
    EraseDataView* m_pEraseDataView;
    CompleteEraseView* m_pFillView;
    // A failure of the run, told unless the device turns out to have left.
    PendingFailure* m_pFailure;
    // An erase run is under way; it has requested its restore; an app erase
    // of it failed (with that code).
    bool m_bRunning;
    bool m_bRestoreRequested;
    bool m_bEraseFailed;
    int m_nEraseFailureCode;

    static KVEraseFragmentDataModel* m_pEraseFragmentDataModel;
};
