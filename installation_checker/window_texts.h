// The window's texts in its language: every text that depends on the
// language or on the last check, and the switch between the languages.
// Windows only.
#pragma once

#include "texts.h"
#include "window_layout.h"

#include <string>
#include <vector>

// The list's column titles, left to right.
extern const Text* const listColumnTitles[listColumnCount];

// A text in the window's language.
std::wstring pick(const Text& text);
void setText(WindowControl control, const std::wstring& text);

// The language of the user's Windows, German or else English.
Language startLanguage();

// "Reading D2client.dll …": the file being read.
std::string readingLine(int index, Language language);

// The line below the bar, naming the file readingIndex names.
void showReadingLine();

void showTexts();
void switchLanguage();

// The texts of the window's own that a control can show in a language, for
// the tests that check that no text is cut (for the list, its columns'
// titles in order; the summary, the states and the advice come from
// advice.h).
std::vector<std::string> ownTexts(WindowControl control, Language language);
