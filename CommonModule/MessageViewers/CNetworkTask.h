#pragma once

#include <QObject>

// One job of the download thread (CNetworkThread).
class CNetworkTask : public QObject
{
    Q_OBJECT

public:
    CNetworkTask();
    ~CNetworkTask() override = default;

    // Runs on the download thread.
    virtual void DoTask() = 0;
};
