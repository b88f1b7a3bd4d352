/*
 * Builds each page address by appending a fixed path to TIDRA_UPDATE_HOST. That macro must expand
 * to a string literal, since QStringLiteral takes it at compile time, and each path brings its own
 * leading slash.
 */
#include "EraseWebLinks.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
QString onHost(const char* path)
{
    return QStringLiteral(TIDRA_UPDATE_HOST) + QLatin1String(path);
}
} // namespace

QString EraseWebLinks::IphoneIssuesPage()
{
    return onHost("/support/iphone-issues.html");
}

QString EraseWebLinks::SupportPage()
{
    return onHost("/support/tidra-pro.html");
}

QString EraseWebLinks::UnlockProductPage()
{
    return onHost("/brennit.html");
}

QString EraseWebLinks::TechSupportPage()
{
    return onHost("/support/technical-support.html");
}

void EraseWebLinks::Open(const QString& address)
{
    QDesktopServices::openUrl(QUrl(address));
}
