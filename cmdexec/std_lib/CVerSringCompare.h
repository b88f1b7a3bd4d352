#pragma once

#include <string>

// One dotted version text of up to four numeric parts (each kept as its low
// eight bits), compared part by part.
class CVerSringCompare
{
public:
    explicit CVerSringCompare(std::string version);
    ~CVerSringCompare();

    unsigned char getIndex(int index) const;
    // Positive when this version is higher, negative when lower, else 0.
    int compare(const CVerSringCompare& other) const;

private:
    std::string m_strVersion;
    unsigned char m_ucPart[4];
};
