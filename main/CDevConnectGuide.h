#pragma once

#include "CCustomWidget.h"

namespace Ui {
class CDevConnectGuide;
}

// Connection page 2: three remedies for a device that is not recognised.
class CDevConnectGuide : public CCustomWidget
{
    Q_OBJECT

public:
    explicit CDevConnectGuide(QWidget* parent = nullptr);
    ~CDevConnectGuide() override;

signals:
    void pushButtonBackClicked();

public slots:
    void SlotPushButtonBackClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Ui::CDevConnectGuide* m_pUi;
    // The three pictures are read when the page first shows: most users
    // never open it.
    bool m_bPicturesLoaded;
};
