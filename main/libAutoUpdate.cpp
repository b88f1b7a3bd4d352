/*
 * Asks the update service for version data and sorts the answers by kind. A request is either an
 * endpoint query with a product id and type key, or a plain address whose scheme must be allowed.
 * Both go through one HttpGet, and its answers carry no type, so the type is worked out again from
 * the address that comes back. The allowed schemes are shared by all instances. Version comparison
 * stands apart from the requests and works on numbers.
 */
#include "libAutoUpdate.h"
#include "LogCategories.h"

#include "HttpGet.h"
#include "UpdateService.h"

#include <QUrl>
#include <QVector>

namespace {
// The position of a key is its type number, used both to build a query and to recognise its
// answer, so reordering changes what receivers of the signals get.
const char* const kTypeKeys[] = {"ver", "info", "link", "exinfo", "plink"};
const int kTypeCount = int(sizeof(kTypeKeys) / sizeof(kTypeKeys[0]));
const int kContentType = 100;
const int kAfterContentType = -1;

QStringList& allowedSchemes()
{
    static QStringList schemes{QStringLiteral("https")};
    return schemes;
}

// The numbers of a dotted version, or an empty list when it is none.
QVector<qulonglong> versionParts(const QString& text)
{
    QVector<qulonglong> parts;
    const QStringList fields = text.trimmed().split(QLatin1Char('.'));
    for (const QString& field : fields) {
        bool ok = false;
        const qulonglong number = field.toULongLong(&ok);
        if (!ok || field.isEmpty() || !field.at(0).isDigit())
            return {};
        parts.append(number);
    }
    return parts;
}
} // namespace

libAutoUpdate::libAutoUpdate(QObject* parent)
    : QObject(parent)
    , m_pHttpGet(new HttpGet(this))
{
    connect(m_pHttpGet, &HttpGet::signalGetFinished, this, &libAutoUpdate::slotGetInfo);
    connect(m_pHttpGet, &HttpGet::signalGetFailed, this, &libAutoUpdate::slotGetFailed);
}

int libAutoUpdate::getInfo(const QString& pid, const int& type)
{
    // With -1 no request is started, so no signal follows.
    if (type < 0 || type >= kTypeCount)
        return -1;
    // The type must stay the last parameter, because TypeOfAddress takes everything after "type="
    // as the key.
    return m_pHttpGet->get(EndpointAddress() + QStringLiteral("?pid=") + pid + QStringLiteral("&type=")
                           + QLatin1String(kTypeKeys[type]));
}

int libAutoUpdate::getInfo(const QString& url)
{
    const QString address = url.trimmed();
    if (!IsAllowedAddress(QUrl(address, QUrl::TolerantMode))) {
        qCDebug(lcMain, "libAutoUpdate::getInfo refused address %s", qPrintable(address));
        return -1;
    }
    return m_pHttpGet->get(address);
}

QString libAutoUpdate::ProgramVersion()
{
    return QStringLiteral("6.0.0.4");
}

QString libAutoUpdate::ProductCode()
{
    return QStringLiteral(TIDRA_PRODUCT_CODE);
}

QString libAutoUpdate::ServiceBase()
{
    return UpdateService::base();
}

void libAutoUpdate::SetServiceBase(const QString& base)
{
    UpdateService::setBase(base);
}

QStringList libAutoUpdate::AllowedSchemes()
{
    return allowedSchemes();
}

void libAutoUpdate::SetAllowedSchemes(const QStringList& schemes)
{
    allowedSchemes() = schemes;
}

bool libAutoUpdate::IsAllowedAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty()
           && allowedSchemes().contains(url.scheme(), Qt::CaseInsensitive);
}

bool libAutoUpdate::IsEndpointAddress(const QString& address)
{
    // Query, fragment, user info and a trailing slash do not count, and a missing port equals the
    // scheme's default, so https addresses with and without :443 match.
    const QUrl::FormattingOptions bare = QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::NormalizePathSegments
                                         | QUrl::StripTrailingSlash | QUrl::RemoveUserInfo;
    const QUrl url = QUrl(address.trimmed(), QUrl::TolerantMode).adjusted(bare);
    const QUrl endpoint = QUrl(EndpointAddress()).adjusted(bare);
    return url.scheme().compare(endpoint.scheme(), Qt::CaseInsensitive) == 0
           && url.host().compare(endpoint.host(), Qt::CaseInsensitive) == 0
           && url.port(url.scheme() == QLatin1String("https") ? 443 : 80)
                  == endpoint.port(endpoint.scheme() == QLatin1String("https") ? 443 : 80)
           && url.path() == endpoint.path();
}

bool libAutoUpdate::IsNewerVersion(const QString& version)
{
    const QVector<qulonglong> theirs = versionParts(version);
    const QVector<qulonglong> ours = versionParts(ProgramVersion());
    if (theirs.isEmpty())
        return false;
    const int count = qMax(theirs.size(), ours.size());
    for (int i = 0; i < count; ++i) {
        const qulonglong a = i < theirs.size() ? theirs.at(i) : 0;
        const qulonglong b = i < ours.size() ? ours.at(i) : 0;
        if (a != b)
            return a > b;
    }
    return false;
}

QString libAutoUpdate::EndpointAddress()
{
    return ServiceBase() + QStringLiteral("/verinfo.php");
}

int libAutoUpdate::TypeOfAddress(const QString& url)
{
    // Only the endpoint's own addresses carry a type; anything else is content.
    const QString prefix = EndpointAddress() + QLatin1Char('?');
    if (!url.startsWith(prefix))
        return kContentType;
    const int at = url.indexOf(QLatin1String("type="), prefix.size());
    if (at < 0)
        return kContentType;
    // Skips the five characters of "type="; a query ending in "type=link" gives 2. An unknown key
    // falls through to content.
    const QString key = url.mid(at + 5);
    for (int i = 0; i < kTypeCount; ++i) {
        if (key == QLatin1String(kTypeKeys[i]))
            return i;
    }
    return kContentType;
}

void libAutoUpdate::slotGetInfo(QString url, QString body)
{
    const int type = TypeOfAddress(url);
    emit signalGetInfo(type, body);
    // Content is announced twice with the same body, first as 100 and then as -1; endpoint answers
    // and failures are announced once.
    if (type == kContentType)
        emit signalGetInfo(kAfterContentType, body);
}

void libAutoUpdate::slotGetFailed(QString url, QString error)
{
    emit signalGetFailed(TypeOfAddress(url), error);
}
