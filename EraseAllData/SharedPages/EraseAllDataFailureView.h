#pragma once

#include "CCustomWidget.h"

namespace Ui {
class EraseAllDataFailureView;
}

// The result page of a failed or stopped erase, with its two stages
// "Data Deletion" and "Data Erasure" and the way home.
class EraseAllDataFailureView : public CCustomWidget
{
    Q_OBJECT

public:
    explicit EraseAllDataFailureView(QWidget* parent = nullptr);
    ~EraseAllDataFailureView() override;

    // showFillStep: the run fills the free space, so its line is listed.
    void initEraseFailureView(bool showFillStep);
    void initFillFailureView(bool showFillStep);
    void initEraseStopView(bool showFillStep);
    void initFillStopView(bool showFillStep);
    // The list's erase line: what the feature's run erases.
    void SetEraseStepText(const QString& text);

signals:
    void SignalSwitchPage(int page);

public slots:
    void slotWhyFialed(QString url);
    void TestClickedToHome();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetLook(const QString& heading, const QString& deletionImage, bool showFillStep);

    Ui::EraseAllDataFailureView* ui;
};
