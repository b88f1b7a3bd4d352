#pragma once

#include "CCustomWidget.h"
#include "MainView.h"
#include "MessageRecords.h"
#include "ScanIsOverFlag.h"
#include "ScanRecords.h"
#include "WeChatAccountAttachment.h"

#include <QList>
#include <QString>

#include <memory>

class CStrangeCheckbox;
class QHBoxLayout;
class QMovie;
class QTreeWidget;
class QTreeWidgetItem;
class ScanResultLoader;
class ScanResultTree;
class ScanningData;
namespace Ui {
class KVScanResultView;
}

// The viewer kinds of the scan result page.
enum DataType
{
    eDataTypeMessage = 0,
    eDataTypeSmsAttachment = 1,
    eDataTypePhoto = 2,
    eDataTypeCallHistory = 3,
    eDataTypeCalendar = 4,
    eDataTypeContact = 5,
    eDataTypeWhatsApp = 7,
    eDataTypeWhatsAppAttachment = 8,
    eDataTypeNote = 10,
    eDataTypeBookmark = 11,
    eDataTypeSafariHistory = 15,
    eDataTypeVoiceMemo = 16,
    eDataTypeWechat = 19,
    eDataTypeWechatAccount = 20,
    eDataTypeWechatAttachment = 21,
    eDataTypeKik = 24,
    eDataTypeSafariCache = 26,
    eDataTypeSafariCookie = 27,
    eDataTypeNoteAttachment = 28,
    eDataTypeViber = 29,
    eDataTypeLine = 30,
    eDataTypeKikAttachment = 31,
    eDataTypeWechatAccountAttachment = 32
};

// The SMS sessions of the last completed scan; stores their address into
// *out and returns it.
QList<SMS_SESSION>* getDataPacket(QList<SMS_SESSION>** out);

// Page 2 of Erase Deleted Files (type 0) and Erase Private Data (type 1):
// follows the backup, loads the data categories, lists them in a tree with
// counts and check boxes, shows the opened category's viewer on the right
// and hands over to the erase confirmation. Leaving it by any road but
// Erase Now drops the scan.
class KVScanResultView : public CCustomWidget
{
    Q_OBJECT

public:
    KVScanResultView(int type, ModelIndex index, QWidget* parent = nullptr);
    ~KVScanResultView() override;

    bool IsShow();
    // The scan shown has not ended yet (its backup or a load is under way).
    bool ScanUnderWay() const;
    // Back to the state before a scan.
    void InitWhileLeave();
    void InitShowEventData() override;
    void InitHideEventData() override;
    // Whether this scan's loading shows a row for the WeChat account at
    // that position of the store's accounts.
    bool WeChatAccountShown(int account) const;

    // The category boxes; a box of a category the page's type has no row
    // for stays null.
    CStrangeCheckbox* m_pMessageCheckBox = nullptr;
    CStrangeCheckbox* m_pMsgAttachmentCheckBox = nullptr;
    CStrangeCheckbox* m_pContactCheckBox = nullptr;
    CStrangeCheckbox* m_pCalendarCheckBox = nullptr;
    CStrangeCheckbox* m_pCallHistoryCheckBox = nullptr;
    CStrangeCheckbox* m_pNotesCheckBox = nullptr;
    CStrangeCheckbox* m_pNoteAttachmentCheckBox = nullptr;
    CStrangeCheckbox* m_pSafariHistoryCheckBox = nullptr;
    CStrangeCheckbox* m_pBookmarkCheckBox = nullptr;
    CStrangeCheckbox* m_pPhotoCheckBox = nullptr;
    CStrangeCheckbox* m_pVoiceMemoCheckBox = nullptr;
    CStrangeCheckbox* m_pSafariCacheCheckBox = nullptr;
    CStrangeCheckbox* m_pSafariCookieCheckBox = nullptr;
    CStrangeCheckbox* m_pWhatsAppCheckBox = nullptr;
    CStrangeCheckbox* m_pWhatsAppAttachmentCheckBox = nullptr;
    CStrangeCheckbox* m_pViberCheckBox = nullptr;
    CStrangeCheckbox* m_pLineCheckBox = nullptr;
    CStrangeCheckbox* m_pKikCheckBox = nullptr;
    CStrangeCheckbox* m_pKikAttachmentCheckBox = nullptr;
    CStrangeCheckbox* m_pWechatCheckBox = nullptr;
    CStrangeCheckbox* m_pWechatAttachmentCheckBox = nullptr;

    // Records converted for the viewers; the erase reads their flags.
    QList<PHOTO_INFO> m_obLSmsAttachPhoto;
    QList<PHOTO_INFO> m_obLWhatsAppAttachPhoto;
    QList<PHOTO_INFO> m_obLNoteAttachPhoto;
    QList<PHOTO_INFO> m_obLKikAttachPhoto;
    QList<OTHER_APP> m_obLViberOtherApp;
    QList<OTHER_APP> m_obLLineOtherApp;
    QList<OTHER_APP> m_obLKikOtherApp;
    QList<WeChatAccountAttachment> m_obLWechatAttachPhoto;

signals:
    void SignalSwitchPage(int page);
    void SignalScanOver();
    void signalUpdateBackupProcess(int percent);
    void checkBoxChangeMessageSignal(bool checked);
    void checkBoxChangeSMSAttachmentSignal(bool checked);
    void checkBoxChangeContactSignal(bool checked);
    void checkBoxChangeCalendarSignal(bool checked);
    void checkBoxChangeCallHistorySignal(bool checked);
    void checkBoxChangeNotesSignal(bool checked);
    void checkBoxChangeNoteAttachmentSignal(bool checked);
    void checkBoxChangeSafariHistorySignal(bool checked);
    void checkBoxChangeBookmarkSignal(bool checked);
    void checkBoxChangePhotoSignal(bool checked);
    void checkBoxChangeSafariCacheSignal(bool checked);
    void checkBoxChangeSafariCookieSignal(bool checked);
    void checkBoxChangeVoiceMemoSignal(bool checked);
    void checkBoxChangeWhatsAppSignal(bool checked);
    void checkBoxChangeWhatsAppAttachmentSignal(bool checked);
    void checkBoxChangeViberSignal(bool checked);
    void checkBoxChangeLineSignal(bool checked);
    void checkBoxChangeKikSignal(bool checked);
    void checkBoxChangeKikAttachmentSignal(bool checked);
    void checkBoxChangeWechatSignal(bool checked);
    void checkBoxChangeWechatAttachmentSignal(bool checked);
    void checkBoxChangeWechatListSignal(bool checked, int account);
    void checkBoxChangeWechatListAttachmentSignal(bool checked, int account);

public slots:
    void SlotSwtichToDiscView();
    void synchronizeMsgCheckSlot(int check);
    void synchronizeSMSAttachmentCheckSlot(int check);
    void synchronizeContactCheckSlot(int check);
    void synchronizeCalendarCheckSlot(int check);
    void synchronizeCallHistoryCheckSlot(int check);
    void synchronizeNotesCheckSlot(int check);
    void synchronizeNoteAttachmentCheckSlot(int check);
    void synchronizeSafariHistoryCheckSlot(int check);
    void synchronizeBookmarkCheckSlot(int check);
    void synchronizePhotoCheckSlot(int check);
    void synchronizeSafariCacheCheckSlot(int check);
    void synchronizeSafariCookieCheckSlot(int check);
    void synchronizeVoiceMemoCheckSlot(int check);
    void synchronizeWhatsAppCheckSlot(int check);
    void synchronizeWhatsAppAttachmentCheckSlot(int check);
    void synchronizeViberCheckSlot(int check);
    void synchronizeLineCheckSlot(int check);
    void synchronizeKikCheckSlot(int check);
    void synchronizeKikAttachmentCheckSlot(int check);
    void synchronizeWechatAttachmentCheckSlot(int check);
    void synchronizeWechatCheckSlot(int check, int indexID);
    void synchronizeWechatListCheckSlot(int check, int indexID);
    void synchronizeWechatAttachmentListCheckSlot(int check, int indexID);

private slots:
    void OnClickedEraseNowBtn();
    void OnClickedBackBtn();
    void OnClickedStopBtn();
    void ShowDevTaskInitEnd(int type, int nParam);
    void slotUpdateBackupProcess(int percent);
    void SlotScanMsgFinished();
    void SlotScanPhotoFinished();
    void SlotScanNoteFinished();
    void SlotScanCallhistoryFinished();
    void SlotScanWhatappsFinished();
    void SlotScanSafariHistoryFinished();
    void SlotScanSafariCookieFinished();
    void SlotScanSafariCacheFinished();
    void SlotScanViberFinished();
    void SlotScanLineFinished();
    void SlotScanKikFinished();
    void SlotScanWeChatFinished();
    void SlotScanCalendarFinished();
    void SlotScanBookmarkFinished();
    void SlotScanVoiceFinished();
    void slotAllTaskEnd();
    void SlotChickStopTask();
    void TreeItemClicked(QTreeWidgetItem* item, int column);
    void SlotCheckBoxChangeMessage(bool check);
    void SlotCheckBoxChangeMsgAttachment(bool check);
    void SlotCheckBoxChangeContact(bool check);
    void SlotCheckBoxChangeCalendar(bool check);
    void SlotCheckBoxChangeCallHistory(bool check);
    void SlotCheckBoxChangeNotes(bool check);
    void SlotCheckBoxChangeNoteAttachment(bool check);
    void SlotCheckBoxChangeSafariHistory(bool check);
    void SlotCheckBoxChangeBookmark(bool check);
    void SlotCheckBoxChangePhoto(bool check);
    void SlotCheckBoxChangeSafariCache(bool check);
    void SlotCheckBoxChangeSafariCookie(bool check);
    void SlotCheckBoxChangeVoiceMemo(bool check);
    void SlotCheckBoxChangeWhatsApp(bool check);
    void SlotCheckBoxChangeWhatsAppAttachment(bool check);
    void SlotCheckBoxChangeViber(bool check);
    void SlotCheckBoxChangeLine(bool check);
    void SlotCheckBoxChangeKik(bool check);
    void SlotCheckBoxChangeKikAttachment(bool check);
    void SlotCheckBoxChangeWechat(bool check);
    void SlotCheckBoxChangeWechatList(bool check);
    void SlotCheckBoxChangeWechatAttachment(bool check);
    void SlotCheckBoxChangeWechatAttachmentList(bool check);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The category table, the loading and the tree work on the page's members.
    friend class ScanResultCategories;
    friend class ScanResultLoader;
    friend class ScanResultTree;

    void InitData();
    void InitCtrl();
    void FreeMemory();
    void InitCenterData();
    void ShowCountLine();
    void StartPlaceholder();

    // Rows.
    void InitDeleteFileTypeCtrl();
    void InitPrivateFileTypeCtrl();
    void AddFixedRow(int category);
    void SetMsgBox();
    void SetContactBox();
    void SetCallendarBox();
    void SetCallLogBox();
    void SetNoteBox();
    void SetSafariHistoryBox();
    void SetBookMarkBox();
    void SetPhotoBox();
    void SetVoiceMemosBox();
    void SetKikBox();
    void SetViberBox();
    void SetLineBox();
    void SetWhatsAppBox();
    void SetWeChatBox();
    void SetSafariCacheBox();
    void SetSafariCookieBox();
    void SetMsgAttachmentBox();
    void SetNoteAttachmentBox();
    void SetWhatsAppAttachmentBox();
    void SetWeChatAttachmentBox();
    void SetKikAttachmentBox();
    void SetWeChatBox(int index);
    void SetWeChatAttachmentBox(int index);
    void FreshTreeData(bool loaded);
    void FreshTreeText(QTreeWidgetItem* item, bool loaded);

    // Loading.
    bool IsCurrentScan(quint64 scan) const;
    void CheckDeleteScanOver();
    void CheckPrivateScanOver();

    // Viewers.
    void AddWidgetByType(DataType type);
    // The viewer of a category of the table, built, wired and filled unless
    // it is there; whether it was built now.
    bool BuildViewer(int category);
    void BuildPhotoView();
    // The viewer of one WeChat account, wired to the account's tree row.
    void BuildWechatView(QWidget** member, int account);
    void HideAllChildView();
    void SetTreeWidgetElseactItemSelectState(QTreeWidget* tree, QTreeWidgetItem* item, const bool& state);
    void NoBodyClickedTree();
    // The area the viewers take, and a viewer placed in it.
    QWidget* ViewerArea() const;
    void PlaceViewer(QWidget* viewer);

    // Check states.
    void OnCategorySync(int category, int check);
    void CheckEraseBtnIsSetDisabled();

    Ui::KVScanResultView* ui;
    int m_nEraseType;
    ModelIndex m_nModelIndex;
    QString m_strImagePath;
    int m_nTotalCount = 0;
    int m_nProgress = 0;
    int m_nTreeItemIndex = 0;
    int m_nFixedItemCount = 0;
    qint16 m_nWechatIndex = 0;
    QHBoxLayout* m_pRightLayout = nullptr;
    QMovie* m_pDeviceMovie = nullptr;
    QTreeWidgetItem* m_pCurrentItem = nullptr;
    ScanningData* m_pScanningData = nullptr;
    std::unique_ptr<ScanResultLoader> m_pLoader;
    std::unique_ptr<ScanResultTree> m_pTree;

    // The category viewers, built when first opened.
    QWidget* m_pMessageView = nullptr;
    QWidget* m_pMsgAttachmentView = nullptr;
    QWidget* m_pPhotoView = nullptr;
    QWidget* m_pCallLogView = nullptr;
    QWidget* m_pCalendarView = nullptr;
    QWidget* m_pContactView = nullptr;
    QWidget* m_pWhatsAppView = nullptr;
    QWidget* m_pWhatsAppAttachmentView = nullptr;
    QWidget* m_pNoteView = nullptr;
    QWidget* m_pNoteAttachmentView = nullptr;
    QWidget* m_pBookmarkView = nullptr;
    QWidget* m_pSafariHistoryView = nullptr;
    QWidget* m_pSafariCacheView = nullptr;
    QWidget* m_pSafariCookieView = nullptr;
    QWidget* m_pVoiceMemoView = nullptr;
    QWidget* m_pViberView = nullptr;
    QWidget* m_pLineView = nullptr;
    QWidget* m_pKikView = nullptr;
    QWidget* m_pKikAttachmentView = nullptr;
    QWidget* m_pWechatView = nullptr;
    QWidget* m_pWechatAttachmentView = nullptr;
    QList<QWidget*> m_obLWechatViews;
    QList<QWidget*> m_obLWechatAttachmentViews;

    bool m_bScanMsgFinished = false;
    bool m_bScanPhotoFinished = false;
    bool m_bScanNoteFinished = false;
    bool m_bScanCallhistoryFinished = false;
    bool m_bScanWhatsAppFinished = false;
    bool m_bScanSafariHistoryFinished = false;
    bool m_bScanSafariCookieFinished = false;
    bool m_bScanSafariCacheFinished = false;
    bool m_bScanViberFinished = false;
    bool m_bScanLineFinished = false;
    bool m_bScanKikFinished = false;
    bool m_bScanWeChatFinished = false;
    bool m_bScanCalendarFinished = false;
    bool m_bScanBookmarkFinished = false;
    bool m_bScanVoiceFinished = false;

    bool m_bEraseRequested = false;
    bool m_bAllLoaded = false;
    bool m_bLoadsPosted = false;
    bool m_bItemSelected = false;
    bool m_bEndPending = true;
    bool m_bIsShow = false;
    // Numbers the scans: a reset starts a new one, so load ends of an
    // earlier scan are told apart.
    quint64 m_nScan = 0;
    quint64 m_nLoadScan = 0;
    // Stop was confirmed during the backup; its end is not followed.
    bool m_bBackupStopping = false;
};
