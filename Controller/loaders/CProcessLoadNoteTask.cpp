/*
 * Loads notes and their attachments into the store, with each note's body cut into text and
 * attachment parts. The parts are heap objects held by plain pointers: Load owns them until it
 * publishes the notes, and from then on the store's notes do, until Clear frees them. Notes of
 * both deleted states are kept. While walking the notes, Load records a time for their
 * attachments, which the attachment list uses afterwards.
 */
#include "CProcessLoadNoteTask.h"

#include "CGlobalData.h"
#include "RecordData.h"

#include <QHash>

namespace {
const QString kPattern = QStringLiteral("MM/dd/yyyy HH:mm:ss");

QString PathOf(const NoteAttachment& attachment)
{
    // The alternative path is used when the main one is empty; with both empty the result is an
    // empty text.
    return CProcessLoadDataTask::Text(attachment.strPath.empty() ? attachment.strAltPath : attachment.strPath);
}

// The pointers stay in the lists after this, so the caller must clear or drop the notes at once.
void DeleteParts(QList<STNoteSession>& notes)
{
    for (STNoteSession& note : notes)
        qDeleteAll(note.obLRecord);
}

// The caller owns the part and must put it in a note's obLRecord, where DeleteParts finds it.
STNoteRecord* Part(int type, const QString& text)
{
    auto* part = new STNoteRecord;
    part->nType = type;
    part->strText = text;
    return part;
}

// The body cut at each U+FFFC into text parts and one attachment part per
// placeholder.
void SplitBody(const CMemo& item, STNoteSession& note)
{
    // A view into strContent, not a copy, so the content must be set before the call and left
    // unchanged during the loop.
    QStringRef rest(&note.strContent);
    std::size_t j = 0;
    while (!rest.isEmpty()) {
        // A lone line break that remains makes no part. "Hi", a placeholder and a line break give
        // a text part, an attachment part and nothing more.
        if (rest == QLatin1String("\n"))
            break;
        const int at = rest.indexOf(QChar(0xFFFC));
        if (at < 0) {
            note.obLRecord.append(Part(0, rest.toString()));
            break;
        }
        if (at > 0)
            note.obLRecord.append(Part(0, rest.left(at).toString()));
        // j counts placeholders, so the first one takes vAttachments[0]. A placeholder beyond the
        // end, or one with a null entry, still gets its part, with an empty path.
        const NoteAttachment* attachment = j < item.vAttachments.size() ? item.vAttachments[j] : nullptr;
        note.obLRecord.append(Part(1, attachment ? PathOf(*attachment) : QString()));
        rest = rest.mid(at + 1);
        ++j;
    }
}
} // namespace

CProcessLoadNoteTask::CProcessLoadNoteTask(Complete complete)
    : CProcessLoadDataTask("CProcessLoadNoteTask", complete)
{
}

void CProcessLoadNoteTask::Clear()
{
    // The parts belong to the store's notes; freed where pages read them.
    CGlobalData::Update([](CGlobalData& data) {
        // Must come before clear(), which would drop the pointers without freeing the parts.
        DeleteParts(data.m_obLNoteInfo);
        data.m_obLNoteInfo.clear();
        data.m_obLNoteAttachment.clear();
    });
}

bool CProcessLoadNoteTask::Load(IBackupDataManager* backup)
{
    INoteManager* manager = OpenCategory(backup, &IBackupDataManager::GetNoteManager);
    if (!manager)
        return true;

    QList<STNoteSession> notes;
    QHash<const NoteAttachment*, qint64> noteTimes;   // attachment -> time of its note
    const bool complete = Walk(manager->GetCount(), true, [&](int i) {
        const CMemo* item = manager->GetItem(i);
        if (!item)
            return;
        // The note's last change, else its creation; neither: no time.
        const qint64 noteTime = item->nModifyTime != 0 ? item->nModifyTime
                                : item->nCreateTime != 0 ? item->nCreateTime : -1;
        // Done before the empty-note test below, so attachments of a skipped note still get a
        // time.
        for (const NoteAttachment* attachment : item->vAttachments)
            noteTimes.insert(attachment, noteTime);
        STNoteSession note;
        note.strTitle = Text(item->strTitle);
        note.strContent = Text(item->strBody);
        // The title stands in for a missing body; a note with neither is skipped.
        if (note.strContent.isEmpty()) {
            if (note.strTitle.isEmpty())
                return;
            note.strContent = note.strTitle;
        }
        note.nID = quint64(reinterpret_cast<quintptr>(item));
        note.nTime = item->nModifyTime;
        note.strCreateDate = DateText(quint32(item->nCreateTime), kPattern);
        note.strModifyDate = DateText(quint32(item->nModifyTime), kPattern);
        note.bIsDeleted = item->nIsDeleted != 0;
        SplitBody(*item, note);
        notes.append(note);
    });
    if (!complete) {
        // These notes never reach the store, so Clear would not free their parts.
        DeleteParts(notes);
        return false;
    }
    OrderAsInserted(notes, [](const STNoteSession& note) { return quint32(note.nTime); });

    QList<STNoteAttachment> attachments;
    if (const std::vector<NoteAttachment*>* items = manager->GetAttachments()) {
        // An early return added from here to the publish would have to free the parts of notes
        // first, as above.
        for (const NoteAttachment* item : *items) {
            if (!item)
                continue;
            STNoteAttachment attachment;
            attachment.nID = quint64(reinterpret_cast<quintptr>(item));
            attachment.strFilePath = PathOf(*item);
            attachment.strFileName = Text(item->strFileName);
            attachment.dFileSize = item->dFileSize;
            // -1 stands for no time, whether no note holds the attachment or its note has none.
            attachment.llTime = noteTimes.value(item, -1);
            attachments.append(attachment);
        }
    }
    CGlobalData::Publish(&CGlobalData::m_obLNoteInfo, notes);
    CGlobalData::Publish(&CGlobalData::m_obLNoteAttachment, attachments);
    return true;
}
