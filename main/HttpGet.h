#pragma once

#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// Runs GET requests asynchronously. Each reply ends in exactly one signal:
// signalGetFinished with the body of a text reply with status 200, or
// signalGetFailed when the request fails, answers with any other status,
// times out (Delays::NetworkTimeout), grows beyond kMaxReplyBytes or is not
// UTF-8 text. Replies are asked for without content encoding; the limit
// applies to the bytes received, and no more than twice the limit is ever
// read from the connection. The network access manager lives only
// while requests are under way, so nothing of Qt's network layer (its
// bearer polling) keeps running after the last reply.
class HttpGet : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kMaxReplyBytes = 1024 * 1024;

    explicit HttpGet(QObject* parent = nullptr);

    // Sends the request and returns 0 at once.
    int get(const QString& url);

signals:
    void signalGetFinished(QString url, QString body);
    void signalGetFailed(QString url, QString error);

private slots:
    void slotGetFinished(QNetworkReply* reply);
    void slotDownloadProgress(qint64 received, qint64 total);
    void slotReadyRead();
    void slotTimeout();

private:
    QNetworkAccessManager* m_pManager;
    int m_nPending;
};
