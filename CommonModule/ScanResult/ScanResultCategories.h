#pragma once

#include "KVScanResultView.h"

class PhotoView;
class QString;
class QWidget;

// The fixed categories of the scan result tree, in the order of the row
// builders.
enum ScanCategory
{
    cMessage,
    cContact,
    cCalendar,
    cCallHistory,
    cNote,
    cSafariHistory,
    cBookmark,
    cPhoto,
    cVoiceMemo,
    cKik,
    cViber,
    cLine,
    cWhatsApp,
    cWechat,
    cSafariCache,
    cSafariCookie,
    cSmsAttachment,
    cMemoAttachment,
    cWhatsAppAttachment,
    cWechatAttachment,
    cKikAttachment,
    cCategoryCount
};

// The category table of the scan result page: for each fixed category its
// row, its box with the slot the box drives and the signal that slot sends
// the viewer, the viewer with the slot it reports to, and its records.
// Record viewers, chat apps and attachment grids are built here, one way
// each; the photo grid and the WeChat chats are built by the page.
class ScanResultCategories
{
public:
    using Page = KVScanResultView;

    struct Info
    {
        const char* key;    // column 3, never translated
        const char* text;   // display text
        const char* icon;   // without ".png"; "_no_data" marks the empty look
        CStrangeCheckbox* Page::*box;
        void (Page::*boxSlot)(bool);
        void (Page::*boxSignal)(bool);  // emitted by the box slot
        void (Page::*syncSlot)(int);    // the viewer's reports
        bool Page::*done;
        // Records of the category once loaded; null for the WeChat rows.
        int (*count)(const Page&);
        // Writes bIsChecked of every record; null where the box alone decides.
        void (*mark)(Page&, bool);
        DataType type;
        const char* logKey;  // written when the viewer is opened; null: none
        QWidget* Page::*viewer;
        // Builds, places, wires and first fills the viewer; null where the
        // page builds it, and it returns null while there is nothing to show.
        QWidget* (*build)(Page&, const Info&);
    };

    static const Info& Get(int category);
    // The plain category of a key (the WeChat rows excluded), or -1.
    static int Find(const QString& key);
    // The category a viewer type shows, or -1 (a further WeChat account).
    static int OfType(DataType type);
    // The hidden, wired grid of a further WeChat account's attachments.
    static QWidget* BuildAccountGrid(Page& page, int account);

private:
    static const Info* Table();

    template <typename Viewer>
    static void Install(Page& page, const Info& info, Viewer* viewer);
    // The box signal to the viewer's receiveLeftCheckBoxState.
    template <typename Viewer>
    static void ConnectBox(Page& page, void (Page::*signal)(bool), Viewer* viewer);
    template <typename Viewer, typename List>
    static QWidget* Record(Page& page, const Info& info, List& list);
    static QWidget* Chat(Page& page, const Info& info, int app, QList<OTHER_APP>& list);
    static QWidget* Grid(Page& page, const Info& info, QList<PHOTO_INFO>& list);
};
