#pragma once

#include <QObject>
#include <QString>

class CNetworkThread;

// Owns the download thread and turns each request into a task; relays the
// end of every task to the GUI thread as SignalDownloadEnd. GUI thread only.
class CNetWorkManager : public QObject
{
    Q_OBJECT

public:
    static CNetWorkManager* GetInitance();

    // Downloads url into the WeChat image folder; the end names requestId.
    void CreateImageDownloadTask(quint64 requestId, const QString& url);
    void CreateEmojiDownloadTask(quint64 requestId, const QString& url);
    // Forgets the downloads that have not started.
    void DropPendingTasks();

    // "WeChatImage" beside the executable.
    static QString ImageFolder();

signals:
    void SignalDownloadEnd(bool isSuccess, const QString& strImagePath, quint64 requestId);

private slots:
    void SlotDownloadEnd(bool isSuccess, const QString& strImagePath, quint64 requestId);

private:
    CNetWorkManager();
    void Queue(quint64 requestId, const QString& url);

    static CNetWorkManager* m_pInitance;
    CNetworkThread* m_pNetworkThread;
};
