/*
 * Accepts text as a web address only when strict parsing, the scheme and the host all pass.
 */
#include "WebAddress.h"

#include <QUrl>

bool WebAddress::IsWeb(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}
