#pragma once

#include "CCustomWidget.h"

#include <QMap>
#include <QString>

class QMovie;
namespace Ui {
class EraseDataView;
}

// Page 4 of Erase Private Fragments: the apps handed to the erase run, for
// the few seconds before the restore page.
class EraseDataView : public CCustomWidget
{
    Q_OBJECT

public:
    explicit EraseDataView(QWidget* parent = nullptr);
    ~EraseDataView() override;

    void SetNextStepText(QString text);
    // The run's apps; the map stays the caller's.
    void ResetFragmentData(int index, QMap<QString, bool>* map);
    void ReInitCtrl();

    void InitShowEventData() override;
    void InitHideEventData() override;
    // The erase run ends on the stopped page of the model.
    void StopRun() override;

signals:
    void signalEraseDataClickedStopBtn(int page);

private slots:
    void OnClickedEraseDataStopBtn();

private:
    QMovie* m_deviceMovie;
    Ui::EraseDataView* ui;
};
