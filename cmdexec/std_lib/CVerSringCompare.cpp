/*
 * Parses a dotted version text once, at construction, into four small numbers, so that comparing
 * two versions never touches the text again.
 */
#include "CVerSringCompare.h"

#include "std_string.h"

#include <cstdlib>
#include <vector>

CVerSringCompare::CVerSringCompare(std::string version)
    : m_strVersion(version)
    , m_ucPart{0, 0, 0, 0}
{
    std::vector<std::string> pieces;
    STD_SplitA(version, ".", pieces);
    for (size_t i = 0; i < pieces.size() && i < 4; ++i)
        m_ucPart[i] = static_cast<unsigned char>(std::strtol(pieces[i].c_str(), nullptr, 10) & 0xFF);
}

CVerSringCompare::~CVerSringCompare() = default;

unsigned char CVerSringCompare::getIndex(int index) const
{
    if (index < 0 || index > 3)
        return 0;
    return m_ucPart[index];
}

int CVerSringCompare::compare(const CVerSringCompare& other) const
{
    for (int i = 0; i < 4; ++i) {
        const int mine = getIndex(i);
        const int theirs = other.getIndex(i);
        if (mine != theirs)
            return mine - theirs;
    }
    return 0;
}
