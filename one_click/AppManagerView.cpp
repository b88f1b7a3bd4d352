/*
 * Lists a device's apps with tick boxes and removes the ticked ones in turn, taking an answer for
 * each. The records in m_obLAppInfo hold the page's data; row states and icon paths run parallel
 * to them by row, and cell widgets are built from these lists. Ticks travel from the boxes into
 * the records and on to the global scan list that the controller works from.
 * SLOT_UninstallCheckedApp starts a run by filling a queue, UpdateView takes one app off it per
 * answer, and SLOT_UninstallFinshed unlocks the page. SetAppList ends a run and loads new records.
 */
#include "AppManagerView.h"

#include "AppManagerSubWidget.h"
#include "CController.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "CommonTools.h"
#include "CtrlTypes.h"
#include "KVLineDelegate.h"
#include "KVMessageBox.h"
#include "KVPageQuestion.h"
#include "KVMovieGate.h"
#include "KVTableSubWidget.h"
#include "MainView.h"
#include "OneKeyClearPageIndex.h"
#include "OneKeyLook.h"
#include "ui_AppManagerView.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>

namespace {
// Widths in column order: tick, icon and name, version, size, state. The header box and the "App"
// label are placed by pixel over the first two columns, so a change here means moving them as
// well.
const int kColumnWidths[] = {96, 230, 200, 270, 85};

// Returns the shared list itself, not a copy, so ticks written through the reference are what
// other users of the scan result see.
QList<AppResultInfo>& globalApps()
{
    return CGlobalData::GetInstance()->m_obScanResultset.obLApps;
}
} // namespace

AppManagerView::AppManagerView(QWidget* parent)
    : CCustomWidget(parent)
    , ui(new Ui::AppManagerView)
    , m_llAllUninstallSize(0)
    , m_pAllCheckBox(nullptr)
    , m_pAppLabel(nullptr)
    , m_bRunning(false)
{
    ui->setupUi(this);
    OneKeyLook::SetButtonLook(ui->pushButton_back, QStringLiteral("back_button_normal.png"),
                              QStringLiteral("back_button_hover.png"), QStringLiteral("back_button_pressing.png"),
                              QStringLiteral("back_button_disable.png"), 110, 30, QColor(0x29, 0x90, 0xff), Qt::white);
    // Disabled, the caption stays readable on the pale outline.
    ui->pushButton_back->SetCustomButtonTextColor(QColor(0x29, 0x90, 0xff), Qt::white, Qt::white, Qt::white,
                                                  QColor(160, 160, 160));
    OneKeyLook::SetButtonLook(ui->pushButton_uninstall, QStringLiteral("common1_button_normal.png"),
                              QStringLiteral("common_button_hover.png"), QStringLiteral("common_button_pressing.png"),
                              QStringLiteral("common_button_disable.png"), 90, 30, Qt::white, Qt::white);
    ui->pushButton_back->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(12)));
    ui->pushButton_uninstall->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(12)));

    KVStyleTableWidget* table = ui->tableWidget;
    table->setColumnCount(5);
    table->setRowCount(0);
    // The second title is empty because m_pAppLabel is laid over that part of the header. The
    // labels also create the header items that the font loop below uses.
    table->setHorizontalHeaderLabels({tr("      "), QString(), tr("Version"), tr("Size"), QString()});
    for (int column = 0; column < 4; ++column)
        table->horizontalHeaderItem(column)->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    for (int column = 0; column < 5; ++column) {
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        table->setColumnWidth(column, kColumnWidths[column]);
    }
    table->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    table->setFocusPolicy(Qt::NoFocus);
    table->setItemDelegate(new KVLineDelegate(table));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setShowGrid(false);
    table->setFrameShape(QFrame::NoFrame);
    table->setAlternatingRowColors(true);
    table->setStyleSheet(QStringLiteral("background-color: #f5f5f5;alternate-background-color:#FFFFFF;"
                                        "selection-background-color:#e5f2ff;selection-color:#000000;"));
    table->horizontalHeader()->setFixedHeight(40);
    table->horizontalHeader()->setEnabled(false);
    table->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section {background-color: #FFFFFF;color: #616c72;border: 0px solid #e8e8e8;"
                       "border-width:0px 0px 0.5px 0px;border-color: #e8e8e8;}"));
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, &AppManagerView::BySizeBubbleSort);

    m_pAllCheckBox = new QCheckBox(table);
    // The box spans x = 65 to 77, inside the first column's 96 pixels. The label at x = 143 falls
    // in the second column, which runs from 96 to 326.
    m_pAllCheckBox->setGeometry(65, 15, 12, 12);
    m_pAllCheckBox->setAttribute(Qt::WA_TranslucentBackground);
    m_pAllCheckBox->setStyleSheet(AppManagerSubWidget::CheckBoxStyle());
    m_pAllCheckBox->setChecked(true);
    connect(m_pAllCheckBox, &QAbstractButton::clicked, this, &AppManagerView::SetAppChecked);
    m_pAppLabel = new QLabel(tr("App"), table);
    m_pAppLabel->setGeometry(143, 8, 100, 20);
    m_pAppLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pAppLabel->setFont(gSkin.GetFontStyle(CSkin::FontStyle(9)));
    m_pAppLabel->setStyleSheet(QStringLiteral("color: #616c72"));
    m_pAppLabel->setAttribute(Qt::WA_TranslucentBackground);

    // Cell widgets are made only for rows in view, from the page's records.
    ui->tableWidget->SetCellWidgetFactory(0, [this](int row) { return MakeTickCell(row); });
    ui->tableWidget->SetCellWidgetFactory(1, [this](int row) { return MakeNameCell(row); });
    ui->tableWidget->SetCellWidgetFactory(4, [this](int row) { return MakeStateCell(row); });

    m_obUninstallMovie.setFileName(gSkin.GetImagePath() + QStringLiteral("unloading_white.gif"));
    m_obUninstallMovie.start();
    // Shown by the rows being removed: it plays while the page is shown.
    KVMovieGate::Watch(&m_obUninstallMovie, this);

    connect(ui->pushButton_back, &QAbstractButton::clicked, this, &AppManagerView::slotShowBackView);
    connect(ui->pushButton_uninstall, &QAbstractButton::clicked, this, &AppManagerView::SLOT_UninstallCheckedApp);
    // No app is listed yet, so Remove stays locked until a tick is made.
    SetRemoveUsable(false);
}

AppManagerView::~AppManagerView()
{
    delete ui;
}

// App names can hold characters that have a meaning in a path. Separators are replaced first, then
// double dots: "../a" becomes ".._a" and then "___a", so the result can't leave the icon folder.
// An empty name would look for ".png"; it goes straight to the default picture.
QString AppManagerView::IconPath(const QString& appName)
{
    QString name = appName;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    name.replace(QStringLiteral(".."), QStringLiteral("__"));
    const QString path = gSkin.GetTempFilePath() + QStringLiteral("appIconTemp/") + name + QStringLiteral(".png");
    if (!name.isEmpty() && QFileInfo(path).isFile())
        return path;
    return gSkin.GetImagePath() + QStringLiteral("app_default.png");
}

// Goes through the plain QTableView interface, which returns the widget already set for an index
// and null when there is none. Callers loop over all rows and must expect null, because rows out
// of view may have no cell.
AppManagerSubWidget* AppManagerView::ShownTickCell(int row) const
{
    QTableView* view = ui->tableWidget;
    return qobject_cast<AppManagerSubWidget*>(view->indexWidget(view->model()->index(row, 0)));
}

// Takes tick and lock from the record and m_bRunning at the time the cell is made. A row scrolled
// into view during a run therefore starts with a locked box. value(row) gives a default record for
// a row out of range instead of failing.
QWidget* AppManagerView::MakeTickCell(int row)
{
    auto* cell = new AppManagerSubWidget(ui->tableWidget);
    cell->SetInfo(m_obLAppInfo.value(row));
    cell->setCheckedState(m_obLAppInfo.value(row).bIsChecked);
    cell->setBoxEnabled(!m_bRunning);
    connect(cell, &AppManagerSubWidget::onCheckedState, this, &AppManagerView::SetUnintallPushButtonState);
    return cell;
}

QWidget* AppManagerView::MakeNameCell(int row)
{
    auto* cell = new KVTableSubWidget(ui->tableWidget);
    cell->SetAppIcon(m_obLIconPath.value(row));
    cell->SetAppName(m_obLAppInfo.value(row).strAppName);
    return cell;
}

// An idle row has no state cell, hence the null. Rows that are being removed show the movie owned
// by the page; QLabel does not take ownership of it, so dropping a cell leaves the movie intact
// for the next row.
QWidget* AppManagerView::MakeStateCell(int row)
{
    const int state = m_obLRowState.value(row, eRowIdle);
    if (state == eRowIdle)
        return nullptr;
    auto* label = new QLabel(ui->tableWidget);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    if (state == eRowRunning) {
        label->setMovie(&m_obUninstallMovie);
    } else {
        const QString image = state == eRowRemoved ? QStringLiteral("unloading_completed.png")
                                                   : QStringLiteral("tip_warning.png");
        label->setPixmap(QPixmap(gSkin.GetImagePath() + image).scaled(20, 20, Qt::KeepAspectRatio,
                                                                      Qt::SmoothTransformation));
        label->setToolTip(state == eRowRemoved ? QString() : tr("The app could not be removed."));
    }
    return label;
}

void AppManagerView::initCheckBox()
{
    const QSignalBlocker blocker(m_pAllCheckBox);
    // With the third state off, a click switches between ticked and unticked.
    m_pAllCheckBox->setTristate(false);
    m_pAllCheckBox->setCheckState(Qt::Unchecked);
}

void AppManagerView::SetRemoveUsable(bool usable)
{
    ui->pushButton_uninstall->SetCustomButtonEnable(usable);
    ui->pushButton_uninstall->setStyleSheet(usable ? QStringLiteral("QPushButton{color:#ffffff;}")
                                                   : QStringLiteral("QPushButton{color:#999999;}"));
}

// Makes the page ready for a new set of apps. The old run is ended before the records change,
// because SetRunning unlocks the cells by the old rows. The incoming ticks are dropped, so nothing
// is chosen until the user does so.
void AppManagerView::SetAppList(const QList<AppResultInfo>& list)
{
    // A new list ends whatever run was left without answers.
    m_obLUninstallApp.clear();
    SetRunning(false);
    ui->pushButton_back->SetCustomButtonEnable(true);
    SetRemoveUsable(false);
    m_obLAppInfo = list;
    for (AppResultInfo& app : m_obLAppInfo)
        app.bIsChecked = false;
    AppSortList(m_obLAppInfo);
}

// Rebuilds the rows in the order of the given list. The cell makers look up m_obLAppInfo by the
// same row number, so the list passed in must have the same apps in the same order.
void AppManagerView::AppSortList(const QList<AppResultInfo>& list)
{
    const QList<AppResultInfo> apps = list;
    // The state and path lists are emptied along with the rows, since AddToAppList appends to both
    // and they must keep the table's length.
    ui->tableWidget->setRowCount(0);
    m_obLRowState.clear();
    m_obLIconPath.clear();
    for (const AppResultInfo& app : apps)
        AddToAppList(&app, IconPath(app.strAppName));
    // Rebuild the lazy cells of the rows in view.
    ui->tableWidget->SetCellWidgetFactory(0, [this](int row) { return MakeTickCell(row); });
    ui->tableWidget->SetCellWidgetFactory(1, [this](int row) { return MakeNameCell(row); });
    ui->tableWidget->SetCellWidgetFactory(4, [this](int row) { return MakeStateCell(row); });
}

void AppManagerView::AddToAppList(const AppResultInfo* app, const QString& iconPath)
{
    KVStyleTableWidget* table = ui->tableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    m_obLRowState << eRowIdle;
    m_obLIconPath << iconPath;
    const QFont font(tr("Segoe UI"), 10, 50);
    auto* version = new QTableWidgetItem(app->strVersion);
    // A negative size is raised to 0 before the cast; as quint64, -1 would turn into an enormous
    // number.
    auto* size = new QTableWidgetItem(CommonTools::GetSizeText(quint64(qMax<qint64>(0, app->llTotalSize)), 2));
    for (QTableWidgetItem* item : {version, size}) {
        item->setTextAlignment(Qt::AlignCenter);
        item->setFont(font);
    }
    table->setItem(row, 2, version);
    table->setItem(row, 3, size);
    table->setRowHeight(row, 50);
    if (row == 0)
        table->selectRow(0);
}

// Finds the row of an app, by id alone: the first match counts, and -1 means that the app is not
// listed. setItemState accepts that -1 and does nothing.
int AppManagerView::GetAppByRow(AppResultInfo app)
{
    for (int row = 0; row < m_obLAppInfo.size(); ++row) {
        if (m_obLAppInfo.at(row).strAppId == app.strAppId)
            return row;
    }
    return -1;
}

void AppManagerView::SetAppChecked(bool check)
{
    if (m_bRunning)
        return;
    // With no apps there is nothing to tick, so the header box that the user just clicked is set
    // back.
    if (m_obLAppInfo.isEmpty()) {
        initCheckBox();
        SetRemoveUsable(false);
        return;
    }
    {
        const QSignalBlocker blocker(m_pAllCheckBox);
        m_pAllCheckBox->setCheckState(check ? Qt::Checked : Qt::Unchecked);
    }
    SetRemoveUsable(check);
    QList<AppResultInfo>& apps = globalApps();
    for (int row = 0; row < m_obLAppInfo.size(); ++row) {
        m_obLAppInfo[row].bIsChecked = check;
        // Records and global list are paired by row number here, so both need the same order. The
        // size check covers a global list that is shorter than the page's.
        if (row < apps.size())
            apps[row].bIsChecked = check;
        if (auto* cell = ShownTickCell(row))
            cell->setCheckedState(check);
    }
}

// The argument is ignored: it tells the new tick but not the row, so the boxes in view are read
// again instead. Rows without a cell keep the tick stored in their record, which is how ticks
// survive scrolling.
void AppManagerView::SetUnintallPushButtonState(bool)
{
    if (m_bRunning)
        return;
    // The boxes in view carry the user's ticks into the records.
    for (int row = 0; row < m_obLAppInfo.size(); ++row) {
        if (auto* cell = ShownTickCell(row))
            m_obLAppInfo[row].bIsChecked = cell->getCheckedState();
    }
    QList<AppResultInfo>& apps = globalApps();
    const int rows = qMin(m_obLAppInfo.size(), apps.size());
    for (int row = 0; row < rows; ++row)
        apps[row].bIsChecked = m_obLAppInfo.at(row).bIsChecked;
    UpdateHeaderBox();
}

void AppManagerView::UpdateHeaderBox()
{
    int ticked = 0;
    for (const AppResultInfo& app : m_obLAppInfo)
        ticked += app.bIsChecked ? 1 : 0;
    SetRemoveUsable(ticked > 0);
    const QSignalBlocker blocker(m_pAllCheckBox);
    // With three apps, three ticks give a full mark, two a partial one and none an empty box. The
    // test for ticked > 0 keeps an empty list, where 0 equals 0, from showing as fully ticked.
    if (ticked > 0 && ticked == m_obLAppInfo.size()) {
        m_pAllCheckBox->setCheckState(Qt::Checked);
    } else if (ticked > 0) {
        m_pAllCheckBox->setTristate(true);
        m_pAllCheckBox->setCheckState(Qt::PartiallyChecked);
    } else {
        m_pAllCheckBox->setCheckState(Qt::Unchecked);
    }
}

// Starts a run. The queue is filled in row order and its head is the app whose answer UpdateView
// expects next, so the controller's answers have to come in that order. The first ticked row gets
// the spinner at once.
void AppManagerView::SLOT_UninstallCheckedApp()
{
    if (m_bRunning)
        return;
    m_obLUninstallApp.clear();
    int first = -1;
    for (int row = 0; row < m_obLAppInfo.size(); ++row) {
        if (!m_obLAppInfo.at(row).bIsChecked)
            continue;
        m_obLUninstallApp << m_obLAppInfo.at(row);
        if (first < 0)
            first = row;
    }
    if (m_obLUninstallApp.isEmpty())
        return;
    KVMessageBox box(tr("Remove the selected apps?"), QString(), KVMessageBox::Yes | KVMessageBox::No, this);
    box.setButtonText(tr("Remove"), tr("Cancel"), tr("OK"), tr("Cancel"));
    // Once its phone has left, the answer only closes the box.
    if (!KVPageQuestion::Ask(this, box, KVMessageBox::Yes)) {
        m_obLUninstallApp.clear();
        AjustUiAfterTaskCanceled();
        return;
    }
    // The controller takes the ticked apps of the global list: keep it in
    // step with the rows first.
    QList<AppResultInfo>& apps = globalApps();
    for (AppResultInfo& app : apps) {
        // Matched by id rather than by row number, so the order of the two lists doesn't matter at
        // this point. An app of the global list that has no row is unticked and so left out of the
        // removal.
        const int row = GetAppByRow(app);
        app.bIsChecked = row >= 0 && m_obLAppInfo.at(row).bIsChecked;
    }
    m_llAllUninstallSize = 0;
    m_nRemoved = 0;
    m_obLFailedIds.clear();
    SetRunning(true);
    setItemState(first, eRowRunning);
    ui->pushButton_back->SetCustomButtonEnable(false);
    if (MainView* window = MainView::GetMainView())
        window->SetControlWidgetEnabled(false);
    // Posted last, so that queue, counters and locks are in place when the first answer arrives.
    CController::GetInstance()->PostOneKeyClearTask(eScanApps);
}

void AppManagerView::SetRunning(bool running)
{
    // Set before the cells are touched, because MakeTickCell reads it for cells made later. Ending
    // a run does not unlock Remove; that is left to the next change of ticks.
    m_bRunning = running;
    m_pAllCheckBox->setEnabled(!running);
    for (int row = 0; row < m_obLAppInfo.size(); ++row) {
        if (auto* cell = ShownTickCell(row))
            cell->setBoxEnabled(!running);
    }
    if (running)
        SetRemoveUsable(false);
}

// Used when the question is declined. The ticks still stand at that point, so Remove is unlocked
// without counting them.
void AppManagerView::AjustUiAfterTaskCanceled()
{
    setEnabled(true);
    SetRemoveUsable(true);
}

void AppManagerView::setItemState(int row, int state)
{
    if (row < 0 || row >= ui->tableWidget->rowCount())
        return;
    // The new state must be stored before the old cell goes, since MakeStateCell reads it from
    // this list.
    m_obLRowState[row] = state;
    // The state cell is built from the row's state.
    ui->tableWidget->removeCellWidget(row, 4);
    ui->tableWidget->cellWidget(row, 4);
}

// Books the answer for the head of the queue and moves the spinner to the next app. With A, B and
// C queued, the first call marks A, starts B and returns true; the third marks C and returns
// false. Failed apps add nothing to the freed size, but their ids are kept. A call with an empty
// queue changes nothing.
bool AppManagerView::UpdateView(bool removed)
{
    if (m_obLUninstallApp.isEmpty())
        return false;
    const AppResultInfo app = m_obLUninstallApp.takeFirst();
    if (removed) {
        m_llAllUninstallSize += quint64(qMax<qint64>(0, app.llTotalSize));
        ++m_nRemoved;
    }
    setItemState(GetAppByRow(app), removed ? eRowRemoved : eRowFailed);
    if (!removed)
        m_obLFailedIds << app.strAppId;
    if (!m_obLUninstallApp.isEmpty())
        setItemState(GetAppByRow(m_obLUninstallApp.first()), eRowRunning);
    return !m_obLUninstallApp.isEmpty();
}

// The running flag is tested as well because SLOT_UninstallFinshed fills the queue again after a
// run. The pointer refers to the queue's head and is valid until the queue changes, so it must not
// be kept across UpdateView.
const AppResultInfo* AppManagerView::CurrentRemoval() const
{
    return m_bRunning && !m_obLUninstallApp.isEmpty() ? &m_obLUninstallApp.first() : nullptr;
}

bool AppManagerView::IsRunning() const
{
    return m_bRunning;
}

QStringList AppManagerView::FailedRemovals() const
{
    return m_obLFailedIds;
}

int AppManagerView::RemovedCount() const
{
    return m_nRemoved;
}

QStringList AppManagerView::AppIds() const
{
    QStringList ids;
    for (const AppResultInfo& app : m_obLAppInfo)
        ids << app.strAppId;
    return ids;
}

// Changes the marks alone; the ids returned by FailedRemovals stay as they were. Unlike
// GetAppByRow, it marks all rows that carry an id, not just the first.
void AppManagerView::MarkFailed(const QStringList& ids)
{
    for (const QString& id : ids) {
        for (int row = 0; row < m_obLAppInfo.size(); ++row) {
            if (m_obLAppInfo.at(row).strAppId == id)
                setItemState(row, eRowFailed);
        }
    }
}

quint64 AppManagerView::getAllUninstallSize() const
{
    return m_llAllUninstallSize;
}

// Unlocks the page after a run and refills the queue with the apps still ticked. m_bRunning is off
// by then, so CurrentRemoval doesn't report them as waiting for an answer.
void AppManagerView::SLOT_UninstallFinshed()
{
    setEnabled(true);
    ui->pushButton_back->SetCustomButtonEnable(true);
    SetRunning(false);
    m_obLUninstallApp.clear();
    for (const AppResultInfo& app : m_obLAppInfo) {
        if (app.bIsChecked)
            m_obLUninstallApp << app;
    }
}

void AppManagerView::slotShowBackView()
{
    if (m_bRunning)
        return;
    // A negative page means that there is nowhere to go back to, and no signal is sent.
    const int page = OneKeyLook::ResultBackPage(this);
    if (page >= 0)
        emit onShowBackView(page);
}

void AppManagerView::BySizeBubbleSort(int)
{
}

// Takes the row out of the table and out of all three parallel lists together; leaving one behind
// would shift the states, icons or records of the rows below. The global scan list is not changed.
void AppManagerView::SubWidgetDelete(const AppResultInfo& app)
{
    const int row = GetAppByRow(app);
    if (row < 0)
        return;
    ui->tableWidget->removeRow(row);
    m_obLAppInfo.removeAt(row);
    m_obLRowState.removeAt(row);
    m_obLIconPath.removeAt(row);
}

void AppManagerView::UIAppSC(AppResultInfo app)
{
    SubWidgetDelete(app);
}

void AppManagerView::UIAllCheckAppSC(qulonglong size)
{
    emit onUninstallFinshed(size);
    setEnabled(true);
    SetRemoveUsable(true);
}

bool AscendingOrder(AppResultInfo& first, AppResultInfo& second)
{
    return first.llTotalSize <= second.llTotalSize;
}

bool DeascendingOrder(AppResultInfo& first, AppResultInfo& second)
{
    return first.llTotalSize > second.llTotalSize;
}
