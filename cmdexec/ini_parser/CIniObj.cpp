/*
 * Keeps one parsed ini dictionary and serves reads and changes from it. Entries are addressed as
 * "section:key", a name that formatIniKey builds for getters and setters alike. With no dictionary
 * loaded, getters return the caller's default, setters return false and save does nothing. Changes
 * stay in memory until save writes them to the path of the last successful load.
 */
#include "CIniObj.h"

#include "iniparser.h"
#include "iniparser_dump.h"
#include "std_file.h"
#include "std_path.h"
#include "std_string.h"

#include <cstring>

CIniObj::CIniObj()
    : m_pDict(nullptr)
{
}

CIniObj::~CIniObj()
{
    unload();
}

bool CIniObj::load(std::string path)
{
    STD_PATH_FormatA(path);
    if (!STD_PATH_ExistA(path)) {
        // "x": never through a dangling link, never over a file that appeared.
        if (FILE* created = STD_FILE_OpenA(path, "wx"))
            std::fclose(created);
    }
    // The old dictionary goes before the new one is parsed, so a failed load leaves the object
    // empty instead of holding the former content.
    unload();
    m_pDict = iniparser_load(path.c_str());
    if (!m_pDict)
        return false;
    m_strPath = path;
    return true;
}

void CIniObj::unload()
{
    iniparser_freedict(m_pDict);
    m_pDict = nullptr;
}

void CIniObj::save()
{
    if (!m_pDict)
        return;
    FILE* out = STD_FILE_OpenA(m_strPath, "w");
    if (!out)
        return;
    iniparser_patch_dump_ini(m_pDict, out);
    std::fclose(out);
}

bool CIniObj::formatIniKey(const char* section, const char* key, std::string& out)
{
    if (!section || !*section)
        return false;
    out = key ? STD_FormatA("%s:%s", section, key) : std::string(section);
    return true;
}

int CIniObj::getIni_int(std::string section, std::string key, int def)
{
    std::string entry;
    if (!m_pDict || !formatIniKey(section.c_str(), key.c_str(), entry))
        return def;
    return iniparser_getint(m_pDict, entry.c_str(), def);
}

std::string CIniObj::getIni_string(std::string section, std::string key, std::string def)
{
    std::string entry;
    if (!m_pDict || !formatIniKey(section.c_str(), key.c_str(), entry))
        return def;
    const char* value = iniparser_getstring(m_pDict, entry.c_str(), def.c_str());
    return value ? std::string(value) : def;
}

bool CIniObj::setIni_int(std::string section, std::string key, int value)
{
    return setIni_string(section, key, STD_FormatA("%d", value));
}

bool CIniObj::setIni_string(std::string section, std::string key, std::string value)
{
    std::string entry;
    if (!m_pDict || !formatIniKey(section.c_str(), key.c_str(), entry))
        return false;
    std::string text;
    // Checked before the dictionary is touched, so a refused entry leaves it as it was.
    if (!iniparser_writable_section(section) || !iniparser_writable_key(key) || !iniparser_value_text(value, text))
        return false;
    return iniparser_set(m_pDict, entry.c_str(), value.c_str()) == 0;
}

std::vector<std::string> CIniObj::getIni_keys(std::string section)
{
    std::vector<std::string> keys;
    if (!m_pDict || section.empty())
        return keys;
    STD_ToLower(section);
    // The colon keeps a section from matching a longer name: "DELETE_DIR" becomes "delete_dir:",
    // and the entry "delete_dir:temp1" yields "temp1".
    section += ':';
    for (int i = 0; i < m_pDict->capacity; ++i) {
        const char* key = m_pDict->keys[i];
        // Slots can be null, hence the test; keys come out in slot order, so callers needing an
        // order must sort.
        if (key && !std::strncmp(key, section.c_str(), section.size()))
            keys.emplace_back(key + section.size());
    }
    return keys;
}
