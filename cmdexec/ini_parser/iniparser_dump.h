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

// The text to write after "key = " so that the reader gives value back:
// bare, or in double or single quotes where blanks at either end, ';', '#'
// or a leading quote need them. False for a value no line can hold (a line
// break, or both quote kinds where quotes are needed).
bool iniparser_value_text(const std::string& value, std::string& text);
// Whether "key = value" reads back as this key, and "[section]" as this
// section.
bool iniparser_writable_key(const std::string& key);
bool iniparser_writable_section(const std::string& section);

// INI text grouped by section (sections sorted by name, keys in slot order);
// entries without a value and keys holding a further ':' are not written,
// nor are entries that would not read back (reported through
// iniparser_error_callback).
void iniparser_patch_dump_ini(const dictionary* d, FILE* out);
void iniparser_dump(const dictionary* d, FILE* out);
void iniparser_dump_ini(const dictionary* d, FILE* out);
void iniparser_dumpsection_ini(const dictionary* d, const char* section, FILE* out);
