/*
 * Fetches one picture with two blocking libcurl requests on the thread that calls DoTask.
 * StartDownload checks the address, lets a HEAD request choose the suffix, streams the body into a
 * temporary file through WriteFile, has the content checked and renames the file to its final
 * name. m_pFile and m_nWritten link DownloadBody to the static callback and have meaning only
 * during that call.
 */
#include "CDefaultDownloadTask.h"

#include "Delays.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryFile>
#include <QUrl>

#include <curl/curl.h>

#include <cstdio>
#include <memory>

namespace {
using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

bool IsWebAddress(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// What both requests share: the address, web protocols only (redirects
// too), a bounded time, no signals.
void SetCommon(CURL* curl, const QByteArray& url)
{
    const long timeout = qMax(Delays::scaled(Delays::WeChatImageTimeout), Delays::NetworkFloor);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
    // Without this libcurl may use a signal for its name lookup timeout, which does not go with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
#if LIBCURL_VERSION_NUM >= 0x075500
    // 0x075500 reads as 7.85.0 (hex 55 is 85), the release that brought these string options;
    // older ones take the bit masks below.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
}

bool Succeeded(CURL* curl, CURLcode result)
{
    long status = 0;
    // The status stays 0 when no reply came, which fails the range test; a 204 passes here, and
    // its empty body is caught by m_nWritten > 0.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return result == CURLE_OK && status >= 200 && status < 300;
}
} // namespace

CDefaultDownloadTask::CDefaultDownloadTask(quint64 requestId, const QString& url, const QString& folder)
    : m_nRequestId(requestId)
    , m_strUrl(url)
    , m_strFolder(folder)
{
}

QString CDefaultDownloadTask::FileName(const QString& url, const QString& suffix)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex()) + suffix;
}

void CDefaultDownloadTask::DoTask()
{
    QMutexLocker locker(&m_mutex);
    try {
        // An exception must not leave the worker's run(), so it ends as an ordinary failure.
        StartDownload();
    } catch (...) {
        emit SignalDownloadTaskEnd(false, QStringLiteral(" "), m_nRequestId);
    }
}

void CDefaultDownloadTask::StartDownload()
{
    if (m_strUrl.isEmpty() || !IsWebAddress(m_strUrl)) {
        emit SignalDownloadTaskEnd(false, QStringLiteral(" "), m_nRequestId);
        return;
    }
    const QString suffix = DownloadHttpHead();
    QDir().mkpath(m_strFolder);
    const QString target = QDir(m_strFolder).filePath(FileName(m_strUrl, suffix));

    // The part file sits in the target folder so that the rename stays on one file system and
    // needs no copy.
    QTemporaryFile file(QDir(m_strFolder).filePath(QStringLiteral("download-XXXXXX.part")));
    bool ok = file.open() && DownloadBody(&file);
    file.close();
    ok = ok && IsPicture(file.fileName())
         && std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) == 0;
    // On failure auto-removal stays on and the destructor deletes the part file.
    if (ok)
        file.setAutoRemove(false);
    emit SignalDownloadTaskEnd(ok, ok ? target : QStringLiteral(" "), m_nRequestId);
}

QString CDefaultDownloadTask::DownloadHttpHead()
{
    Easy curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return QStringLiteral(".jpg");
    const QByteArray url = m_strUrl.toUtf8();
    curl_easy_setopt(curl.get(), CURLOPT_HEADER, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &CDefaultDownloadTask::WriteHeadFile);
    SetCommon(curl.get(), url);
    const CURLcode result = curl_easy_perform(curl.get());
    const char* type = nullptr;
    if (Succeeded(curl.get(), result))
        curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_TYPE, &type);
    // type points into memory of the curl handle, so the text is copied while the handle lives.
    const QString contentType = type ? QString::fromLatin1(type) : QString();
    return contentType.contains(QLatin1String("gif")) ? QStringLiteral(".gif") : QStringLiteral(".jpg");
}

bool CDefaultDownloadTask::DownloadBody(QFile* file)
{
    Easy curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return false;
    const QByteArray url = m_strUrl.toUtf8();
    m_pFile = file;
    m_nWritten = 0;
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &CDefaultDownloadTask::WriteFile);
    curl_easy_setopt(curl.get(), CURLOPT_HEADER, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_PRIVATE, url.constData());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
    // This refuses a body whose announced length is too big; WriteFile counts the bytes for
    // replies that announce none.
    curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxBytes));
    SetCommon(curl.get(), url);
    const CURLcode result = curl_easy_perform(curl.get());
    m_pFile = nullptr;
    return Succeeded(curl.get(), result) && m_nWritten > 0 && file->flush();
}

// The picture's declared size is read from its header, nothing decoded.
bool CDefaultDownloadTask::IsPicture(const QString& path)
{
    QImageReader reader(path);
    // The file still ends in .part, so its format must come from the bytes.
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    return reader.canRead() && size.isValid() && !size.isEmpty() && size.width() <= kMaxSide
           && size.height() <= kMaxSide;
}

// Claims every byte as taken: the header lines are dropped, and a smaller number would abort the
// request.
size_t CDefaultDownloadTask::WriteHeadFile(char*, size_t size, size_t count, void*)
{
    return size * count;
}

size_t CDefaultDownloadTask::WriteFile(char* data, size_t size, size_t count, void* user)
{
    auto* task = static_cast<CDefaultDownloadTask*>(user);
    const qint64 bytes = qint64(size * count);
    // Returning less than was offered makes libcurl stop with a write error: with 4194000 bytes
    // written, a block of 400 would pass the limit of 4194304.
    if (!task->m_pFile || task->m_nWritten + bytes > kMaxBytes)
        return 0;
    if (task->m_pFile->write(data, bytes) != bytes)
        return 0;
    task->m_nWritten += bytes;
    return size * count;
}
