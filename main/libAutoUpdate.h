#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class HttpGet;
class QUrl;

// Client of the maker's version endpoint: "verinfo.php?pid=<code>&type=<key>"
// below the configured service address. Each reply is typed by the key of
// its request: 0 "ver", 1 "info", 2 "link", 3 "exinfo", 4 "plink"; the
// content of any other address comes as 100 followed by -1.
class libAutoUpdate : public QObject
{
    Q_OBJECT

public:
    explicit libAutoUpdate(QObject* parent = nullptr);

    // Asks the endpoint for `type` (0 to 4). Returns 0, or -1 for a bad type.
    virtual int getInfo(const QString& pid, const int& type);
    // Fetches an address that a reply named. Returns 0, or -1 (nothing is
    // fetched) when the address's scheme is not allowed.
    virtual int getInfo(const QString& url);

    // The program's own version.
    static QString ProgramVersion();
    // The product code the endpoint knows this program by.
    static QString ProductCode();
    // Base address of the maker's services ("https://host"); the endpoint
    // lies below it. Tests point it at a local server.
    static QString ServiceBase();
    static void SetServiceBase(const QString& base);
    // Schemes accepted for addresses that the endpoint's replies name
    // (default "https" only); tests may widen it for a local server.
    static QStringList AllowedSchemes();
    static void SetAllowedSchemes(const QStringList& schemes);
    static bool IsAllowedAddress(const QUrl& url);
    // True when `address` is the endpoint itself, whatever its query.
    static bool IsEndpointAddress(const QString& address);
    // True when `version` (blanks around it ignored) is a dotted number
    // greater than ProgramVersion(), compared part by part.
    static bool IsNewerVersion(const QString& version);

signals:
    void signalGetInfo(int type, QString info);
    // A request of `type` (as in signalGetInfo) failed; `error` says why.
    void signalGetFailed(int type, QString error);

private slots:
    void slotGetInfo(QString url, QString body);
    void slotGetFailed(QString url, QString error);

private:
    static QString EndpointAddress();
    static int TypeOfAddress(const QString& url);

    HttpGet* m_pHttpGet;
};
