#pragma once

#include "CCustomWidget.h"

#include <QList>

class TaskWidget;

namespace Ui {
class JunkCleanScanResultView;
}

// The five junk categories with what each frees, a tick each, the total of
// the ticked rows, Clean (one request per ticked row) and Back.
class JunkCleanScanResultView : public CCustomWidget
{
    Q_OBJECT

public:
    explicit JunkCleanScanResultView(QWidget* parent = nullptr);
    ~JunkCleanScanResultView() override;

    void InitImage();
    void InitTaskCheckbox();
    quint64 GetCleanAllSize() const;
    quint64 GetCleanFileCount() const;
    void GetTaskList(QList<int>& list, const int& unused);
    bool GetCheckBoxStatus(int row);

    // Clear requests posted by the last Clean; the model counts them down.
    int m_nClearTaskCount;

signals:
    void onShowJunkCleanProess(int page);
    void onBack(int page);

public slots:
    void SLOT_ShowJunkCleanProess();
    void slotAddSize(qulonglong size, qulonglong count);
    void slotDelSize(qulonglong size, qulonglong count);
    void slotBack();
    void UpdateResult(int kind);

private:
    struct Row
    {
        TaskWidget* widget;
        int code;
    };
    // The total of the ticked, usable rows, shown; Clean is usable only then.
    void Recount();

    Ui::JunkCleanScanResultView* ui;
    quint64 m_llCleanAllSize;
    quint64 m_llCleanFileCount;
    QList<Row> m_obRows;
};
