/*
 * Builds a row or column of tab buttons and tracks which one is current. Each button carries its
 * position in m_tabs as its index; a click brings that index to slotChangeTabBtn, which goes
 * through selectTab and signals only a real change. Selection from code takes the same path
 * without the signal. The tab size is read when a tab is added, so it is set first.
 */
#include "KVTabControlWidget.h"

#include "CSkin.h"
#include "KVCustomNOButton.h"

#include <QBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QStyleOption>

namespace {
constexpr int kCaptionTop = 30;
constexpr int kCaptionTopB = 50;
// The selected tab's marker runs down its left edge; captions keep clear of
// it, on both sides so they stay centred.
constexpr int kCaptionSide = 6;
} // namespace

KVTabControlWidget::KVTabControlWidget(QWidget* parent)
    : KVTabControlWidget(parent, eTabVertical)
{
}

KVTabControlWidget::KVTabControlWidget(QWidget* parent, TAB_CONTROL_STYLE style)
    : QWidget(parent)
{
    SetTabControlStyle(style);
}

void KVTabControlWidget::SetTabControlStyle(TAB_CONTROL_STYLE style)
{
    // A widget holds one layout, so the first style stays; the constructor has already chosen it.
    if (m_pLayout)
        return;
    if (style == eTabHorizontal) {
        m_pLayout = new QHBoxLayout(this);
        m_pLayout->setSpacing(20);
        m_pLayout->setContentsMargins(20, 0, 0, 0);
        m_pLayout->setObjectName(QStringLiteral("horizontalLayout"));
    } else {
        m_pLayout = new QVBoxLayout(this);
        m_pLayout->setSpacing(0);
        m_pLayout->setContentsMargins(0, 0, 0, 0);
        m_pLayout->setObjectName(QStringLiteral("verticalLayout"));
    }
}

void KVTabControlWidget::SetCustomButtonGeometry(int width, int height)
{
    m_nTabWidth = width;
    m_nTabHeight = height;
}

void KVTabControlWidget::AddFunctionTabButton(const QString& caption, const QString& normal, const QString& hover,
                                              const QString& pressed, const QString& selected,
                                              const QString& disabled)
{
    addTab(caption, {normal, hover, pressed, selected, disabled}, kCaptionTop);
}

void KVTabControlWidget::AddFunctionTabButtonB(const QString& caption, const QString& normal, const QString& hover,
                                               const QString& pressed, const QString& selected,
                                               const QString& disabled)
{
    addTab(caption, {normal, hover, pressed, selected, disabled}, kCaptionTopB);
}

void KVTabControlWidget::addTab(const QString& caption, const QString (&images)[5], int captionTop)
{
    auto* tab = new KVCustomNOButton(this);
    tab->SetCustomButtonBkFileName(images[0], images[1], images[2], images[3], images[4]);
    tab->SetCustomButtonGeometry(m_nTabWidth, m_nTabHeight);
    tab->SetCustomButtonTextColor(QColor(QStringLiteral("#787878")), QColor(QStringLiteral("#787878")),
                                  QColor(QStringLiteral("#2990ff")), QColor(QStringLiteral("#2990ff")),
                                  QColor(QStringLiteral("#787878")));
    tab->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    tab->setText(caption);
    // The two points are opposite corners: a 135 by 100 tab with captionTop 30 gets its caption
    // between (6, 30) and (129, 100).
    tab->SetCustomButtonTextPos(QRect(QPoint(kCaptionSide, captionTop), QPoint(m_nTabWidth - kCaptionSide, m_nTabHeight)));
    m_pLayout->addWidget(tab);
    // Taken before the append, when the list's size equals the place the tab is about to get. The
    // slots look the tab up by this number.
    tab->SetIndex(m_tabs.size());
    m_tabs.append(tab);
    connect(tab, &KVCustomNOButton::signalClickBtn, this, &KVTabControlWidget::slotChangeTabBtn);
}

void KVTabControlWidget::AddVerticalSpacer()
{
    // Takes the height left over, which pushes the tabs before it together at the top; a tab added
    // later lands below it.
    m_pVerticalSpacer = new QSpacerItem(5, 5, QSizePolicy::Ignored, QSizePolicy::Expanding);
    m_pLayout->addItem(m_pVerticalSpacer);
}

bool KVTabControlWidget::isTab(int index) const
{
    return index >= 0 && index < m_tabs.size();
}

bool KVTabControlWidget::selectTab(int index)
{
    // A click on the current tab or an index out of range changes nothing, and slotChangeTabBtn
    // then stays silent.
    if (index == m_nCurrentTab || !isTab(index))
        return false;
    if (isTab(m_nCurrentTab))
        m_tabs.at(m_nCurrentTab)->SetBtnState(eBtnNormal);
    m_tabs.at(index)->SetBtnState(eBtnSelected);
    m_nCurrentTab = index;
    return true;
}

void KVTabControlWidget::slotChangeTabBtn(int nNewTabBtnIndex)
{
    if (selectTab(nNewTabBtnIndex))
        emit signalTabButtonSwitch(nNewTabBtnIndex);
}

void KVTabControlWidget::slotLineEditFocusout(QString text)
{
    // sender() is the object whose signal called this slot, and null on a direct call, so the slot
    // is meant to be connected.
    emit signalTextChange(sender(), text);
}

void KVTabControlWidget::SetCurrentTabButton(int index)
{
    selectTab(index);
}

void KVTabControlWidget::SetDefaultDownBtn(int index)
{
    // Unlike selectTab, this draws the tab even if it is already current. That matters at the
    // start, when m_nCurrentTab is 0 but no tab has been drawn selected. The former tab is not
    // redrawn, so use it for the first selection.
    if (!isTab(index))
        return;
    m_tabs.at(index)->SetBtnState(eBtnSelected);
    m_nCurrentTab = index;
}

void KVTabControlWidget::SetEnableStatus(int index, bool enable)
{
    // The selection stays where it is, even when the current tab is disabled.
    if (isTab(index))
        m_tabs.at(index)->SetCustomButtonEnable(enable);
}

int KVTabControlWidget::GetTabControlBtnNum() const
{
    return m_tabs.size();
}

int KVTabControlWidget::GetCurrentTabButton() const
{
    return m_nCurrentTab;
}

void KVTabControlWidget::paintEvent(QPaintEvent*)
{
    // A QWidget subclass has to draw this primitive itself for a style sheet's background and
    // border to appear.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
