/*
 * Runs the private-fragment erase as a chain of task requests, where the report of one request
 * picks the next request and page. A scan measures the apps, builds tiles from the difference to
 * the device's history and backs the device up. A confirmed run fills free space, erases data of
 * ticked apps, measures again and then asks for the restore. Reports are checked against the
 * current model, and m_bRunning keeps late reports of a stopped run from carrying it on. The tile
 * list in CGlobalData joins both halves: BuildTiles fills it, SendEraseTask reads its ticks and
 * UpdateHistory clears it.
 */
#include "KVEraseFragmentDataModel.h"

#include "BackupFailureText.h"
#include "CController.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "CTaskCallback.h"
#include "CommonTools.h"
#include "CompleteEraseView.h"
#include "Delays.h"
#include "DeviceRestartView.h"
#include "EraseAllDataFailureView.h"
#include "EraseAllDataFinishedView.h"
#include "EraseDataView.h"
#include "EraseSafeConfirm.h"
#include "EraseShell.h"
#include "EraseTabPage.h"
#include "ErasingReturnView.h"
#include "KVFragmentAppView.h"
#include "KVMessageBox.h"
#include "MainView.h"
#include "PendingFailure.h"
#include "RestoreFailureText.h"
#include "ScanAnalyzeView.h"

#include <QStackedWidget>
#include <QTimer>

namespace {
// Ties an app to its images and its field in the history record. The key serves twice:
// untranslated it names the app for measuring and for the comparisons in SendEraseTask, translated
// it is the caption of the tile.
struct FragmentApp
{
    const char* key;
    const char* icon;
    const char* noDataIcon;
    // A pointer to member, so one loop can read or write the matching field of any record, as in
    // record.*(app.history).
    QString DEV_HISTORY_RECORD::*history;
};

// The seventeen apps, in tile order; each paired with its history value by name.
const FragmentApp kApps[] = {
    {QT_TRANSLATE_NOOP("KVEraseFragmentDataModel", "WhatsApp"), "fragments_whatsapp.png", "fragments_whatsapp_no_data.png", &DEV_HISTORY_RECORD::strWhatsAppSpaceSize},
    {QT_TRANSLATE_NOOP("KVEraseFragmentDataModel", "WeChat"), "fragments_wechat.png", "fragments_wechat_no_data.png", &DEV_HISTORY_RECORD::strWeChatSpaceSize},
    {QT_TRANSLATE_NOOP("KVEraseFragmentDataModel", "Snapchat"), "fragments_snapchat.png", "fragments_snapchat_no_data.png", &DEV_HISTORY_RECORD::strSnapchatSpaceSize},
    {QT_TRANSLATE_NOOP("KVEraseFragmentDataModel", "Kik"), "fragments_kik.png", "fragments_kik_no_data.png", &DEV_HISTORY_RECORD::strKikSpaceSize},
    {QT_TRANSLATE_NOOP("KVEraseFragmentDataModel", "Spotify"), "fragments_spotify.png", "fragments_spotify_no_data.png", &DEV_HISTORY_RECORD::strSpotifySpaceSize},
    {QT_TRANSLATE_NOOP("KVEraseFragmentDataModel", "Instagram"), "fragments_instagram.png", "fragments_instagram_no_data.png", &DEV_HISTORY_RECORD::strInstagramSpaceSize},
    {QT_TRANSLATE_NOOP("KVEraseFragmentDataModel", "Facebook"), "fragments_facebook.png", "fragments_facebook_no_data.png", &DEV_HISTORY_RECORD::strFacebookSpaceSize},
    {QT_TRANSLATE_NOOP("KVEraseFragmentDataModel", "Twitter"), "fragments_twitter.png", "fragments_twitter_no_data.png", &DEV_HISTORY_RECORD::strTwitterSpaceSize},
    {QT_TRANSLATE_NOOP("KVEraseFragmentDataModel", "YouTube"), "fragments_youtube.png", "fragments_youtube_no_data.png", &DEV_HISTORY_RECORD::strYoutubeSpaceSize},
    {QT_TRANSLATE_NOOP("KVEraseFragmentDataModel", "Telegram"), "fragments_telegram.png", "fragments_telegram_no_data.png", &DEV_HISTORY_RECORD::strTelegramSpaceSize},
    {QT_TRANSLATE_NOOP("KVEraseFragmentDataModel", "Viber"), "fragments_viber.png", "fragments_viber_no_data.png", &DEV_HISTORY_RECORD::strViberSpaceSize},
    {QT_TRANSLATE_NOOP("KVEraseFragmentDataModel", "Skype"), "fragments_skype.png", "fragments_skype_no_data.png", &DEV_HISTORY_RECORD::strSkypeSpaceSize},
    {QT_TRANSLATE_NOOP("KVEraseFragmentDataModel", "Chrome"), "fragments_chrome.png", "fragments_chrome_no_data.png", &DEV_HISTORY_RECORD::strChromeSpaceSize},
    {QT_TRANSLATE_NOOP("KVEraseFragmentDataModel", "LINE"), "fragments_line.png", "fragments_line_no_data.png", &DEV_HISTORY_RECORD::strLineSpaceSize},
    {QT_TRANSLATE_NOOP("KVEraseFragmentDataModel", "Firefox"), "fragments_firefox.png", "fragments_firefox_no_data.png", &DEV_HISTORY_RECORD::strFirefoxSpaceSize},
    {QT_TRANSLATE_NOOP("KVEraseFragmentDataModel", "Tango"), "fragments_tango.png", "fragments_tango_no_data.png", &DEV_HISTORY_RECORD::strTangoSpaceSize},
    {QT_TRANSLATE_NOOP("KVEraseFragmentDataModel", "Messenger"), "fragments_messenger.png", "fragments_messenger_no_data.png", &DEV_HISTORY_RECORD::strMessengerSpaceSize},
};
const int kAppCount = int(sizeof(kApps) / sizeof(kApps[0]));

// The values are page numbers shared with the views, whose signals carry plain integers such as
// the 0 sent by ErasingReturnView. Renumbering a page here means changing those senders as well.
enum Page {
    ePageStart = 0,
    ePageAnalysis = 1,
    ePageApps = 2,
    ePageConfirm = 3,
    ePageErasing = 4,
    ePageRestore = 5,
    ePageStopped = 6,
    ePageFill = 7,
    ePageFailure = 8,
    ePageFinished = 9
};
const int kFragmentModel = 4;
// Serves two kinds of report: the end of one fill pass in SlotFragmentFillCallback, and the
// success of an app erase in AppErased.
const int kPassDone = 14;
const int kFillProgress = 18;
const int kBackupDone = 25;
const int kBackupProgress = 73;
const int kBackupCancelled = 1003;
// This is 3 x 1048576 + 1, so the >= test in FragmentUnits leaves out a difference of exactly 3
// MiB.
const qint64 kLeftoverFloor = 3145729; // more than 3 MiB
// The smallest difference that counts gives 3145729 / 10240 = 307 units, so a tile shows either 0
// or at least 307.
const qint64 kFragmentUnit = 10240;

// The measured data size of an app; its name is matched without regard to case.
qint64 MeasuredSize(const QString& key)
{
    const QMap<QString, quint64>& sizes = CGlobalData::GetInstance()->m_obMapAppDataSize;
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return qint64(it.value());
    }
    // An app without a measurement gives -1, which differs from a measured size of 0:
    // UpdateHistory must not record the former, while BuildTiles treats both as nothing to erase.
    return -1;
}
} // namespace

KVEraseFragmentDataModel* KVEraseFragmentDataModel::m_pEraseFragmentDataModel = nullptr;

// The four erased flags start as true, meaning that no app erase is awaited. AppErased therefore
// ignores reports that arrive before this model has started a run.
KVEraseFragmentDataModel::KVEraseFragmentDataModel(QWidget* parent)
    : KVModel(parent)
    , m_pEraseSafeConfirm(nullptr)
    , m_nTotalFillTimes(1)
    , m_nFillTimes(1)
    , m_pRestartView(nullptr)
    , m_pFragmentAppView(nullptr)
    , m_bUpdateHistory(false)
    , m_bWhatsAppErased(true)
    , m_bWeChatErased(true)
    , m_bKikErased(true)
    , m_bViberErased(true)
    , m_pEraseTabPage(nullptr)
    , m_pEraseDataView(nullptr)
    , m_pFillView(nullptr)
    , m_pFailure(new PendingFailure(this))
    , m_bRunning(false)
    , m_bRestoreRequested(false)
    , m_bEraseFailed(false)
    , m_nEraseFailureCode(0)
{
    InitModel();
    // Set only after InitModel, so a view that calls GetInstance while it is being built does not
    // get this model yet.
    m_pEraseFragmentDataModel = this;
    CGlobalData::GetInstance()->m_obLFragmentApp.clear();

    // These connections last as long as the model and do not depend on the page shown, so the
    // slots themselves decide whether a report belongs to them.
    CTaskCallback* bridge = CTaskCallback::GetInstance();
    connect(bridge, &CTaskCallback::signalBackupDevData, this, &KVEraseFragmentDataModel::slotFragmentBackupCallback);
    connect(bridge, &CTaskCallback::signalLoadAppSize, this, &KVEraseFragmentDataModel::slotAppSizeCallback);
    connect(bridge, &CTaskCallback::signalFillDataSignal, this, &KVEraseFragmentDataModel::SlotFragmentFillCallback);
    connect(bridge, &CTaskCallback::signalEraseWhatsAppData, this, &KVEraseFragmentDataModel::slotEraseWhatappsData);
    connect(bridge, &CTaskCallback::signalEraseWeChatData, this, &KVEraseFragmentDataModel::slotEraseWechatData);
    connect(bridge, &CTaskCallback::signalEraseViberData, this, &KVEraseFragmentDataModel::slotEraseViberData);
    connect(bridge, &CTaskCallback::signalEraseKikData, this, &KVEraseFragmentDataModel::slotEraseKikData);
}

KVEraseFragmentDataModel::~KVEraseFragmentDataModel()
{
    // The pointer is cleared only if it still names this object; if a newer model has taken it
    // over, that one stays reachable.
    if (m_pEraseFragmentDataModel == this)
        m_pEraseFragmentDataModel = nullptr;
}

KVEraseFragmentDataModel* KVEraseFragmentDataModel::GetInstance()
{
    return m_pEraseFragmentDataModel;
}

// Builds the pages and wires their buttons. Signals that only change the page go straight to
// SwitchPage; those that start or stop work go through a slot of this class, which brings the
// tasks and the run flags into line before the page changes or along with it.
void KVEraseFragmentDataModel::InitModel()
{
    m_pEraseTabPage = new EraseTabPage(this, kFragmentModel);
    m_pEraseTabPage->initView(tr("Scan"), tr("Erase Incomplete Private Fragments"),
                              tr("The most complete and in-depth erasure for third-party apps!"));
    connect(m_pEraseTabPage, &EraseTabPage::SignalSwitchPage, this, &KVEraseFragmentDataModel::slotScanAppSize);
    AddWidget(ePageStart, m_pEraseTabPage);
    SwitchPage(ePageStart);

    auto* analysis = new ScanAnalyzeView(eEraseFragmentDataModel);
    analysis->StartGfi();
    connect(analysis, &ScanAnalyzeView::SignalSwitchPage, this, &KVEraseFragmentDataModel::slotScanStop);
    connect(this, &KVEraseFragmentDataModel::signalUpdateBackupData, analysis,
            &ScanAnalyzeView::slotUpdateBackupProcess);
    AddWidget(ePageAnalysis, analysis);

    m_pFragmentAppView = new KVFragmentAppView(this);
    connect(m_pFragmentAppView, &KVFragmentAppView::signalClickedBack, this, &KVEraseFragmentDataModel::SwitchPage);
    connect(m_pFragmentAppView, &KVFragmentAppView::signalClickedErase, this,
            &KVEraseFragmentDataModel::slotFragmentPage);
    AddWidget(ePageApps, m_pFragmentAppView);

    m_pEraseSafeConfirm = new EraseSafeConfirm(kFragmentModel, this);
    m_pEraseSafeConfirm->SetEraseTitleText(tr("Erase Private Fragments"));
    connect(m_pEraseSafeConfirm, &EraseSafeConfirm::signalClickedCancelBtn, this,
            &KVEraseFragmentDataModel::SwitchPage);
    // Reached once the user has confirmed. slotStartErase ignores the page number sent and chooses
    // between the fill and the erasing page by the number of passes.
    connect(m_pEraseSafeConfirm, &EraseSafeConfirm::SignalSwitchPage, this, &KVEraseFragmentDataModel::slotStartErase);
    AddWidget(ePageConfirm, m_pEraseSafeConfirm);

    m_pEraseDataView = new EraseDataView(this);
    m_pEraseDataView->SetNextStepText(tr("Next Process: Analyze Data"));
    connect(m_pEraseDataView, &EraseDataView::signalEraseDataClickedStopBtn, this,
            &KVEraseFragmentDataModel::slotEraseStop);
    AddWidget(ePageErasing, m_pEraseDataView);

    m_pRestartView = new DeviceRestartView(kFragmentModel, DeviceRestartView::eRestart, this);
    connect(m_pRestartView, &DeviceRestartView::SignalSwitchPage, this, &KVEraseFragmentDataModel::slotRestoreStop);
    AddWidget(ePageRestore, m_pRestartView);

    auto* stopped = new ErasingReturnView(this);
    stopped->SetReturnShowImage(0);
    connect(stopped, &ErasingReturnView::SignalSwitchPage, this, &KVEraseFragmentDataModel::SwitchPage);
    AddWidget(ePageStopped, stopped);

    m_pFillView = new CompleteEraseView(kFragmentModel, this);
    m_pFillView->SetNextStepText(tr("Next Process: Erase Data"));
    connect(m_pFillView, &CompleteEraseView::SignalSwitchPage, this, &KVEraseFragmentDataModel::slotFillStop);
    AddWidget(ePageFill, m_pFillView);

    auto* failure = new EraseAllDataFailureView(this);
    failure->SetEraseStepText(tr("Erase private fragments"));
    connect(failure, &EraseAllDataFailureView::SignalSwitchPage, this, &KVEraseFragmentDataModel::SwitchPage);
    AddWidget(ePageFailure, failure);

    auto* finished = new EraseAllDataFinishedView(this);
    finished->setLabelText(tr("Seleted data have been erased completely."));
    connect(finished, &EraseAllDataFinishedView::SignalSwitchPage, this, &KVEraseFragmentDataModel::SwitchPage);
    AddWidget(ePageFinished, finished);
}

bool KVEraseFragmentDataModel::IsCurrent() const
{
    return EraseShell::CurrentModelIndex() == kFragmentModel;
}

bool KVEraseFragmentDataModel::RunUnderWay() const
{
    return IsRunPage(CurrentPage()) || RunUnderWayIsScan();
}

bool KVEraseFragmentDataModel::IsRunPage(int page) const
{
    // The analysis page is left out because a scan is no erase run; RunUnderWay adds it
    // separately.
    return page == ePageErasing || page == ePageRestore || page == ePageFill;
}

QString KVEraseFragmentDataModel::RunUnderWayName() const
{
    // Only the scan has a name of its own here; for the run pages the result is an empty string.
    return RunUnderWayIsScan() ? tr("The Erase Private Fragments scan") : QString();
}

bool KVEraseFragmentDataModel::RunUnderWayIsScan() const
{
    return CurrentPage() == ePageAnalysis;
}

bool KVEraseFragmentDataModel::RunStoppable() const
{
    // The app erases go on under the restore page too.
    const int page = CurrentPage();
    const bool erasing = m_bRunning && (page == ePageErasing || page == ePageRestore);
    // Without a run, or on the fill page, the answer is true. On the erasing and restore pages one
    // outstanding app erase is enough to make it false.
    return !erasing || (m_bWhatsAppErased && m_bWeChatErased && m_bKikErased && m_bViberErased);
}

void KVEraseFragmentDataModel::LoadFragmentApp()
{
    // The four lists are rebuilt together in the order of kApps. BuildTiles and UpdateHistory use
    // one index for the lists and the table, so the order must stay the same in both.
    m_obLAppKey.clear();
    m_obLAppName.clear();
    m_obLAppIcon.clear();
    m_obLAppNoDataIcon.clear();
    const QString images = gSkin.GetImagePath();
    for (const FragmentApp& app : kApps) {
        m_obLAppKey << QString::fromLatin1(app.key);
        m_obLAppName << tr(app.key);
        m_obLAppIcon << images + QLatin1String(app.icon);
        m_obLAppNoDataIcon << images + QLatin1String(app.noDataIcon);
    }
}

void KVEraseFragmentDataModel::FragmentDataGetDeviceInfo()
{
    const DEVICE_DETAIL_INFO info = CGlobalData::GetInstance()->m_obDeviceDetailInfo;
    // Negative sizes are raised to 0 before the conversion to unsigned; otherwise -1 would turn
    // into 18446744073709551615 bytes.
    m_pEraseTabPage->SetDeviceInfo(info.strDeviceName + QStringLiteral(" (") + info.strDeviceModel + QStringLiteral(")"),
                                   qulonglong(qMax<qint64>(0, info.llFreeSpace)),
                                   qulonglong(qMax<qint64>(0, info.llTotalSpace)));
}

// ---- Scan ----

void KVEraseFragmentDataModel::slotScanAppSize(int page)
{
    // Must be false here, since slotAppSizeCallback uses it to tell the measurement of a scan from
    // the one after an erase. The history is read afresh and the keys are loaded before the
    // request that needs them.
    m_bUpdateHistory = false;
    m_vecDevHistory.clear();
    CommonTools::ReadDevHistoryRecord(m_vecDevHistory);
    LoadFragmentApp();
    EraseShell::SetTabsEnabled(false);
    CController::GetInstance()->PostLoadAppSizeTask(m_obLAppKey);
    SwitchPage(page);
}

quint64 KVEraseFragmentDataModel::FragmentUnits(const QString& history, qint64 current)
{
    // An app with no measured data has no fragments, even if the history holds a large size for
    // it.
    if (current <= 0)
        return 0;
    // The absolute value makes shrinking count like growing. With a history of 10000000 and a
    // current size of 15000000 the difference is 5000000, which gives 488 units. An empty or
    // unreadable history converts to 0, so the whole current size counts.
    const qint64 difference = qAbs(history.toLongLong() - current);
    return difference >= kLeftoverFloor ? quint64(difference / kFragmentUnit) : 0;
}

void KVEraseFragmentDataModel::slotAppSizeCallback()
{
    if (!IsCurrent())
        return;
    // Both measurements come back through the same signal. After an erase the sizes go into the
    // history; during a scan they become tiles.
    if (m_bUpdateHistory) {
        UpdateHistory();
        // The new sizes are known: the backup may go back on the device.
        if (m_bRunning)
            RequestRestore();
        return;
    }
    BuildTiles();
}

void KVEraseFragmentDataModel::BuildTiles()
{
    QList<PHOTO_INFO>& tiles = CGlobalData::GetInstance()->m_obLFragmentApp;
    tiles.clear();
    const QString deviceKey = CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceKey;
    // Stands in for a device that has no record yet. The first record with the same device key
    // replaces it.
    DEV_HISTORY_RECORD history(deviceKey);
    for (const DEV_HISTORY_RECORD& record : m_vecDevHistory) {
        if (record.strDeviceKey == deviceKey) {
            history = record;
            break;
        }
    }
    for (int i = 0; i < kAppCount && i < m_obLAppKey.size(); ++i) {
        // A missing measurement (-1) becomes 0, so the tile has 0 units, starts unticked and gets
        // the no-data icon.
        const qint64 current = qMax<qint64>(0, MeasuredSize(m_obLAppKey.at(i)));
        PHOTO_INFO tile;
        tile.nID = quint64(i);
        tile.strFileName = m_obLAppKey.at(i);
        // The tile fields are used in their own way: strFileName holds the key, strIconPath the
        // translated name, strFilePath the path of the icon, and llFileSize counts units of 10240
        // bytes rather than bytes.
        tile.strIconPath = m_obLAppName.at(i);
        tile.llFileSize = FragmentUnits(history.*(kApps[i].history), current);
        tile.bIsChecked = tile.llFileSize > 0;
        tile.strFilePath = tile.bIsChecked ? m_obLAppIcon.at(i) : m_obLAppNoDataIcon.at(i);
        tiles.append(tile);
    }
    // The view gets the address of the shared list, not of a local one, so the list must outlive
    // the page. SendEraseTask later reads the ticks from the same list.
    m_pFragmentAppView->initData(&tiles);
    EraseShell::SetTabsEnabled(false);
    // The tiles are ready at this point, but the apps page opens only when the backup reports that
    // it is done.
    CController::GetInstance()->PostBackupDevDataTask();
}

void KVEraseFragmentDataModel::slotFragmentBackupCallback(int notify, int value)
{
    if (!IsCurrent())
        return;
    if (notify == kBackupProgress) {
        emit signalUpdateBackupData(value);
        return;
    }
    if (notify == kBackupDone) {
        EraseShell::SetTabsEnabled(true);
        SwitchPage(ePageApps);
        // Sent after the page change, so the last value given to the analysis page is 1 and not
        // the end of this backup.
        emit signalUpdateBackupData(1);
        return;
    }
    // A cancelled backup returns to the start without a message. After a stop, slotScanStop has
    // already enabled the tabs.
    if (value == kBackupCancelled) {
        SwitchPage(ePageStart);
        return;
    }
    // Anything else is a failure. It is deferred with a test that it still matters: this model is
    // current and the analysis page is still open.
    m_pFailure->Defer([this] { return IsCurrent() && CurrentPage() == ePageAnalysis; },
                      [this, value] {
                          SwitchPage(ePageStart);
                          EraseShell::SetTabsEnabled(true);
                          KVMessageBox box(BackupFailureText(value), tr("Data Analysis Failed"), KVMessageBox::Ok, this);
                          box.exec();
                      });
}

void KVEraseFragmentDataModel::slotScanStop(int page)
{
    // If a failure is waiting, it is told in place of the stop, and nothing is left to cancel.
    if (m_pFailure->TellNow())
        return;
    SwitchPage(page);
    EraseShell::SetTabsEnabled(true);
    CController::GetInstance()->CancelTask(eTaskBackup);
}

void KVEraseFragmentDataModel::slotFragmentPage(int page)
{
    m_pEraseSafeConfirm->SetChangeIcon(QStringLiteral("erase_fragments_icon.png"));
    SwitchPage(page);
}

// ---- Erase run ----

void KVEraseFragmentDataModel::slotStartErase(int)
{
    // The map, both progress pages and the flags are reset before the first request, so reports of
    // this run meet a clean state.
    m_mapEraseItems.clear();
    EraseShell::SetTabsEnabled(false);
    m_pEraseDataView->ReInitCtrl();
    m_pFillView->SetInitLable();
    m_nFillTimes = m_pEraseSafeConfirm->m_nPasses;
    m_nTotalFillTimes = m_pEraseSafeConfirm->m_nFillTimes;
    // A run starts afresh, whatever an earlier run left outstanding.
    m_bRunning = true;
    m_bRestoreRequested = false;
    m_bEraseFailed = false;
    m_nEraseFailureCode = 0;
    m_bUpdateHistory = false;
    m_bWhatsAppErased = m_bWeChatErased = m_bKikErased = m_bViberErased = true;
    // With passes to make, the fill comes first and its report leads on to SendEraseTask. With
    // none, the app erases are sent right away.
    if (m_nFillTimes > 0) {
        CController::GetInstance()->PostFillDataTask();
        SwitchPage(ePageFill);
        return;
    }
    m_nFillTimes = 1;
    SendEraseTask();
}

void KVEraseFragmentDataModel::SlotFragmentFillCallback(int notify, int value)
{
    // After a stop m_bRunning is false, so the report of a cancelled fill ends here and is not
    // taken for a failure below.
    if (!IsCurrent() || !m_bRunning || CurrentPage() != ePageFill)
        return;
    if (notify == kPassDone) {
        // Two passes are left, so this was the first one: the count drops to 1 and the same fill
        // is requested again. At 1 the fill is complete and the erases follow.
        if (m_nFillTimes == 2) {
            m_nFillTimes = 1;
            CController::GetInstance()->PostFillDataTask();
        } else {
            SendEraseTask();
        }
        return;
    }
    if (notify == kFillProgress) {
        if (m_nTotalFillTimes > 0)
            m_pFillView->setFillProgress((m_nTotalFillTimes - m_nFillTimes) * 50 + value / m_nTotalFillTimes);
        return;
    }
    m_bRunning = false;
    m_pFailure->Defer([this] { return IsCurrent() && CurrentPage() == ePageFill; },
                      [this] {
                          EraseShell::SetTabsEnabled(true);
                          SwitchPage(ePageFailure);
                      });
}

void KVEraseFragmentDataModel::SendEraseTask()
{
    CController* controller = CController::GetInstance();
    const std::vector<quint64> none;
    for (const PHOTO_INFO& tile : CGlobalData::GetInstance()->m_obLFragmentApp) {
        if (!tile.bIsChecked)
            continue;
        // Entered under the key and under the translated name; where both are equal the second
        // insert just overwrites the first. Every ticked app is entered, though only WhatsApp, Kik
        // and Viber get an erase request below.
        m_mapEraseItems.insert(tile.strFileName, true);
        m_mapEraseItems.insert(tile.strIconPath, true);
        if (tile.strFileName == QLatin1String("WhatsApp")) {
            // The flag is cleared before the request goes out, because AppErased drops any report
            // whose flag is still true.
            m_bWhatsAppErased = false;
            controller->PostEraseWhatsAppDataTask(eEraseTypeDeleted, none);
        } else if (tile.strFileName == QLatin1String("Kik")) {
            m_bKikErased = false;
            controller->PostEraseKikDataTask(eEraseTypeDeleted, none);
        } else if (tile.strFileName == QLatin1String("Viber")) {
            m_bViberErased = false;
            controller->PostEraseViberDataTask(eEraseTypeDeleted, none);
        }
    }
    // Without an app erase the sizes can be measured at once.
    if (m_bWhatsAppErased && m_bWeChatErased && m_bKikErased && m_bViberErased)
        SetFragmentSwitchPage();
    m_pEraseDataView->ResetFragmentData(kFragmentModel, &m_mapEraseItems);
    SwitchPage(ePageErasing);
    // The erasing page is shown for this delay only; slotWaitTime then moves to the restore page,
    // even while app erases are still going on.
    QTimer::singleShot(Delays::scaled(Delays::ShortStop), this, &KVEraseFragmentDataModel::slotWaitTime);
}

void KVEraseFragmentDataModel::SetFragmentSwitchPage(int)
{
    CController::GetInstance()->PostLoadAppSizeTask(m_obLAppKey);
    // Marks the coming size report as the one after an erase, so slotAppSizeCallback updates the
    // history and does not rebuild the tiles.
    m_bUpdateHistory = true;
}

void KVEraseFragmentDataModel::AppErased(bool* erased, int notify, int code)
{
    // Only the first report of an app erase this run asked for counts.
    if (*erased)
        return;
    *erased = true;
    // Only the first failure is kept. If Kik fails with code 5 and Viber then with 7, the user is
    // told about 5, once no erase is outstanding.
    if (notify != kPassDone && !m_bEraseFailed) {
        m_bEraseFailed = true;
        m_nEraseFailureCode = code;
    }
    CheckEraseFinish();
}

void KVEraseFragmentDataModel::slotEraseWhatappsData(int notify, int code)
{
    AppErased(&m_bWhatsAppErased, notify, code);
}

void KVEraseFragmentDataModel::slotEraseWechatData(int notify, int code)
{
    AppErased(&m_bWeChatErased, notify, code);
}

void KVEraseFragmentDataModel::slotEraseViberData(int notify, int code)
{
    AppErased(&m_bViberErased, notify, code);
}

void KVEraseFragmentDataModel::slotEraseKikData(int notify, int code)
{
    AppErased(&m_bKikErased, notify, code);
}

void KVEraseFragmentDataModel::CheckEraseFinish()
{
    if (!IsCurrent() || !m_bRunning)
        return;
    if (!(m_bWhatsAppErased && m_bWeChatErased && m_bKikErased && m_bViberErased))
        return;
    if (m_bEraseFailed) {
        // Ends the run at once, so a size report that comes later cannot request a restore.
        m_bRunning = false;
        // Copied into the handler, because slotStartErase sets the member back to 0.
        const int code = m_nEraseFailureCode;
        // The test accepts any run page, since the app erases may end under the erasing page or
        // under the restore page.
        m_pFailure->Defer([this] { return IsCurrent() && IsRunPage(CurrentPage()); },
                          [this, code] {
                              EraseShell::SetTabsEnabled(true);
                              KVMessageBox box(RestoreFailureText(code), tr("Data Erasing Failed"), KVMessageBox::Ok,
                                               this);
                              box.exec();
                              SwitchPage(ePageFailure);
                          });
        return;
    }
    // Does nothing if the restore page is already open, because slotWaitTime only leaves the
    // erasing page.
    QTimer::singleShot(Delays::scaled(Delays::ShortStop), this, &KVEraseFragmentDataModel::slotWaitTime);
    EraseShell::SetTabsEnabled(false);
    // The sizes after the erase become the history; the restore follows them.
    SetFragmentSwitchPage();
}

void KVEraseFragmentDataModel::UpdateHistory()
{
    const QList<PHOTO_INFO>& tiles = CGlobalData::GetInstance()->m_obLFragmentApp;
    DEV_HISTORY_RECORD update(QStringLiteral("0"));
    for (int i = 0; i < kAppCount && i < m_obLAppKey.size(); ++i) {
        const qint64 measured = MeasuredSize(m_obLAppKey.at(i));
        const QString value = measured < 0 ? QStringLiteral("-1") : QString::number(measured);
        // Only ticked apps take their new size. An app left unticked still has fragments, and
        // recording its size would hide them in the next scan.
        if (i < tiles.size() && tiles.at(i).bIsChecked)
            update.*(kApps[i].history) = value;
    }
    update.strDeviceKey = CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceKey;
    bool found = false;
    for (DEV_HISTORY_RECORD& record : m_vecDevHistory) {
        if (record.strDeviceKey != update.strDeviceKey)
            continue;
        for (const FragmentApp& app : kApps) {
            // A value of -1 means no measurement, so the size recorded earlier stays in place.
            if (update.*(app.history) != QLatin1String("-1"))
                record.*(app.history) = update.*(app.history);
        }
        found = true;
        break;
    }
    if (!found)
        m_vecDevHistory.push_back(update);
    m_bUpdateHistory = false;
    // The tiles describe the state before the erase and are dropped; the next scan builds new
    // ones.
    CGlobalData::GetInstance()->m_obLFragmentApp.clear();
}

void KVEraseFragmentDataModel::RequestRestore()
{
    // One run asks for one restore, however often the sizes are reported; slotStartErase clears
    // the flag.
    if (m_bRestoreRequested)
        return;
    m_bRestoreRequested = true;
    CController::GetInstance()->PostRestoreDevDataTask(eRestoreAfterEraseItems);
}

void KVEraseFragmentDataModel::slotWaitTime()
{
    // Only the erasing page moves on; a stop or a failure has left it (or
    // waits to be told).
    if (CurrentPage() == ePageErasing && !m_pFailure->IsPending())
        SwitchPage(ePageRestore);
}

// ---- Stops ----

void KVEraseFragmentDataModel::slotEraseStop(int page)
{
    // A run that has failed meanwhile tells its failure.
    if (m_pFailure->TellNow())
        return;
    // Cleared first, so an app erase that still finishes, or a size report still on its way,
    // neither goes on with the run nor requests the restore.
    m_bRunning = false;
    SwitchPage(page);
    EraseShell::SetTabsEnabled(true);
    // The app erases of the run not started yet are not made.
    CController::GetInstance()->DropQueuedTasks();
    CController::GetInstance()->CancelTask(eTaskBackup);
    // Cancels once more after a pause, this time with a request that covers all tasks.
    QTimer::singleShot(Delays::scaled(Delays::StopWait), this, &KVEraseFragmentDataModel::SlotCancelAllTask);
}

void KVEraseFragmentDataModel::SlotCancelAllTask()
{
    // Runs from the timer in slotEraseStop, when the stopped page may already have been left, so
    // it touches no page.
    CController::GetInstance()->CancelTask(eTaskBackup);
    CController::GetInstance()->PostCancalAllTask();
}

void KVEraseFragmentDataModel::slotRestoreStop(int page)
{
    // A run that has failed meanwhile tells its failure.
    if (m_pFailure->TellNow())
        return;
    m_bRunning = false;
    // A failed restore ends on the failure page, a stop on the stopped page.
    SwitchPage(page == ePageFailure ? ePageFailure : ePageStopped);
}

void KVEraseFragmentDataModel::slotFillStop(int)
{
    // A run that has failed meanwhile tells its failure.
    if (m_pFailure->TellNow())
        return;
    // Must come before the cancel: the fill callback then ignores the report of the cancelled
    // task.
    m_bRunning = false;
    EraseShell::SetTabsEnabled(true);
    CController::GetInstance()->CancelTask(eTaskFill);
    SwitchPage(ePageStopped);
}
