/*
 * Merges picture requests by address and hands each result to the record and widget that asked.
 * Post answers from m_done, joins a waiting download, or starts one under a new id;
 * PostImageLoadTask maps that id back to the address and serves the waiting requests through
 * Deliver. The records are held as raw pointers, so Reset must empty the waiting list while those
 * records still exist.
 */
#include "CHeadDownload.h"

#include "CNetWorkManager.h"

#include <QFileInfo>

CHeadDownload* CHeadDownload::m_pInitance = nullptr;

CHeadDownload* CHeadDownload::GetInitance()
{
    if (!m_pInitance)
        m_pInitance = new CHeadDownload;
    return m_pInitance;
}

CHeadDownload::CHeadDownload()
{
    connect(CNetWorkManager::GetInitance(), &CNetWorkManager::SignalDownloadEnd, this,
            &CHeadDownload::PostImageLoadTask);
}

void CHeadDownload::PostDownloadWeChatHeadImageTask(WeChatSession* session, QObject* requester)
{
    if (!session)
        return;
    Request request;
    request.requester = requester;
    request.session = session;
    Post(session->strText4, request, true);
}

void CHeadDownload::PostDownloadWeChatEmojiTask(WeChatSMSBase* message, QObject* requester)
{
    if (!message)
        return;
    Request request;
    request.requester = requester;
    request.message = message;
    Post(message->strText1, request, false);
}

void CHeadDownload::Post(const QString& url, const Request& request, bool avatar)
{
    // Answered from what is known: still after the caller is done, and not
    // at all once a reset came in between.
    const auto answer = [this, request](bool ok, const QString& path) {
        const int generation = m_nGeneration;
        QMetaObject::invokeMethod(
            this,
            [this, request, ok, path, generation] {
                if (generation == m_nGeneration)
                    Deliver(request, ok, path);
            },
            Qt::QueuedConnection);
    };
    if (url.isEmpty()) {
        answer(false, QStringLiteral(" "));
        return;
    }
    const auto done = m_done.constFind(url);
    // A remembered failure is answered without a new try until Reset; a fetched file that has
    // since vanished from the disk falls through to a new download.
    if (done != m_done.constEnd() && (done.value() == QLatin1String(" ") || QFileInfo::exists(done.value()))) {
        answer(done.value() != QLatin1String(" "), done.value());
        return;
    }
    auto waiting = m_waiting.find(url);
    if (waiting != m_waiting.end()) {
        waiting->append(request);
        return;
    }
    m_waiting.insert(url, {request});
    // Ids are not reused, not even after a reset, so a late result cannot be taken for a newer
    // download of the same address.
    const quint64 id = ++m_nNextId;
    m_urlOfRequest.insert(id, url);
    ++m_nDownloads;
    if (avatar)
        CNetWorkManager::GetInitance()->CreateImageDownloadTask(id, url);
    else
        CNetWorkManager::GetInitance()->CreateEmojiDownloadTask(id, url);
}

void CHeadDownload::Reset()
{
    if (m_pInitance)
        m_pInitance->Forget();
}

void CHeadDownload::Forget()
{
    CNetWorkManager::GetInitance()->DropPendingTasks();
    m_waiting.clear();
    m_urlOfRequest.clear();
    // A failure is tried again by the next page; fetched files are kept.
    for (auto it = m_done.begin(); it != m_done.end();) {
        if (it.value() == QLatin1String(" "))
            it = m_done.erase(it);
        else
            ++it;
    }
    ++m_nGeneration;
}

void CHeadDownload::PostImageLoadTask(bool isSuccess, const QString& strImagePath, quint64 requestId)
{
    // A download of before the last reset has nobody waiting.
    const auto found = m_urlOfRequest.find(requestId);
    if (found == m_urlOfRequest.end())
        return;
    const QString url = found.value();
    m_urlOfRequest.erase(found);
    const QString path = isSuccess ? strImagePath : QStringLiteral(" ");
    // The result is stored and the waiting list taken out before any delivery: a LoadPix that asks
    // for the same address again is then answered from m_done and cannot alter the list being
    // walked.
    m_done.insert(url, path);
    const QVector<Request> requests = m_waiting.take(url);
    for (const Request& request : requests)
        Deliver(request, isSuccess, path);
}

void CHeadDownload::Deliver(const Request& request, bool isSuccess, const QString& path)
{
    // A failure leaves the record's path as it was; a success is stored even when the widget is
    // gone.
    if (isSuccess) {
        if (request.session)
            request.session->strText5 = path;
        if (request.message)
            request.message->strText2 = path;
    }
    QObject* requester = request.requester.data();
    if (!requester)
        return;
    emit SignalImageLoadEnd(isSuccess, path, requester);
    // LoadPix is looked up by name at run time, so the requester must declare it as a slot or
    // invokable with just these argument types.
    QMetaObject::invokeMethod(requester, "LoadPix", Qt::DirectConnection, Q_ARG(bool, isSuccess),
                              Q_ARG(QString, path), Q_ARG(void*, requester));
}
