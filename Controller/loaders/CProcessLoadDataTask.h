#pragma once

#include "CProcessTask.h"
#include "CtrlTypes.h"

#include "BackupDataManager.h"
#include "ITask.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>
#include <string>

class IPhoneScrubkit;

// The run every backup-data loader shares: the cancel and device checks,
// emptying the category, the category's own load, and the completion
// unless cancelled. A loader builds its lists apart on the worker thread and
// hands them to CGlobalData whole at the end, so no page sees a half list.
class CProcessLoadDataTask : public CProcessTask
{
public:
    using Complete = void (*)();

    CProcessLoadDataTask(const char* className, Complete complete, ERASE_TYPE type = eEraseTypePrivate);

    void ProcessTask() override;

    // The count of Stops this loader belongs to (see g_bLoaderCancel).
    unsigned RunNumber() const { return m_nRun; }

    // Seconds since 2001-01-01 UTC as local time text; the addition wraps
    // in 32 bits. Uses the time zone read at the start of the load.
    static QString DateText(quint32 seconds, const QString& pattern);
    // A decimal text of seconds since 2001-01-01: the low 32 bits of its
    // value truncated toward zero (0 when it is no number).
    static quint32 TextSeconds(const QString& text);
    static QString Text(const std::string& text);

    // Newest first: a stable sort by key, larger first.
    template <typename T, typename Less>
    static void SortNewestFirst(QList<T>& list, Less before)
    {
        std::stable_sort(list.begin(), list.end(), before);
    }

    // Orders records appended in arrival order by key, larger first, a
    // later record in front of every earlier one with the same key; one
    // sort instead of an insertion per record, whose moves are quadratic.
    // Binary insertion leaves two equal keys the same way, but may put a
    // third between them.
    template <typename T, typename Key>
    static void OrderAsInserted(QList<T>& list, Key key)
    {
        std::reverse(list.begin(), list.end());
        std::stable_sort(list.begin(), list.end(),
                         [&key](const T& a, const T& b) { return key(a) > key(b); });
    }

protected:
    // The conversation fields that the LINE and Kik records share with the
    // driver's threads, the thread's address as the id.
    template <typename Chat, typename Thread>
    static void CopyThreadFields(Chat& chat, Thread* thread)
    {
        chat.nID = quint64(reinterpret_cast<quintptr>(thread));
        chat.llValue1 = thread->llValue1;
        chat.strText1 = Text(thread->strText1);
        chat.llValue2 = thread->llValue2;
        chat.strText2 = Text(thread->strText2);
        chat.strText3 = Text(thread->strText3);
        chat.strText4 = Text(thread->strText4);
        chat.strText5 = Text(thread->strText5);
        chat.llValue3 = thread->llValue3;
    }

    // Empties the category's lists in the store (step before the load).
    virtual void Clear() = 0;
    // Reads the category and publishes its lists; false when cancelled.
    virtual bool Load(IBackupDataManager* backup) = 0;

    // A Stop came after this loader's post.
    bool Cancelled() const;
    // The loader joins the run of the one that starts it on the spot.
    void JoinRun(unsigned run) { m_nRun = run; }
    bool Keep(bool deleted) const;
    // A record load keeps both states unless it was given the erase type
    // whose records it keeps (the scan page's loads).
    bool KeepRecord(bool deleted) const;

    // The category manager with its data read, or null.
    template <typename Manager>
    static Manager* OpenCategory(IBackupDataManager* backup, int (IBackupDataManager::*getter)(Manager**))
    {
        Manager* manager = nullptr;
        (backup->*getter)(&manager);
        if (manager) {
            if (ITask* task = manager->LoadData(0))
                task->Run();
        }
        return manager;
    }

    // Calls visit(i) for every index below count; false when a cancel check
    // (made before each index when checkCancel) finds the flag set.
    template <typename Visit>
    bool Walk(int count, bool checkCancel, Visit visit)
    {
        for (int i = 0; i < count; ++i) {
            if (checkCancel && Cancelled())
                return false;
            visit(i);
        }
        return true;
    }

    Complete m_pfnComplete;
    ERASE_TYPE m_eEraseType;
    std::optional<ERASE_TYPE> m_oRecordType;

private:
    const char* m_pszClassName;
    unsigned m_nRun;
};
