#pragma once

#include "CCustomWidget.h"
#include "OneKeyClearPageIndex.h"

#include <QString>
#include <QTimer>

class KVMessageBox;
class QMovie;

namespace Ui {
class KVStyleScanProcessView;
}

// The page shown while a one-click scan runs: an animation, the minutes
// left, the item found last, the total that can be freed, and Stop. It also
// asks to unlock a locked device and leaves when the scan was given up.
class KVStyleScanProcessView : public CCustomWidget
{
    Q_OBJECT

public:
    KVStyleScanProcessView(const QString& gif, QWidget* parent, OneKeyClearPageIndex index);
    ~KVStyleScanProcessView() override;

    // Before every scan: clears the stop mark and the total, starts the clock.
    void scanCallBackNotify();
    // Fixed estimate of five minutes.
    void ProgressInitView();
    // Estimate from the device's used space.
    void ProgressChangeView();
    bool IsStopScan() const;
    // The bytes found so far in this scan.
    quint64 FoundSize() const;
    // The scan is cancelled; the page tells it is cancelling.
    void StopRun() override;
    // Adds what a kind counts beyond its items (the temporary files'
    // estimate) to the running total.
    void AddFound(quint64 bytes);

signals:
    void ShowNextView(int page);

public slots:
    void slotOneKeyScanProcess(QString name, qlonglong size, void* ptr);
    void StopScan();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void slotRedraw();

private:
    void ShowTotal();
    void AskToUnlock();

    Ui::KVStyleScanProcessView* ui;
    QMovie* m_pScanMovie;
    KVMessageBox* m_pLockTipBox;
    quint64 m_llFoundSize;
    OneKeyClearPageIndex m_nPageIndex;
    bool m_bIsStopScan;
    QString m_strLastName;
    QTimer m_obRedrawTimer;
};
