#pragma once

#include "KVStyleShadow.h"

#include <QString>
#include <QWidget>

class QMenu;
class QMenuBar;
class EraseTipDialog;
class libAutoUpdate;
class ThreadForLockState;
class KVModel;
class PendingFailure;
namespace Ui {
class MainView;
}

// The index of a model in the main window's stack, equal to its tab.
enum ModelIndex
{
    eOneKeyClearModel = 0,
    eEraseAllDataModel = 1,
    eEraseDeletedDataModel = 2,
    eErasePrivateDataModel = 3,
    eEraseFragmentDataModel = 4,
    eDeviceConnectModel = 5
};

// The one top-level window: title bar with the Help menu, the five feature
// tabs, the stack of the six feature models, and the device-state machine
// that follows the device through arrival, trust, readiness, removal and
// the restart after an erase.
class MainView : public QWidget
{
    Q_OBJECT

public:
    // Whether the device leaving now cuts off a run of the shown feature,
    // which the window then tells of.
    bool RemovalCutsOffRun();
    explicit MainView(QWidget* parent = nullptr);
    ~MainView() override;

    static MainView* GetMainView();
    int GetCurrentModelIndex();
    // false locks every tab but the current one; true unlocks them all.
    void SetControlWidgetEnabled(bool enable);
    // Setting the flag remembers the device in use as the one that restarts.
    static void SetRestrartingFlag(bool restarting);
    // The device in use (the driver's handle), 0 while none is.
    qulonglong CurrentDevice() const;

    // The link file's entry for the key; flag and url stay unchanged when
    // there is none.
    static void ReadXMLGetUrl(const QString& key, int& flag, QString& url);
    // Only http and https addresses with a host count as web addresses.
    static bool IsURL(const QString& text);

    void LookLoop(QWidget* parent);

    // The model of a tab (ModelIndex), built on first use: only the
    // connection model is built with the window.
    KVModel* Model(int index);
    // The model if it is built already, else null.
    KVModel* BuiltModel(int index) const;

    static bool m_bIsRestarting;
    static int s_iSetLevel;

signals:
    void SignalFillPage(int page);
    void SignalDeletedSwitchPage(int page);
    void SignalPrivateSwitchPage(int page);
    void SignalFragmentPage(int page);
    void SignalSwitchToDiscView();
    void SignalCloseDlg();

public slots:
    void SlotFeedback();
    void SlotReceveState(int state);

private slots:
    void SwitchModel(int nIndex);
    void SlotLevelSetting();
    void SlotAbout();
    void SlotPopMenu();
    void SlotClose();
    void SlotLinkWebTutorial();
    void SlotLinkWebContactUs();
    void SlotDevConnectToPC();
    void SlotDevDisconnectFromPC(qulonglong device);
    void SlotGetDeviceState(int nConnectType, void* device);
    void SlotCheckVersion();
    void SlotCheckUpdate(int type, QString info);
    void SlotdDeleteLater();
    void SlotCloseiTunesTip();
    void slotMenuLevel(int level);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OpenFirstStartPage();
    void InitExProgram();
    void InitViewText();
    void InitViewImage();
    void InitMenu();
    void InitControlWidget();
    void InitModel();
    void InitConnection();

    KVModel* BuildModel(int index);
    void EnableAllTabs();
    void ResumeAfterRestart();
    void WriteFragmentHistory();
    // Stops the lock poller of the connection that ended (its queued
    // answers are dropped) and closes the unlock notice.
    void EndLockWatch();
    // One box, once the window is usable: the feature's run did not finish.
    void TellRunCutOff(const QString& feature, bool scan);
    void OpenWebLink(const QString& key, const QString& builtIn);
    // Device work that must not lose its backup cache is under way.
    bool IsDeviceBusy() const;
    // Posts a connect attempt for the first listed device; false when none is.
    bool PostConnect();

    Ui::MainView* m_pUi;
    QMenuBar* m_pMenuBar;
    QMenu* m_pHelpMenu;
    libAutoUpdate* m_pAutoUpdate;
    EraseTipDialog* m_pLockTipDialog;
    ThreadForLockState* m_pLockStateThread;
    // The device in use (the driver's handle), 0 while none is.
    qulonglong m_ullCurrentDevice;
    // A connect is under way; arrivals until it answers wait like a second device.
    bool m_bConnecting;
    // Counts the connect attempts: a trust question answers the attempt it
    // was asked in, and only while that attempt is still awaited.
    quint64 m_nConnectAttempt;
    // A connect failure, told once it is known not to be the device leaving.
    PendingFailure* m_pConnectFailure;
    // A page has locked the tabs around a device operation.
    bool m_bTabsLocked;
    // The device in use left and none has connected since.
    bool m_bDeviceLeft;
    KVStyleShadow m_shadow;

    static MainView* m_pThis;
    // The key of the device an erase restarts.
    static QString s_strRestartingKey;
};
