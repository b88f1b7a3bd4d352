#pragma once

#include "CCustomWidget.h"

#include <QMap>
#include <QString>

#include <vector>

class KVEraseScanModel;
namespace Ui {
class EraseSafeConfirm;
}

// The last page before a selective erase: the feature's icon and title, the
// precautions, the security level as a link, and the typed "delete". Erase
// Now checks Find My iPhone and the word, estimates the minutes and asks
// once more; then Erase Deleted Files and Erase Private Data post one erase
// request per ticked category and move to the wait page, while Erase
// Private Fragments hands over to its model.
class EraseSafeConfirm : public CCustomWidget
{
    Q_OBJECT

public:
    EraseSafeConfirm(int index, QWidget* parent = nullptr);
    ~EraseSafeConfirm() override;

    void SetEraseTitleText(QString text);
    void SetChangeIcon(QString fileName);
    int GetSafeLevel();
    void SetAboutEraseDataTime(int minutes);
    void ReInitCtrl();

    void InitShowEventData() override;
    void InitHideEventData() override;

    // The minutes a run takes: (free / 2^30 + 2) x passes + used / 2^30 + 2.
    static int EraseMinutes(qint64 freeBytes, qint64 totalBytes, int passes);

    // The categories of the last confirmed erase: key -> its request went out.
    QMap<QString, bool> m_mapEraseItems;
    // Fill passes of the confirmed erase (High 2, Medium 1, Low 0).
    int m_nPasses;
    int m_nLevel;
    int m_nFillTimes;

    // The per-category requests; mode non-zero serves Erase Deleted Files,
    // 0 Erase Private Data.
    void PostEraseMsgTask(int mode);
    void PostEraseCalendarTask(int mode);
    void PostEraseCallHistoryTask(int mode);
    void PostEraseSafariCookieTask();
    void PostEraseSafariCacheTask();
    void PostEraseSafariHistoryTask(int mode);
    void PostErasePhotoVideosTask(int mode);
    void PostEraseNoteTask(int mode);
    void PostEraseMsgAttachTask();
    void PostEraseNoteAttachTask();
    void PostEraseWhatsAppTask(int mode);
    void PostEraseWhatsAppAttachTask();
    void PostEraseWechatTask(int mode);
    void PostEraseWechatAttachmentTask(int mode);
    void PostEraseViberTask(int mode);
    void PostEraseLineTask(int mode);
    void PostEraseKikTask(int mode);
    void PostEraseKikAttachmentTask();
    void PostEraseContactTask();
    void PostEraseBookmarkTask();
    void PostEraseVoiceTask();
    // Every request of the feature, in its fixed order.
    void PostDeletedFilesRequests();
    void PostPrivateDataRequests();

signals:
    void signalClickedCancelBtn(int page);
    void signalClickedEraseNowBtn();
    void SignalSwitchPage(int page);
    void SignalConfirmFinshed();

public slots:
    void onConfirmSettingLevel(int level);
    void SlotInitData();

private slots:
    void OnClickedCancelBtn();
    void OnClickedEraseNowBtn();
    void OnLinkLevel();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void InitCtrl();
    void ReadLevelInfo();
    void SettingLevel(int level);
    bool IsShowFindMyiPhone();
    // One category: the request goes out when something is selected; the
    // map records the key with whether it did.
    template <typename Post>
    void PostCategory(const char* key, size_t count, Post post);

    Ui::EraseSafeConfirm* ui;
    int m_nAboutEraseDataTime;
    int m_nModelIndex;
};
