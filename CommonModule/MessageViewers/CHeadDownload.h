#pragma once

#include "MessageRecords.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

// The front door of the WeChat picture downloads (avatars and emoji). A
// request names its record and the widget that shows the picture; the
// widget gets the result through its slot LoadPix(bool, const QString&,
// void*) with itself as the last argument, and no other widget does. The
// record's path field is written on the GUI thread. Requests for the same
// address share one download, and an address fetched before is answered
// from its file. Reset() forgets every open request and every failure and
// drops the queued downloads; call it before the WeChat records go. GUI
// thread only.
class CHeadDownload : public QObject
{
    Q_OBJECT

public:
    static CHeadDownload* GetInitance();

    void PostDownloadWeChatHeadImageTask(WeChatSession* session, QObject* requester);
    void PostDownloadWeChatEmojiTask(WeChatSMSBase* message, QObject* requester);
    // Forgets the open requests of the queue, if it was ever used.
    static void Reset();

    // Downloads started so far (requests answered otherwise not counted).
    int DownloadCount() const { return m_nDownloads; }

signals:
    // Every result as it reaches its requester.
    void SignalImageLoadEnd(bool isSuccess, const QString& strImagePath, void* pTaskIndex);

private slots:
    void PostImageLoadTask(bool isSuccess, const QString& strImagePath, quint64 requestId);

private:
    struct Request
    {
        QPointer<QObject> requester;
        WeChatSession* session = nullptr;
        WeChatSMSBase* message = nullptr;
    };

    CHeadDownload();
    void Post(const QString& url, const Request& request, bool avatar);
    void Deliver(const Request& request, bool isSuccess, const QString& path);
    void Forget();

    static CHeadDownload* m_pInitance;
    QHash<QString, QVector<Request>> m_waiting;   // by address, downloads under way
    QHash<quint64, QString> m_urlOfRequest;       // download id -> address
    QHash<QString, QString> m_done;               // address -> file, or " " after a failure
    quint64 m_nNextId = 0;
    int m_nGeneration = 0;                        // raised by every reset
    int m_nDownloads = 0;
};
