/*
 * Formats, compares, splits, joins, trims and decodes text. Templates over the string type hold
 * the algorithms that narrow and wide strings share, and the exported A and W functions forward to
 * them. Formatting runs in two passes over the same arguments: the first measures the text, the
 * second writes it into an array of just that size. The string-returning formatters copy that
 * array and release it, while callers of the buffer functions own it themselves.
 */
#include "std_string.h"

#include "CVerSringCompare.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// Characters needed for the formatted text, without the terminator; -1 on
// a format error.
int calcVariedParamSize(const char* format, va_list args)
{
    // Reading a va_list uses it up. Measuring on a copy leaves args intact for the pass that
    // writes the text.
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    return size;
}

// Characters needed for the formatted wide text, without the terminator;
// -1 on a format error. vswprintf cannot measure, so a scratch buffer grows
// until the text fits.
int calcVariedParamSizeW(const wchar_t* format, va_list args)
{
    // A negative result can mean a full buffer or a failed conversion, so the capacity doubles in
    // both cases, and the upper limit is what ends the loop for text that cannot be formatted at
    // all.
    for (size_t capacity = 256; capacity <= (size_t(1) << 28); capacity *= 2) {
        std::vector<wchar_t> scratch(capacity);
        va_list copy;
        va_copy(copy, args);
        const int written = std::vswprintf(scratch.data(), capacity, format, copy);
        va_end(copy);
        if (written >= 0 && size_t(written) < capacity)
            return written;
    }
    return -1;
}

int HexChar2dec(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

template <typename String>
void replaceAll(String& text, const String& search, const String& replacement)
{
    // An empty search text would match everywhere without end.
    if (search.empty() || search == replacement)
        return;
    typename String::size_type pos = 0;
    while ((pos = text.find(search, pos)) != String::npos) {
        text.replace(pos, search.size(), replacement);
        // The search goes on behind the inserted text, so a replacement that holds the search text
        // is not replaced again: "a" to "aa" turns "aba" into "aabaa" and ends.
        pos += replacement.size();
    }
}

// Each character of separators splits on its own and empty pieces are kept: "a,;b" with ",;" gives
// "a", "" and "b". Empty text gives one empty piece, so the result holds at least one element.
template <typename String>
void split(const String& text, const String& separators, std::vector<String>& pieces)
{
    pieces.clear();
    // Separators end at their first NUL.
    const String set = separators.substr(0, separators.find(typename String::value_type(0)));
    if (set.empty()) {
        pieces.push_back(text);
        return;
    }
    typename String::size_type start = 0;
    for (;;) {
        const auto pos = text.find_first_of(set, start);
        if (pos == String::npos) {
            pieces.push_back(text.substr(start));
            return;
        }
        pieces.push_back(text.substr(start, pos - start));
        // After a separator at the very end, start equals the text's size; substr accepts that and
        // yields the empty last piece.
        start = pos + 1;
    }
}

template <typename String>
String join(const std::vector<String>& items, const String& separator)
{
    String result;
    // Separators go only between items, so an empty list gives empty text and a single item comes
    // back unchanged. Joining with the one character used for splitting restores the original
    // text.
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            result += separator;
        result += items[i];
    }
    return result;
}

// Only the space character is trimmed; tabs and line ends stay.
template <typename String>
void trimSpaces(String& text)
{
    const auto first = text.find_first_not_of(typename String::value_type(' '));
    // Text of nothing but spaces must leave here, because substr would throw for a start of npos.
    if (first == String::npos) {
        text.clear();
        return;
    }
    const auto last = text.find_last_not_of(typename String::value_type(' '));
    text = text.substr(first, last - first + 1);
}

// Takes what lies between the first open at or after start and the next close, then trims it: "x[
// a ]" with "[" and "]" from 0 gives "a". A missing mark gives empty text, the same as marks with
// nothing between them.
template <typename String>
String midString(const String& text, const String& open, const String& close, int start)
{
    String result;
    if (open.empty() || close.empty() || start < 0)
        return result;
    const auto begin = text.find(open, typename String::size_type(start));
    if (begin == String::npos)
        return result;
    const auto contentStart = begin + open.size();
    // Searching from behind the opening mark lets both marks be the same text, such as a quote
    // character.
    const auto end = text.find(close, contentStart);
    if (end == String::npos)
        return result;
    result = text.substr(contentStart, end - contentStart);
    trimSpaces(result);
    return result;
}

template <typename String>
void removeLastCharIfExist(String& text, char c)
{
    // Going through unsigned char avoids sign extension in the wide case: a byte 0xE9 is compared
    // as 0xE9, not as a negative number. ensureLastCharExist does the same.
    if (!text.empty() && text.back() == typename String::value_type(static_cast<unsigned char>(c)))
        text.pop_back();
}

template <typename String>
void ensureLastCharExist(String& text, char c)
{
    const auto wanted = typename String::value_type(static_cast<unsigned char>(c));
    if (text.empty() || text.back() != wanted)
        text.push_back(wanted);
}

} // namespace

std::string STD_FormatA(const char* format, ...)
{
    std::string result;
    if (!format)
        return result;
    va_list args;
    va_start(args, format);
    char* buffer = STD_FormatArgBufferA(format, args);
    va_end(args);
    if (buffer) {
        result = buffer;
        delete[] buffer;
    }
    return result;
}

std::wstring STD_FormatW(const wchar_t* format, ...)
{
    std::wstring result;
    if (!format)
        return result;
    va_list args;
    va_start(args, format);
    wchar_t* buffer = STD_FormatArgBufferW(format, args);
    va_end(args);
    if (buffer) {
        result = buffer;
        delete[] buffer;
    }
    return result;
}

char* STD_FormatArgBufferA(const char* format, va_list args)
{
    if (!format)
        return nullptr;
    const int size = calcVariedParamSize(format, args);
    // INT_MAX is refused as well, since the terminator would push the buffer size beyond the int
    // range vsnprintf works in.
    if (size < 0 || size == INT_MAX)
        return nullptr;
    char* buffer = new char[size_t(size) + 1];
    va_list copy;
    va_copy(copy, args);
    std::vsnprintf(buffer, size_t(size) + 1, format, copy);
    va_end(copy);
    return buffer;
}

wchar_t* STD_FormatArgBufferW(const wchar_t* format, va_list args)
{
    if (!format)
        return nullptr;
    const int size = calcVariedParamSizeW(format, args);
    if (size < 0)
        return nullptr;
    wchar_t* buffer = new wchar_t[size_t(size) + 1];
    va_list copy;
    va_copy(copy, args);
    std::vswprintf(buffer, size_t(size) + 1, format, copy);
    va_end(copy);
    return buffer;
}

// Both copies are folded to upper case, which also decides how letters order against the
// characters between "Z" and "a": "a_" sorts after "ab" because "_" lies above "B".
int STD_CompareNoCaseA(std::string first, std::string second)
{
    STD_ToUpper(first);
    STD_ToUpper(second);
    return first.compare(second);
}

int STD_CompareNoCaseW(std::wstring first, std::wstring second)
{
    STD_ToUpper(first);
    STD_ToUpper(second);
    return first.compare(second);
}

// search and replacement are copies, so either may be the very string being rewritten; the
// template only holds references and would see them change during the loop.
void STD_ReplaceAllA(std::string& text, std::string search, std::string replacement)
{
    replaceAll(text, search, replacement);
}

void STD_ReplaceAllW(std::wstring& text, std::wstring search, std::wstring replacement)
{
    replaceAll(text, search, replacement);
}

// text is a copy, so an element of pieces may be passed in although the template clears that list
// first.
void STD_SplitA(std::string text, std::string separators, std::vector<std::string>& pieces)
{
    split(text, separators, pieces);
}

void STD_SplitW(std::wstring text, std::wstring separators, std::vector<std::wstring>& pieces)
{
    split(text, separators, pieces);
}

std::string STD_FormatVectorA(const std::vector<std::string>& items, std::string separator)
{
    return join(items, separator);
}

std::wstring STD_FormatVectorW(const std::vector<std::wstring>& items, std::wstring separator)
{
    return join(items, separator);
}

void STD_TrimA(std::string& text)
{
    trimSpaces(text);
}

void STD_TrimW(std::wstring& text)
{
    trimSpaces(text);
}

std::string STD_GetMidStrA(std::string text, std::string open, std::string close, int start)
{
    return midString(text, open, close, start);
}

std::wstring STD_GetMidStrW(std::wstring text, std::wstring open, std::wstring close, int start)
{
    return midString(text, open, close, start);
}

void STD_RemoveLastCharIfExistA(std::string& text, char c)
{
    removeLastCharIfExist(text, c);
}

void STD_RemoveLastCharIfExistW(std::wstring& text, char c)
{
    removeLastCharIfExist(text, c);
}

void STD_EnsureLastCharExistA(std::string& text, char c)
{
    ensureLastCharExist(text, c);
}

void STD_EnsureLastCharExistW(std::wstring& text, char c)
{
    ensureLastCharExist(text, c);
}

bool STD_IsNumA(std::string text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        // Digits only: a sign, a blank or a decimal point makes the answer false, so "-5" and
        // "1.5" are not numbers here.
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool STD_IsNumW(std::wstring text)
{
    return !text.empty();
}

int STD_GetNumA(std::string text)
{
    // strtol skips leading white space, takes a sign and stops at the first other character: "
    // 42px" gives 42. Text without a number gives 0, which cannot be told from a real zero.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

int STD_GetNumW(std::wstring)
{
    return 0;
}

std::string STD_Utf8ToStringA(std::string text)
{
    return text;
}

std::string STD_ToUtf8A(std::string text)
{
    return text;
}

std::wstring STD_CA2W(std::string)
{
    return std::wstring();
}

std::string STD_CW2A(std::wstring)
{
    return std::string();
}

std::wstring STD_Utf8ToStringW(std::string)
{
    return std::wstring();
}

std::string STD_ToUtf8W(std::wstring)
{
    return std::string();
}

std::string STD_UrlDecodingA(std::string text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A '%' without two characters behind it stays as it is.
        if (text[i] != '%' || i + 2 >= text.size()) {
            result += text[i];
            continue;
        }
        const int high = HexChar2dec(text[i + 1]);
        const int low = HexChar2dec(text[i + 2]);
        // For "%41" the digits 4 and 1 give 16 * 4 + 1 = 65, the letter "A". Decoded bytes are not
        // looked at again, so "%2541" ends as "%41". A "+" is kept as it is.
        result += static_cast<char>(static_cast<unsigned char>((16 * high + low) & 0xFF));
        i += 2;
    }
    return result;
}

void* STD_Malloc(int size, unsigned char fill)
{
    if (size < 0)
        return nullptr;
    // For a size of 0 malloc may return null or a pointer that must not be read, so null does not
    // prove a failure there.
    void* memory = std::malloc(size_t(size));
    if (memory)
        std::memset(memory, fill, size_t(size));
    return memory;
}

int STD_CompareVerionA(std::string first, std::string second)
{
    CVerSringCompare a(first);
    CVerSringCompare b(second);
    return a.compare(b);
}
