/*
 * Converts between UTF-8 and UTF-16 by asking Windows for the length first and then filling a
 * string of that size, and prepares line ends for Windows.
 */
#include "wide_text.h"

#include <windows.h>

std::wstring wideFromUtf8(const std::string& text)
{
    // The explicit length keeps a terminating zero out of the result; empty or failed input gives
    // 0 and so an empty string.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(length > 0 ? length : 0, L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

std::string utf8FromWide(const wchar_t* wide, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? size : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide, length, &utf8[0], size, nullptr, nullptr);
    return utf8;
}

std::string utf8FromWide(const std::wstring& wide)
{
    return utf8FromWide(wide.data(), static_cast<int>(wide.size()));
}

std::string withCrLf(const std::string& text)
{
    std::string converted;
    // Room for one line break per 32 bytes; more breaks only cost a reallocation.
    converted.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        // Apply this once: a second pass would turn CR LF into CR CR LF.
        if (c == '\n')
            converted += '\r';
        converted += c;
    }
    return converted;
}
