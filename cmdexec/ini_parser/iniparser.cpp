/*
 * Reads INI text into a dictionary and answers queries on it. Loading trims and classifies one
 * line at a time and stores each key under the name kept from the last section line, so the order
 * of lines decides where a key belongs. Syntax errors are reported and counted while reading goes
 * on, and a single one makes the whole load fail at the end. The typed getters share one string
 * lookup and pass it a marker address as default, which tells an absent key from other results.
 */
#include "iniparser.h"

#include "std_string.h"

#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Marks an absent key; no string has this address.
const char* const kInvalidKey = reinterpret_cast<const char*>(~uintptr_t(0));

int default_error_callback(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = std::vfprintf(stderr, format, args);
    va_end(args);
    return result;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void strip(std::string& text)
{
    size_t begin = 0;
    while (begin < text.size() && isBlank(text[begin]))
        ++begin;
    size_t end = text.size();
    while (end > begin && isBlank(text[end - 1]))
        --end;
    text = text.substr(begin, end - begin);
}

std::string lowered(std::string text)
{
    STD_ToLower(text);
    return text;
}

// Reads one line (with its line feed) of any length; false at the end.
bool readLine(FILE* in, std::string& line)
{
    line.clear();
    int c;
    // c is an int so that EOF differs from byte 0xFF. The unlocked read saves a stream lock per
    // character; the stream belongs to iniparser_load() alone.
    while ((c = getc_unlocked(in)) != EOF) {
        line.push_back(static_cast<char>(c));
        if (c == '\n')
            break;
    }
    // Tests the gathered text rather than EOF, so a last line without a line feed still counts.
    return !line.empty();
}

// Opens path for reading when it is a regular file (after links). A FIFO or
// a device is never read, and opening one never blocks. regular is false
// only when something other than a regular file is there.
FILE* openRegularFile(const char* path, bool& regular)
{
    // Set before opening, so that a failed open is reported as "cannot open" and not as a wrong
    // file type.
    regular = true;
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info;
    // The check is made on the open descriptor, not on the path, so the file examined is the file
    // that gets read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        regular = false;
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the stream owns the descriptor and fclose() closes both; only a failure leaves it
    // to be closed here.
    FILE* in = ::fdopen(fd, "r");
    if (!in)
        ::close(fd);
    return in;
}

// Skips a UTF-8 mark. Any other start, or a file under three bytes, goes back to the beginning,
// and rewind() also clears the end-of-file state left by a short read.
void skipByteOrderMark(FILE* in)
{
    unsigned char head[3];
    if (std::fread(head, 1, 3, in) == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF)
        return;
    std::rewind(in);
}

} // namespace

iniparser_reporter iniparser_error_callback = default_error_callback;

void iniparser_set_error_callback(iniparser_reporter reporter)
{
    // Null restores the stderr reporter, since callers use the pointer without a check.
    iniparser_error_callback = reporter ? reporter : default_error_callback;
}

// The loader skips a line on any nonzero result. A '#' comment still gives 0 here and is caught by
// iniparser_line().
int iniparser_patch_2017_10_13(std::string& line)
{
    strip(line);
    if (line.empty())
        return -2;
    if (line[0] == ';')
        return -3;
    return 0;
}

// Works on a trimmed copy; section changes only on a section line, key and value only on a value
// line. The line Port = "80;x" ; note gives key port and value 80;x.
line_status iniparser_line(const std::string& input, std::string& section, std::string& key, std::string& value)
{
    std::string line = input;
    strip(line);
    if (line.empty())
        return LINE_EMPTY;
    // A NUL would cut the text; such a line is refused, never shortened.
    if (line.find('\0') != std::string::npos)
        return LINE_ERROR;
    if (line[0] == '#' || line[0] == ';')
        return LINE_COMMENT;
    // Only the two ends are tested, so "[a] = b]" counts as a section line; the writer quotes
    // values ending in ']' for this reason.
    if (line[0] == '[' && line.back() == ']') {
        // The name ends at the first ']': "[ Main ]" gives main. For "[]" close is 1 and the
        // current section stays.
        const size_t close = line.find(']', 1);
        if (close > 1) {
            std::string name = line.substr(1, close - 1);
            strip(name);
            section = lowered(name);
        }
        return LINE_SECTION;
    }

    // The first '=' splits the line, so "a=b=c" gives key a and value b=c.
    const size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0)
        return LINE_ERROR;
    key = line.substr(0, equals);
    strip(key);
    key = lowered(key);

    size_t pos = equals + 1;
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    if (pos < line.size() && (line[pos] == '"' || line[pos] == '\'')) {
        const char quote = line[pos];
        // Without a closing quote the value runs to the end of the line.
        size_t end = line.find(quote, pos + 1);
        if (end == std::string::npos)
            end = line.size();
        // Quoted text is taken as it stands, and what follows the closing quote is dropped. An
        // empty pair fails this test and becomes an empty value in the bare branch below.
        if (end > pos + 1) {
            value = line.substr(pos + 1, end - pos - 1);
            return LINE_VALUE;
        }
    }
    if (pos < line.size() && line[pos] != ';' && line[pos] != '#') {
        const size_t end = line.find_first_of(";#", pos);
        value = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        strip(value);
        if (value == "\"\"" || value == "''")
            value.clear();
        return LINE_VALUE;
    }
    // Reached for "key =" and "key = ; note": the key is stored with an empty value.
    value.clear();
    return LINE_VALUE;
}

// The caller owns the result and releases it with iniparser_freedict().
dictionary* iniparser_load(const char* path)
{
    if (!path)
        path = "";
    bool regular = false;
    FILE* in = openRegularFile(path, regular);
    if (!in) {
        if (regular)
            iniparser_error_callback("iniparser: cannot open %s\n", path);
        else
            iniparser_error_callback("iniparser: not a regular file: %s\n", path);
        return nullptr;
    }
    dictionary* dict = dictionary_new(0);
    if (!dict) {
        std::fclose(in);
        return nullptr;
    }
    skipByteOrderMark(in);

    // Declared outside the loop to carry over from line to line; a key before the first section
    // line is stored as ":key".
    std::string section;
    std::string key;
    std::string value;
    std::string line;
    int lineNumber = 0;
    int errors = 0;
    while (readLine(in, line)) {
        ++lineNumber;
        if (iniparser_patch_2017_10_13(line) != 0)
            continue;
        int stored = 0;
        switch (iniparser_line(line, section, key, value)) {
        case LINE_ERROR:
            iniparser_error_callback("iniparser: syntax error in %s (%d):\n-> %s\n", path, lineNumber, line.c_str());
            ++errors;
            break;
        case LINE_SECTION:
            // A section is an entry of its own, with no ':' in its key and no value; the section
            // functions rely on this form.
            stored = dictionary_set(dict, section.c_str(), nullptr);
            break;
        case LINE_VALUE:
            stored = dictionary_set(dict, (section + ":" + key).c_str(), value.c_str());
            break;
        default:
            break;
        }
        if (stored < 0) {
            iniparser_error_callback("iniparser: memory allocation failure\n");
            break;
        }
    }
    std::fclose(in);
    if (errors > 0) {
        dictionary_del(dict);
        return nullptr;
    }
    return dict;
}

void iniparser_freedict(dictionary* d)
{
    dictionary_del(d);
}

int iniparser_getnsec(const dictionary* d)
{
    if (!d)
        return -1;
    int sections = 0;
    for (int i = 0; i < d->capacity; ++i) {
        if (d->keys[i] && !std::strchr(d->keys[i], ':'))
            ++sections;
    }
    return sections;
}

const char* iniparser_getsecname(const dictionary* d, int n)
{
    if (!d || n < 0)
        return nullptr;
    for (int i = 0; i < d->capacity; ++i) {
        // n drops only on section entries, so 0 gives the first in slot order. The pointer belongs
        // to the dictionary.
        if (d->keys[i] && !std::strchr(d->keys[i], ':') && n-- == 0)
            return d->keys[i];
    }
    return nullptr;
}

int iniparser_getsecnkeys(const dictionary* d, const char* section)
{
    if (!d || !section || !iniparser_find_entry(d, section))
        return 0;
    // The ':' keeps section "net" from matching the keys of "network".
    const std::string prefix = lowered(section) + ":";
    int keys = 0;
    for (int i = 0; i < d->capacity; ++i) {
        if (d->keys[i] && !std::strncmp(d->keys[i], prefix.c_str(), prefix.size()))
            ++keys;
    }
    return keys;
}

// keys needs room for iniparser_getsecnkeys() pointers. They point to the dictionary's own full
// "section:key" strings and last only as long as those entries.
const char** iniparser_getseckeys(const dictionary* d, const char* section, const char** keys)
{
    if (!d || !section || !keys || !iniparser_find_entry(d, section))
        return nullptr;
    const std::string prefix = lowered(section) + ":";
    int found = 0;
    for (int i = 0; i < d->capacity; ++i) {
        if (d->keys[i] && !std::strncmp(d->keys[i], prefix.c_str(), prefix.size()))
            keys[found++] = d->keys[i];
    }
    return keys;
}

const char* iniparser_getstring(const dictionary* d, const char* key, const char* def)
{
    if (!d || !key)
        return def;
    return dictionary_get(d, lowered(key).c_str(), def);
}

long int iniparser_getlongint(const dictionary* d, const char* key, long int notfound)
{
    const char* text = iniparser_getstring(d, key, kInvalidKey);
    if (text == kInvalidKey || !text)
        return notfound;
    // Base 0 follows the prefix: "0x1F" gives 31 and "010" gives 8. Text without a number gives 0,
    // not notfound.
    return std::strtol(text, nullptr, 0);
}

int iniparser_getint(const dictionary* d, const char* key, int notfound)
{
    const long int number = iniparser_getlongint(d, key, notfound);
    // Keeps the low 32 bits, so with a 64-bit long "4294967295" gives -1.
    return static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long>(number)));
}

double iniparser_getdouble(const dictionary* d, const char* key, double notfound)
{
    const char* text = iniparser_getstring(d, key, kInvalidKey);
    if (text == kInvalidKey || !text)
        return notfound;
    return std::strtod(text, nullptr);
}

int iniparser_getboolean(const dictionary* d, const char* key, int notfound)
{
    const char* text = iniparser_getstring(d, key, kInvalidKey);
    if (text == kInvalidKey || !text)
        return notfound;
    // The first character alone decides: "yes" gives 1, "off" and "on" give notfound for the
    // letter o.
    switch (text[0]) {
    case 'y': case 'Y': case '1': case 't': case 'T':
        return 1;
    case 'n': case 'N': case '0': case 'f': case 'F':
        return 0;
    default:
        return notfound;
    }
}

int iniparser_find_entry(const dictionary* d, const char* entry)
{
    // An entry without a value returns null, which differs from the marker, so sections are found
    // too.
    return iniparser_getstring(d, entry, kInvalidKey) != kInvalidKey ? 1 : 0;
}

// entry is "section:key", or a section name with a null value, as the loader stores them.
int iniparser_set(dictionary* d, const char* entry, const char* value)
{
    if (!entry)
        return -1;
    return dictionary_set(d, lowered(entry).c_str(), value);
}

void iniparser_unset(dictionary* d, const char* entry)
{
    if (!entry)
        return;
    dictionary_unset(d, lowered(entry).c_str());
}
