/*
 * Creates the three connection pages and switches between the first and the guide in answer to
 * their signals.
 */
#include "DeviceConnectModel.h"

#include "CDevConnectGuide.h"
#include "DevConnectNullView.h"
#include "DevConnectView.h"

DeviceConnectModel::DeviceConnectModel(QWidget* parent)
    : KVModel(parent)
{
    InitModel();
}

void DeviceConnectModel::InitModel()
{
    auto* noDevice = new DevConnectNullView(this);
    connect(noDevice, &DevConnectNullView::SignalLinkClicked, this, &DeviceConnectModel::SlotShowConnectGuidePage);
    AddWidget(0, noDevice);
    // Page 0 is selected as soon as it is added, making it the starting page.
    SwitchPage(0);

    // Nothing in this class switches to page 1.
    AddWidget(1, new DevConnectView(this));

    auto* guide = new CDevConnectGuide(this);
    connect(guide, &CDevConnectGuide::pushButtonBackClicked, this, &DeviceConnectModel::SlotShowDisConnectPage);
    AddWidget(2, guide);
}

void DeviceConnectModel::SlotShowDisConnectPage()
{
    SwitchPage(0);
}

void DeviceConnectModel::SlotShowConnectGuidePage()
{
    SwitchPage(2);
}
