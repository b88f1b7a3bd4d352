#pragma once

// String family of the utility library: formatting, case, replacing,
// splitting, joining, trimming, numbers, conversions and URL decoding.
// Narrow strings hold UTF-8 bytes; wide strings hold 32-bit characters.
// Case mapping touches ASCII letters only.

#include <cstdarg>
#include <string>
#include <vector>

#define STD_PRINTF_LIKE(fmt, args) __attribute__((format(printf, fmt, args)))

// Formatting. The text is never cut: buffers are sized to their content.
std::string STD_FormatA(const char* format, ...) STD_PRINTF_LIKE(1, 2);
std::wstring STD_FormatW(const wchar_t* format, ...);
// A new[] array holding the formatted text; the caller releases it with
// delete[]. Null for a null format or a format error.
char* STD_FormatArgBufferA(const char* format, va_list args);
wchar_t* STD_FormatArgBufferW(const wchar_t* format, va_list args);

// Comparison and case.
int STD_CompareNoCaseA(std::string first, std::string second);
int STD_CompareNoCaseW(std::wstring first, std::wstring second);

template <typename String>
void STD_ToUpper(String& text)
{
    for (auto& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<typename String::value_type>(c - 'a' + 'A');
    }
}

template <typename String>
void STD_ToLower(String& text)
{
    for (auto& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<typename String::value_type>(c - 'A' + 'a');
    }
}

// Replacing, splitting, joining, trimming, extracting.
void STD_ReplaceAllA(std::string& text, std::string search, std::string replacement);
void STD_ReplaceAllW(std::wstring& text, std::wstring search, std::wstring replacement);
void STD_SplitA(std::string text, std::string separators, std::vector<std::string>& pieces);
void STD_SplitW(std::wstring text, std::wstring separators, std::vector<std::wstring>& pieces);
std::string STD_FormatVectorA(const std::vector<std::string>& items, std::string separator);
std::wstring STD_FormatVectorW(const std::vector<std::wstring>& items, std::wstring separator);
void STD_TrimA(std::string& text);
void STD_TrimW(std::wstring& text);
std::string STD_GetMidStrA(std::string text, std::string open, std::string close, int start);
std::wstring STD_GetMidStrW(std::wstring text, std::wstring open, std::wstring close, int start);
void STD_RemoveLastCharIfExistA(std::string& text, char c);
void STD_RemoveLastCharIfExistW(std::wstring& text, char c);
void STD_EnsureLastCharExistA(std::string& text, char c);
void STD_EnsureLastCharExistW(std::wstring& text, char c);

// Numbers.
bool STD_IsNumA(std::string text);
bool STD_IsNumW(std::wstring text);
int STD_GetNumA(std::string text);
int STD_GetNumW(std::wstring text);

// Conversions (the wide ones are placeholders on this platform), decoding
// and a filling allocator (released with free).
std::string STD_Utf8ToStringA(std::string text);
std::string STD_ToUtf8A(std::string text);
std::wstring STD_CA2W(std::string text);
std::string STD_CW2A(std::wstring text);
std::wstring STD_Utf8ToStringW(std::string text);
std::string STD_ToUtf8W(std::wstring text);
std::string STD_UrlDecodingA(std::string text);
void* STD_Malloc(int size, unsigned char fill);

// Dotted version texts: positive when first is higher, negative when lower.
int STD_CompareVerionA(std::string first, std::string second);
