/*
 * Finds the earliest stored phone number that equals, holds or lies inside a given one, and
 * returns its contact's name. The constructor numbers the non-empty entries in contact order and
 * prepares lookups by exact text, by distinct length and by hashed pieces of kMinContained
 * characters. NameOf combines these and keeps the smallest entry number, so the first contact in
 * the list wins. Matches holds the rule for a single pair and confirms what the hashes only
 * suggest.
 */
#include "CContactNumberIndex.h"

#include <algorithm>
#include <climits>

CContactNumberIndex::CContactNumberIndex(const QList<CONTACT_INFO>& contacts)
{
    for (const CONTACT_INFO& contact : contacts) {
        const int owner = m_obNames.size();
        m_obNames.append(contact.strName);
        for (const QString& number : contact.obLPhoneNumber) {
            if (number.isEmpty())
                continue;
            m_obNumbers.append(number);
            m_obOwners.append(owner);
        }
    }
    // The views point into m_obNumbers, which no longer changes.
    m_obFirstOf.reserve(size_t(m_obNumbers.size()));
    for (int entry = 0; entry < m_obNumbers.size(); ++entry) {
        const QStringView number(m_obNumbers.at(entry));
        m_obFirstOf.emplace(number, entry);  // keeps the earliest
        if (number.size() < kMinContained)
            continue;
        m_obLengths.push_back(int(number.size()));
        for (qsizetype at = 0; at + kMinContained <= number.size(); ++at)
            m_obPieces.emplace_back(qHash(number.mid(at, kMinContained)), entry);
    }
    // Sorting by hash and then entry puts each hash in one run with rising entries, which the
    // range search and the early stop in NameOf rely on. "0000000" yields the piece "000000"
    // twice; the duplicate is dropped.
    std::sort(m_obPieces.begin(), m_obPieces.end());
    m_obPieces.erase(std::unique(m_obPieces.begin(), m_obPieces.end()), m_obPieces.end());
    std::sort(m_obLengths.begin(), m_obLengths.end());
    m_obLengths.erase(std::unique(m_obLengths.begin(), m_obLengths.end()), m_obLengths.end());
}

QString CContactNumberIndex::NameOf(const QString& number) const
{
    const QStringView view(number);
    const int n = int(view.size());
    int best = INT_MAX;
    // From six characters on, an equal number is found with those holding it.
    if (n < kMinContained) {
        const int equal = FirstEqual(view);
        if (equal >= 0)
            best = equal;
    }

    // Stored numbers shorter than the number and inside it.
    for (int length : m_obLengths) {
        // The lengths are in rising order, so no later one can be shorter than the number.
        if (length >= n)
            break;
        for (int at = 0; at + length <= n; ++at) {
            // A stored "555123" is found in "49555123" at length 6 and offset 2.
            const int entry = FirstEqual(view.mid(at, length));
            if (entry >= 0 && entry < best)
                best = entry;
        }
    }

    // Stored numbers at least as long that hold the number: each holds every
    // piece of it, so the rarest piece names all candidates. The pieces are
    // tried from the end, where phone numbers differ most.
    if (n >= kMinContained) {
        using Range = std::pair<std::vector<Piece>::const_iterator, std::vector<Piece>::const_iterator>;
        Range fewest(m_obPieces.end(), m_obPieces.end());
        bool found = true;
        for (int at = n - kMinContained; at >= 0 && found; --at) {
            const uint hash = qHash(view.mid(at, kMinContained));
            const Range range = std::equal_range(m_obPieces.begin(), m_obPieces.end(), Piece(hash, 0),
                                                 [](const Piece& a, const Piece& b) { return a.first < b.first; });
            // A piece that no stored number has rules out all holders of the whole number; a best
            // found earlier still stands.
            found = range.first != range.second;
            // The first range is taken unconditionally, because the empty starting range could not
            // be undercut.
            if (at == n - kMinContained || range.second - range.first < fewest.second - fewest.first)
                fewest = range;
            if (fewest.second - fewest.first == 1)
                break;  // none rarer
        }
        for (auto piece = fewest.first; found && piece != fewest.second; ++piece) {
            // Entries rise within the run, so from here on none can beat best, and the first match
            // below is the smallest.
            if (piece->second >= best)
                break;
            if (Matches(number, m_obNumbers.at(piece->second))) {
                best = piece->second;
                break;
            }
        }
    }
    return best == INT_MAX ? QString() : m_obNames.at(m_obOwners.at(best));
}

int CContactNumberIndex::FirstEqual(QStringView piece) const
{
    auto found = m_obFirstOf.find(piece);
    return found == m_obFirstOf.end() ? -1 : found->second;
}

// Removes no-break spaces, plain spaces and hyphens only; a "+" or brackets stay and take part in
// the matching.
QString CContactNumberIndex::BareNumber(QString number)
{
    number.remove(QChar(0x00A0));
    number.remove(QLatin1Char(' '));
    number.remove(QLatin1Char('-'));
    return number;
}

// The shorter text may lie anywhere in the longer one, but needs at least kMinContained
// characters; below that only equality counts, so "112" matches "112" and not "0112233".
bool CContactNumberIndex::Matches(const QString& number, const QString& stored)
{
    if (stored.isEmpty())
        return false;
    if (stored.length() < number.length())
        return stored.length() >= kMinContained && number.contains(stored);
    return stored.contains(number) && (number.length() >= kMinContained || stored == number);
}
