#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Receives the addresses the program hands to the desktop (QDesktopServices)
// for the given schemes while it lives, instead of a browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    explicit UrlCatcher(const QStringList& schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                                      QStringLiteral("file")});
    ~UrlCatcher() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url);

private:
    QStringList m_schemes;
};
