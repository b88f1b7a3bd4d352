#include "HttpGet.h"
#include "LogCategories.h"

#include "Delays.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextCodec>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

namespace {
// Why the program itself ended a reply, kept on the reply.
const char* const kFailureProperty = "tidraFailure";
}

HttpGet::HttpGet(QObject* parent)
    : QObject(parent)
    , m_pManager(nullptr)
    , m_nPending(0)
{
}

int HttpGet::get(const QString& url)
{
    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The body as sent: a compressed reply is never inflated here, so the
    // size limit holds for the bytes the program keeps.
    request.setRawHeader("Accept-Encoding", "identity");
    if (!m_pManager) {
        m_pManager = new QNetworkAccessManager(this);
        connect(m_pManager, &QNetworkAccessManager::finished, this, &HttpGet::slotGetFinished);
    }
    ++m_nPending;
    QNetworkReply* reply = m_pManager->get(request);
    // The network thread hands this reply no more than twice the limit (it
    // hands over in blocks and can stop a block short of its bound): the rest
    // of an endless answer stays unread on the wire.
    reply->setReadBufferSize(2 * kMaxReplyBytes);
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpGet::slotDownloadProgress);
    connect(reply, &QIODevice::readyRead, this, &HttpGet::slotReadyRead);
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &HttpGet::slotTimeout);
    timer->start(Delays::scaled(Delays::NetworkTimeout));
    return 0;
}

void HttpGet::slotDownloadProgress(qint64 received, qint64 total)
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply || (received <= kMaxReplyBytes && total <= kMaxReplyBytes))
        return;
    reply->setProperty(kFailureProperty, tr("The reply is too large."));
    reply->abort();
}

void HttpGet::slotReadyRead()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply || reply->bytesAvailable() <= kMaxReplyBytes)
        return;
    reply->setProperty(kFailureProperty, tr("The reply is too large."));
    reply->abort();
}

void HttpGet::slotTimeout()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender() ? sender()->parent() : nullptr);
    if (!reply || reply->isFinished())
        return;
    reply->setProperty(kFailureProperty, tr("The server did not answer in time."));
    reply->abort();
}

void HttpGet::slotGetFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    // The last reply: the manager goes with it (a later request makes another).
    if (--m_nPending == 0 && m_pManager) {
        m_pManager->disconnect(this);
        m_pManager->deleteLater();
        m_pManager = nullptr;
    }
    const QString address = reply->url().toString();
    QString failure = reply->property(kFailureProperty).toString();
    if (failure.isEmpty() && reply->error() != QNetworkReply::NoError)
        failure = reply->errorString();
    // Only a complete, direct answer is content: not a redirect, a part or
    // a choice of others.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (failure.isEmpty() && status != 200)
        failure = tr("The server answered with status %1.").arg(status);

    QString body;
    if (failure.isEmpty()) {
        QByteArray data = reply->readAll();
        const int zero = data.indexOf('\0');
        if (zero >= 0)
            data.truncate(zero);
        QTextCodec::ConverterState state;
        body = QTextCodec::codecForName("UTF-8")->toUnicode(data.constData(), data.size(), &state);
        if (state.invalidChars > 0 || state.remainingChars > 0)
            failure = tr("The reply is not text.");
    }
    if (!failure.isEmpty()) {
        qCDebug(lcMain, "HttpGet::slotGetFinished %s failed: %s", qPrintable(address), qPrintable(failure));
        emit signalGetFailed(address, failure);
        return;
    }
    emit signalGetFinished(address, body);
}
