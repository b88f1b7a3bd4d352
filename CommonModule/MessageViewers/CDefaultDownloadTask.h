#pragma once

#include "CNetworkTask.h"

#include <QMutex>
#include <QString>

class QFile;

// The download of one picture (an avatar or an emoji) into a folder. The
// task keeps copies of the address and the folder only, never a record or a
// widget. Only http and https are fetched, also after a redirect; only a 2xx
// reply whose body is a picture of bounded size counts. The file is named by
// a hash of the address (".gif" when the HEAD reply's content type says gif,
// else ".jpg"), written to a temporary file and renamed into place; a
// failure leaves nothing behind. The end is reported once, with the request
// id: (true, path) or (false, " ").
class CDefaultDownloadTask : public CNetworkTask
{
    Q_OBJECT

public:
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
    static constexpr int kMaxSide = 4096;

    CDefaultDownloadTask(quint64 requestId, const QString& url, const QString& folder);

    void DoTask() override;

    // The file a download of this address ends in, for the suffix given.
    static QString FileName(const QString& url, const QString& suffix);

signals:
    void SignalDownloadTaskEnd(bool isSuccess, const QString& strImagePath, quint64 requestId);

private:
    void StartDownload();
    // The suffix the HEAD reply's content type asks for.
    QString DownloadHttpHead();
    bool DownloadBody(QFile* file);
    static bool IsPicture(const QString& path);
    static size_t WriteHeadFile(char* data, size_t size, size_t count, void* user);
    static size_t WriteFile(char* data, size_t size, size_t count, void* user);

    quint64 m_nRequestId;
    QString m_strUrl;
    QString m_strFolder;
    QFile* m_pFile = nullptr;
    qint64 m_nWritten = 0;
    QMutex m_mutex;
};
