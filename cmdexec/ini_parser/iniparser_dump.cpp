#include "iniparser_dump.h"

#include "iniparser.h"
#include "std_string.h"

#include <cstring>
#include <map>
#include <vector>

void iniparser_patch_dump_ini(const dictionary* d, FILE* out)
{
    if (!d || !out)
        return;
    std::map<std::string, std::vector<ST_INI_KEY_VALUE>> sections;
    std::vector<std::string> parts;
    for (int i = 0; i < d->capacity; ++i) {
        if (!d->keys[i] || !d->values[i])
            continue;
        STD_SplitA(d->keys[i], ":", parts);
        if (parts.size() != 2)
            continue;
        sections[parts[0]].push_back(ST_INI_KEY_VALUE{parts[1], d->values[i]});
    }
    for (const auto& section : sections) {
        std::fprintf(out, "[%s]\n", section.first.c_str());
        for (const ST_INI_KEY_VALUE& entry : section.second)
            std::fprintf(out, "%s = %s\n", entry.strKey.c_str(), entry.strValue.c_str());
        std::fprintf(out, "\n");
    }
}

void iniparser_dump(const dictionary* d, FILE* out)
{
    if (!d || !out)
        return;
    for (int i = 0; i < d->capacity; ++i) {
        if (!d->keys[i])
            continue;
        if (d->values[i])
            std::fprintf(out, "[%s]=[%s]\n", d->keys[i], d->values[i]);
        else
            std::fprintf(out, "[%s]=UNDEF\n", d->keys[i]);
    }
}

void iniparser_dump_ini(const dictionary* d, FILE* out)
{
    if (!d || !out)
        return;
    const int sections = iniparser_getnsec(d);
    if (sections < 1) {
        for (int i = 0; i < d->capacity; ++i) {
            if (d->keys[i])
                std::fprintf(out, "%s = %s\n", d->keys[i], d->values[i] ? d->values[i] : "");
        }
        return;
    }
    for (int n = 0; n < sections; ++n)
        iniparser_dumpsection_ini(d, iniparser_getsecname(d, n), out);
    std::fprintf(out, "\n");
}

void iniparser_dumpsection_ini(const dictionary* d, const char* section, FILE* out)
{
    if (!d || !out || !section || !iniparser_find_entry(d, section))
        return;
    const std::string prefix = std::string(section) + ":";
    std::fprintf(out, "\n[%s]\n", section);
    for (int i = 0; i < d->capacity; ++i) {
        if (d->keys[i] && !std::strncmp(d->keys[i], prefix.c_str(), prefix.size()))
            std::fprintf(out, "%-30s = %s\n", d->keys[i] + prefix.size(), d->values[i] ? d->values[i] : "");
    }
    std::fprintf(out, "\n");
}
