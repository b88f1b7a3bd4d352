/*
 * Runs the main window: a stack of feature models beside a column of tabs, and the state machine
 * that follows one device at a time. Device events arrive as signals of CTaskCallback and become
 * page switches, tab locks, notices or the second half of an erase that a restart interrupted.
 * m_ullCurrentDevice, m_bConnecting, m_bIsRestarting and m_nConnectAttempt decide together whether
 * an event still counts or came too late. Feature models are built on first use, in stack slots
 * whose indexes equal the tab indexes, so tabs, stack and the tables here must keep the same
 * order.
 */
#include "MainView.h"
#include "LogCategories.h"

#include "AppLanguage.h"
#include "AppPaths.h"
#include "AutoUpdate.h"
#include "BoundedFile.h"
#include "CAbout.h"
#include "CController.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "CTaskCallback.h"
#include "CommonTools.h"
#include "DeviceConnectModel.h"
#include "DeviceRestartView.h"
#include "EraseAllDataProcessView.h"
#include "EraseAllDataView.h"
#include "EraseSafeConfirm.h"
#include "EraseTipDialog.h"
#include "KVEraseAllDataModel.h"
#include "KVEraseDeletedFilesModel.h"
#include "KVEraseFragmentDataModel.h"
#include "KVErasePrivateDataModel.h"
#include "KVFragmentAppView.h"
#include "KVMessageBox.h"
#include "KVOneKeyClearModel.h"
#include "KVScanResultView.h"
#include "KVStyleMsgBox2Label.h"
#include "PListSerializer.h"
#include "PendingFailure.h"
#include "libAutoUpdate.h"
#include "SafeLevelSettingDialog.h"
#include "ProcessRunner.h"
#include "ThreadForLockState.h"
#include "WebAddress.h"
#include "ui_MainView.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDomDocument>
#include <QFile>
#include <QMenu>
#include <QBoxLayout>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include "Delays.h"

namespace {
// The maker's pages the Help menu falls back to.
const char* const kTutorialPage = TIDRA_UPDATE_HOST "/tidra-pro/guide.html";
const char* const kSupportPage = TIDRA_UPDATE_HOST "/support.html";

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

// One row of the tab column. The image is a base name that InitControlWidget completes:
// tab_one_click becomes tab_one_click_normal.png and tab_one_click_selected.png. captionLow
// selects AddFunctionTabButtonB instead of AddFunctionTabButton.
struct Tab
{
    const char* caption;
    bool captionLow;
    const char* image;
};
// The row number is both the tab index and the model index, so a row must not be moved without the
// models. The captions are only marked for translation here; tr() is applied where they are used.
const Tab kTabs[] = {
    {QT_TRANSLATE_NOOP("MainView", "1-Click\n Free Up Space"), true, "tab_one_click"},
    {QT_TRANSLATE_NOOP("MainView", "Erase All Data"), false, "tab_erase_all_data"},
    {QT_TRANSLATE_NOOP("MainView", "Erase Deleted Files"), true, "tab_erase_deleted_files"},
    {QT_TRANSLATE_NOOP("MainView", "Erase Private Data"), true, "tab_erase_private_data"},
    {QT_TRANSLATE_NOOP("MainView", "Erase Private Fragments"), true, "tab_erase_fragements"},
};
} // namespace

MainView* MainView::m_pThis = nullptr;
bool MainView::m_bIsRestarting = false;
// Key of the device whose return is awaited while m_bIsRestarting is set; empty otherwise, or when
// no key was known as the restart began.
QString MainView::s_strRestartingKey;
// The security level last chosen in the menu. It outlives the feature pages, so SwitchModel can
// hand it to the fragment confirmation page again.
int MainView::s_iSetLevel = 1;

MainView::MainView(QWidget* parent)
    : QWidget(parent)
    , m_pUi(new Ui::MainView)
    , m_pMenuBar(nullptr)
    , m_pHelpMenu(nullptr)
    , m_pAutoUpdate(nullptr)
    , m_pLockTipDialog(nullptr)
    , m_pLockStateThread(nullptr)
    , m_ullCurrentDevice(0)
    , m_bConnecting(false)
    , m_nConnectAttempt(0)
    , m_pConnectFailure(new PendingFailure(this))
    , m_bTabsLocked(false)
    , m_bDeviceLeft(false)
{
    m_pUi->setupUi(this);
    // Set before the Init calls, so GetMainView() already answers while they run.
    m_pThis = this;
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    m_pUi->btnMenu->hide();
    m_pUi->btnFeedback->hide();
    m_pUi->widgetTitle->setEnabledMouseDrag(this, QPoint(5, 5), true);
    m_pUi->widgetBase->setAttribute(Qt::WA_TranslucentBackground);

    OpenFirstStartPage();
    InitExProgram();
    InitViewText();
    InitViewImage();
    InitMenu();
    InitControlWidget();
    InitModel();
    InitConnection();
}

MainView::~MainView()
{
    // Destroying a QThread that still runs aborts the program, so the poller is told to stop and
    // waited for before it is deleted. It is disconnected first, so that its finished signal does
    // not call SlotdDeleteLater on a window being destroyed.
    if (m_pLockStateThread) {
        disconnect(m_pLockStateThread, nullptr, this, nullptr);
        m_pLockStateThread->Stop();
        m_pLockStateThread->wait();
        delete m_pLockStateThread;
        m_pLockStateThread = nullptr;
    }
    // A window created later has already put itself here and must not be wiped by the end of an
    // older one.
    if (m_pThis == this)
        m_pThis = nullptr;
    delete m_pUi;
}

MainView* MainView::GetMainView()
{
    return m_pThis;
}

// Equals the tab index while a feature is shown, and eDeviceConnectModel while the connection page
// is.
int MainView::GetCurrentModelIndex()
{
    return m_pUi->widgetMain->currentIndex();
}

// Records which device is restarting along with the flag. The key is taken only on the change from
// false to true: a second call with true keeps the first key, even if the global device details
// have changed since. Passing false clears it, so comparisons with the key must come before that.
void MainView::SetRestrartingFlag(bool restarting)
{
    if (restarting && !m_bIsRestarting)
        s_strRestartingKey = CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceKey;
    else if (!restarting)
        s_strRestartingKey.clear();
    m_bIsRestarting = restarting;
}

qulonglong MainView::CurrentDevice() const
{
    return m_ullCurrentDevice;
}

void MainView::paintEvent(QPaintEvent* event)
{
    m_shadow.Paint(this);
    QWidget::paintEvent(event);
}

// ---- Construction ----

void MainView::InitExProgram()
{
    m_pAutoUpdate = nullptr;
    // ReadXMLGetUrl leaves this at 1 when the file or the entry is missing, so the update check is
    // on by default. An entry of 0, or one that is not a number and therefore converts to 0, turns
    // it off.
    int checkVersion = 1;
    QString unused;
    ReadXMLGetUrl(QStringLiteral("CheckNewVersion"), checkVersion, unused);
    if (checkVersion != 0)
        QTimer::singleShot(Delays::scaled(Delays::UpdateCheckStart), this, &MainView::SlotCheckVersion);

    m_pLockTipDialog = nullptr;
    m_pLockStateThread = nullptr;

    // The signals are connected and the callbacks registered before StartControllerListen(), so a
    // device that is already plugged in when listening starts is not missed.
    CTaskCallback* bridge = CTaskCallback::GetInstance();
    connect(bridge, &CTaskCallback::singalDevConnToPC, this, &MainView::SlotDevConnectToPC);
    connect(bridge, &CTaskCallback::singalDevDisconnFromPC, this, &MainView::SlotDevDisconnectFromPC);
    connect(bridge, &CTaskCallback::signalConnToDev, this, &MainView::SlotGetDeviceState);
    connect(bridge, &CTaskCallback::signalsiTunesClose, this, &MainView::SlotCloseiTunesTip);

    CController* controller = CController::GetInstance();
    controller->SetViewConnectCallback(&CTaskCallback::OnConnect, this);
    controller->SetViewDisconnectCallback(&CTaskCallback::OnDisconnect, this);
    controller->StartControllerListen();

    const QString dir = AppPaths::executableDir();
    CommonTools::MakeFile(dir + QStringLiteral("/clean.ini"));
    CommonTools::MakeFile(dir + QStringLiteral("/config.ini"));
    CommonTools::MakeFile(dir + QStringLiteral("/CleanSizeConfig.ini"));
}

void MainView::InitViewText()
{
    m_pUi->widgetBase->setFont(gSkin.GetFontStyle(CSkin::FontStyle(0)));
    m_pUi->widgetTitle->setFont(gSkin.GetFontStyle(CSkin::FontStyle(2)));
    m_pUi->widgetMain->setFont(gSkin.GetFontStyle(CSkin::FontStyle(0)));
    m_pUi->lbProduct->setText(tr("Kelvaro tidradesk_tovi"));
    m_pUi->lbProduct->setFont(gSkin.GetFontStyle(CSkin::FontStyle(0)));
    QPalette palette = m_pUi->widgetTitle->palette();
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(gSkin.GetColorStyle(CSkin::ColorStyle(2))));
    m_pUi->widgetTitle->setPalette(palette);
}

void MainView::InitViewImage()
{
    const QString images = gSkin.GetImagePath();
    m_pUi->widgetTitle->setBackgroundImage(images + QStringLiteral("title_bg_white.png"));
    m_pUi->lbLogo->setImages(images + QStringLiteral("/rarirada_icon_22.png"));
    setWindowIcon(QIcon(images + QStringLiteral("logo.png")));

    // An empty name yields an empty path rather than the bare image folder.
    auto image = [&images](const char* name) { return name[0] ? images + QLatin1String(name) : QString(); };
    m_pUi->btnClose->setImages(image("exit_normal.png"), image("exit_hover.png"), image("exit_hover.png"), QString());
    m_pUi->btnMini->setImages(image("minimize_normal.png"), image("minimize_hover.png"),
                              image("minimize_hover.png"), QString());
    m_pUi->btnMax->setImages(image("mini_icon_normal.png"), image("mini_icon_hover.png"),
                             image("mini_icon_pressing.png"), image("all_disable.png"));
    m_pUi->btnMax->setEnabled(false);
    m_pUi->btnMenu->setImages(image("tools_icon_normal.png"), image("tools_icon_hover.png"),
                              image("tools_icon_pressing.png"), QString());
    m_pUi->btnFeedback->setImages(image("feedback_icon_normal.png"), image("feedback_icon_hover.png"),
                                  image("feedback_icon_pressing.png"), QString());
    const QString tipStyle = QStringLiteral("QToolTip{background-color: #ffffff; color:#484848; font-size:11px;}");
    m_pUi->btnClose->setStyleSheet(tipStyle);
    m_pUi->btnMini->setStyleSheet(tipStyle);
}

void MainView::InitMenu()
{
    // No global menu bar here: the bar sits in the title bar, right of the
    // window buttons.
    m_pMenuBar = new QMenuBar(this);
    m_pMenuBar->setObjectName(QStringLiteral("menuBar"));
    m_pMenuBar->setNativeMenuBar(false);
    m_pMenuBar->setStyleSheet(QStringLiteral(
        "QMenuBar{background: transparent; color: rgb(72, 72, 72);}"
        "QMenuBar::item{background: transparent; padding: 4px 10px;}"
        "QMenuBar::item:selected{background-color: rgb(233, 243, 254); border-radius: 3px;}"
        "QMenu{background-color: #ffffff; color: #484848; border: 1px solid #e6e6e6;}"
        "QMenu::item{padding: 6px 24px;}"
        "QMenu::item:selected{background-color: rgb(233, 243, 254);}"
        "QMenu::separator{height: 1px; background: #e6e6e6; margin: 4px 8px;}"));
    m_pUi->horizontalLayout_5->insertWidget(1, m_pMenuBar, 0, Qt::AlignVCenter);
    m_pHelpMenu = m_pMenuBar->addMenu(tr("Help"));
    m_pHelpMenu->setObjectName(QStringLiteral("helpMenu"));

    // The help menu is the parent of the actions, so one that is created but not added below is
    // still deleted with the menu.
    auto makeAction = [this](const QString& text, void (MainView::*slot)()) {
        auto* action = new QAction(text, m_pHelpMenu);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QAction* guide = makeAction(tr("User Guide"), &MainView::SlotLinkWebTutorial);
    QAction* support = makeAction(tr("Support Center"), &MainView::SlotLinkWebContactUs);
    QAction* level = makeAction(tr("Set Security Level"), &MainView::SlotLevelSetting);
    QAction* about = makeAction(QStringLiteral("&About"), &MainView::SlotAbout);
    QAction* quit = makeAction(QStringLiteral("&Exit"), &MainView::SlotClose);

    // Without a readable link file the flag keeps its 1 and both web entries are shown. An entry
    // whose flag is something other than 1 is left out of the menu.
    int flag = 1;
    QString url;
    ReadXMLGetUrl(QStringLiteral("Tutorial"), flag, url);
    if (flag == 1)
        m_pHelpMenu->addAction(guide);
    ReadXMLGetUrl(QStringLiteral("ContactUS"), flag, url);
    if (flag == 1)
        m_pHelpMenu->addAction(support);
    m_pHelpMenu->addSeparator();
    m_pHelpMenu->addAction(level);
    m_pHelpMenu->addAction(about);
    m_pHelpMenu->addAction(quit);

    // The logo and the product name stand in the middle of the whole bar:
    // room at the right end balances the buttons and the menu on the left.
    QBoxLayout* bar = m_pUi->horizontalLayout_5;
    // The style sheet's paddings enter the size hint only once the widget is polished; measured
    // earlier, the bar would come out too narrow in the sum below.
    m_pMenuBar->ensurePolished();
    m_pMenuBar->setSizePolicy(QSizePolicy::Fixed, m_pMenuBar->sizePolicy().verticalPolicy());
    m_pUi->horizontalSpacer->changeSize(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    // Width taken up on the left, less the margin the right end already has. With a button box of
    // 80, a menu bar of 60, a spacing of 6 and a right margin of 10, left is 152 and 142 is added.
    // The lower bound of 0 covers a margin wider than the left side.
    const int left = m_pUi->btnBox->sizeHint().width() + m_pMenuBar->sizeHint().width() + 2 * bar->spacing();
    bar->addSpacing(qMax(0, left - bar->contentsMargins().right()));
}

void MainView::InitControlWidget()
{
    KVTabControlWidget* tabs = m_pUi->widgetLeft;
    tabs->resize(136, 620);
    tabs->SetCustomButtonGeometry(134, 115);
    // The count must match the rows of kTabs. The tabs start disabled and are unlocked by
    // EnableAllTabs once a device has connected.
    for (int i = 0; i < 5; ++i) {
        const Tab& tab = kTabs[i];
        const QString normal = QLatin1String(tab.image) + QStringLiteral("_normal.png");
        const QString selected = QLatin1String(tab.image) + QStringLiteral("_selected.png");
        if (tab.captionLow)
            tabs->AddFunctionTabButtonB(tr(tab.caption), normal, normal, selected, selected, normal);
        else
            tabs->AddFunctionTabButton(tr(tab.caption), normal, normal, selected, selected, normal);
        tabs->SetEnableStatus(i, false);
    }
    tabs->AddVerticalSpacer();
    tabs->SetDefaultDownBtn(0);
    tabs->setFont(gSkin.GetFontStyle(CSkin::FontStyle(16)));
    // The tab index is passed on unchanged as the model index.
    connect(tabs, &KVTabControlWidget::signalTabButtonSwitch, this, &MainView::SwitchModel);
}

void MainView::InitModel()
{
    // Only the connection model is shown at start; each feature model is
    // built the first time it is asked for (see Model), in a placeholder's
    // slot so that the stack's indexes stay the tabs' indexes.
    QStackedWidget* stack = m_pUi->widgetMain;
    for (int index = eOneKeyClearModel; index < eDeviceConnectModel; ++index)
        stack->addWidget(new QWidget(stack));
    // Built at once because BuildModel returns null for this index. It is added after the
    // placeholders, which puts it at eDeviceConnectModel.
    auto* connection = new DeviceConnectModel(stack);
    stack->addWidget(connection);
    stack->setCurrentWidget(connection);
}

// Builds a feature's model, connects its page signal and puts it in the place of its placeholder.
// Returns null for the connection page and for indexes outside the features. Model() calls it when
// the slot still holds a placeholder; calling it for a model already built would delete that model
// and make a second one.
KVModel* MainView::BuildModel(int index)
{
    // Each feature's model, and the window's signal that turns its pages
    // after a restart.
    struct Feature
    {
        KVModel* (*build)(QWidget* parent);
        void (MainView::*pageSignal)(int);
    };
    // Indexed directly by the model index, so the rows follow the order of the tabs. The first
    // feature has no page signal, and ResumeAfterRestart has no case for it either.
    static const Feature kFeatures[] = {
        {[](QWidget* parent) -> KVModel* { return new KVOneKeyClearModel(parent); }, nullptr},
        {[](QWidget* parent) -> KVModel* { return new KVEraseAllDataModel(parent); }, &MainView::SignalFillPage},
        {[](QWidget* parent) -> KVModel* { return new KVEraseDeletedFilesModel(parent); },
         &MainView::SignalDeletedSwitchPage},
        {[](QWidget* parent) -> KVModel* { return new KVErasePrivateDataModel(parent); },
         &MainView::SignalPrivateSwitchPage},
        {[](QWidget* parent) -> KVModel* { return new KVEraseFragmentDataModel(parent); },
         &MainView::SignalFragmentPage},
    };
    if (index < eOneKeyClearModel || index >= eDeviceConnectModel)
        return nullptr;
    // Each model is built inside the stack: moved there after building, its
    // whole tree of pages would be polished again by the style sheets.
    QStackedWidget* stack = m_pUi->widgetMain;
    KVModel* model = kFeatures[index].build(stack);
    // The connection exists only from here on: a page signal emitted before the model is built
    // does not reach it.
    if (kFeatures[index].pageSignal)
        connect(this, kFeatures[index].pageSignal, model, &KVModel::SwitchPage);
    // removeWidget() takes the placeholder out of the stack but does not delete it. Until the
    // insertion the later widgets stand one index lower: replacing index 2 moves the widget at 3
    // to 2, and inserting the model at 2 moves it back to 3.
    QWidget* placeholder = stack->widget(index);
    stack->removeWidget(placeholder);
    delete placeholder;
    stack->insertWidget(index, model);
    // A model built while a device is in use shows that device, as the
    // models built before it came did when it connected.
    if (m_ullCurrentDevice != 0 && !m_bIsRestarting) {
        if (auto* eraseAll = qobject_cast<KVEraseAllDataModel*>(model))
            eraseAll->EraseAllDataGetDeviceInfo();
        else if (auto* fragments = qobject_cast<KVEraseFragmentDataModel*>(model))
            fragments->FragmentDataGetDeviceInfo();
    }
    return model;
}

void MainView::InitConnection()
{
    connect(m_pUi->btnClose, &QAbstractButton::clicked, this, &MainView::SlotClose);
    connect(m_pUi->btnMini, &QAbstractButton::clicked, this, &QWidget::showMinimized);
    connect(m_pUi->btnMenu, &QAbstractButton::clicked, this, &MainView::SlotPopMenu);
    connect(m_pUi->btnFeedback, &QAbstractButton::clicked, this, &MainView::SlotFeedback);
}

// ---- Models and tabs ----

KVModel* MainView::Model(int index)
{
    if (KVModel* model = BuiltModel(index))
        return model;
    return BuildModel(index);
}

// The model at an index if it has been built, else null. A placeholder is a plain QWidget, so the
// cast fails for it, and an index outside the stack gives null too. Use this rather than Model()
// where a look at a feature should not build it.
KVModel* MainView::BuiltModel(int index) const
{
    return qobject_cast<KVModel*>(m_pUi->widgetMain->widget(index));
}

// Shows a model on its first page, for a click on a tab as well as for a change of device state.
// Leaving a feature that shows scan results asks the user first, and a refusal leaves everything
// as it was. The switch to the connection page skips the question, as it follows a device event
// the user cannot refuse.
void MainView::SwitchModel(int nIndex)
{
    QStackedWidget* stack = m_pUi->widgetMain;
    if (nIndex < 0 || nIndex >= stack->count())
        return;
    KVTabControlWidget* tabs = m_pUi->widgetLeft;
    if (nIndex == eDeviceConnectModel) {
        // The connection page has no tab of its own, so the first one is marked.
        tabs->SetCurrentTabButton(0);
    } else {
        const int shown = stack->currentIndex();
        bool wouldLoseResult = false;
        switch (shown) {
        case eOneKeyClearModel:
            wouldLoseResult = qobject_cast<KVOneKeyClearModel*>(Model(shown))->isShowResult();
            break;
        case eEraseDeletedDataModel:
        case eErasePrivateDataModel: {
            // A result page never built shows nothing.
            auto* result = qobject_cast<KVScanResultView*>(Model(shown)->BuiltPage(2));
            wouldLoseResult = result && result->IsShow();
            break;
        }
        case eEraseFragmentDataModel:
            wouldLoseResult = qobject_cast<KVEraseFragmentDataModel*>(Model(shown))->m_pFragmentAppView->FragmentIsShow();
            break;
        default:
            break;
        }
        if (wouldLoseResult) {
            if (!KVMessageBox::askYesNo(
                    tr("If you leave, the scanning result won't be saved. Are you sure you want to leave?"),
                    tr("Warning"), this, QStringLiteral("tip_warning.png"))) {
                // Marks the tab of the model that stays shown instead of the one that was clicked.
                tabs->SetCurrentTabButton(shown);
                return;
            }
            if (shown == eEraseFragmentDataModel)
                KVEraseFragmentDataModel::GetInstance()->m_pEraseSafeConfirm->onConfirmSettingLevel(s_iSetLevel);
        }
    }
    // Fetched before the index is set: a first visit replaces the placeholder, which would
    // otherwise become the visible page and be deleted while shown.
    KVModel* model = Model(nIndex);
    stack->setCurrentIndex(nIndex);
    model->SwitchPage(0);
}

// Locks the tabs around a run and unlocks them after it. When locking, the current tab is left
// alone: with five tabs and tab 2 current, tabs 0, 1, 3 and 4 are disabled. m_bTabsLocked records
// the result, and RemovalCutsOffRun and IsDeviceBusy take it as a sign of work under way, so the
// two must change together.
void MainView::SetControlWidgetEnabled(bool enable)
{
    // Once the device in use has left, or while it restarts, the tabs stay
    // as the device state left them; its return unlocks them.
    if (enable && ((m_ullCurrentDevice == 0 && m_bDeviceLeft) || m_bIsRestarting))
        return;
    KVTabControlWidget* tabs = m_pUi->widgetLeft;
    const int current = tabs->GetCurrentTabButton();
    for (int i = 0; i < tabs->GetTabControlBtnNum(); ++i) {
        if (i != current)
            tabs->SetEnableStatus(i, enable);
    }
    // The current tab may have been disabled when a device left, so unlocking has to include it.
    if (enable)
        tabs->SetEnableStatus(current, true);
    tabs->SetDefaultDownBtn(current);
    m_bTabsLocked = !enable;
}

// Unlocks the tabs without the device checks of SetControlWidgetEnabled. It is for callers that
// handle a successful connect and so know that the device is there.
void MainView::EnableAllTabs()
{
    KVTabControlWidget* tabs = m_pUi->widgetLeft;
    for (int i = 0; i < tabs->GetTabControlBtnNum(); ++i)
        tabs->SetEnableStatus(i, true);
    tabs->SetDefaultDownBtn(tabs->GetCurrentTabButton());
    m_bTabsLocked = false;
}

// Tells whether a device leaving now interrupts a run. During a restart the removal is expected,
// so the answer is false; it is also false on the connection page, which belongs to no feature.
// The answer depends on the shown model and the tab lock, so it must be asked before either is
// reset.
bool MainView::RemovalCutsOffRun()
{
    if (m_bIsRestarting)
        return false;
    const int feature = GetCurrentModelIndex();
    const KVModel* current = feature >= 0 && feature < 5 ? BuiltModel(feature) : nullptr;
    if (!current)
        return false;
    // A scan under way keeps the tabs locked until its end.
    if (current->RunUnderWayIsScan())
        return m_bTabsLocked;
    return current->RunUnderWay();
}

// A restart counts by itself, because the device is away for part of it and m_ullCurrentDevice is
// then 0. Otherwise work is under way when a device is in use and the tabs are locked.
bool MainView::IsDeviceBusy() const
{
    return m_bIsRestarting || (m_ullCurrentDevice != 0 && m_bTabsLocked);
}

void MainView::SlotFeedback()
{
}

void MainView::SlotPopMenu()
{
}

// ---- Device-state machine ----

void MainView::SlotDevConnectToPC()
{
    qCDebug(lcMain) << "*******program current state. state:" << boolText(m_bIsRestarting);
    // m_bConnecting covers the time in which a connect has been posted but no device handle is
    // known yet.
    if (m_ullCurrentDevice != 0 || m_bConnecting) {
        // Only the device in use is followed; another one waits until it leaves.
        qCDebug(lcMain) << "SlotDevConnectToPC: another device arrived while one is in use";
        return;
    }
    CController* controller = CController::GetInstance();
    // An ordinary arrival: the connection model goes to page 1 while the connect runs, and to page
    // 2 when it could not even be posted. The result comes later through SlotGetDeviceState.
    if (!m_bIsRestarting) {
        SwitchModel(eDeviceConnectModel);
        Model(eDeviceConnectModel)->SwitchPage(1);
        // A device the driver offers no erase interface for cannot connect:
        // the guide tells the user what to try instead of a wait without end.
        m_bConnecting = PostConnect();
        if (!m_bConnecting)
            Model(eDeviceConnectModel)->SwitchPage(2);
        return;
    }
    // Only the device that restarts resumes the erase; another one waits
    // like any second device and the restart wait goes on.
    if (!controller->MakeDeviceCurrent(s_strRestartingKey) && controller->HasDevice()) {
        qCDebug(lcMain) << "SlotDevConnectToPC: a device arrived that is not the one restarting";
        return;
    }
    // The device is back, so the timer of the restart page that waited for it is stopped. The
    // instances are used unchecked because a restart is begun from the feature shown, whose model
    // has therefore been built.
    switch (GetCurrentModelIndex()) {
    case eEraseAllDataModel:
        KVEraseAllDataModel::GetInstance()->m_pRestartView->StopRestartTimer();
        break;
    case eEraseDeletedDataModel:
        KVEraseDeletedFilesModel::GetInstance()->RestartView()->StopTimer();
        break;
    case eErasePrivateDataModel:
        KVErasePrivateDataModel::GetInstance()->RestartView()->StopTimer();
        break;
    case eEraseFragmentDataModel:
        KVEraseFragmentDataModel::GetInstance()->m_pRestartView->StopTimer();
        break;
    default:
        break;
    }
    // The restart flag stays set here; it is cleared when the connect succeeds.
    m_bConnecting = PostConnect();
    if (!m_bConnecting) {
        KVMessageBox box(tr("PostConnectDevTask error!"), tr("warning"), KVMessageBox::Ok, nullptr);
        box.exec();
    }
}

// Ends the use of the device that left and passes the removal on to the state machine. While a
// connect has not yet yielded a handle, m_ullCurrentDevice is 0 and the first test lets the
// removal through, so that the pending connect is ended as well.
void MainView::SlotDevDisconnectFromPC(qulonglong device)
{
    if (m_ullCurrentDevice != 0 && device != m_ullCurrentDevice) {
        qCDebug(lcMain) << "SlotDevDisconnectFromPC: a device that is not in use left";
        return;
    }
    m_ullCurrentDevice = 0;
    m_bDeviceLeft = true;
    // From here on SlotGetDeviceState discards a late answer of the connect that was under way.
    m_bConnecting = false;
    // The lock answers were the leaving device's: none of them may show the
    // notice once it is gone, also when it comes back after a restart.
    EndLockWatch();
    SlotGetDeviceState(eDisconnected, nullptr);
}

// The centre of the device handling: takes the result of a connect, or a removal, and moves the
// window to the matching state. The device pointer is kept as a number that identifies the device
// and is not dereferenced here. Some cases open message boxes whose event loop can run this slot
// again, so state read before such a box must be checked again after it.
void MainView::SlotGetDeviceState(int nConnectType, void* device)
{
    qCDebug(lcMain) << "SlotGetDeviceState" << "nConnectType===>" << nConnectType;
    CController* controller = CController::GetInstance();
    // The answer of a connect that is not awaited any more (its device left
    // meanwhile, the restart's lock loop too) changes nothing.
    if (nConnectType != eDisconnected && !m_bConnecting) {
        qCDebug(lcMain) << "SlotGetDeviceState: the answer of an ended connect";
        return;
    }
    // Every answer but a request for trust ends the connect under way.
    if (nConnectType != eNeedTrust)
        m_bConnecting = false;
    switch (nConnectType) {
    case eDisconnected: {
        m_ullCurrentDevice = 0;
        m_bDeviceLeft = true;
        // Discards a connection error still waiting to be shown, since the removal explains it.
        m_pConnectFailure->Drop();
        // The run the device was used by, cut off by its leaving.
        const int feature = GetCurrentModelIndex();
        KVModel* current = feature >= 0 && feature < 5 ? BuiltModel(feature) : nullptr;
        // Asked before the code below shows the connection page, resets the models and clears the
        // tab lock, all of which would turn the answer to false. When it is true, current is not
        // null.
        const bool cutOff = RemovalCutsOffRun();
        const bool scanCutOff = cutOff && current->RunUnderWayIsScan();
        QString cutOffName = cutOff ? current->RunUnderWayName() : QString();
        // A run without a name of its own takes the tab caption on one line: "1-Click\\n Free Up
        // Space" gets a space for the line break, and simplified() reduces the two spaces to one,
        // giving "1-Click Free Up Space".
        if (cutOff && cutOffName.isEmpty())
            cutOffName = tr(kTabs[feature].caption).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
        // An expected removal: the restart page starts its timer, which SlotDevConnectToPC stops
        // on the device's return. The model, its page and the tabs are left alone so that
        // ResumeAfterRestart can go on from them.
        if (m_bIsRestarting) {
            switch (GetCurrentModelIndex()) {
            case eEraseDeletedDataModel:
                KVEraseDeletedFilesModel::GetInstance()->RestartView()->Startimer();
                break;
            case eErasePrivateDataModel:
                KVErasePrivateDataModel::GetInstance()->RestartView()->Startimer();
                break;
            case eEraseFragmentDataModel:
                KVEraseFragmentDataModel::GetInstance()->m_pRestartView->Startimer();
                break;
            default:
                break;
            }
            return;
        }
        SwitchModel(eDeviceConnectModel);
        Model(eDeviceConnectModel)->SwitchPage(0);
        emit SignalSwitchToDiscView();
        KVTabControlWidget* tabs = m_pUi->widgetLeft;
        for (int i = 0; i < tabs->GetTabControlBtnNum(); ++i)
            tabs->SetEnableStatus(i, false);
        tabs->SetDefaultDownBtn(0);
        m_bTabsLocked = false;
        // The run ends as its Stop ends it: what it had queued goes unrun,
        // and an operation under way is refused at its next report, also
        // when the device is back before the operation noticed it left.
        controller->CancelEverything();
        // A model not built yet is still on its first page.
        for (int i = 0; i < tabs->GetTabControlBtnNum(); ++i) {
            if (KVModel* model = BuiltModel(i))
                model->SwitchPage(0);
        }
        // Closes the trust notice if it is open. Its exec() then returns in the outer call of this
        // slot, where the attempt check stops it from posting another connect.
        emit SignalCloseDlg();
        // The message is only scheduled here, so it does not hold up the connect of a waiting
        // device below.
        if (cutOff)
            TellRunCutOff(cutOffName, scanCutOff);
        // A device that waited while another was in use is connected now.
        m_bConnecting = PostConnect();
        if (m_bConnecting)
            Model(eDeviceConnectModel)->SwitchPage(1);
        break;
    }
    case eNeedTrust: {
        // The device counts as in use before it is trusted, so that its removal is recognised and
        // a second device is turned away meanwhile.
        m_ullCurrentDevice = qulonglong(reinterpret_cast<quintptr>(device));
        m_bDeviceLeft = false;
        // Kept because exec() lets other events in. If the notice opens in attempt 4 and its
        // device leaves, the connect posted for a waiting device makes the counter 5; the OK given
        // for attempt 4 then posts nothing.
        const quint64 attempt = m_nConnectAttempt;
        if (!m_bIsRestarting) {
            KVStyleMsgBox2Label dialog(this);
            QString title = tr("Notice");
            QString body = tr("Please unlock your device and trust the connection, then click OK.");
            QString foot = tr("(Note: If \"Trust\" option doesn't appear or it has been accepted but your device is not "
                              "connected, please reconnect your device.)");
            dialog.SetTitle(title);
            dialog.SetLabelTitle(body);
            dialog.SetLabelFootText(foot);
            connect(this, &MainView::SignalCloseDlg, &dialog, &QWidget::close);
            dialog.exec();
            // The answer belongs to the attempt it was asked in: once its
            // device has left (another may be connecting now), it only
            // closes the notice.
            if (!m_bConnecting || m_nConnectAttempt != attempt)
                break;
        } else {
            // No notice to confirm during a restart: LookLoop returns at once, and its poller
            // shows and hides the unlock tip while the connect is tried again.
            LookLoop(this);
        }
        PostConnect();
        break;
    }
    case eConnectSuccess: {
        qCDebug(lcMain) << "ConnectSuccess and m_bIsRestarting = " << boolText(m_bIsRestarting);
        // Must come first, because the key compared below is read from the details this call
        // refreshes.
        controller->GetIOSDeviceDetailInfo();
        if (m_bIsRestarting && !s_strRestartingKey.isEmpty()
            && CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceKey != s_strRestartingKey) {
            qCDebug(lcMain) << "ConnectSuccess: not the device that restarts; the restart wait goes on";
            return;
        }
        m_ullCurrentDevice = qulonglong(reinterpret_cast<quintptr>(device));
        m_bDeviceLeft = false;
        // A new connection starts on the first feature with its totals reset. The tabs are
        // unlocked after the page is in place.
        if (!m_bIsRestarting) {
            SwitchModel(eOneKeyClearModel);
            auto* oneClick = qobject_cast<KVOneKeyClearModel*>(Model(eOneKeyClearModel));
            oneClick->ResetTotalSize();
            oneClick->SwitchPage(0);
            EnableAllTabs();
            // A model that does not exist yet is skipped; BuildModel fetches the device
            // information when it is built.
            if (KVEraseAllDataModel* eraseAll = KVEraseAllDataModel::GetInstance())
                eraseAll->EraseAllDataGetDeviceInfo();
            if (KVEraseFragmentDataModel* fragments = KVEraseFragmentDataModel::GetInstance())
                fragments->FragmentDataGetDeviceInfo();
        } else {
            // Cleared after the key comparison, since this also wipes the key. Once it is cleared,
            // a removal counts as cutting off a run again.
            SetRestrartingFlag(false);
            LookLoop(this);
            ResumeAfterRestart();
        }
        break;
    }
    case eInvalidDevice: {
        qCDebug(lcMain) << "====>InvalidDevice!";
        // A connect that meets its device gone fails before the removal is
        // told: the removal, not a connection error, is what the user sees.
        const quint64 attempt = m_nConnectAttempt;
        // The first function tells whether the failure still matters: a connect posted since then
        // has raised the counter, and the old error no longer applies.
        m_pConnectFailure->Defer([this, attempt] { return m_nConnectAttempt == attempt; },
            [this] {
                KVMessageBox box(tr("Connection Error! Please disconnect your device and reconnect it. Then unlock "
                                    "your device and wait for it to continue.  "),
                                 tr("Warning"), KVMessageBox::Yes, this);
                box.setIcon(QStringLiteral("/tip_warning.png"));
                box.exec();
            });
        break;
    }
    default:
        break;
    }
}

// The one place where connects are posted, so that the counter can tell an attempt from the ones
// before it. It goes up even when posting fails. The return value says whether the connect was
// posted, not whether it succeeded.
bool MainView::PostConnect()
{
    ++m_nConnectAttempt;
    return CController::GetInstance()->PostConnectDevTask();
}

// Tells the user that a run was cut off. It returns at once, so the caller can finish its change
// of state; the box opens from the event loop. While another modal window is open it tries again
// after Delays::PollFloor. The timers are bound to the window and lapse if it is destroyed.
void MainView::TellRunCutOff(const QString& feature, bool scan)
{
    // Once the window is usable: after the modal open now, if any.
    QTimer::singleShot(0, this, [this, feature, scan] {
        if (QApplication::activeModalWidget()) {
            QTimer::singleShot(Delays::PollFloor, this, [this, feature, scan] { TellRunCutOff(feature, scan); });
            return;
        }
        const QString text =
            scan ? tr("%1 did not finish: the device was disconnected while it was running. Connect your device and "
                      "scan again.")
                 : tr("%1 did not finish: the device was disconnected while it was running. Connect your device "
                      "and scan again to see what is left.");
        KVMessageBox box(text.arg(feature), tr("Warning"), KVMessageBox::Ok, this);
        box.setIcon(QStringLiteral("tip_warning.png"));
        box.exec();
    });
}

void MainView::ResumeAfterRestart()
{
    CController* controller = CController::GetInstance();
    // Only a run still waiting on its restart page goes on; one stopped
    // during the restart starts nothing more.
    const int feature = GetCurrentModelIndex();
    // The restart page is number 7 in the erase-all model and number 5 in the three models after
    // it.
    const int restartPage = feature == eEraseAllDataModel ? 7 : 5;
    KVModel* shown = feature >= eEraseAllDataModel && feature <= eEraseFragmentDataModel ? BuiltModel(feature) : nullptr;
    // On another page the run was stopped during the restart, so the tabs are unlocked and nothing
    // is resumed. With the first feature or the connection page shown, shown is null and the
    // switch below falls to its default.
    if (shown && shown->CurrentPage() != restartPage) {
        EnableAllTabs();
        // The fragments were erased and measured before the restart.
        if (feature == eEraseFragmentDataModel)
            WriteFragmentHistory();
        return;
    }
    switch (feature) {
    case eEraseAllDataModel: {
        KVEraseAllDataModel* eraseAll = KVEraseAllDataModel::GetInstance();
        // With fills requested, the next task is posted and page 8 shows it; the tabs are not
        // unlocked, as work goes on. With none, the erase is complete and page 11 follows.
        if (eraseAll && eraseAll->m_nFillTimes > 0) {
            controller->PostFillDataTask();
            emit SignalFillPage(8);
        } else {
            EnableAllTabs();
            if (eraseAll)
                eraseAll->SetSwitchPage(11);
        }
        break;
    }
    case eEraseDeletedDataModel:
    case eErasePrivateDataModel: {
        const bool deleted = GetCurrentModelIndex() == eEraseDeletedDataModel;
        // The cast gives both branches the common base type, without which the conditional
        // expression would not compile.
        KVEraseScanModel* model = deleted ? static_cast<KVEraseScanModel*>(KVEraseDeletedFilesModel::GetInstance())
                                          : KVErasePrivateDataModel::GetInstance();
        const int fills = model ? model->SafeConfirm()->m_nFillTimes : 0;
        int page = 9;
        // One or two fills lead to the fill task and page 6. With 0, or a model that is missing,
        // nothing remains to be done: the tabs are unlocked and page 9 is shown.
        if (fills == 1 || fills == 2) {
            controller->PostFillDataTask();
            page = 6;
        } else {
            EnableAllTabs();
        }
        if (deleted)
            emit SignalDeletedSwitchPage(page);
        else
            emit SignalPrivateSwitchPage(page);
        break;
    }
    case eEraseFragmentDataModel: {
        // Fragments have no fill step after the restart, so the run ends here: the history is
        // written before the final page is shown.
        EnableAllTabs();
        WriteFragmentHistory();
        emit SignalFragmentPage(9);
        break;
    }
    default:
        break;
    }
}

// Writes the collected records and empties the list, so that a later call does not write the same
// records twice.
void MainView::WriteFragmentHistory()
{
    if (KVEraseFragmentDataModel* fragments = KVEraseFragmentDataModel::GetInstance()) {
        CommonTools::WriteDevHistoryRecord(fragments->m_vecDevHistory);
        fragments->m_vecDevHistory.clear();
    }
}

// Starts the poller that watches the device's lock state. Calling it while one runs does nothing.
// The thread has no parent and is freed by SlotdDeleteLater, EndLockWatch or the destructor,
// whichever comes first. The signals are connected before the start, so the first answer is not
// lost. The tip dialog is created once and used again by later watches.
void MainView::LookLoop(QWidget* parent)
{
    if (m_pLockStateThread)
        return;
    m_pLockStateThread = new ThreadForLockState(nullptr);
    connect(m_pLockStateThread, &ThreadForLockState::SignalLockState, this, &MainView::SlotReceveState);
    connect(m_pLockStateThread, &QThread::finished, this, &MainView::SlotdDeleteLater);
    m_pLockStateThread->start(QThread::InheritPriority);
    if (!m_pLockTipDialog)
        m_pLockTipDialog = new EraseTipDialog(eUnlockDeviceTip, parent);
}

// Stops the watch when the device leaves. The member is cleared first, so that answers still
// queued fail the check in SlotReceveState, and LookLoop can start a new poller for the next
// connection. wait() blocks until the thread has ended. The tip is closed but kept for the next
// watch.
void MainView::EndLockWatch()
{
    if (m_pLockStateThread) {
        ThreadForLockState* poller = m_pLockStateThread;
        m_pLockStateThread = nullptr;
        disconnect(poller, nullptr, this, nullptr);
        poller->Stop();
        poller->wait();
        // After the answers it had queued, which it must outlive to be told apart.
        poller->deleteLater();
    }
    if (m_pLockTipDialog && m_pLockTipDialog->isVisible())
        m_pLockTipDialog->close();
}

void MainView::SlotReceveState(int state)
{
    // Only the answers of the poller of the device in use count; one of an
    // ended connection may still be queued, and comes with no sender once
    // its poller was disconnected.
    if (!m_pLockStateThread || sender() != m_pLockStateThread)
        return;
    if (!m_pLockTipDialog)
        return;
    // State 1 shows the tip and 0 closes it; other values leave it as it is. The visibility tests
    // keep repeated answers from showing or closing it again.
    if (state == 1 && !m_pLockTipDialog->isVisible())
        m_pLockTipDialog->show();
    else if (state == 0 && m_pLockTipDialog->isVisible())
        m_pLockTipDialog->close();
}

// Frees the poller when its thread ends by itself and lets LookLoop start another. deleteLater()
// is needed because the poller is the sender of the signal being handled. A poller already given
// up by EndLockWatch is not the current one and is freed there.
void MainView::SlotdDeleteLater()
{
    if (!m_pLockStateThread || sender() != m_pLockStateThread)
        return;
    if (m_pLockStateThread)
        m_pLockStateThread->deleteLater();
    m_pLockStateThread = nullptr;
}

void MainView::SlotCloseiTunesTip()
{
    KVMessageBox box(tr("Don't start iTunes and sync files when running the program to avoid data overwriting."),
                     tr("Kelvaro tidradesk_tovi"), KVMessageBox::Ok, this);
    box.setIcon(QStringLiteral("./tip_warning.png"));
    box.exec();
}

// Takes the level chosen in the settings dialog. It is stored whichever model is shown, but passed
// on at once only to the confirmation page of the feature on screen; with the first feature or the
// connection page shown, storing it is all that happens.
void MainView::slotMenuLevel(int level)
{
    // A confirmation page built now reads the level file: it is built
    // before the chosen level is set.
    if (auto* feature = qobject_cast<KVEraseScanModel*>(BuiltModel(GetCurrentModelIndex())))
        feature->SafeConfirm();
    s_iSetLevel = level;
    switch (GetCurrentModelIndex()) {
    case eEraseAllDataModel:
        if (KVEraseAllDataModel* model = KVEraseAllDataModel::GetInstance())
            model->m_pEraseAllDataSafe->slotSettingLevel(level);
        break;
    case eEraseDeletedDataModel:
        if (KVEraseDeletedFilesModel* model = KVEraseDeletedFilesModel::GetInstance())
            model->SafeConfirm()->onConfirmSettingLevel(level);
        break;
    case eErasePrivateDataModel:
        if (KVErasePrivateDataModel* model = KVErasePrivateDataModel::GetInstance())
            model->SafeConfirm()->onConfirmSettingLevel(level);
        break;
    case eEraseFragmentDataModel:
        if (KVEraseFragmentDataModel* model = KVEraseFragmentDataModel::GetInstance())
            model->m_pEraseSafeConfirm->onConfirmSettingLevel(level);
        break;
    default:
        break;
    }
}

// ---- Help menu, web links and exit ----

void MainView::ReadXMLGetUrl(const QString& key, int& flag, QString& url)
{
    // Flag and url are changed only when an entry matches. With a missing, unreadable or malformed
    // file the caller's defaults stand, so they must be set before the call.
    QByteArray content;
    if (!BoundedFile::Read(AppPaths::executableDir() + QLatin1Char('/') + g_sAppLanguage + QStringLiteral("_URL.xml"),
                           &content))
        return;
    QDomDocument document;
    if (!document.setContent(content))
        return;
    for (QDomNode menu = document.documentElement().firstChild(); !menu.isNull(); menu = menu.nextSibling()) {
        if (!menu.isElement() || menu.nodeName() != QLatin1String("menu") || !menu.hasChildNodes())
            continue;
        for (QDomNode entry = menu.firstChild(); !entry.isNull(); entry = entry.nextSibling()) {
            if (!entry.isElement() || entry.nodeName() != QLatin1String("childMenu"))
                continue;
            const QDomNodeList parts = entry.childNodes();
            // An entry must have exactly three children, in the order name, flag and address; one
            // with an extra node, such as a comment, is skipped. The name only has to contain the
            // key, and the comparison is case-sensitive.
            if (parts.count() != 3 || !parts.at(0).toElement().text().contains(key))
                continue;
            flag = parts.at(1).toElement().text().toInt();
            url = parts.at(2).toElement().text();
            // Ends the search in this menu only. The outer loop goes on, so a match in a later
            // menu replaces this one.
            break;
        }
    }
}

bool MainView::IsURL(const QString& text)
{
    return WebAddress::IsWeb(text);
}

// Opens the address listed under the key, or the built-in page when there is none or it is not a
// web address. The flag is read because ReadXMLGetUrl returns it, but it has no say here; it
// matters when the menu is built.
void MainView::OpenWebLink(const QString& key, const QString& builtIn)
{
    int flag = 1;
    QString url;
    ReadXMLGetUrl(key, flag, url);
    if (url.isEmpty() || !IsURL(url))
        url = builtIn;
    QDesktopServices::openUrl(QUrl(url.trimmed()));
}

void MainView::SlotLinkWebTutorial()
{
    OpenWebLink(QStringLiteral("Tutorial"), QString::fromLatin1(kTutorialPage));
}

void MainView::SlotLinkWebContactUs()
{
    OpenWebLink(QStringLiteral("ContactUS"), QString::fromLatin1(kSupportPage));
}

void MainView::OpenFirstStartPage()
{
    const QString path = AppPaths::executableDir() + QStringLiteral("/../info.plist");
    if (!BoundedFile::Usable(path))
        return;
    const QString firstEnter = QSettings(path, PListSerializer::settingsFormat())
                                   .value(QStringLiteral("FirstEnter"))
                                   .toString();
    // Only a stored "1" marks a first start. A missing value reads as an empty string and opens
    // nothing.
    if (firstEnter != QLatin1String("1"))
        return;
    // Passing the address through tr() lets a translation name a page in its own language; without
    // one, this address is used.
    QDesktopServices::openUrl(QUrl(tr(TIDRA_UPDATE_HOST "/tidra-pro/thank-you.html")));
    QSettings marker(path, PListSerializer::settingsFormat());
    // Without this the page would open again at the next start.
    marker.setValue(QStringLiteral("FirstEnter"), QStringLiteral("0"));
}

void MainView::SlotCheckVersion()
{
    // Created and connected once. Connecting on each check would deliver the same answer to
    // SlotCheckUpdate several times.
    if (!m_pAutoUpdate) {
        m_pAutoUpdate = new libAutoUpdate(this);
        connect(m_pAutoUpdate, &libAutoUpdate::signalGetInfo, this, &MainView::SlotCheckUpdate);
    }
    m_pAutoUpdate->getInfo(libAutoUpdate::ProductCode(), 0);
}

// Receives the answer to the version request. Another type, an empty text or the running version
// ends it silently, and an older version number does so at the next test.
void MainView::SlotCheckUpdate(int type, QString info)
{
    if (type != 0 || info.isEmpty() || info == libAutoUpdate::ProgramVersion())
        return;
    if (libAutoUpdate::IsNewerVersion(info)) {
        qCDebug(lcMain) << "*******AutoUpdate.";
        // show() returns at once, so the dialog has to outlive this slot and is created on the
        // heap with the window as its parent.
        auto* dialog = new AutoUpdate(this);
        dialog->show();
    }
}

void MainView::SlotAbout()
{
    CAbout about(this);
    about.exec();
}

void MainView::SlotLevelSetting()
{
    auto* dialog = new SafeLevelSettingDialog(this);
    // Connected before exec(), which returns only after the dialog has closed.
    connect(dialog, &SafeLevelSettingDialog::onSettingLevel, this, &MainView::slotMenuLevel);
    dialog->exec();
    delete dialog;
}

// Leaves the program after a confirmation. A run that cannot be stopped refuses the exit outright.
// Otherwise the question depends on whether the device is being worked on, and so does the
// clean-up: when idle the purgedir helper is started, when busy the work is cancelled and the
// helper is not started, which keeps the backup as the question promises.
void MainView::SlotClose()
{
    // Leaving the backup cache in place while device work still needs it.
    const bool busy = IsDeviceBusy();
    const int feature = GetCurrentModelIndex();
    KVModel* current = feature >= 0 && feature < 5 ? BuiltModel(feature) : nullptr;
    if (busy && current && !current->RunStoppable()) {
        KVMessageBox box(tr("The device is being erased, which cannot be stopped safely. Please exit when it has "
                            "finished."),
                         tr("Warning"), KVMessageBox::Ok, this);
        box.setIcon(QStringLiteral("tip_warning.png"));
        box.exec();
        return;
    }
    const QString question =
        busy ? tr("The device is still being worked on. If you exit now, the backup on this computer is kept so that "
                  "your data is not lost. Are you sure you want to exit the program?")
             : tr("Are you sure you want to exit the program?");
    KVMessageBox box(question, QString(), KVMessageBox::Ok | KVMessageBox::Cancel, this);
    box.exec();
    // An answer other than OK, including closing the box, leaves the program running with nothing
    // changed.
    if (box.GetClickedBtn() != KVMessageBox::Ok)
        return;
    if (!busy)
        ProcessRunner::instance()->startHelper(QStringLiteral("purgedir"));
    else
        CController::GetInstance()->CancelEverything(); // the run ends as its Stop ends it
    CommonTools::KillProcess(QStringLiteral("faultPost"));
    close();
}
