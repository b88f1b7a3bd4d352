#pragma once

// INI reader over the dictionary: sections "[name]", lines "key = value"
// (bare or quoted), comments after ';' or '#'. Section names and keys are
// stored in lower case as "section:key"; values keep their case. Lines of
// any length are read whole.

#include "dictionary.h"

#include <string>

enum line_status {
    LINE_UNPROCESSED,
    LINE_ERROR,
    LINE_EMPTY,
    LINE_COMMENT,
    LINE_SECTION,
    LINE_VALUE
};

typedef int (*iniparser_reporter)(const char* format, ...);

// Every message of the reader goes through this reporter (stderr by default).
extern iniparser_reporter iniparser_error_callback;
void iniparser_set_error_callback(iniparser_reporter reporter);

dictionary* iniparser_load(const char* path);
void iniparser_freedict(dictionary* d);

// Strips white space from both ends in place: -2 for an empty line, -3 for
// a line starting with ';', else 0.
int iniparser_patch_2017_10_13(std::string& line);
// Classifies one line; section is the current section, updated by a
// section line; key and value are filled for a value line.
line_status iniparser_line(const std::string& input, std::string& section, std::string& key, std::string& value);

int iniparser_getnsec(const dictionary* d);
const char* iniparser_getsecname(const dictionary* d, int n);
int iniparser_getsecnkeys(const dictionary* d, const char* section);
const char** iniparser_getseckeys(const dictionary* d, const char* section, const char** keys);

const char* iniparser_getstring(const dictionary* d, const char* key, const char* def);
int iniparser_getint(const dictionary* d, const char* key, int notfound);
long int iniparser_getlongint(const dictionary* d, const char* key, long int notfound);
double iniparser_getdouble(const dictionary* d, const char* key, double notfound);
int iniparser_getboolean(const dictionary* d, const char* key, int notfound);
int iniparser_find_entry(const dictionary* d, const char* entry);
int iniparser_set(dictionary* d, const char* entry, const char* value);
void iniparser_unset(dictionary* d, const char* entry);
