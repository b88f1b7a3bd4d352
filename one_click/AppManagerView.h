#pragma once

#include "CCustomWidget.h"
#include "ScanRecords.h"

#include <QList>
#include <QMovie>
#include <QString>
#include <QStringList>

class AppManagerSubWidget;
class QCheckBox;
class QLabel;

namespace Ui {
class AppManagerView;
}

// The installed apps with icon, name, version and size; the user ticks apps
// one by one or all at once, confirms, and the device removes them one after
// another with a spinner on the app being removed and a mark on each answer.
class AppManagerView : public CCustomWidget
{
    Q_OBJECT

public:
    // The state cell of a row.
    enum RowState
    {
        eRowIdle = -1,
        eRowRunning = 0,
        eRowRemoved = 1,
        eRowFailed = 2
    };

    explicit AppManagerView(QWidget* parent = nullptr);
    ~AppManagerView() override;

    void initCheckBox();
    void SetAppList(const QList<AppResultInfo>& list);
    void AppSortList(const QList<AppResultInfo>& list);
    void AddToAppList(const AppResultInfo* app, const QString& iconPath);
    int GetAppByRow(AppResultInfo app);
    void AjustUiAfterTaskCanceled();
    void setItemState(int row, int state);
    // One app's answer (removed or not); true while apps of the run remain.
    bool UpdateView(bool removed = true);
    quint64 getAllUninstallSize() const;
    void SLOT_UninstallFinshed();
    // The app whose answer comes next; null when no run waits for one.
    const AppResultInfo* CurrentRemoval() const;
    // The ids of the apps of the last run that could not be removed.
    QStringList FailedRemovals() const;
    // The apps the run has removed so far.
    int RemovedCount() const;
    // The ids of the listed apps in row order.
    QStringList AppIds() const;
    // Gives the rows of these apps the warning mark.
    void MarkFailed(const QStringList& ids);
    bool IsRunning() const;
    // "appIconTemp/<name>.png" in the temporary folder, the name made safe
    // for a file name; "app_default.png" when no such file exists.
    static QString IconPath(const QString& appName);

signals:
    void onShowBackView(int page);
    void onUninstallCheckedApp(int page);
    void onUIApp(AppResultInfo app);
    void onUninstallFinshed(qulonglong size);

public slots:
    void SetAppChecked(bool check);
    void SetUnintallPushButtonState(bool check);
    void SLOT_UninstallCheckedApp();
    void slotShowBackView();
    void BySizeBubbleSort(int column);
    void UIAppSC(AppResultInfo app);
    void UIAllCheckAppSC(qulonglong size);

private:
    void SetRemoveUsable(bool usable);
    // Header box from the rows' ticks.
    void UpdateHeaderBox();
    // Boxes, header box and Remove locked while a run goes on.
    void SetRunning(bool running);
    // The tick cell of a row in view; null for a row without one.
    AppManagerSubWidget* ShownTickCell(int row) const;
    QWidget* MakeTickCell(int row);
    QWidget* MakeNameCell(int row);
    QWidget* MakeStateCell(int row);
    void SubWidgetDelete(const AppResultInfo& app);

    QList<AppResultInfo> m_obLUninstallApp;
    QStringList m_obLFailedIds;
    QList<AppResultInfo> m_obLAppInfo;
    Ui::AppManagerView* ui;
    quint64 m_llAllUninstallSize;
    int m_nRemoved = 0;
    QCheckBox* m_pAllCheckBox;
    QLabel* m_pAppLabel;
    QMovie m_obUninstallMovie;
    QList<int> m_obLRowState;
    QStringList m_obLIconPath;
    bool m_bRunning;
};

bool AscendingOrder(AppResultInfo& first, AppResultInfo& second);
bool DeascendingOrder(AppResultInfo& first, AppResultInfo& second);
