/*
 * Serves fixed HTTP replies from a table keyed by request target, driven by socket signals. A new
 * connection is wired to slotReadyRead, which gathers bytes until the head is complete, records
 * target and head, then hands over to answer(). The table is read only at that moment, so a route
 * must be set before its request arrives.
 */
#include "LoopbackServer.h"

#include <QTcpSocket>

LoopbackServer::LoopbackServer(QObject* parent)
    : QTcpServer(parent)
{
    connect(this, SIGNAL(newConnection()), this, SLOT(slotNewConnection()));
    listen(QHostAddress::Any);
}

QString LoopbackServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(serverPort());
}

void LoopbackServer::setReply(const QString& target, const QByteArray& body, int status, const QByteArray& headers,
                              const QByteArray& contentType)
{
    Reply reply;
    reply.body = body;
    reply.headers = headers;
    reply.contentType = contentType;
    reply.status = status;
    m_replies.insert(target, reply);
}

void LoopbackServer::setSilent(const QString& target)
{
    Reply reply;
    reply.silent = true;
    m_replies.insert(target, reply);
}

void LoopbackServer::setUnsized(const QString& target)
{
    // A target without a route gets a default one here (status 200, empty body). setReply replaces
    // the whole entry, so call it before this, or the flag is lost.
    m_replies[target].unsized = true;
}

QStringList LoopbackServer::requests() const
{
    return m_requests;
}

QList<QByteArray> LoopbackServer::requestHeads() const
{
    return m_heads;
}

void LoopbackServer::slotNewConnection()
{
    while (QTcpSocket* socket = nextPendingConnection()) {
        connect(socket, SIGNAL(readyRead()), this, SLOT(slotReadyRead()));
        connect(socket, SIGNAL(disconnected()), socket, SLOT(deleteLater()));
    }
}

void LoopbackServer::slotReadyRead()
{
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket)
        return;
    // The head may arrive in several pieces; the part so far stays with its own socket, so
    // parallel connections don't mix.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    // One answer per connection: bytes that come later, such as a request body, are not recorded
    // as another request.
    socket->setProperty("answered", true);
    // "GET /a?b=1 HTTP/1.1" gives the target "/a?b=1"; a line of one word gives an empty target.
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString target = words.size() >= 2 ? QString::fromLatin1(words.at(1)) : QString();
    m_requests.append(target);
    m_heads.append(request.left(request.indexOf("\r\n\r\n")));
    answer(socket, target, words.value(0) == "HEAD");
}

void LoopbackServer::answer(QTcpSocket* socket, const QString& target, bool head)
{
    Reply missing;
    missing.body = "not found";
    missing.status = 404;
    const Reply reply = m_replies.value(target, missing);
    if (reply.silent)
        return;
    QByteArray text = "HTTP/1.1 " + QByteArray::number(reply.status) + (reply.status == 200 ? " OK" : " Error");
    if (!reply.contentType.isEmpty())
        text += "\r\nContent-Type: " + reply.contentType;
    if (!reply.unsized)
        text += "\r\nContent-Length: " + QByteArray::number(reply.body.size());
    // The extra headers end in their own line break, so the last one here makes the blank line
    // that closes the head.
    text += "\r\nConnection: close\r\n" + reply.headers + "\r\n";
    socket->write(head ? text : text + reply.body);
    // Closes only after the pending bytes are written; disconnected() then deletes the socket.
    socket->disconnectFromHost();
}
