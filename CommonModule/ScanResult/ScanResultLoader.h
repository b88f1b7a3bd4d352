#pragma once

#include "ScanRecords.h"

#include <QList>

class CController;
class CTaskCallback;
class KVScanResultView;

// The loading half of the scan result page: the loads its feature posts
// once the backup is done, and at the end of each load the records the
// feature keeps (deleted ones for Erase Deleted Files, existing ones for
// Erase Private Data), converted where the viewers want another shape.
class ScanResultLoader
{
public:
    // One load task of the controller each.
    enum Load
    {
        Messages,
        Calendar,
        CallHistory,
        Notes,
        SafariHistory,
        Bookmarks,
        Photos,
        VoiceMemos,
        WhatsApp,
        Viber,
        Line,
        Kik,
        WeChat,
        SafariCookie,
        SafariCache,
        LoadCount
    };

    explicit ScanResultLoader(KVScanResultView& page);

    // The end signals of the feature's loads to the page's slots.
    void ConnectEnds(CTaskCallback* bridge);
    // Posts the feature's loads, in plan order.
    void PostLoads(CController* controller);
    // A notification of the backup: its progress, its failure, or its end,
    // which posts the loads.
    void OnBackup(int type, int param);
    // No load has ended.
    void ClearEnds();
    // Keeps what the load brought and ends it on the page: the total, the
    // tree, the progress, and the scan's end once every load has ended.
    void End(Load load);
    void EndScanIfLoaded();
    // Empties every loaded list.
    void ReleaseAll();

private:
    struct Step;
    static const Step& StepOf(int load);
    // The page's feature's loads, in plan order, ending with LoadCount.
    const Load* Plan() const;
    // Every load of the feature has ended in this scan.
    bool AllEnded() const;

    // The records kept, and how many the row counts.
    int KeepMessages();
    int KeepPhotos();
    int KeepNotes();
    int KeepCallHistory();
    int KeepWhatsApp();
    int KeepSafariHistory();
    int KeepSafariCookies();
    int KeepSafariCache();
    int KeepViber();
    int KeepLine();
    int KeepKik();
    int KeepWeChat();
    int KeepCalendar();
    int KeepBookmarks();
    int KeepVoiceMemos();
    bool WantDeleted() const;
    // The records of the feature left in the list, and their count.
    template <typename List>
    int Kept(List& list);
    // The count, and the attachments converted for their grid, which count
    // in Erase Private Data only.
    template <typename From>
    int WithAttachments(int count, QList<PHOTO_INFO>& grid, const QList<From>& from,
                        PHOTO_INFO (*convert)(const From&));
    // The count, and the grid's attachments in Erase Private Data.
    int WithGrid(int count, const QList<PHOTO_INFO>& grid) const;

    KVScanResultView& m_page;
};
