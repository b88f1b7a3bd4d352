#pragma once

#include "ScanRecords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include <unordered_map>
#include <utility>
#include <vector>

// The phone numbers of a contact list, indexed so that the earliest contact
// with a matching number is found without walking every contact.
//
// Matching rule (Matches): an empty stored number never matches; equal
// strings always match; otherwise the shorter one must occur in the longer
// one and have at least six characters. Numbers are compared as given: the
// caller strips them with BareNumber, as the contact loader strips the
// stored ones.
class CContactNumberIndex
{
public:
    CContactNumberIndex() = default;
    explicit CContactNumberIndex(const QList<CONTACT_INFO>& contacts);
    CContactNumberIndex(const CContactNumberIndex&) = delete;
    CContactNumberIndex& operator=(const CContactNumberIndex&) = delete;

    // The name of the earliest contact with a number matching number (bare),
    // or an empty string.
    QString NameOf(const QString& number) const;

    // Without no-break spaces, blanks and hyphens.
    static QString BareNumber(QString number);
    static bool Matches(const QString& number, const QString& stored);

    // Shortest containment match, and the length of the indexed pieces.
    static const int kMinContained = 6;

private:
    struct ViewHash
    {
        size_t operator()(QStringView view) const { return qHash(view); }
    };
    using Entries = std::unordered_map<QStringView, int, ViewHash>;
    // Hash of a piece and an entry holding it, sorted; a hash shared by two
    // pieces only adds candidates, which are checked.
    using Piece = std::pair<uint, int>;

    // Earliest entry equal to the piece, or -1.
    int FirstEqual(QStringView piece) const;

    // Every non-empty stored number in list order, with its contact's name.
    QVector<QString> m_obNumbers;
    QVector<int> m_obOwners;
    QStringList m_obNames;
    Entries m_obFirstOf;            // number -> its earliest entry
    std::vector<int> m_obLengths;   // distinct lengths of at least kMinContained, ascending
    std::vector<Piece> m_obPieces;  // of kMinContained characters
};
