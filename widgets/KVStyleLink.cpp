/*
 * Swaps the text-decoration value in the label's markup when the pointer enters and swaps it back
 * when it leaves.
 */
#include "KVStyleLink.h"

#include <QRegularExpression>

KVStyleLink::KVStyleLink(QWidget* parent)
    : QLabel(parent)
{
}

void KVStyleLink::enterEvent(QEvent*)
{
    replaceDecoration(QStringLiteral("none"), QStringLiteral("underline"));
}

void KVStyleLink::leaveEvent(QEvent*)
{
    replaceDecoration(QStringLiteral("underline"), QStringLiteral("none"));
}

void KVStyleLink::replaceDecoration(const QString& from, const QString& to)
{
    // Only inside tags: the text-decoration property of a style attribute.
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
    // The first group keeps the property name and its spacing for the replacement, and the word
    // boundary rejects longer words that begin with the value. The value goes in unescaped, so it
    // must be a plain word.
    const QRegularExpression property(QStringLiteral("(text-decoration\\s*:\\s*)") + from + QStringLiteral("\\b"));
    const QString source = text();
    QString result;
    int done = 0;
    QRegularExpressionMatchIterator it = tag.globalMatch(source);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Text between two tags is copied as it stands, so a caption that mentions text-decoration
        // is not altered.
        result += source.midRef(done, match.capturedStart() - done);
        QString markup = match.captured();
        markup.replace(property, QStringLiteral("\\1") + to);
        result += markup;
        done = match.capturedEnd();
    }
    result += source.midRef(done);
    // Markup without a match is not set again, which spares the label a new layout.
    if (result != source)
        setText(result);
}
