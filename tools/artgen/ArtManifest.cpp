/*
 * Turns manifest text into a list of entries and a list of error texts. load reads the file and
 * hands its text to parse, which checks it line by line and goes on after a bad line, so one run
 * reports the faults of the whole text. Both lists are replaced on each load or parse. After a
 * false result the entries may still hold faulty rows, so callers need the return value or
 * errors() before using them.
 */
#include "ArtManifest.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

const QStringList& ArtManifest::kinds()
{
    static const QStringList list = {"button", "tab", "icon", "check", "picture", "background", "bar", "gif"};
    return list;
}

bool ArtManifest::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_entries.clear();
        m_errors = QStringList{QStringLiteral("%1: cannot be read").arg(path)};
        return false;
    }
    return parse(QString::fromUtf8(file.readAll()));
}

bool ArtManifest::parse(const QString& text)
{
    // The description may be empty, while the size takes digits only, so '-4x10' is reported as a
    // malformed line and '0x10' gets through to the size check below.
    static const QRegularExpression lineRe(
        QStringLiteral("^(\\S+)\\s+(\\d+)x(\\d+)\\s+(\\S+)\\s+(\\S+)\\s*(.*)$"));
    static const QRegularExpression nameRe(QStringLiteral("^[A-Za-z0-9_]+\\.(png|gif)$"));
    m_entries.clear();
    m_errors.clear();
    QSet<QString> seen;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Counted from 1 with blank and comment lines included, so the number matches a text
        // editor.
        const QString where = QStringLiteral("line %1").arg(i + 1);
        const QRegularExpressionMatch m = lineRe.match(line);
        if (!m.hasMatch()) {
            m_errors << where + QStringLiteral(": expected 'name WxH kind recipe description'");
            continue;
        }
        ArtEntry entry;
        entry.name = m.captured(1);
        entry.size = QSize(m.captured(2).toInt(), m.captured(3).toInt());
        entry.kind = m.captured(4);
        entry.recipe = m.captured(5).split(QLatin1Char(':'));
        entry.description = m.captured(6);
        entry.line = i + 1;
        // From here on a failed check does not skip the entry, so one row can report several
        // errors and is still stored.
        if (!nameRe.match(entry.name).hasMatch())
            m_errors << where + QStringLiteral(": bad file name '%1'").arg(entry.name);
        if (entry.size.isEmpty())
            m_errors << where + QStringLiteral(": empty size");
        if (!kinds().contains(entry.kind))
            m_errors << where + QStringLiteral(": unknown kind '%1'").arg(entry.kind);
        if ((entry.kind == QLatin1String("gif")) != entry.isGif())
            m_errors << where + QStringLiteral(": kind gif and the .gif ending go together");
        if (seen.contains(entry.name))
            m_errors << where + QStringLiteral(": '%1' listed twice").arg(entry.name);
        seen.insert(entry.name);
        m_entries << entry;
    }
    return m_errors.isEmpty();
}

QStringList ArtManifest::names() const
{
    QStringList list;
    for (const ArtEntry& e : m_entries)
        list << e.name;
    return list;
}

bool ArtManifest::contains(const QString& name) const
{
    for (const ArtEntry& e : m_entries)
        if (e.name == name)
            return true;
    return false;
}
