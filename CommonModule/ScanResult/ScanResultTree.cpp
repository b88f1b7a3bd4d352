/*
 * Builds the category rows of the scan result page and keeps their boxes, counts and the erase
 * button in step with the loaded records. A fixed row has a box widget held by a member of the
 * page. A further WeChat account's row keeps its box's state in its own data, from which a widget
 * is made when the tree asks for one. Counts come in through Refresh; clicks go out through
 * OnCategoryBox and OnAccountBox, which mark the records and then signal; the two sync methods
 * bring ticks back without marking or signalling. SetUp has to run before rows are added, and the
 * fixed rows have to come first, since RemoveAccountRows cuts off whatever follows them.
 */
#include "ScanResultTree.h"

#include "ui_KVScanResultView.h"

#include "CGlobalData.h"
#include "CSkin.h"
#include "CtrlTypes.h"
#include "CStrangeCheckbox.h"
#include "KVScanResultView.h"
#include "KVStyleTreeWidget.h"
#include "LogCategories.h"
#include "ScanRecordFilter.h"
#include "ScanResultCategories.h"

#include <QDebug>
#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

// A tree row: the category box (30 px) below the item padding (10 px).
constexpr int kTreeRowHeight = 40;

// The box of a further account's row, in column 0 of the row.
enum AccountBoxRole
{
    // Set on further accounts' rows only: AccountBoxWidget tells them from the fixed rows by
    // whether this role holds a value.
    kBoxStateRole = Qt::UserRole,
    kBoxEnabledRole,
    kBoxIconRole,
};

static CGlobalData& Store()
{
    return *CGlobalData::GetInstance();
}

// Sets a value of the row unless it has it, which would repaint the row.
static bool Put(QTreeWidgetItem* row, int role, const QVariant& value)
{
    // The result tells the caller whether a widget showing the row has to follow.
    if (row->data(0, role) == value)
        return false;
    row->setData(0, role, value);
    return true;
}

ScanResultTree::ScanResultTree(KVScanResultView& page, KVStyleTreeWidget* tree)
    : m_page(page)
    , m_pTree(tree)
{
}

// Has to run before the first AddRow, which copies m_rowFont into the row.
void ScanResultTree::SetUp()
{
    m_pTree->setHeaderHidden(true);
    m_pTree->setColumnCount(3);
    m_pTree->setFrameShape(QFrame::NoFrame);
    m_pTree->setFocusPolicy(Qt::NoFocus);
    // The check box column is narrower than a style's smallest section.
    m_pTree->header()->setMinimumSectionSize(1);
    m_pTree->setColumnWidth(0, 20);
    m_pTree->setColumnWidth(1, 20);
    m_pTree->setColumnWidth(2, 110);
    m_pTree->setRootIsDecorated(false);
    // Every row is one box high: the tree places a row without measuring
    // the rows above it.
    m_pTree->setUniformRowHeights(true);
    // The lambda holds this object, so the tree must not ask for a widget once this object is
    // gone.
    m_pTree->SetItemWidgetFactory(0, [this](QTreeWidgetItem* row) { return AccountBoxWidget(row); });
    m_rowFont = gSkin.GetFontStyle(CSkin::FontStyle(4));

    const QColor text = gSkin.GetColorStyle(CSkin::ColorStyle(1));
    QPalette palette = m_page.palette();
    palette.setColor(QPalette::Inactive, QPalette::Text, text);
    palette.setColor(QPalette::Highlight, QColor(229, 242, 255));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    m_pTree->setPalette(palette);
    // Set after the tree has taken its copy of the palette, so only the label gets this colour.
    palette.setColor(QPalette::WindowText, text);
    m_page.ui->label_Scan_Type->setPalette(palette);
}

// Makes a row and puts it at the page's running index, or only queues it between BeginRows and
// EndRows. The box may be null: a further account's row gets its widget from the factory instead.
QTreeWidgetItem* ScanResultTree::AddRow(CStrangeCheckbox* box, const QString& text, const QString& key,
                                        const QString& tip, bool enabled)
{
    // The 0 is the item's type, not a parent: the row belongs to no tree until it is inserted.
    auto* item = new QTreeWidgetItem(0);
    item->setFlags(enabled ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
    item->setData(2, Qt::DisplayRole, text);
    // Column 3 lies past the three columns shown, so the key travels with the row without being
    // drawn. It is not translated, which lets Refresh and AccountBoxWidget compare it with fixed
    // strings.
    item->setData(3, Qt::DisplayRole, key);
    if (!tip.isEmpty())
        item->setData(2, Qt::ToolTipRole, tip);
    item->setData(2, Qt::FontRole, m_rowFont);
    // The row holds its box with the item's padding.
    item->setSizeHint(0, QSize(0, kTreeRowHeight));
    // The index moves on although nothing is inserted yet, so it ends where it would have without
    // a batch. If it stands at 20 and three rows are queued, it becomes 23, and EndRows inserts
    // them from 20.
    if (m_bBatching) {
        m_obLPendingRows.append({item, box});
        ++m_page.m_nTreeItemIndex;
        return item;
    }
    m_pTree->insertTopLevelItem(m_page.m_nTreeItemIndex++, item);
    // The widget is attached by the row's place in the tree, so the row has to be inserted first.
    if (box)
        m_pTree->setItemWidget(item, 0, box);
    return item;
}

// Remembers where the batch starts, as AddRow goes on counting. Rows put into the tree by another
// way before EndRows would shift that place.
void ScanResultTree::BeginRows()
{
    m_bBatching = true;
    m_nPendingAt = m_page.m_nTreeItemIndex;
}

void ScanResultTree::EndRows()
{
    m_bBatching = false;
    if (m_obLPendingRows.isEmpty())
        return;
    QList<QTreeWidgetItem*> items;
    items.reserve(m_obLPendingRows.size());
    for (const auto& row : qAsConst(m_obLPendingRows))
        items.append(row.first);
    // One insert for the whole batch, so the tree is told of new rows once and not a thousand
    // times.
    m_pTree->insertTopLevelItems(m_nPendingAt, items);
    for (const auto& row : qAsConst(m_obLPendingRows)) {
        if (row.second)
            m_pTree->setItemWidget(row.first, 0, row.second);
    }
    // The tree owns the rows and boxes by now; the queue only lets go of its pointers.
    m_obLPendingRows.clear();
}

// The row starts with a count of 0, unticked and disabled, and stays so until Refresh finds
// records for it.
void ScanResultTree::AddFixedRow(int category)
{
    const ScanResultCategories::Info& info = ScanResultCategories::Get(category);
    auto* box = new CStrangeCheckbox(m_pTree);
    // Stored in the page's own member for this category, through which Refresh, OnCategoryBox and
    // UpdateEraseButton reach the box later.
    m_page.*info.box = box;
    box->SetText(QString());
    box->setCheckState(Qt::Unchecked);
    box->setEnabled(false);
    box->SetBackgroundImage(m_page.m_strImagePath + QLatin1String(info.icon) + QStringLiteral(".png"));
    QObject::connect(box, &CStrangeCheckbox::clicked, &m_page, info.boxSlot);
    AddRow(box, KVScanResultView::tr(info.text) + KVScanResultView::tr(" (%1)").arg(0), QString::fromLatin1(info.key),
           QString(), false);
}

// Looks the entry up by account ID and not by position, and gives null for an account that has
// none. The pointer leads into the stored list, so it must not be kept across a change of that
// list.
const WeChatAttachmentAccount* ScanResultTree::AttachmentAccountOf(int index) const
{
    const QList<WeChatAccount>& accounts = Store().m_obLWeChatAccount;
    if (index < 0 || index >= accounts.size())
        return nullptr;
    for (const WeChatAttachmentAccount& entry : Store().m_obLWeChatAttachment) {
        if (entry.nAccountID == accounts.at(index).nAccountID)
            return &entry;
    }
    return nullptr;
}

// The account is an index from 0, and account 0 is refused because a fixed row stands for it. The
// number shown is one higher: account 1 becomes "WeChat-2". Accounts have to be added in order and
// without gaps, since AccountRow finds account 1 at position 0 of the list, account 2 at position
// 1, and so on.
void ScanResultTree::AddWeChatRow(int account)
{
    const QList<WeChatAccount>& accounts = Store().m_obLWeChatAccount;
    if (account < 1 || account >= accounts.size())
        return;
    const int count = accounts.at(account).vSession.size();
    const QString name = KVScanResultView::tr("WeChat-%1").arg(account + 1);
    QTreeWidgetItem* row =
        AddRow(nullptr, name + KVScanResultView::tr(" (%1)").arg(count), QStringLiteral("WeChat-%1").arg(account + 1),
               QStringLiteral("%1 (%2)").arg(name).arg(count), true);
    // The state goes into the row's data, so this also works for a row still waiting in a batch.
    SetAccountBox(row, Qt::Checked, true, m_page.m_strImagePath + QStringLiteral("erase_scan_wechat.png"));
    m_obLAccountRows.append(row);
    m_pTree->header()->setStretchLastSection(false);
    // Attachment rows, once there are any, keep the box column wider: a
    // width that went back and forth would lay out every row again.
    m_pTree->setColumnWidth(0, m_obLAttachmentRows.isEmpty() ? 20 : 23);
    m_pTree->setColumnWidth(1, 20);
    m_pTree->setColumnWidth(2, 110);
}

// An account without attachments gets a row too, with an unticked, disabled box and the "no data"
// icon. Leaving it out would move the later accounts to wrong positions in m_obLAttachmentRows.
// The row itself starts disabled whatever its count; Refresh enables it when it finds a count
// above zero.
void ScanResultTree::AddWeChatAttachmentRow(int account)
{
    if (account < 1 || account >= Store().m_obLWeChatAccount.size())
        return;
    const WeChatAttachmentAccount* entry = AttachmentAccountOf(account);
    const int count = entry ? entry->obLAttachmentID.size() : 0;
    const bool some = count >= 1;
    const QString name = KVScanResultView::tr("WeChat Attachment-%1").arg(account + 1);
    QTreeWidgetItem* row =
        AddRow(nullptr, KVScanResultView::tr("WeChat\nAttachment-%1").arg(account + 1) + KVScanResultView::tr(" (%1)").arg(count),
               QStringLiteral("WeChat Attachment-%1").arg(account + 1), QStringLiteral("%1 (%2)").arg(name).arg(count),
               false);
    SetAccountBox(row, some ? Qt::Checked : Qt::Unchecked, some,
                  m_page.m_strImagePath
                      + (some ? QStringLiteral("erase_scan_wechat.png") : QStringLiteral("erase_scan_wechat_no_data.png")));
    m_obLAttachmentRows.append(row);
    m_pTree->header()->setStretchLastSection(false);
    m_pTree->setColumnWidth(0, 23);
    m_pTree->setColumnWidth(1, 20);
    m_pTree->setColumnWidth(2, 110);
}

void ScanResultTree::RemoveAccountRows()
{
    // These lists hold plain pointers to the rows deleted below, so they are emptied first.
    m_obLAccountRows.clear();
    m_obLAttachmentRows.clear();
    // In one go: the rows' widgets go with them.
    const int fixed = m_page.m_nFixedItemCount;
    // With 19 fixed rows and 24 in all, the 5 rows from index 19 on are removed. m_nTreeItemIndex,
    // where AddRow inserts next, is not set back here.
    const int further = m_pTree->topLevelItemCount() - fixed;
    if (further > 0)
        m_pTree->model()->removeRows(fixed, further);
}

// Gives null for account 0, whose box belongs to a fixed row, and for an account that has no row.
QTreeWidgetItem* ScanResultTree::AccountRow(int account, bool attachments) const
{
    const QList<QTreeWidgetItem*>& rows = attachments ? m_obLAttachmentRows : m_obLAccountRows;
    return account >= 1 && account - 1 < rows.size() ? rows.at(account - 1) : nullptr;
}

// False for an account without a row, so a missing row does not pass for an unticked one.
bool ScanResultTree::AccountBoxClear(int account, bool attachments) const
{
    const QTreeWidgetItem* row = AccountRow(account, attachments);
    return row && AccountBoxState(row) == Qt::Unchecked;
}

Qt::CheckState ScanResultTree::AccountBoxState(const QTreeWidgetItem* row)
{
    return Qt::CheckState(row->data(0, kBoxStateRole).toInt());
}

// A widget in view shows what its row holds: only a change reaches it.
void ScanResultTree::SetAccountBox(QTreeWidgetItem* row, Qt::CheckState state)
{
    if (!Put(row, kBoxStateRole, int(state)))
        return;
    // Without a widget there is nothing more to do: AccountBoxWidget reads the stored state when
    // it makes one.
    if (auto* box = qobject_cast<CStrangeCheckbox*>(m_pTree->itemWidget(row, 0)))
        box->setCheckState(state);
}

void ScanResultTree::SetAccountBox(QTreeWidgetItem* row, Qt::CheckState state, bool enabled, const QString& icon)
{
    SetAccountBox(row, state);
    // Both values are stored before either result is tested. Joined in one condition, a changed
    // enabled flag would keep the icon from being stored.
    const bool newEnabled = Put(row, kBoxEnabledRole, enabled);
    const bool newIcon = Put(row, kBoxIconRole, icon);
    if (!newEnabled && !newIcon)
        return;
    if (auto* box = qobject_cast<CStrangeCheckbox*>(m_pTree->itemWidget(row, 0))) {
        box->setEnabled(enabled);
        if (newIcon)
            box->SetBackgroundImage(icon);
    }
}

// Called by the tree for a row that needs a widget in column 0. The widget is filled from the
// row's data alone, so it may be made anew at any time without losing a tick.
QWidget* ScanResultTree::AccountBoxWidget(QTreeWidgetItem* row)
{
    // The fixed rows have boxes of their own.
    if (!row->data(0, kBoxStateRole).isValid())
        return nullptr;
    auto* box = new CStrangeCheckbox(m_pTree);
    box->SetText(QString());
    box->setCheckState(AccountBoxState(row));
    box->setEnabled(row->data(0, kBoxEnabledRole).toBool());
    box->SetBackgroundImage(row->data(0, kBoxIconRole).toString());
    // Read from the key and not from the text shown, which is translated and has a line break in
    // it.
    const bool attachments = row->text(3).startsWith(QLatin1String("WeChat Attachment-"));
    QObject::connect(box, &CStrangeCheckbox::clicked, &m_page,
                     attachments ? &KVScanResultView::SlotCheckBoxChangeWechatAttachmentList
                                 : &KVScanResultView::SlotCheckBoxChangeWechatList);
    return box;
}

// Works out a row's count, name, icon and tick again from the loaded lists. With loaded false the
// count is 0, which clears the row. A row with records is ticked, so a call also overrides a tick
// the user has taken away.
void ScanResultTree::Refresh(QTreeWidgetItem* item, bool loaded)
{
    if (!item)
        return;
    const QString text = item->text(2);
    // Cuts off the old count and the space before it: in "Photo & Video (12)" the bracket is at
    // 14, so the first 13 characters remain. The last bracket is taken, as a name may hold one
    // itself. Without a bracket the result is negative and the whole text is the name.
    const int nameLength = text.lastIndexOf(QLatin1Char('(')) - 1;
    QString name = nameLength < 0 ? text : text.left(nameLength);
    const QString key = item->text(3);

    CStrangeCheckbox* box = nullptr;
    // The row of a further account, whose box is kept in the row.
    QTreeWidgetItem* accountRow = nullptr;
    QString icon;
    int count = 0;
    const int category = ScanResultCategories::Find(key);
    // An attachment key has a space or a line break after "WeChat", so it does not contain
    // "WeChat-" and the two flags are not both set by the keys made here.
    const bool wechat = key == QLatin1String("WeChat") || key.contains(QLatin1String("WeChat-"));
    const bool wechatAttachment = key == QLatin1String("WeChat Attachment")
                                  || key.contains(QLatin1String("WeChat Attachment-"))
                                  || key.contains(QLatin1String("WeChat\nAttachment-"));
    if (category >= 0) {
        const ScanResultCategories::Info& info = ScanResultCategories::Get(category);
        box = m_page.*info.box;
        icon = QLatin1String(info.icon);
        // A list counts only once its load has ended in this scan.
        if (loaded && m_page.*info.done)
            count = info.count(m_page);
    } else if (wechat || wechatAttachment) {
        // The account number after the first "-", 1 without one.
        int number = 1;
        if (key.contains(QLatin1Char('-'))) {
            bool ok = false;
            // "WeChat-3" gives number 3, so account 2, whose row is at position 1 of
            // m_obLAccountRows. If no number follows the dash, the row is left as it was.
            number = key.section(QLatin1Char('-'), 1, 1).toInt(&ok);
            qCDebug(lcCommon) << "ok=" << (ok ? "true" : "false") << "accontCur = " << number - 1;
            if (!ok)
                return;
        }
        const int account = number - 1;
        if (account < 0)
            return;
        // The first account has a box in the page; the others keep theirs in their rows.
        if (account == 0)
            box = wechat ? m_page.m_pWechatCheckBox : m_page.m_pWechatAttachmentCheckBox;
        else
            accountRow = AccountRow(account, !wechat);
        if (!box && !accountRow)
            return;
        icon = QStringLiteral("erase_scan_wechat");
        const QList<WeChatAccountAttachment>& attachments = m_page.m_obLWechatAttachPhoto;
        // Both kinds of row go by this one test, so the first account's chats and attachments gain
        // or lose their "-1" together.
        const bool several = attachments.size() >= 2;
        if (wechat) {
            qCDebug(lcCommon) << "strCur==" << key;
            const QList<WeChatAccount>& accounts = Store().m_obLWeChatAccount;
            if (loaded && m_page.m_bScanWeChatFinished && !accounts.isEmpty()) {
                // An account past the end of the list leaves the row untouched and does not show
                // it as empty.
                if (account >= accounts.size())
                    return;
                count = accounts.at(account).vSession.size();
            }
            // The first account's key carries no number, so its name is chosen anew each time:
            // "WeChat" alone, "WeChat-1" beside others.
            if (!key.contains(QLatin1String("WeChat-")))
                name = several ? KVScanResultView::tr("WeChat-1") : KVScanResultView::tr("WeChat");
        } else {
            qCDebug(lcCommon) << "WeChat attachment row {";
            if (loaded && m_page.m_bScanWeChatFinished && !attachments.isEmpty()) {
                if (account >= attachments.size())
                    return;
                count = attachments.at(account).obLPhotoInfo.size();
            }
            if (!key.contains(QLatin1String("WeChat Attachment-")) && !key.contains(QLatin1String("WeChat\nAttachment-")))
                name = several ? KVScanResultView::tr("WeChat\nAttachment-1") : KVScanResultView::tr("WeChat\nAttachment");
            qCDebug(lcCommon) << "} WeChat attachment row";
        }
    } else {
        return;
    }
    if (!box && !accountRow)
        return;

    const bool some = count > 0;
    const Qt::CheckState state = some ? Qt::Checked : Qt::Unchecked;
    // Until the scan is over the box shows its tick but cannot be clicked.
    const bool enabled = some && ScanIsOverFlag;
    const QString image = m_page.m_strImagePath + icon + (some ? QStringLiteral(".png") : QStringLiteral("_no_data.png"));
    if (box) {
        box->setCheckState(state);
        box->setEnabled(enabled);
        box->SetBackgroundImage(image);
    } else {
        SetAccountBox(accountRow, state, enabled, image);
    }
    // The row, unlike its box, does not wait for the scan's end: a count above zero is enough to
    // enable it.
    const Qt::ItemFlags flags = some ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled;
    // Each change repaints the row: a thousand accounts are refreshed at
    // every load's end.
    if (item->flags() != flags)
        item->setFlags(flags);
    const QString shown = QStringLiteral("%1 (%2)").arg(name).arg(count);
    if (item->text(2) != shown)
        item->setData(2, Qt::DisplayRole, shown);
    if (item->toolTip(2) != shown)
        item->setData(2, Qt::ToolTipRole, shown);
}

// Gives every row but the item the selection in state, and selects the item if its text shows a
// count above zero. An item with a count of 0 keeps the selection it has, and with a null item
// every row gets state.
void ScanResultTree::SelectOnly(QTreeWidget* tree, QTreeWidgetItem* item, bool state)
{
    const QString text = item ? item->text(2) : QString();
    const int open = text.indexOf(QLatin1Char('('));
    const int close = text.indexOf(QLatin1Char(')'));
    // For "Notes (4)" the brackets are at 6 and 8, so one character from 7 on is read, giving 4.
    // Text that is not a number counts as 0.
    const int count = open >= 0 && close > open ? text.mid(open + 1, close - open - 1).toInt() : 0;
    if (!tree)
        return;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* other = tree->topLevelItem(i);
        if (other != item) {
            if (other->isSelected() != state)
                other->setSelected(state);
        } else if (count > 0) {
            other->setSelected(true);
        }
    }
}

// Gives the data type to open for a row's key, or -1 if there is nothing to open. For a numbered
// WeChat row it also sets m_nWechatIndex.
int ScanResultTree::TypeOfRow(const QString& key)
{
    const CGlobalData& data = Store();
    const KVScanResultView& page = m_page;
    struct Test
    {
        const char* prefix;
        bool empty;
        DataType type;
    };
    // Built on each call, as it records which lists are empty at that moment. The first match
    // wins, so "WhatsApp Attachment" has to stand before "WhatsApp", with which it also begins.
    const Test tests[] = {
        {"Message", data.m_obLSmsSession.isEmpty(), eDataTypeMessage},
        {"SMS Attachment", page.m_obLSmsAttachPhoto.isEmpty(), eDataTypeSmsAttachment},
        {"Photo & Video", data.m_obLPhotoInfo.isEmpty(), eDataTypePhoto},
        {"Call History", data.m_obLCallLogSession.isEmpty(), eDataTypeCallHistory},
        {"Contact", data.m_obAddressBook.m_obLContactInfo.isEmpty(), eDataTypeContact},
        {"Note", data.m_obLNoteInfo.isEmpty(), eDataTypeNote},
        {"Memo Attachment", page.m_obLNoteAttachPhoto.isEmpty(), eDataTypeNoteAttachment},
        {"Bookmark", data.m_obLBookmark.isEmpty(), eDataTypeBookmark},
        {"Safari History", data.m_obLSafariHistory.isEmpty(), eDataTypeSafariHistory},
        {"Calendar", data.m_obLCalendarInfo.isEmpty(), eDataTypeCalendar},
        {"Safari Cache", data.m_obLSafariCache.isEmpty(), eDataTypeSafariCache},
        {"Safari Cookie", data.m_obLSafariCookie.isEmpty(), eDataTypeSafariCookie},
        {"Voice Memo", data.m_obLVoiceMemo.isEmpty(), eDataTypeVoiceMemo},
        {"WhatsApp Attachment", page.m_obLWhatsAppAttachPhoto.isEmpty(), eDataTypeWhatsAppAttachment},
        {"WhatsApp", data.m_obLWhatsAppSession.isEmpty(), eDataTypeWhatsApp},
        {"Viber", data.m_obLViberSession.isEmpty(), eDataTypeViber},
        {"LINE", data.m_obLLineSession.isEmpty(), eDataTypeLine},
        {"Kik", data.m_obLKikSession.isEmpty(), eDataTypeKik},
        {"MKik Attachment", page.m_obLKikAttachPhoto.isEmpty(), eDataTypeKikAttachment},
    };
    for (const Test& test : tests) {
        if (key.startsWith(QLatin1String(test.prefix)) && !test.empty)
            return test.type;
    }
    if (key.startsWith(QLatin1String("WeChat Attachment-"))) {
        // A bad or unknown account number opens nothing.
        bool ok = false;
        // The prefix is 18 characters long: "WeChat Attachment-3" gives number 3 and so entry 2.
        const int number = key.mid(18).toInt(&ok);
        const int account = ok ? number - 1 : -1;
        const QList<WeChatAttachmentAccount>& entries = data.m_obLWeChatAttachment;
        if (account < 1 || account >= entries.size() || entries.at(account).obLAttachmentID.isEmpty())
            return -1;
        // Here the index is the account's own, while a chat row below stores its number less 2.
        // What the member means therefore depends on the type returned.
        m_page.m_nWechatIndex = qint16(account);
        return eDataTypeWechatAccountAttachment;
    }
    // Has to come after the numbered keys, which begin with the same words.
    if (key.startsWith(QLatin1String("WeChat Attachment")) && !data.m_obLWeChatAttachment.isEmpty()
        && !data.m_obLWeChatAttachment.first().obLAttachmentID.isEmpty())
        return eDataTypeWechatAttachment;
    if (key.startsWith(QLatin1String("WeChat-"))) {
        bool ok = false;
        const int number = key.mid(7).toInt(&ok);
        // The first view belongs to number 2: "WeChat-3" opens view 1, and number 1 is refused.
        if (!ok || number < 2 || number - 2 >= m_page.m_obLWechatViews.size())
            return -1;
        m_page.m_nWechatIndex = qint16(number - 2);
        return eDataTypeWechatAccount;
    }
    if (key == QLatin1String("WeChat") && !data.m_obLWeChatAccount.isEmpty()
        && !data.m_obLWeChatAccount.first().vSession.isEmpty())
        return eDataTypeWechat;
    return -1;
}

// Handles a tick on a fixed row. Before the scan is over the records are left alone, except for
// contacts, whose box works at once.
void ScanResultTree::OnCategoryBox(int category, bool check)
{
    const ScanResultCategories::Info& info = ScanResultCategories::Get(category);
    CStrangeCheckbox* box = m_page.*info.box;
    if (!ScanIsOverFlag && category != cContact) {
        // The WeChat boxes stay ticked while loading.
        if ((category == cWechat || category == cWechatAttachment) && box)
            box->setCheckState(Qt::Checked);
        return;
    }
    if (box)
        box->setCheckState(check ? Qt::Checked : Qt::Unchecked);
    // UpdateEraseButton can only turn the button on, so it is turned off here first and comes back
    // if something else is still ticked.
    if (!check)
        m_page.ui->btnEraseNow->SetCustomButtonEnable(false);
    // The records are marked before the signal goes out, so whoever receives it finds them up to
    // date. A category may have no such function.
    if (info.mark)
        info.mark(m_page, check);
    UpdateEraseButton();
    emit(m_page.*info.boxSignal)(check);
}

void ScanResultTree::OnAccountBox(CStrangeCheckbox* box, bool check, bool attachments)
{
    // The click brings only the widget, so the account is found through its row: position 0 in the
    // list is account 1.
    QTreeWidgetItem* row = m_pTree->ItemOfWidget(box);
    const int k = row ? (attachments ? m_obLAttachmentRows : m_obLAccountRows).indexOf(row) : -1;
    if (k < 0)
        return;
    // The box changed itself: its row keeps what it shows.
    SetAccountBox(row, box->checkState());
    // The tick is put back during a scan. This relies on the box's new state having just been
    // stored: otherwise the row would still say ticked, the call would see no change and the
    // widget would stay unticked.
    if (!ScanIsOverFlag) {
        SetAccountBox(row, Qt::Checked);
        return;
    }
    const int account = k + 1;
    QList<WeChatAccount>& accounts = Store().m_obLWeChatAccount;
    if (!attachments && account >= accounts.size())
        return;
    SetAccountBox(row, check ? Qt::Checked : Qt::Unchecked);
    if (!check)
        m_page.ui->btnEraseNow->SetCustomButtonEnable(false);
    if (!attachments) {
        for (WeChatSession* session : accounts[account].vSession)
            session->bIsChecked = check;
    } else if (account < m_page.m_obLWechatAttachPhoto.size()) {
        // Attachments are marked in the page's converted list, chats in the stored sessions
        // themselves.
        ScanRecordFilter::SetAllChecked(m_page.m_obLWechatAttachPhoto[account].obLPhotoInfo, check);
    }
    UpdateEraseButton();
    if (attachments)
        emit m_page.checkBoxChangeWechatListAttachmentSignal(check, account);
    else
        emit m_page.checkBoxChangeWechatListSignal(check, account);
}

// Takes over the tick that a change elsewhere calls for: 0 none, 1 some, 2 all. Another value
// leaves the box as it is. No record is marked and no signal sent, so the change does not travel
// back to where it came from.
void ScanResultTree::ApplySyncState(CStrangeCheckbox* box, int check)
{
    if (box) {
        if (check == 2) {
            box->setCheckState(Qt::Checked);
        } else if (check == 1) {
            box->setCheckState(Qt::PartiallyChecked);
        } else if (check == 0) {
            box->setCheckState(Qt::Unchecked);
            m_page.ui->btnEraseNow->SetCustomButtonEnable(false);
        }
    }
    UpdateEraseButton();
}

void ScanResultTree::ApplyAccountSyncState(int account, bool attachments, int check)
{
    QTreeWidgetItem* row = AccountRow(account, attachments);
    if (!row)
        return;
    // The range is checked before the cast, so a number that is no check state does not get into
    // the row.
    if (check >= Qt::Unchecked && check <= Qt::Checked)
        SetAccountBox(row, Qt::CheckState(check));
    if (check == Qt::Unchecked)
        m_page.ui->btnEraseNow->SetCustomButtonEnable(false);
    UpdateEraseButton();
}

// Turns the erase button on if anything the feature can erase is ticked, and never turns it off:
// callers do that first. If Notes is cleared while Photos stays ticked, the button goes off in
// OnCategoryBox and on again here.
void ScanResultTree::UpdateEraseButton()
{
    // Until everything is loaded the button stays as the caller left it.
    if (!m_page.m_bAllLoaded)
        return;
    // The fixed rows of each feature, and its further WeChat accounts.
    static const int deleted[] = {cMessage, cContact, cCalendar, cCallHistory, cNote, cSafariHistory, cBookmark,
                                  cPhoto, cVoiceMemo, cWhatsApp, cKik, cViber, cLine, cWechat};
    static const int kept[] = {cMessage, cSmsAttachment, cCalendar, cCallHistory, cSafariCookie, cSafariCache,
                               cSafariHistory, cPhoto, cNote, cMemoAttachment, cWhatsApp, cWhatsAppAttachment, cKik,
                               cKikAttachment, cViber, cLine, cWechat, cWechatAttachment};
    QList<CStrangeCheckbox*> boxes;
    // Further accounts are judged by their rows' data, so those that have no widget at the moment
    // count too.
    QList<QTreeWidgetItem*> rows = m_obLAccountRows;
    if (m_page.m_nEraseType == eEraseTypeDeleted) {
        for (int category : deleted)
            boxes << m_page.*ScanResultCategories::Get(category).box;
    } else if (m_page.m_nEraseType == eEraseTypePrivate) {
        for (int category : kept)
            boxes << m_page.*ScanResultCategories::Get(category).box;
        // Attachment rows count for Erase Private Data only, like the fixed attachment categories.
        rows += m_obLAttachmentRows;
    } else {
        return;
    }
    // A partly ticked box counts as ticked, since some of its records are still chosen.
    const bool some = std::any_of(boxes.cbegin(), boxes.cend(),
                                  [](const CStrangeCheckbox* box) { return box && box->checkState() != Qt::Unchecked; })
                      || std::any_of(rows.cbegin(), rows.cend(),
                                     [](const QTreeWidgetItem* row) { return AccountBoxState(row) != Qt::Unchecked; });
    if (some)
        m_page.ui->btnEraseNow->SetCustomButtonEnable(true);
}
