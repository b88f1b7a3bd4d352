/*
 * Shows a plain page with a Back button and remembers the index it was built for. A click runs
 * slotBack, which picks the target page from the shared g_bIsOneKeyScan flag and emits it;
 * switching pages is left to the receiver.
 */
#include "OneKeyStandInPage.h"

#include "CSkin.h"
#include "OneKeyClearPageIndex.h"
#include "OneKeyLook.h"
#include "ui_OneKeyStandInPage.h"

OneKeyStandInPage::OneKeyStandInPage(QWidget* parent, int index)
    : CCustomWidget(parent)
    , ui(new Ui::OneKeyStandInPage)
    , m_nPageIndex(index)
{
    ui->setupUi(this);
    ui->labelText->setFont(gSkin.GetFontStyle(CSkin::FontStyle(16)));
    ui->pushButton_back->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    OneKeyLook::SetButtonLook(ui->pushButton_back, QStringLiteral("back_button_normal.png"),
                              QStringLiteral("back_button_hover.png"), QStringLiteral("back_button_pressing.png"),
                              QString(), 110, 30, QColor(41, 144, 255), Qt::white);
    // This string-based connect is checked at run time, so renaming the slot still compiles but
    // breaks Back.
    connect(ui->pushButton_back, SIGNAL(clicked()), this, SLOT(slotBack()));
}

OneKeyStandInPage::~OneKeyStandInPage()
{
    delete ui;
}

int OneKeyStandInPage::PageIndex() const
{
    return m_nPageIndex;
}

void OneKeyStandInPage::slotBack()
{
    if (g_bIsOneKeyScan) {
        // Cleared before the emit, because a directly connected slot runs inside it and would
        // still see the flag set.
        g_bIsOneKeyScan = false;
        emit onShowBackView(ePageQuickScanResult);
    } else {
        emit onShowBackView(ePageHome);
    }
}
