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
    for (int entry = 0; entry < m_obNumbers.size(); ++entry) {
        const QStringView number(m_obNumbers.at(entry));
        m_obFirstOf.emplace(number, entry);  // keeps the earliest
        if (number.size() < kMinContained)
            continue;
        m_obLengths.push_back(int(number.size()));
        for (qsizetype at = 0; at + kMinContained <= number.size(); ++at) {
            std::vector<int>& holders = m_obPieces[number.mid(at, kMinContained)];
            if (holders.empty() || holders.back() != entry)
                holders.push_back(entry);
        }
    }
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
        if (length >= n)
            break;
        for (int at = 0; at + length <= n; ++at) {
            const int entry = FirstEqual(view.mid(at, length));
            if (entry >= 0 && entry < best)
                best = entry;
        }
    }

    // Stored numbers at least as long that hold the number: each holds every
    // piece of it, so the rarest piece names all candidates. The pieces are
    // tried from the end, where phone numbers differ most.
    if (n >= kMinContained) {
        const std::vector<int>* fewest = nullptr;
        for (int at = n - kMinContained; at >= 0; --at) {
            auto found = m_obPieces.find(view.mid(at, kMinContained));
            if (found == m_obPieces.end()) {
                fewest = nullptr;
                break;
            }
            if (!fewest || found->second.size() < fewest->size())
                fewest = &found->second;
            if (fewest->size() == 1)
                break;  // none rarer
        }
        if (fewest) {
            for (int entry : *fewest) {
                if (entry >= best)
                    break;
                if (Matches(number, m_obNumbers.at(entry))) {
                    best = entry;
                    break;
                }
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

QString CContactNumberIndex::BareNumber(QString number)
{
    number.remove(QChar(0x00A0));
    number.remove(QLatin1Char(' '));
    number.remove(QLatin1Char('-'));
    return number;
}

bool CContactNumberIndex::Matches(const QString& number, const QString& stored)
{
    if (stored.isEmpty())
        return false;
    if (stored.length() < number.length())
        return stored.length() >= kMinContained && number.contains(stored);
    return stored.contains(number) && (number.length() >= kMinContained || stored == number);
}
