#pragma once

#include "CCallBack.h"

#include <QList>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <functional>

// Records every report of one driver operation and answers as told.
class RecordingCallback : public CCallBack
{
public:
    struct Report
    {
        int notify;
        qint64 param1;
        quint64 param2;
        QThread* thread;
    };

    // answer(index of the report, notify) gives the answer; default 0.
    void setAnswer(std::function<int(int, int)> answer) { m_answer = std::move(answer); }

    int OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2,
                      void* data) override;

    QList<Report> reports() const;
    // The notify codes in order.
    QList<qint64> codes() const;
    int count() const;

private:
    mutable QMutex m_mutex;
    QList<Report> m_reports;
    std::function<int(int, int)> m_answer;
};
