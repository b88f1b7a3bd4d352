#pragma once

#include "dictionary.h"

#include <string>
#include <vector>

// One INI file loaded into a dictionary, read and written by section and
// key (matched ignoring letter case), and saved back to the same file.
class CIniObj
{
public:
    CIniObj();
    ~CIniObj();
    CIniObj(const CIniObj&) = delete;
    CIniObj& operator=(const CIniObj&) = delete;

    // Creates an empty file where none exists; true when a dictionary was read.
    bool load(std::string path);
    void unload();
    void save();

    bool formatIniKey(const char* section, const char* key, std::string& out);
    int getIni_int(std::string section, std::string key, int def);
    std::string getIni_string(std::string section, std::string key, std::string def);
    bool setIni_int(std::string section, std::string key, int value);
    // False, storing nothing, also for a section, key or value that the
    // saved file would not give back (a line break, a key holding '=', ...).
    bool setIni_string(std::string section, std::string key, std::string value);
    // The keys of a section (lower case, without the section), in slot order.
    std::vector<std::string> getIni_keys(std::string section);

private:
    std::string m_strPath;
    dictionary* m_pDict;
};
