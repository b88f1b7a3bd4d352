#pragma once

#include "MessageRecords.h"
#include "WeChatAttachmentReader.h"
#include "ScanRecords.h"

#include <QList>
#include <QString>
#include <QVector>

#include <algorithm>

class PhotoDayNamer;

// Keeps the records of one feature (deleted ones for Erase Deleted Files,
// existing ones for Erase Private Data) and converts the records that the
// scan result page shows in a common shape. Every filter makes one pass.
class ScanRecordFilter
{
public:
    // Removes every record whose bIsDeleted differs from wantDeleted.
    template <typename List>
    static void KeepRecords(List& list, bool wantDeleted)
    {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [wantDeleted](const typename List::value_type& record) {
                                      return record.bIsDeleted != wantDeleted;
                                  }),
                   list.end());
    }

    // Removes every chat none of whose messages has the wanted deleted
    // state; a chat that stays keeps all its messages.
    template <typename List, typename Messages>
    static void KeepChats(List& list, bool wantDeleted, Messages messages)
    {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [wantDeleted, &messages](const typename List::value_type& chat) {
                                      const auto& all = messages(chat);
                                      return std::none_of(all.begin(), all.end(), [wantDeleted](const auto& message) {
                                          return message.bIsDeleted == wantDeleted;
                                      });
                                  }),
                   list.end());
    }

    // Sets bIsChecked of every record.
    template <typename List>
    static void SetAllChecked(List& list, bool checked)
    {
        for (auto& record : list)
            record.bIsChecked = checked;
    }

    // Keeps the notes of the wanted deleted state; the parts of a note that
    // goes are freed with it.
    static void KeepNotes(QList<STNoteSession>& notes, bool wantDeleted);
    // A WeChat conversation with its messages.
    static void FreeSession(WeChatSession* session);

    // Every record of a list converted, in order.
    template <typename List, typename To>
    static QList<To> ConvertAll(const List& from, To (*convert)(const typename List::value_type&))
    {
        QList<To> to;
        to.reserve(from.size());
        for (const auto& record : from)
            to.append(convert(record));
        return to;
    }

    static PHOTO_INFO FromNoteAttachment(const STNoteAttachment& from);
    static PHOTO_INFO FromChatAttachment(const OTHER_APP_ATTACHMENT& from);
    static PHOTO_INFO FromKikAttachment(const KIK_ATTACHMENT& from);
    // Videos (43, 62) show their still picture first, the rest their file.
    // Days of many attachments are worked out faster with one namer.
    static PHOTO_INFO FromWeChatAttachment(quint64 handle, const WeChatAttachmentMessage& from,
                                           PhotoDayNamer* days = nullptr);

    // The chat with its messages of the wanted deleted state (Viber, Kik)
    // or with all of them (LINE).
    static OTHER_APP FromViber(const VIBER_SMS& from, bool wantDeleted);
    static OTHER_APP FromLine(const LINE_SMS& from);
    static OTHER_APP FromKik(const KIK_SMS& from, bool wantDeleted);

    // A date "yyyy-MM-dd" of seconds since 2001-01-01.
    static QString DayText(qint64 seconds, PhotoDayNamer* days = nullptr);

private:
    static QString ChatName(const QString& first, const QString& second, const char* fallback);
};
