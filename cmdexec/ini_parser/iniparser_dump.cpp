/*
 * Turns a dictionary back into text. Key lines go through one function, which quotes a value where
 * the reader would cut or misread it, and reports and skips an entry that the writable checks
 * refuse. The writer used for saving first gathers the entries by section, because reused slots
 * can scatter a section's keys, and then writes each section once. The other dumps print straight
 * from the slots.
 */
#include "iniparser_dump.h"

#include "iniparser.h"
#include "std_string.h"

#include <cstring>
#include <map>
#include <vector>

namespace {

// Line breaks are not listed, because the callers refuse text holding one before they ask about
// blanks.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool hasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

// Writes "key = value" (key padded to width), or reports an entry that
// would not read back and writes nothing.
void writeEntry(FILE* out, int width, const std::string& key, const char* value)
{
    std::string text;
    if (!iniparser_writable_key(key) || !iniparser_value_text(value ? value : "", text)) {
        iniparser_error_callback("iniparser: cannot write %s\n", key.c_str());
        return;
    }
    // The '*' takes the padding from width; 0 adds none.
    std::fprintf(out, "%-*s = %s\n", width, key.c_str(), text.c_str());
}

} // namespace

bool iniparser_value_text(const std::string& value, std::string& text)
{
    if (hasLineBreak(value))
        return false;
    // The reader trims blanks, strips an opening quote and cuts at ';' or '#'. A final ']' would
    // turn a line whose key starts with '[' into a section line.
    const bool bare = value.empty()
        || (!isBlank(value.front()) && !isBlank(value.back()) && value.front() != '"' && value.front() != '\''
            && value.back() != ']' && value.find_first_of(";#") == std::string::npos);
    if (bare) {
        text = value;
        return true;
    }
    // The reader stops at the next quote of the same kind, so the value must not contain the one
    // chosen: say "hi"; is written in single quotes.
    for (const char quote : {'"', '\''}) {
        if (value.find(quote) == std::string::npos) {
            text = quote + value + quote;
            return true;
        }
    }
    return false;
}

// The reader splits at the first '=', trims the key and takes a leading ';' or '#' as a comment,
// so such keys would come back changed or not at all.
bool iniparser_writable_key(const std::string& key)
{
    // A key may start with '[': no written line ends with ']' (such a value
    // is quoted), so it never reads as a section.
    return !key.empty() && !hasLineBreak(key) && key.find('=') == std::string::npos && !isBlank(key.front())
        && !isBlank(key.back()) && key.front() != ';' && key.front() != '#';
}

bool iniparser_writable_section(const std::string& section)
{
    // An empty name passes: on "[]" the reader keeps its current section, and the sorted map puts
    // this name first, while that section is still empty.
    return !hasLineBreak(section) && section.find(']') == std::string::npos
        && (section.empty() || (!isBlank(section.front()) && !isBlank(section.back())));
}

void iniparser_patch_dump_ini(const dictionary* d, FILE* out)
{
    if (!d || !out)
        return;
    std::map<std::string, std::vector<ST_INI_KEY_VALUE>> sections;
    std::vector<std::string> parts;
    for (int i = 0; i < d->capacity; ++i) {
        // Section entries have no value and are passed over as well, so a section without keys
        // vanishes from the saved text.
        if (!d->keys[i] || !d->values[i])
            continue;
        STD_SplitA(d->keys[i], ":", parts);
        if (parts.size() != 2)
            continue;
        sections[parts[0]].push_back(ST_INI_KEY_VALUE{parts[1], d->values[i]});
    }
    for (const auto& section : sections) {
        if (!iniparser_writable_section(section.first)) {
            iniparser_error_callback("iniparser: cannot write [%s]\n", section.first.c_str());
            continue;
        }
        std::fprintf(out, "[%s]\n", section.first.c_str());
        for (const ST_INI_KEY_VALUE& entry : section.second)
            writeEntry(out, 0, entry.strKey, entry.strValue.c_str());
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
    // Without section entries the full keys are written, including any "section:" part.
    if (sections < 1) {
        for (int i = 0; i < d->capacity; ++i) {
            if (d->keys[i])
                writeEntry(out, 0, d->keys[i], d->values[i]);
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
        // Skipping the prefix leaves the bare key: "net:port" is written as port, padded to 30
        // columns.
        if (d->keys[i] && !std::strncmp(d->keys[i], prefix.c_str(), prefix.size()))
            writeEntry(out, 30, d->keys[i] + prefix.size(), d->values[i]);
    }
    std::fprintf(out, "\n");
}
