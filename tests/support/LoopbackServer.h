#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A plain HTTP server on the loopback interface for tests of the program's
// downloads. Each route ("/path?query") answers with a fixed body, or never
// answers; a HEAD request gets the same head without the body.
class LoopbackServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit LoopbackServer(QObject* parent = nullptr);

    // "http://127.0.0.1:<port>"
    QString base() const;
    // headers: further header lines, each ending in "\r\n"; an empty
    // contentType sends no Content-Type line.
    void setReply(const QString& target, const QByteArray& body, int status = 200,
                  const QByteArray& headers = QByteArray(),
                  const QByteArray& contentType = QByteArrayLiteral("text/plain"));
    void setSilent(const QString& target);
    // The reply of an existing route goes without Content-Length: its body
    // ends where the connection closes.
    void setUnsized(const QString& target);
    // Targets in the order they were asked for.
    QStringList requests() const;
    // The head of every request (request line and header lines), in order.
    QList<QByteArray> requestHeads() const;

private slots:
    void slotNewConnection();
    void slotReadyRead();

private:
    struct Reply
    {
        QByteArray body;
        QByteArray headers;
        QByteArray contentType = QByteArrayLiteral("text/plain");
        int status = 200;
        bool silent = false;
        bool unsized = false;
    };
    void answer(QTcpSocket* socket, const QString& target, bool head);

    QHash<QString, Reply> m_replies;
    QStringList m_requests;
    QList<QByteArray> m_heads;
};
