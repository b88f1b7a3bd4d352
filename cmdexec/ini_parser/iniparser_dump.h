#pragma once

// Writing a dictionary as text: the INI writer used for saving, and three
// plain dumps.

#include "dictionary.h"

#include <cstdio>
#include <string>

// One key of one section as the writer collects it.
struct ST_INI_KEY_VALUE
{
    std::string strKey;
    std::string strValue;
};

// INI text grouped by section (sections sorted by name, keys in slot order);
// entries without a value and keys holding a further ':' are not written.
void iniparser_patch_dump_ini(const dictionary* d, FILE* out);
void iniparser_dump(const dictionary* d, FILE* out);
void iniparser_dump_ini(const dictionary* d, FILE* out);
void iniparser_dumpsection_ini(const dictionary* d, const char* section, FILE* out);
