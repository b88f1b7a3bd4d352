#pragma once

#include <QObject>

// One job of the download thread (CNetworkThread). The first task made
// initialises libcurl for the whole program.
class CNetworkTask : public QObject
{
    Q_OBJECT

public:
    CNetworkTask();
    ~CNetworkTask() override = default;

    // Runs on the download thread.
    virtual void DoTask() = 0;
};
