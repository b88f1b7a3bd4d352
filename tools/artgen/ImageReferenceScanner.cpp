/*
 * Looks through source text for image file names and checks them against a list of known names.
 * missingImages() walks the tree and passes each file's text to scanText(), which cuts out
 * name-like tokens and sorts them into kinds. satisfied() then applies the matching rule for the
 * kind, and describe() words a message for each reference that fails. The functions keep no state
 * between calls, apart from constant expressions and string lists built once.
 */
#include "ImageReferenceScanner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// start is the index of the token's first character in the whole text, not in its line, so a '+'
// at the end of the previous line is found too. Anything but a quote directly before the token
// means no.
bool appendedPiece(const QString& text, int start)
{
    // Look back over an opening quote, blanks and a string wrapper.
    int i = start - 1;
    if (i < 0 || text.at(i) != QLatin1Char('"'))
        return false;
    --i;
    while (i >= 0 && text.at(i).isSpace())
        --i;
    static const QStringList wrappers = {"QStringLiteral(", "QLatin1String(", "QString(", "tr("};
    for (const QString& w : wrappers) {
        // i + 1 is the end of the text still to be examined, so this asks whether that text ends
        // with the wrapper. The size test comes first to keep the start index from going negative.
        if (i + 1 >= w.size() && text.midRef(i + 1 - w.size(), w.size()) == w) {
            // A translated string is wording for the user, not part of a file name.
            if (w == QLatin1String("tr("))
                return false;
            i -= w.size();
            while (i >= 0 && text.at(i).isSpace())
                --i;
            break;
        }
    }
    if (i >= 0 && text.at(i) == QLatin1Char('+'))
        return true;
    // i now rests on the opening bracket, so four characters ending there must read "arg(".
    return i >= 3 && text.midRef(i - 3, 4) == QLatin1String("arg(");
}

} // namespace

QVector<ImageReferenceScanner::Reference> ImageReferenceScanner::scanText(const QString& text, const QString& fileName)
{
    static const QRegularExpression tokenRe(QStringLiteral("[A-Za-z0-9_%/:.\\-]*\\.(?:png|gif)(?![A-Za-z0-9_])"));
    // The greedy prefix removes everything up to the last resource folder in the token.
    static const QRegularExpression folderRe(QStringLiteral("^.*Resources(?:_2k)?/"));
    QVector<Reference> refs;
    const QStringList lines = text.split(QLatin1Char('\n'));
    int offset = 0;
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines.at(n);
        if (!line.contains(QLatin1String("artcheck: ignore"))) {
            QRegularExpressionMatchIterator it = tokenRe.globalMatch(line);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                QString token = m.captured(0);
                token.remove(folderRe);
                while (token.startsWith(QLatin1Char('/')) || token.startsWith(QLatin1String("./")))
                    token.remove(0, token.startsWith(QLatin1Char('/')) ? 1 : 2);
                if (token.contains(QLatin1Char('/')) || token.startsWith(QLatin1Char('.')))
                    continue;
                Reference ref;
                ref.file = fileName;
                ref.line = n + 1;
                ref.name = token;
                // The order decides mixed cases: "_scan_%1.png" is a Pattern, although it also
                // starts with '_'.
                if (token.contains(QLatin1Char('%')))
                    ref.kind = Pattern;
                else if (token.startsWith(QLatin1Char('_')))
                    ref.kind = Suffix;
                else if (m.captured(0).at(0).isLetterOrNumber() && appendedPiece(text, offset + m.capturedStart(0)))
                    ref.kind = Appended;
                refs << ref;
            }
        }
        // Runs for ignored lines as well, since the offset must stay in step with the text. The 1
        // stands for the newline that split() removed.
        offset += line.size() + 1;
    }
    return refs;
}

bool ImageReferenceScanner::satisfied(const Reference& ref, const QStringList& manifestNames)
{
    switch (ref.kind) {
    case Exact:
        return manifestNames.contains(ref.name);
    case Suffix:
        // The length test demands something in front of the ending, so an image named exactly like
        // the suffix does not count.
        for (const QString& n : manifestNames)
            if (n.endsWith(ref.name) && n.size() > ref.name.size())
                return true;
        return false;
    case Appended:
        if (manifestNames.contains(ref.name))
            return true;
        for (const QString& n : manifestNames)
            if (n.endsWith(QLatin1Char('_') + ref.name))
                return true;
        return false;
    case Pattern: {
        static const QRegularExpression placeholder(QStringLiteral("%(?:L?\\d+|[a-zA-Z])"));
        QStringList pieces;
        // Literal parts are escaped and rejoined with ".+". "erase_scan_%1.png" thus accepts
        // erase_scan_3.png but not erase_scan_.png, because a placeholder needs at least one
        // character.
        for (const QString& piece : ref.name.split(placeholder))
            pieces << QRegularExpression::escape(piece);
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(pieces.join(QStringLiteral(".+"))));
        for (const QString& n : manifestNames)
            if (pattern.match(n).hasMatch())
                return true;
        return false;
    }
    }
    return false;
}

QString ImageReferenceScanner::describe(const Reference& ref, const QString& manifestPath)
{
    const QString where = QStringLiteral("%1:%2: ").arg(ref.file).arg(ref.line);
    switch (ref.kind) {
    case Pattern:
        return where + QStringLiteral("names images by the pattern \"%1\", which matches no image of %2")
                           .arg(ref.name, manifestPath);
    case Suffix:
        return where + QStringLiteral("builds image names ending in \"%1\", but no image of %2 ends so")
                           .arg(ref.name, manifestPath);
    case Appended:
        return where + QStringLiteral("names the image \"%1\" (or the end of one after '_'), which %2 lacks (fix the name, or ask for the image)")
                           .arg(ref.name, manifestPath);
    case Exact:
        break;
    }
    return where + QStringLiteral("names the image \"%1\", which %2 lacks (fix the name, or ask for the image)")
                       .arg(ref.name, manifestPath);
}

QStringList ImageReferenceScanner::missingImages(const QString& root, const QStringList& skip,
                                                 const QStringList& manifestNames, const QString& manifestPath,
                                                 int* filesScanned)
{
    QStringList messages;
    int count = 0;
    const QDir rootDir(root);
    QDirIterator it(root, {"*.cpp", "*.h", "*.hpp", "*.ui", "*.qss"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = rootDir.relativeFilePath(path);
        const QString top = relative.section(QLatin1Char('/'), 0, 0);
        // This tests the first path component only, so a folder named build deeper in the tree is
        // scanned.
        bool skipped = top.startsWith(QLatin1Char('.')) || top.startsWith(QLatin1String("build"));
        for (const QString& s : skip)
            skipped = skipped || relative == s || relative.startsWith(s + QLatin1Char('/'));
        if (skipped)
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Counts files that were opened, not those skipped or unreadable.
        ++count;
        for (const Reference& ref : scanText(QString::fromUtf8(file.readAll()), relative))
            if (!satisfied(ref, manifestNames))
                messages << describe(ref, manifestPath);
    }
    if (filesScanned)
        *filesScanned = count;
    messages.sort();
    return messages;
}
