// Text as Windows takes it. Paths and texts are UTF-8 inside the checker and
// UTF-16 at every call of the system, so that no name depends on the ANSI
// code page; lines end in CR LF in files, pipes and the clipboard. Windows
// only.
#pragma once

#include <string>

std::wstring wideFromUtf8(const std::string& text);
std::string utf8FromWide(const wchar_t* wide, int length);
std::string utf8FromWide(const std::wstring& wide);

// text, whose lines end in '\n', with CR LF line ends.
std::string withCrLf(const std::string& text);
