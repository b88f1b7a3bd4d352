#pragma once

#include "CCallBack.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <functional>

// Records the reports of one data operation with a copy of the record each
// carries (a file or, with apps set, an app), and answers as told.
class DataCallback : public CCallBack
{
public:
    struct Report
    {
        int notify = 0;
        qint64 param1 = 0;
        quint64 param2 = 0;
        QString name;       // file or app name of the record, if any
        QString path;       // device path of a file, or app id
        QString localPath;  // local copy of a file
        qint64 size = 0;
        int index = 0;      // nFileIndex of a file
    };

    explicit DataCallback(bool apps = false) : m_apps(apps) {}

    // answer(report index, notify) gives the answer; default 0.
    void setAnswer(std::function<int(int, int)> answer) { m_answer = std::move(answer); }

    int OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2,
                      void* data) override;

    QList<Report> reports() const;
    QList<int> codes() const;
    QList<Report> withCode(int notify) const;

private:
    bool m_apps;
    mutable QMutex m_mutex;
    QList<Report> m_reports;
    std::function<int(int, int)> m_answer;
};
