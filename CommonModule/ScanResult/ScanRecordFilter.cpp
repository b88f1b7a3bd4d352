/*
 * Turns the records of the various apps into the two shapes the result page displays, PHOTO_INFO
 * for the grids and OTHER_APP for the chats, and frees the notes and WeChat sessions that a filter
 * drops. Each converter builds a new value and leaves its source unchanged, and fields without a
 * source keep the target type's defaults. Nothing is remembered between calls, so a caller that
 * wants to share day lookups passes its own PhotoDayNamer.
 */
#include "ScanRecordFilter.h"

#include "PhotoDayNamer.h"

#include <QCoreApplication>

namespace {
// Seconds from 1970-01-01 to 2001-01-01: 11323 days of 86400 seconds.
const qint64 kSecondsTo2001 = 978307200;

// A converted attachment is always marked deleted and not yet placed.
PHOTO_INFO NewPhoto(quint64 id)
{
    PHOTO_INFO photo;
    photo.nID = id;
    photo.bIsDeleted = true;
    photo.bFlag = false;
    return photo;
}
} // namespace

PHOTO_INFO ScanRecordFilter::FromNoteAttachment(const STNoteAttachment& from)
{
    // A note attachment takes the time of its note; without one it has no
    // day (a negative time).
    PHOTO_INFO photo = NewPhoto(from.nID);
    photo.strFilePath = from.strFilePath;
    photo.strFileName = from.strFileName;
    photo.bIsChecked = from.bIsChecked;
    // A size of zero or below becomes 0, because the target is unsigned and cannot hold a
    // negative.
    photo.llFileSize = from.dFileSize > 0 ? quint64(from.dFileSize) : 0;
    // Every negative time becomes the single value -1, so "no day" has one form.
    photo.llTime = from.llTime < 0 ? -1 : from.llTime;
    // Holds only the low 32 bits: 4294967297 gives 1 here while llTime keeps it whole. No day
    // gives 0, so only llTime tells it apart from a real time of 0.
    photo.nTime = from.llTime < 0 ? 0 : quint32(quint64(from.llTime) & 0xffffffffu);
    return photo;
}

PHOTO_INFO ScanRecordFilter::FromChatAttachment(const OTHER_APP_ATTACHMENT& from)
{
    PHOTO_INFO photo = NewPhoto(from.nID);
    photo.strFilePath = from.strFilePath;
    photo.strFileName = from.strFileName;
    photo.bIsChecked = from.bIsChecked;
    // The day arrives as finished text, so no time is set and llTime keeps its default.
    photo.strDate = from.strDate;
    return photo;
}

PHOTO_INFO ScanRecordFilter::FromKikAttachment(const KIK_ATTACHMENT& from)
{
    PHOTO_INFO photo = NewPhoto(from.nID);
    photo.strFilePath = from.strFilePath;
    photo.bIsChecked = from.bIsChecked;
    // For Kik the day text is in strText4; only the path is copied, not a file name.
    photo.strDate = from.strText4;
    return photo;
}

PHOTO_INFO ScanRecordFilter::FromWeChatAttachment(quint64 handle, const WeChatAttachmentMessage& from,
                                                  PhotoDayNamer* days)
{
    // The handle serves as the id, so a grid record can be traced back to the handle list of its
    // account.
    PHOTO_INFO photo = NewPhoto(handle);
    photo.strFileName = from.strContent;
    photo.bIsChecked = from.bIsChecked;
    photo.nType = from.nMsgType;
    const bool video = from.nMsgType == 43 || from.nMsgType == 62;
    const QString& first = video ? from.strSecondPath : from.strPath;
    const QString& second = video ? from.strPath : from.strSecondPath;
    // The preferred path wins unless it is empty: a type 43 message without strSecondPath falls
    // back to strPath, other types the other way round. With both empty the path stays empty.
    photo.strFilePath = first.isEmpty() ? second : first;
    photo.strSuffix = from.strSuffix;
    photo.llTime = from.llTime;
    photo.strDate = DayText(from.llTime, days);
    return photo;
}

// Takes the first name that is not empty, else the fallback translated in the page's context.
// Callers wrap the fallback in QT_TRANSLATE_NOOP so that the translation tools find it, since a
// variable passed to translate is invisible to them.
QString ScanRecordFilter::ChatName(const QString& first, const QString& second, const char* fallback)
{
    if (!first.isEmpty())
        return first;
    if (!second.isEmpty())
        return second;
    return QCoreApplication::translate("KVScanResultView", fallback);
}

// Copies only the messages of the wanted state. A chat that has none would come out empty, so the
// loader drops such chats first.
OTHER_APP ScanRecordFilter::FromViber(const VIBER_SMS& from, bool wantDeleted)
{
    OTHER_APP chat;
    chat.nID = from.nID;
    chat.strName = ChatName(from.strDisplayName, from.strUserID, QT_TRANSLATE_NOOP("KVScanResultView", "unknown"));
    chat.bIsChecked = from.bIsChecked;
    for (const VIBER_SMS_INFO& message : from.vMessage) {
        if (message.bIsDeleted != wantDeleted)
            continue;
        OTHER_APP_INFO info;
        info.strDate = message.strDate;
        // Anything but the exact text "received" counts as sent.
        info.bIsSent = message.strType != QLatin1String("received");
        info.strText = message.strText;
        info.bIsDeleted = message.bIsDeleted;
        chat.vMessage.append(info);
    }
    return chat;
}

// Copies messages of both states together with bIsDeleted, which the loader needs to filter the
// converted chats afterwards.
OTHER_APP ScanRecordFilter::FromLine(const LINE_SMS& from)
{
    OTHER_APP chat;
    chat.nID = from.nID;
    chat.strName = ChatName(from.strText2, from.strText1, QT_TRANSLATE_NOOP("KVScanResultView", "unknown"));
    chat.bIsChecked = from.bIsChecked;
    chat.vMessage.reserve(from.vMessage.size());
    for (const LINE_SMS_INFO& message : from.vMessage) {
        OTHER_APP_INFO info;
        info.strDate = message.strDate;
        info.bIsSent = message.nDirection == 0;
        info.nType = message.nType;
        info.strText = message.strText;
        info.strText1 = message.strText1;
        info.bIsDeleted = message.bIsDeleted;
        chat.vMessage.append(info);
    }
    return chat;
}

OTHER_APP ScanRecordFilter::FromKik(const KIK_SMS& from, bool wantDeleted)
{
    OTHER_APP chat;
    chat.nID = from.nID;
    chat.strName = ChatName(from.strText2, from.strText1, QT_TRANSLATE_NOOP("KVScanResultView", "unknow"));
    chat.bIsChecked = from.bIsChecked;
    for (const KIK_SMS_INFO& message : from.vMessage) {
        if (message.bIsDeleted != wantDeleted)
            continue;
        OTHER_APP_INFO info;
        info.strDate = message.strDate;
        info.bIsSent = message.nType == 2;
        info.strText = message.strText;
        info.bIsDeleted = message.bIsDeleted;
        // An attachment id of 0 means that the message has none.
        if (message.stAttachment.nID != 0) {
            info.bHasAttachment = true;
            info.stAttachment.strFilePath = message.stAttachment.strFilePath;
        }
        chat.vMessage.append(info);
    }
    return chat;
}

QString ScanRecordFilter::DayText(qint64 seconds, PhotoDayNamer* days)
{
    // Without a shared namer a temporary one does the same work. 0 seconds become Unix time
    // 978307200 and 86400 become 978393600, one day later.
    if (days)
        return days->dayOfUnix(seconds + kSecondsTo2001);
    return PhotoDayNamer().dayOfUnix(seconds + kSecondsTo2001);
}

void ScanRecordFilter::KeepNotes(QList<STNoteSession>& notes, bool wantDeleted)
{
    // A partition keeps the dropped notes whole behind the kept ones, where remove_if would leave
    // unspecified values whose parts could not be freed. With wantDeleted true, the states
    // deleted, existing, deleted become deleted, deleted, existing, and gone points at the third.
    auto gone = std::stable_partition(notes.begin(), notes.end(), [wantDeleted](const STNoteSession& note) {
        return note.bIsDeleted == wantDeleted;
    });
    // The parts are held by raw pointers, so they must be deleted before erase destroys the lists
    // that hold them.
    for (auto it = gone; it != notes.end(); ++it)
        qDeleteAll(it->obLRecord);
    notes.erase(gone, notes.end());
}

// The messages go first, since only the session's list leads to them. The session must not be
// null, and its caller has to drop its own pointer afterwards.
void ScanRecordFilter::FreeSession(WeChatSession* session)
{
    qDeleteAll(session->vWeChatMsgs);
    delete session;
}
